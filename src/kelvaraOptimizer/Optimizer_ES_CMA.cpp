/*
 * Minimises one objective by covariance matrix adaptation. ask() samples around the mean using the
 * factors B and D of the covariance C; tell() ranks the candidates, moves the mean, updates two
 * evolution paths, then C and sigma, and refreshes the factors from time to time. The steps inside
 * tell() depend on their order, since several need the mean, sigma or factors the candidates were
 * sampled with. init() must come first and setStartPoint() second, as the latter derives every
 * strategy constant from the dimension.
 */
#include "Optimizer_ES_CMA.h"

#include "lapack_dsyev.h"

#include <algorithm>
#include <cmath>
#include <iostream>

Optimizer_ES_CMA::Optimizer_ES_CMA(double step, double tolerance, int maximumGenerations)
    : Optimizer(1, tolerance, maximumGenerations), step(step)
{
}

Optimizer_ES_CMA::~Optimizer_ES_CMA() = default;

void Optimizer_ES_CMA::init()
{
    Optimizer::init();
    sigma = step * 0.5;
}

void Optimizer_ES_CMA::setStartPoint(const Vector &start)
{
    Optimizer::setStartPoint(start);
    const int n = dimension;
    // The floating-point copy keeps the divisions below from truncating as integers.
    const double nd = n;

    // A start point without components has no logarithm of its dimension: keep the smallest population.
    lambda = n > 0 ? 4 + static_cast<int>(3.0 * std::log(nd)) : 4;
    // Only the better half become parents. With n = 10, 3 ln 10 is about 6.9, so lambda is 4 + 6 =
    // 10 and mu is 5.
    mu = lambda / 2;

    weights.assign(mu, 0.0);
    double sum = 0.0;
    double sumSquares = 0.0;
    for (int i = 0; i < mu; ++i) {
        // Weights fall with rank yet stay positive, because mu + 0.5 exceeds the largest i + 1,
        // which is mu.
        weights[i] = std::log(mu + 0.5) - std::log(i + 1.0);
        sum += weights[i];
        sumSquares += weights[i] * weights[i];
    }
    // Taken from the raw weights, before they are scaled to sum to 1; the ratio is the same either
    // way. For mu = 5 it is about 3.17.
    mueff = sum * sum / sumSquares;
    for (int i = 0; i < mu; ++i)
        weights[i] /= sum;

    cc = (mueff / nd + 4.0) / (static_cast<double>(n + 4) + 2.0 * mueff / nd);
    cs = (mueff + 2.0) / (nd + mueff + 5.0);
    c1 = 2.0 / ((nd + 1.3) * (nd + 1.3) + mueff);
    cmu = 2.0 * (mueff - 2.0 + 1.0 / mueff) / (static_cast<double>((n + 2) * (n + 2)) + mueff);
    damps = 1.0 + 2.0 * std::max(0.0, std::sqrt((mueff - 1.0) / (nd + 1.0)) - 1.0) + cs;
    // Approximates the expected length of a standard normal vector in n dimensions, the yardstick
    // tell() uses for the length of ps.
    chiN = std::sqrt(nd) * (1.0 - 1.0 / (4.0 * nd) + 1.0 / static_cast<double>(21 * n * n));

    // Starts at the value for the first generation; tell() multiplies in the same factor after
    // each use.
    pathDecay = (1.0 - cs) * (1.0 - cs);
    hsigThreshold = (2.0 / (nd + 1.0) + 1.4) * chiN;
    // Counted in evaluations. For n = 10 it is about 2.8, less than the 10 evaluations of one
    // generation, so every tell() decomposes C; large dimensions can skip generations.
    eigenSpacing = lambda / (10.0 * nd * (c1 + cmu));
    eigenEval = 0;
    hsig = 0;

    // The identity matrices and unit D agree with each other, so sampling works before the first
    // decomposition.
    C = initialize_Id_matrix();
    invsqrtC = initialize_Id_matrix();
    B = initialize_Id_matrix();
    D.assign(n, 1.0);
    pc.assign(n, 0.0);
    ps.assign(n, 0.0);
    mean = bestVect;
}

