/*
 * Holds the state and helpers shared by concrete optimizers: run counters, best point and values,
 * two tab-separated trace files, dense matrix routines and a random generator. The base ask()
 * proposes nothing and tell() ignores its input, so the search itself comes from overrides. init()
 * must run before setStartPoint(), because it puts the dimension back to zero, and the matrix
 * routines take their sizes from that dimension. The generator state belongs to the process, so
 * optimizers running side by side draw from one common sequence.
 */
#include "Optimizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <utility>

namespace {
// Linear congruential generator of the classic C runtime: state 1 at start, never reseeded.
std::uint32_t generatorState = 1u;
} // namespace

Optimizer::Optimizer() = default;

// Virtual dispatch does not reach a derived class during base construction, so a derived init()
// still has to be called on the finished object.
Optimizer::Optimizer(int numberOfObjectives, double tolerance, int maximumGenerations)
    : numberOfObjectives(numberOfObjectives), tolerance(tolerance), maximumGenerations(maximumGenerations)
{
    Optimizer::init();
}

Optimizer::~Optimizer() = default;

void Optimizer::init()
{
    dimension = 0;
    optContinue = true;
    generation = 0;
    totalEvaluations = 0;
    // 1e15 stands for no result yet, so only values below it count as an improvement. A negative
    // objective count gives an empty vector instead of being converted to a huge size.
    bestFitness.assign(numberOfObjectives > 0 ? numberOfObjectives : 0, 1e15);
    outputFiles = false;
    outputScreen = false;
}

Optimizer::Matrix Optimizer::ask()
{
    return Matrix();
}

void Optimizer::tell(Matrix &, Matrix &) {}

void Optimizer::setStartPoint(const Vector &start)
{
    dimension = static_cast<int>(start.size());
    bestVect.assign(dimension, 0.0);
    for (int i = 0; i < dimension; ++i)
        bestVect[i] = start[i];
}

void Optimizer::updateBestFit(const Vector &fitness)
{
    // The three bounds let a short fitness vector update just the leading objectives. The strict
    // comparison also keeps the stored value when the new one is NaN.
    for (int i = 0; i < numberOfObjectives && i < static_cast<int>(fitness.size()) &&
                    i < static_cast<int>(bestFitness.size());
         ++i) {
        if (fitness[i] < bestFitness[i])
            bestFitness[i] = fitness[i];
    }
}

void Optimizer::writeTraceLine(const char *fileName, const char *problemText, bool append, int first,
                               int second, const Vector &values)
{
    // The file is reopened for each line, so a truncating call starts a new trace and appending
    // calls extend it.
    std::ofstream out(fileName, append ? std::ios::out | std::ios::app : std::ios::out | std::ios::trunc);
    if (!out) {
        std::cerr << problemText << std::endl;
        return;
    }
    out << first << '\t' << second;
    out << std::scientific << std::setprecision(14);
    for (double value : values)
        out << '\t' << value;
    out << '\n';
    if (!out)
        std::cerr << problemText << std::endl;
}

void Optimizer::printDataBase(const Vector &x, double fitness, int index, bool append)
{
    // Cuts x to the dimension, with the minimum keeping the range inside a shorter x; fitness
    // becomes the last column.
    Vector values(x.begin(), x.begin() + std::min<std::size_t>(x.size(), dimension));
    values.push_back(fitness);
    if (append)
        writeTraceLine("database.dat", "Problem with file database.dat", true, generation, index, values);
    else
        writeTraceLine("database.dat", "Problem with file database.dat", false, 0, 0, values);
}

void Optimizer::printOptimisationLine(bool append, const Vector &start, const Vector &extra)
{
    Vector values;
    if (append) {
        values = bestVect;
        // Forces exactly dimension coordinate columns, so the values after them line up from row
        // to row.
        values.resize(dimension, 0.0);
    } else {
        values = start;
    }
    values.insert(values.end(), extra.begin(), extra.end());
    values.insert(values.end(), bestFitness.begin(), bestFitness.end());
    if (append)
        writeTraceLine("optimisation.dat", "Problem with file optimization.dat", true, generation,
                       totalEvaluations, values);
    else
        writeTraceLine("optimisation.dat", "Problem with file optimization.dat", false, 0, 0, values);
}

