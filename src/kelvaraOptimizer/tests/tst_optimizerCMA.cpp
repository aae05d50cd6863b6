/*
 * Tests the covariance strategy and the symmetric eigenvalue wrapper. The strategy tests check the
 * parameters derived from the dimension, then single generations: what tell() does to the
 * decomposition, the step size, the order of the population and the stop flag. The wrapper tests
 * use small matrices whose eigenpairs can be worked out by hand.
 */
#include <kelvaraOptimizer/Optimizer_ES_CMA>
#include <kelvaraOptimizer/lapack_dsyev>

#include <QtTest>

#include "quadratic.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Minimum 0 at the origin; tests that need a fitness use it because it works for any dimension.
double sphere(const std::vector<double> &x)
{
    double sum = 0.0;
    for (double v : x)
        sum += v * v;
    return sum;
}

// The pointers refer to the rows of m itself, so the wrapper reads and writes m directly. They
// become invalid if a row is resized or m is destroyed.
std::vector<double *> rows(Optimizer::Matrix &m)
{
    std::vector<double *> out;
    for (std::vector<double> &row : m)
        out.push_back(row.data());
    return out;
}
} // namespace

class OptimizerCMATest : public QObject
{
    Q_OBJECT

private slots:
    void parameters_data();
    void parameters();
    void firstTellDecomposes();
    void candidatesAtMeanShrinkStep();
    void sortPermutesPopulation();
    void oneGenerationMaximum();
    void dsyevDiagonal();
    void dsyevEigenpairs();
    void dsyevEigenvaluesOnly();
};

void OptimizerCMATest::parameters_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("lambda");
    QTest::addColumn<int>("mu");
    QTest::addColumn<QVector<double>>("weights");
    QTest::addColumn<double>("mueff");
    QTest::addColumn<double>("cc");
    QTest::addColumn<double>("cs");
    QTest::addColumn<double>("c1");
    QTest::addColumn<double>("cmu");
    QTest::addColumn<double>("damps");
    QTest::addColumn<double>("chiN");
    // The references can be checked by hand. For n = 1 the weights are proportional to ln(2.5) -
    // ln(i), that is 0.9163 and 0.2231, which normalise to 0.804163 and 0.195837. mueff is one
    // over the sum of their squares, 1 / 0.685030 = 1.459790.
    QTest::newRow("n=1") << 1 << 4 << 2 << QVector<double>{0.804163, 0.195837} << 1.459790 << 0.689404
                         << 0.463792 << 0.296306 << 0.027691 << 1.463792 << 0.797619;
    QTest::newRow("n=2") << 2 << 6 << 3 << QVector<double>{0.637043, 0.284570, 0.078387} << 2.028611
                         << 0.624555 << 0.446205 << 0.154815 << 0.057859 << 1.446205 << 1.254273;
    // For n = 4 the population size is 4 + floor(3 ln 4) = 4 + floor(4.159) = 8, and half of it
    // become parents.
    QTest::newRow("n=4") << 4 << 8 << 4 << QVector<double>{0.529930, 0.285714, 0.142857, 0.041498} << 2.600179
                         << 0.500000 << 0.396561 << 0.065167 << 0.051024 << 1.396561 << 1.880952;
}

void OptimizerCMATest::parameters()
{
    QFETCH(int, n);
    QFETCH(int, lambda);
    QFETCH(int, mu);
    QFETCH(QVector<double>, weights);
    QFETCH(double, mueff);
    QFETCH(double, cc);
    QFETCH(double, cs);
    QFETCH(double, c1);
    QFETCH(double, cmu);
    QFETCH(double, damps);
    QFETCH(double, chiN);
    Optimizer_ES_CMA cma(2.0, 0.0, 10);
    cma.init();
    // The step of 2 must already have become a sigma of 1 here, before a start point is known.
    QCOMPARE(cma.getSigma(), 1.0);
    cma.setStartPoint(std::vector<double>(n, 0.5));
    QCOMPARE(cma.getPopulationSize(), lambda);
    QCOMPARE(cma.getParentNumber(), mu);
    QCOMPARE(cma.getWeights().size(), std::size_t(mu));
    double sum = 0.0;
    for (int i = 0; i < mu; ++i) {
        // The reference values carry six decimals, hence this tolerance; the sum of the weights is
        // exact up to rounding and is held to 1e-12.
        QVERIFY(std::fabs(cma.getWeights()[i] - weights[i]) < 1e-6);
        sum += cma.getWeights()[i];
    }
    QVERIFY(std::fabs(sum - 1.0) < 1e-12);
    const double tol = 1e-6;
    QVERIFY(std::fabs(cma.getMuEff() - mueff) < tol);
    QVERIFY(std::fabs(cma.getCc() - cc) < tol);
    QVERIFY(std::fabs(cma.getCs() - cs) < tol);
    QVERIFY(std::fabs(cma.getC1() - c1) < tol);
    QVERIFY(std::fabs(cma.getCmu() - cmu) < tol);
    QVERIFY(std::fabs(cma.getDamps() - damps) < tol);
    QVERIFY(std::fabs(cma.getChiN() - chiN) < tol);
    QCOMPARE(cma.getMean(), std::vector<double>(n, 0.5));
    // Unit axis lengths mean that the first generation is sampled equally wide in each direction.
    QCOMPARE(cma.getD(), std::vector<double>(n, 1.0));
    QCOMPARE(cma.ask().size(), std::size_t(lambda));
    QCOMPARE(cma.getEvalNumber(), lambda);
}