Optimizer::Vector Optimizer_ES_CMA::normalrandVect() const
{
    Vector z(dimension, 0.0);
    for (int k = 0; k < dimension; ++k)
        z[k] = rand_normal();
    return z;
}

Optimizer::Matrix Optimizer_ES_CMA::ask()
{
    Matrix population(lambda);
    for (int i = 0; i < lambda; ++i) {
        Vector y = normalrandVect();
        // Scaling by D has to precede the rotation by B, since D holds lengths along the columns
        // of B. Together they give the step the covariance B D^2 B^T.
        for (int k = 0; k < dimension; ++k)
            y[k] *= D[k];
        const Vector by = product_matrix_vector(B, y);
        Vector x(dimension, 0.0);
        for (int k = 0; k < dimension; ++k)
            x[k] = mean[k] + sigma * by[k];
        population[i] = x;
    }
    evalNumber = lambda;
    totalEvaluations += lambda;
    return population;
}

// Builds the weighted sum of outer products of the parents' steps. It needs the sorted population,
// the mean before its update and the sigma used for sampling, so tell() must call it before
// changing sigma.
Optimizer::Matrix Optimizer_ES_CMA::rank_mu_update_matrix(const Matrix &population,
                                                          const Vector &oldMean) const
{
    Matrix r = initialize_zeros_matrix();
    for (int j = 0; j < dimension; ++j) {
        for (int k = 0; k < dimension; ++k) {
            double sum = 0.0;
            for (int i = 0; i < mu; ++i)
                sum += weights[i] * ((population[i][k] - oldMean[k]) / sigma) *
                       ((population[i][j] - oldMean[j]) / sigma);
            r[j][k] = sum;
        }
    }
    return r;
}

void Optimizer_ES_CMA::sort_population(Matrix &population, Matrix &fitness) const
{
    // No per-candidate data travels along here, hence the null argument. All rows present in both
    // matrices are sorted, even those beyond lambda.
    selection_sort(population, fitness, static_cast<int>(std::min(population.size(), fitness.size())),
                   nullptr);
}

void Optimizer_ES_CMA::printDataOpt(bool append)
{
    printOptimisationLine(append, mean, Vector());
}

void Optimizer_ES_CMA::printDataBase_ES_CMA(const Matrix &population, const Matrix &fitness)
{
    for (int i = 0; i < lambda; ++i)
        printDataBase(population[i], fitness[i][0], i, true);
}

// Refreshes B, D and invsqrtC from C. They are replaced only after every check has passed, so on
// failure the previous set stays consistent.
bool Optimizer_ES_CMA::decompose()
{
    const int n = dimension;
    // Works on a copy, so C keeps its value whatever the routine does with its input.
    Matrix copy = C;
    std::vector<double *> a(n);
    Matrix vectors = initialize_zeros_matrix();
    std::vector<double *> v(n);
    for (int i = 0; i < n; ++i) {
        a[i] = copy[i].data();
        v[i] = vectors[i].data();
    }
    Vector eigenvalues(n, 0.0);
    const int info = lapack_dsyev(a.data(), n, eigenvalues.data(), v.data());
    if (info != 0)
        return false;
    for (double value : eigenvalues) {
        // The negated comparison rejects NaN as well as zero and negative values, which would
        // break the square root or the division by D below.
        if (!(value > 0.0) || !std::isfinite(value))
            return false;
    }
    B = vectors;
    for (int k = 0; k < n; ++k)
        D[k] = std::sqrt(eigenvalues[k]);
    Matrix scaled = initialize_zeros_matrix();
    // Dividing column j by D[j] and multiplying by the transpose of B gives the inverse square
    // root of C. An eigenvalue of 4 gives D = 2 and a factor of 1/2.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            scaled[i][j] = B[i][j] / D[j];
    invsqrtC = product_matrix(scaled, transpose_matrix(B));
    return true;
}

