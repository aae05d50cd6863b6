#ifndef OPTIMIZER_H
#define OPTIMIZER_H

#include <string>
#include <vector>

// Derivative-free minimiser driven by an ask/tell protocol: the caller asks for candidates,
// evaluates them and tells the optimizer their objective values.
class Optimizer
{
public:
    // Fixed underlying type: a value read from outside input (such as 2) is representable.
    enum Type : int
    {
        ES = 0,
        ES_CMA = 1
    };

    typedef std::vector<double> Vector;
    typedef std::vector<std::vector<double>> Matrix;

    Optimizer();
    Optimizer(int numberOfObjectives, double tolerance, int maximumGenerations);
    virtual ~Optimizer();

    virtual void init();
    virtual Matrix ask();
    virtual void tell(Matrix &population, Matrix &fitness);
    virtual void setStartPoint(const Vector &start);

    void updateBestFit(const Vector &fitness);

    bool getOptContinue() const { return optContinue; }
    int getEvalNumber() const { return evalNumber; }
    Vector &getBestVect() { return bestVect; }

    int getDimension() const { return dimension; }
    int getNumberOfObjectives() const { return numberOfObjectives; }
    int getGeneration() const { return generation; }
    int getTotalEvaluations() const { return totalEvaluations; }
    double getTolerance() const { return tolerance; }
    int getMaximumGenerations() const { return maximumGenerations; }
    const Vector &getBestFitness() const { return bestFitness; }
    bool getOutputFiles() const { return outputFiles; }
    bool getOutputScreen() const { return outputScreen; }

    void setOutputFiles(bool on) { outputFiles = on; }
    void setOutputScreen(bool on) { outputScreen = on; }

    // One line of "database.dat": appended candidate line, or the truncating header line.
    void printDataBase(const Vector &x, double fitness, int index, bool append);

    // Matrix operations over the current dimension n.
    double scalar_product_vector(const Vector &a, const Vector &b) const;
    Vector product_matrix_vector(const Matrix &m, const Vector &v) const;
    Matrix product_matrix(const Matrix &a, const Matrix &b) const;
    Matrix initialize_Id_matrix() const;
    Matrix initialize_zeros_matrix() const;
    Matrix transpose_matrix(const Matrix &m) const;

    static void display_vector(const Vector &v, int count);
    static void display_matrix_rows(const Matrix &m, int rows, int cols);
    static void display_matrix_columns(const Matrix &m, int rows, int cols);

    // The library's process-wide, never seeded generator: integers 0 to 32767.
    static int rand_int();
    // rand_int() / 32767.0
    static double rand_uniform();
    // Box-Muller cosine branch on two fresh draws.
    static double rand_normal();

protected:
    // Writes one tab-separated trace line: two integers then the values, in scientific notation.
    // One line of "optimisation.dat": the truncating header (0, 0, start, extra, best fitness) or the
    // appended progress line (generation, total evaluations, best vector, extra, best fitness).
    void printOptimisationLine(bool append, const Vector &start, const Vector &extra);
    // Selection sort ascending by the first fitness element; equal values keep their order. Only
    // that element of each fitness entry moves; carried (may be null) is permuted alongside.
    static void selection_sort(Matrix &population, Matrix &fitness, int count, Vector *carried);
    static void writeTraceLine(const char *fileName, const char *problemText, bool append, int first,
                               int second, const Vector &values);

    int dimension = 0;
    int numberOfObjectives = 0;
    int evalNumber = 0;
    int generation = 0;
    double tolerance = 0.0;
    int maximumGenerations = 0;
    bool optContinue = true;
    bool outputFiles = false;
    bool outputScreen = false;
    Vector bestVect;
    Vector bestFitness;
    int totalEvaluations = 0;
};

#endif