void OptimizerCMATest::firstTellDecomposes()
{
    Optimizer_ES_CMA cma(2.0, 0.0, 10);
    cma.init();
    cma.setStartPoint({1.0, 2.0, 3.0, 4.0});
    // The spacing equals lambda / (c1 + cmu) / n / 10, here 8 / 0.116191 / 40 = 1.7213
    // evaluations.
    QVERIFY(std::fabs(cma.getDecompositionSpacing() - 1.7213) < 1e-4);
    Optimizer::Matrix population = cma.ask();
    Optimizer::Matrix fitness = evaluate(population, sphere);
    cma.tell(population, fitness);
    // The first generation brings 8 evaluations, more than the spacing of 1.7213, so this first
    // tell() already decomposes the matrix and records the count.
    QCOMPARE(cma.getLastDecomposition(), 8);
    // B holds unit eigenvectors of the covariance, D the roots of the eigenvalues.
    const Optimizer::Matrix &c = cma.getCov();
    const Optimizer::Matrix &b = cma.getB();
    for (int j = 0; j < 4; ++j) {
        // D stores square roots, so the eigenvalue is its square. The loops then check C b =
        // lambda b for column j, one component at a time.
        const double lambdaJ = cma.getD()[j] * cma.getD()[j];
        for (int i = 0; i < 4; ++i) {
            double cv = 0.0;
            for (int k = 0; k < 4; ++k)
                cv += c[i][k] * b[k][j];
            QVERIFY(std::fabs(cv - lambdaJ * b[i][j]) < 1e-10);
        }
    }
    for (int j = 1; j < 4; ++j)
        QVERIFY(cma.getD()[j - 1] <= cma.getD()[j]);
}

void OptimizerCMATest::candidatesAtMeanShrinkStep()
{
    Optimizer_ES_CMA cma(2.0, 0.0, 10);
    cma.init();
    cma.setStartPoint({1.0, 1.0});
    // The drawn candidates are discarded, but the call keeps the ask/tell order that the strategy
    // expects; copies of the mean take their place.
    cma.ask();
    Optimizer::Matrix population(cma.getPopulationSize(), std::vector<double>({1.0, 1.0}));
    Optimizer::Matrix fitness = evaluate(population, sphere);
    cma.tell(population, fitness);
    // The mean has not moved, so the evolution path gains nothing and stays at zero.
    QCOMPARE(cma.getPs(), std::vector<double>({0.0, 0.0}));
    QCOMPARE(cma.getMean(), std::vector<double>({1.0, 1.0}));
    QVERIFY(cma.getSigma() < 1.0);
    // With a path of length zero the exponent reduces to -cs / damps. For n = 2 that is -0.446205
    // / 1.446205 = -0.3085, so sigma falls from 1 to about 0.735.
    QCOMPARE(cma.getSigma(), std::exp(-cma.getCs() / cma.getDamps()));
}

void OptimizerCMATest::sortPermutesPopulation()
{
    Optimizer_ES_CMA cma(2.0, 0.0, 10);
    cma.init();
    cma.setStartPoint({0.0, 0.0, 0.0});
    Optimizer::Matrix population = cma.ask();
    // tell() reorders its arguments in place, so the order as drawn has to be copied first.
    Optimizer::Matrix asked = population;
    Optimizer::Matrix fitness = evaluate(population, sphere);
    cma.tell(population, fitness);
    for (std::size_t j = 1; j < fitness.size(); ++j)
        QVERIFY(fitness[j - 1][0] <= fitness[j][0]);
    // Recomputing each value shows that rows and fitness entries moved together.
    for (std::size_t j = 0; j < population.size(); ++j)
        QCOMPARE(fitness[j][0], sphere(population[j]));
    // Sorting both copies lexicographically removes the order, so equality means that no candidate
    // was lost, duplicated or altered.
    std::sort(asked.begin(), asked.end());
    Optimizer::Matrix sorted = population;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, asked);
    QCOMPARE(cma.getBestVect(), population[0]);
}

