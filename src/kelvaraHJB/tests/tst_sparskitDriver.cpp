/*
 * Tests the SPARSKIT solver driver and the sparse matrix product with Qt Test. A slot ending in
 * _data fills a table, and the slot of the same name runs once for each of its rows, fetching the
 * columns by name. The first tests fix the work array size and the parameter arrays the solvers
 * start from. Two more solve a system known in closed form and one that cannot finish within its
 * limit. The last two compare results bit for bit, with amux_ for products and with a reference
 * solve for a caller's own product and work array. The slots share no data, but the thread count
 * outlives a slot and must be put back.
 */
#include <QtTest>

#include <kelvaraSparskitDriver.h>

#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraHJB/kelvaraSparseMatrix>

#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// Fortran routine for y = A x on 1-based compressed rows. Fortran takes its arguments by
// reference, so even the order n is passed as a pointer.
extern "C" void amux_(const int *n, const double *x, double *y, const double *a, const int *ja,
                      const int *ia);

// Lets the enum travel in a QVariant, which the test table columns and QFETCH need.
Q_DECLARE_METATYPE(kelvaraSparskitMethod)

namespace {

// 1-based compressed rows of the tridiagonal (-1, 2, -1) matrix of order n.
struct Poisson1D
{
    // Columns are written in ascending order within a row, and ia ends with one entry past the
    // last row. For n = 3: a = 2, -1, -1, 2, -1, -1, 2; ja = 1, 2, 1, 2, 3, 2, 3; ia = 1, 3, 6, 8.
    // Row i thus occupies the 1-based positions ia[i] to ia[i + 1] - 1.
    explicit Poisson1D(int n)
    {
        ia.push_back(1);
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                a.push_back(-1.0);
                ja.push_back(i);
            }
            a.push_back(2.0);
            ja.push_back(i + 1);
            if (i < n - 1) {
                a.push_back(-1.0);
                ja.push_back(i + 2);
            }
            ia.push_back(static_cast<int>(a.size()) + 1);
        }
    }
    std::vector<double> a;
    std::vector<int> ja;
    std::vector<int> ia;
};

} // namespace

class tst_sparskitDriver : public QObject
{
    Q_OBJECT

private slots:
    void workSize_data();
    void workSize();
    void parameters_data();
    void parameters();
    void solvesSmallSpdSystem_data();
    void solvesSmallSpdSystem();
    void reportsIterationLimit_data();
    void reportsIterationLimit();
    void productGivesTheBitsOfAmux_data();
    void productGivesTheBitsOfAmux();
    void ownProductAndKeptWorkGiveTheSameSolve_data();
    void ownProductAndKeptWorkGiveTheSameSolve();
};

void tst_sparskitDriver::workSize_data()
{
    QTest::addColumn<kelvaraSparskitMethod>("method");
    QTest::addColumn<long long>("n");
    QTest::addColumn<long long>("size");
    // CG takes 5n entries and BCGSTAB 8n. Both GMRES rows fit 7n + 36: 70 + 36 = 106 and 7000 + 36
    // = 7036. The second size catches a wrong split between the part that grows with n and the
    // constant.
    QTest::newRow("cg 10") << kelvaraSparskitCG << 10LL << 50LL;
    QTest::newRow("bcgstab 10") << kelvaraSparskitBCGSTAB << 10LL << 80LL;
    QTest::newRow("gmres 10") << kelvaraSparskitGMRES << 10LL << 106LL;
    QTest::newRow("gmres 1000") << kelvaraSparskitGMRES << 1000LL << 7036LL;
}

void tst_sparskitDriver::workSize()
{
    QFETCH(kelvaraSparskitMethod, method);
    QFETCH(long long, n);
    QFETCH(long long, size);
    QCOMPARE(kelvaraSparskitWorkSize(method, n), size);
}

void tst_sparskitDriver::parameters_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("limit");
    QTest::addColumn<double>("relative");
    QTest::addColumn<double>("absolute");
    // k sets both tolerances, 10^-k relative and 10^-2k absolute, so k = 3 gives 1e-3 and 1e-6.
    QTest::newRow("defaults") << 6 << 50 << 1e-6 << 1e-12;
    QTest::newRow("k = 3") << 3 << 7 << 1e-3 << 1e-6;
}