// count must not exceed the rows of either matrix or the length of carried, and each fitness row
// needs a first element. A count of 0 or 1 changes nothing.
void Optimizer::selection_sort(Matrix &population, Matrix &fitness, int count, Vector *carried)
{
    for (int i = 0; i < count - 1; ++i) {
        int m = i;
        for (int j = i + 1; j < count; ++j) {
            // The strict comparison picks the first of equal minima. Fitness 3, 1, 2 becomes 1, 3,
            // 2 after the first pass and 1, 2, 3 after the second.
            if (fitness[j][0] < fitness[m][0])
                m = j;
        }
        if (m != i) {
            std::swap(fitness[i][0], fitness[m][0]);
            std::swap(population[i], population[m]);
            if (carried)
                std::swap((*carried)[i], (*carried)[m]);
        }
    }
}

// Lengths are not checked: both vectors need at least dimension elements.
double Optimizer::scalar_product_vector(const Vector &a, const Vector &b) const
{
    double sum = 0.0;
    for (int i = 0; i < dimension; ++i)
        sum += a[i] * b[i];
    return sum;
}

Optimizer::Vector Optimizer::product_matrix_vector(const Matrix &m, const Vector &v) const
{
    Vector w(dimension, 0.0);
    for (int i = 0; i < dimension; ++i) {
        double sum = 0.0;
        for (int j = 0; j < dimension; ++j)
            sum += m[i][j] * v[j];
        w[i] = sum;
    }
    return w;
}

Optimizer::Matrix Optimizer::product_matrix(const Matrix &a, const Matrix &b) const
{
    Matrix p = initialize_zeros_matrix();
    for (int i = 0; i < dimension; ++i) {
        for (int j = 0; j < dimension; ++j) {
            double sum = 0.0;
            for (int k = 0; k < dimension; ++k)
                sum += a[i][k] * b[k][j];
            p[i][j] = sum;
        }
    }
    return p;
}

Optimizer::Matrix Optimizer::initialize_Id_matrix() const
{
    Matrix id = initialize_zeros_matrix();
    for (int i = 0; i < dimension; ++i)
        id[i][i] = 1.0;
    return id;
}

Optimizer::Matrix Optimizer::initialize_zeros_matrix() const
{
    return Matrix(dimension, Vector(dimension, 0.0));
}

Optimizer::Matrix Optimizer::transpose_matrix(const Matrix &m) const
{
    Matrix t = initialize_zeros_matrix();
    for (int i = 0; i < dimension; ++i)
        for (int j = 0; j < dimension; ++j)
            t[i][j] = m[j][i];
    return t;
}

void Optimizer::display_vector(const Vector &v, int count)
{
    std::cout << "  ( ";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            std::cout << " , ";
        std::cout << v[i];
    }
    std::cout << " )" << std::endl;
}

void Optimizer::display_matrix_rows(const Matrix &m, int rows, int cols)
{
    for (int i = 0; i < rows; ++i) {
        std::cout << "  row  = " << i << " : ( ";
        for (int j = 0; j < cols; ++j) {
            if (j > 0)
                std::cout << " , ";
            std::cout << m[i][j];
        }
        std::cout << " )" << std::endl;
    }
}

void Optimizer::display_matrix_columns(const Matrix &m, int rows, int cols)
{
    for (int i = 0; i < cols; ++i) {
        std::cout << "  columns  = " << i << " : (";
        for (int j = 0; j < rows; ++j) {
            if (j > 0)
                std::cout << ", ";
            std::cout << m[j][i];
        }
        std::cout << ")" << std::endl;
    }
}

int Optimizer::rand_int()
{
    // Unsigned arithmetic wraps modulo 2^32, which the recurrence relies on. From state 1 the
    // first step gives 2745024, and shifting that right by 16 returns 41.
    generatorState = generatorState * 214013u + 2531011u;
    return static_cast<int>((generatorState >> 16) & 0x7FFFu);
}

double Optimizer::rand_uniform()
{
    // Both 0 and 1 can be returned, which is why rand_normal() has to filter its first draw.
    return rand_int() / 32767.0;
}

double Optimizer::rand_normal()
{
    // A first draw of 0 would make the logarithm infinite: such a draw is replaced by the next one.
    double u1 = rand_uniform();
    while (u1 <= 0.0)
        u1 = rand_uniform();
    const double u2 = rand_uniform();
    // The smallest accepted u1 is 1/32767, so the result stays within about 4.56 of zero.
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}