void OptimizerCMATest::oneGenerationMaximum()
{
    Optimizer_ES_CMA cma(2.0, 0.0, 1);
    cma.init();
    cma.setStartPoint({0.0});
    Optimizer::Matrix population = cma.ask();
    Optimizer::Matrix fitness = evaluate(population, sphere);
    // The flag still holds after ask(); reaching the maximum takes effect in tell().
    QVERIFY(cma.getOptContinue());
    cma.tell(population, fitness);
    QVERIFY(!cma.getOptContinue());
    QCOMPARE(cma.getGeneration(), 1);
}

void OptimizerCMATest::dsyevDiagonal()
{
    // By signed value the order would be -5, 1, 3; the expected order by magnitude is 1, 3, -5,
    // which makes the sort and its column swaps visible.
    Optimizer::Matrix a = {{3.0, 0.0, 0.0}, {0.0, -5.0, 0.0}, {0.0, 0.0, 1.0}};
    const Optimizer::Matrix original = a;
    // Filled with 9, which no unit vector contains, so an entry left unwritten would be noticed.
    Optimizer::Matrix v(3, std::vector<double>(3, 9.0));
    std::vector<double *> ar = rows(a);
    std::vector<double *> vr = rows(v);
    double w[3];
    QCOMPARE(lapack_dsyev(ar.data(), 3, w, vr.data()), 0);
    QCOMPARE(a, original);
    QCOMPARE(w[0], 1.0);
    QCOMPARE(w[1], 3.0);
    QCOMPARE(w[2], -5.0);
    // Column j is the unit vector of the entry of w[j], up to sign.
    const int axis[3] = {2, 0, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            QCOMPARE(std::fabs(v[i][j]), i == axis[j] ? 1.0 : 0.0);
}

void OptimizerCMATest::dsyevEigenpairs()
{
    // The eigenpairs are 1 with (1, -1) / sqrt(2) and 3 with (1, 1) / sqrt(2).
    Optimizer::Matrix a = {{2.0, 1.0}, {1.0, 2.0}};
    Optimizer::Matrix v(2, std::vector<double>(2, 0.0));
    std::vector<double *> ar = rows(a);
    std::vector<double *> vr = rows(v);
    double w[2];
    QCOMPARE(lapack_dsyev(ar.data(), 2, w, vr.data()), 0);
    QVERIFY(std::fabs(w[0] - 1.0) < 1e-12);
    QVERIFY(std::fabs(w[1] - 3.0) < 1e-12);
    for (int j = 0; j < 2; ++j) {
        QVERIFY(std::fabs(v[0][j] * v[0][j] + v[1][j] * v[1][j] - 1.0) < 1e-12);
        for (int i = 0; i < 2; ++i)
            QVERIFY(std::fabs(a[i][0] * v[0][j] + a[i][1] * v[1][j] - w[j] * v[i][j]) < 1e-12);
    }
    // The sign of an eigenvector is arbitrary, so the test compares the magnitude and then
    // requires the two components of the first column to have opposite signs.
    QVERIFY(std::fabs(std::fabs(v[0][0]) - std::sqrt(0.5)) < 1e-12);
    QVERIFY(v[0][0] * v[1][0] < 0.0);
}

void OptimizerCMATest::dsyevEigenvaluesOnly()
{
    Optimizer::Matrix a = {{4.0, 0.0}, {0.0, -2.0}};
    std::vector<double *> ar = rows(a);
    double w[2];
    QCOMPARE(lapack_dsyev(ar.data(), 2, w), 0);
    QCOMPARE(w[0], -2.0);
    QCOMPARE(w[1], 4.0);
    // Checks the sort without a vector matrix, and that 1 and -1, equal in magnitude, keep their
    // order.
    double sorted[3] = {-3.0, 1.0, -1.0};
    lapack_dsyev_sort(sorted, nullptr, 3);
    QCOMPARE(sorted[0], 1.0);
    QCOMPARE(sorted[1], -1.0);
    QCOMPARE(sorted[2], -3.0);
}

QTEST_APPLESS_MAIN(OptimizerCMATest)

#include "tst_optimizerCMA.moc"