void tst_sparskitDriver::parameters()
{
    QFETCH(int, k);
    QFETCH(int, limit);
    QFETCH(double, relative);
    QFETCH(double, absolute);
    int ipar[16];
    double fpar[16];
    kelvaraSparskitFillParameters(kelvaraSparskitGMRES, 10, limit, k, ipar, fpar);
    QCOMPARE(ipar[0], 0);
    QCOMPARE(ipar[1], 0);
    QCOMPARE(ipar[2], 1);
    // The same 106 that workSize expects for GMRES with n = 10: the length announced to the solver
    // has to agree with the array allocated for it.
    QCOMPARE(ipar[3], 106);
    QCOMPARE(ipar[4], 5);
    QCOMPARE(ipar[5], limit);
    QCOMPARE(fpar[0], relative);
    QCOMPARE(fpar[1], absolute);
}

void tst_sparskitDriver::solvesSmallSpdSystem_data()
{
    QTest::addColumn<kelvaraSparskitMethod>("method");
    QTest::newRow("cg") << kelvaraSparskitCG;
    QTest::newRow("bcgstab") << kelvaraSparskitBCGSTAB;
    QTest::newRow("gmres") << kelvaraSparskitGMRES;
}

void tst_sparskitDriver::solvesSmallSpdSystem()
{
    QFETCH(kelvaraSparskitMethod, method);
    // (4, 1 | 1, 3) x = (1, 2): x = (1/11, 7/11).
    const double a[] = {4.0, 1.0, 1.0, 3.0};
    const int ja[] = {1, 2, 1, 2};
    const int ia[] = {1, 3, 5};
    const double b[] = {1.0, 2.0};
    double x[] = {0.0, 0.0};
    const kelvaraSparskitResult result = kelvaraSparskitSolve(method, 2, a, ja, ia, b, x, 50, 6);
    QCOMPARE(result.status, 0);
    QVERIFY(result.products > 0);
    // The start vector is zero, so the initial residual is b itself, with norm sqrt(5).
    const double r0 = std::sqrt(1.0 + 4.0);
    QCOMPARE(result.initialResidual, r0);
    // The residual is recomputed from the returned x, so the check does not rely on what the
    // solver reports about itself.
    const double r1 = b[0] - 4.0 * x[0] - x[1];
    const double r2 = b[1] - x[0] - 3.0 * x[1];
    QVERIFY(std::sqrt(r1 * r1 + r2 * r2) <= 1e-6 * r0 + 1e-12);
    // This bound follows from the residual test. The smallest eigenvalue of the matrix is (7 -
    // sqrt(5)) / 2, about 2.38, so a residual of at most 2.24e-6 leaves an error of about 0.94e-6.
    QVERIFY(std::abs(x[0] - 1.0 / 11.0) < 1e-6);
    QVERIFY(std::abs(x[1] - 7.0 / 11.0) < 1e-6);
}

void tst_sparskitDriver::reportsIterationLimit_data()
{
    solvesSmallSpdSystem_data();
}

void tst_sparskitDriver::reportsIterationLimit()
{
    QFETCH(kelvaraSparskitMethod, method);
    // The exact solution for b = 1 is i (51 - i) / 2 with i counted from 1, rising to 325 in the
    // middle. A limit of 1 from a zero start gets nowhere near it, so each method has to stop on
    // the limit.
    const Poisson1D system(50);
    std::vector<double> b(50, 1.0);
    std::vector<double> x(50, 0.0);
    const kelvaraSparskitResult result = kelvaraSparskitSolve(method, 50, system.a.data(), system.ja.data(),
                                                              system.ia.data(), b.data(), x.data(), 1, 6);
    QCOMPARE(result.status, -1);
    QCOMPARE(QString(kelvaraSparskitStatusText(result.status)), QString("iteration limit reached"));
}

void tst_sparskitDriver::productGivesTheBitsOfAmux_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("3 threads") << 3;
    QTest::newRow("all threads") << std::max(1, QThread::idealThreadCount());
}