void Optimizer_ES_CMA::tell(Matrix &population, Matrix &fitness)
{
    const int n = dimension;
    if (n <= 0 || static_cast<int>(population.size()) < lambda || static_cast<int>(fitness.size()) < lambda) {
        optContinue = false;
        return;
    }

    if (outputFiles) {
        if (generation == 0) {
            printDataOpt(false);
            printDataBase(mean, bestFitness.empty() ? 0.0 : bestFitness[0], 0, false);
        }
        printDataBase_ES_CMA(population, fitness);
    }

    sort_population(population, fitness);

    // The old mean is kept because both h and the rank-mu matrix measure steps from it.
    const Vector oldMean = mean;
    Vector h(n, 0.0);
    for (int k = 0; k < n; ++k) {
        double sum = 0.0;
        for (int j = 0; j < mu; ++j)
            sum += weights[j] * population[j][k];
        // No division is needed, as the weights sum to 1.
        mean[k] = sum;
        h[k] = (mean[k] - oldMean[k]) / sigma;
    }

    // Removes the scaling and correlation of C from the step, so the length of ps can be compared
    // with chiN.
    const Vector ch = product_matrix_vector(invsqrtC, h);
    // With this factor the path keeps its variance under random selection, because (1 - cs)^2 + cs
    // (2 - cs) = 1.
    const double csFactor = std::sqrt(cs * (2.0 - cs) * mueff);
    for (int k = 0; k < n; ++k)
        ps[k] = (1.0 - cs) * ps[k] + csFactor * ch[k];

    const double psNorm = std::sqrt(scalar_product_vector(ps, ps));
    // The divisor corrects for the path having started at zero. A path that is still too long
    // gives 0, which holds the new step out of pc.
    hsig = psNorm / std::sqrt(1.0 - pathDecay) < hsigThreshold ? 1 : 0;

    const double ccFactor = std::sqrt(cc * (2.0 - cc) * mueff);
    for (int k = 0; k < n; ++k)
        pc[k] = (1.0 - cc) * pc[k] + hsig * ccFactor * h[k];

    const Matrix r = rank_mu_update_matrix(population, oldMean);
    // When hsig is 0, the last term returns to C the variance that pc did not receive.
    const double keep = 1.0 - c1 - cmu + c1 * (1 - hsig) * cc * (2.0 - cc);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            C[i][j] = keep * C[i][j] + c1 * pc[i] * pc[j] + cmu * r[i][j];

    // Sigma grows when ps is longer than chiN and shrinks when it is shorter; equal lengths leave
    // it unchanged.
    sigma = sigma * std::exp((cs / damps) * (psNorm / chiN - 1.0));

    bool broken = false;
    // The generation counter is raised further down, hence the + 1.
    const int evaluations = (generation + 1) * lambda;
    if (evaluations - eigenEval > eigenSpacing) {
        eigenEval = evaluations;
        // A failed or indefinite decomposition keeps the last one and ends the search.
        broken = !decompose();
    }

    pathDecay = pathDecay * (1.0 - cs) * (1.0 - cs);

    if (!fitness.empty() && fitness[0][0] < bestFitness[0]) {
        bestVect.assign(population[0].begin(), population[0].begin() + n);
        bestFitness[0] = fitness[0][0];
    }

    ++generation;
    // D holds square roots, so a ratio of 1e7 means eigenvalues of C that differ by a factor of
    // 1e14. The test takes D to be in ascending order.
    if (generation == maximumGenerations || D[n - 1] / D[0] > 10000000.0 || broken)
        optContinue = false;

    if (outputFiles)
        printDataOpt(true);
}

// Pass the transpose of B as m: the product printed under Id is then the identity, up to rounding,
// if the columns of B are orthonormal.
void Optimizer_ES_CMA::display_test_DSYEV(const Matrix &m) const
{
    std::cout << " C : " << std::endl;
    display_matrix_rows(C, dimension, dimension);
    std::cout << "Eigenvalue : " << std::endl;
    display_vector(D, dimension);
    std::cout << "Eigenvector : " << std::endl;
    display_matrix_rows(B, dimension, dimension);
    std::cout << " Id : " << std::endl;
    display_matrix_rows(product_matrix(B, m), dimension, dimension);
    std::cout << " BDBt : " << std::endl;
}