// Rows of 0 to 9 entries of very different magnitudes, so that another order of the sum would show.
void tst_sparskitDriver::productGivesTheBitsOfAmux()
{
    QFETCH(int, threads);
    const int n = 50000;
    QRandomGenerator random(29);
    QVector<long long> counts;
    QVector<long long> columns;
    for (int i = 0; i < n; ++i) {
        // The bound is exclusive, so counts run from 0 to 9. Empty rows matter: their result must
        // be written as 0, not left as it was.
        const int count = int(random.bounded(10));
        counts.append(count);
        for (int j = 0; j < count; ++j)
            columns.append(random.bounded(n));
    }
    kelvaraSparseMatrix matrix;
    matrix.initialize(n, columns.size());
    matrix.setNonZeroCoefficientLineByLine(counts, columns);
    // The coefficients are filled in after the pattern is set, in the storage order of the
    // entries.
    double *a = matrix.pointerCoefficientVector();
    for (int k = 0; k < columns.size(); ++k)
        a[k] = (random.generateDouble() - 0.5) * std::ldexp(1.0, int(random.bounded(60)) - 30);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double &v : x)
        v = (random.generateDouble() - 0.3) * std::ldexp(1.0, int(random.bounded(40)) - 20);

    std::vector<int> ia(std::size_t(n) + 1);
    std::vector<int> ja(std::size_t(columns.size()));
    // Shifts the matrix's 0-based row starts and columns to the 1-based ones amux_ reads. Taking
    // them from the matrix gives both products the same order of entries, without which the
    // rounding could differ.
    for (int i = 0; i <= n; ++i)
        ia[std::size_t(i)] = matrix.lines().at(i) + 1;
    for (int k = 0; k < columns.size(); ++k)
        ja[std::size_t(k)] = matrix.columns().at(k) + 1;
    // NaN marks rows that a product fails to write.
    std::vector<double> expected(std::size_t(n), std::numeric_limits<double>::quiet_NaN());
    amux_(&n, x.data(), expected.data(), a, ja.data(), ia.data());

    kelvaraHJBParallel::setThreadCount(threads);
    std::vector<double> y(std::size_t(n), std::numeric_limits<double>::quiet_NaN());
    matrix.productVector(x.data(), y.data());
    // Reset before the check, because a failing QVERIFY returns at once and would leave this row's
    // thread count in force for later tests.
    kelvaraHJBParallel::setThreadCount(0);
    QVERIFY(std::memcmp(y.data(), expected.data(), sizeof(double) * std::size_t(n)) == 0);

    // The product of a scaled x, scaling as it reads: the bits of amux_ on x scaled first.
    const double scale = 1.0 / 3.0;
    // A factor of 1/3 rounds, so a (x scale) and (a x) scale can differ in the last bit. A power
    // of two would hide a product that scales the sum instead of x.
    std::vector<double> scaled(x);
    for (double &v : scaled)
        v = v * scale;
    amux_(&n, scaled.data(), expected.data(), a, ja.data(), ia.data());
    std::fill(y.begin(), y.end(), std::numeric_limits<double>::quiet_NaN());
    // The row ranges are half-open and meet at n / 3 = 16666: rows 0 to 16665, then 16666 to
    // 49999. A gap between them would leave NaN in y.
    matrix.productRowsScaled(x.data(), scale, y.data(), 0, n / 3);
    matrix.productRowsScaled(x.data(), scale, y.data(), n / 3, n);
    QVERIFY(std::memcmp(y.data(), expected.data(), sizeof(double) * std::size_t(n)) == 0);
}

void tst_sparskitDriver::ownProductAndKeptWorkGiveTheSameSolve_data()
{
    solvesSmallSpdSystem_data();
}

// A work array kept from an earlier solve, here filled with NaN, gives the bits of a fresh one: the
// solvers read no entry they have not written.
void tst_sparskitDriver::ownProductAndKeptWorkGiveTheSameSolve()
{
    QFETCH(kelvaraSparskitMethod, method);
    const int n = 200;
    const Poisson1D system(n);
    std::vector<double> b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        b[std::size_t(i)] = std::sin(0.1 * i) + 0.5;
    // The reference need not converge in 30 iterations. The later checks compare status and
    // product count with it, so they hold for a solve stopped by the limit as well.
    std::vector<double> expected(std::size_t(n), 0.0);
    const kelvaraSparskitResult reference = kelvaraSparskitSolve(
        method, n, system.a.data(), system.ja.data(), system.ia.data(), b.data(), expected.data(), 30, 6);

    const int *ia = system.ia.data();
    const int *ja = system.ja.data();
    const double *a = system.a.data();
    auto product = [&](const double *in, double *out) { amux_(&n, in, out, a, ja, ia); };
    // For GMRES this is 7 * 200 + 36 = 1436 entries.
    std::vector<double> work(std::size_t(kelvaraSparskitWorkSize(method, n)),
                             std::numeric_limits<double>::quiet_NaN());
    // The first run starts from NaN in the work array, the second from whatever the first left
    // there.
    for (int run = 0; run < 2; ++run) {
        // x is both start vector and result, so each run needs a new zero vector to repeat the
        // reference.
        std::vector<double> x(std::size_t(n), 0.0);
        const kelvaraSparskitResult result =
            kelvaraSparskitSolve(method, n, product, b.data(), x.data(), 30, 6, work);
        QCOMPARE(result.status, reference.status);
        QCOMPARE(result.products, reference.products);
        QVERIFY(std::memcmp(x.data(), expected.data(), sizeof(double) * std::size_t(n)) == 0);
    }
}

QTEST_APPLESS_MAIN(tst_sparskitDriver)
#include "tst_sparskitDriver.moc"
