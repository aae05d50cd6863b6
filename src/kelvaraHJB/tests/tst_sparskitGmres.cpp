// The GMRES written out against SPARSKIT's gmres_ driven by reverse communication: the same iterate
// to the bit, the same status, product count and residuals, on one thread and on several, from the
// same work array through successive solves.

#include <kelvaraSparskitGmres.h>

#include <kelvaraHJB/kelvaraHJBParallel>

#include <QtTest>

#include <cstring>
#include <random>
#include <vector>

namespace {

// A sparse nonsymmetric matrix of the given diagonal weight, 0-based compressed rows.
struct System
{
    int n = 0;
    std::vector<int> ia, ja;
    std::vector<double> a, b, x0;
    void product(const double *x, double *y) const { productRows(x, y, 0, n); }
    void productRows(const double *x, double *y, long long begin, long long end) const
    {
        for (long long i = begin; i < end; ++i) {
            double s = 0.0;
            for (int k = ia[i]; k < ia[i + 1]; ++k)
                s = s + a[k] * x[ja[k]];
            y[i] = s;
        }
    }
    void productRowsScaled(const double *x, double scale, double *y, long long begin, long long end) const
    {
        for (long long i = begin; i < end; ++i) {
            double s = 0.0;
            for (int k = ia[i]; k < ia[i + 1]; ++k)
                s = s + a[k] * (x[ja[k]] * scale);
            y[i] = s;
        }
    }
};

System makeSystem(std::mt19937_64 &random, int n, double diagonal, bool zeroStart, bool identity)
{
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    System s;
    s.n = n;
    s.ia.resize(std::size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        s.ia[std::size_t(i)] = int(s.ja.size());
        for (int d : {-37, -1, 0, 1, 5, 37}) {
            const int j = i + d;
            if (j < 0 || j >= n || (identity && d != 0))
                continue;
            s.ja.push_back(j);
            s.a.push_back(identity ? 1.0 : d == 0 ? diagonal + u(random) : u(random));
        }
    }
    s.ia[std::size_t(n)] = int(s.ja.size());
    for (int i = 0; i < n; ++i) {
        s.b.push_back(u(random));
        s.x0.push_back(zeroStart ? 0.0 : u(random));
    }
    return s;
}

bool sameBits(const std::vector<double> &x, const std::vector<double> &y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

} // namespace

class tst_sparskitGmres : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { kelvaraHJBParallel::setThreadCount(0); }
    void sameAsSparskit_data();
    void sameAsSparskit();
};

void tst_sparskitGmres::sameAsSparskit_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("diagonal");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("zeroStart");
    QTest::addColumn<bool>("identity");
    QTest::addColumn<int>("threads");
    QTest::newRow("weak diagonal, limit reached") << 826 << 1.2 << 50 << 6 << false << false << 1;
    QTest::newRow("limit inside a cycle") << 627 << 3.0 << 7 << 6 << true << false << 1;
    QTest::newRow("converges") << 1271 << 3.0 << 50 << 6 << false << false << 1;
    QTest::newRow("converges on the first cycle") << 414 << 8.0 << 200 << 6 << true << false << 1;
    QTest::newRow("long run") << 1701 << 1.2 << 200 << 6 << true << false << 1;
    QTest::newRow("loose tolerance") << 500 << 2.0 << 50 << 2 << false << false << 1;
    QTest::newRow("fewer than five lines") << 3 << 2.0 << 50 << 6 << false << false << 1;
    QTest::newRow("identity: Krylov space holds the solution") << 40 << 1.0 << 50 << 6 << false << true << 1;
    // Products in row parts with the sums after each part: on one thread in turn, on several as the
    // parts end; n % 5 = 3 and 1 put the sums' remainder in the first part.
    QTest::newRow("one thread, row parts") << 20003 << 1.5 << 50 << 6 << false << false << 1;
    QTest::newRow("threads, large") << 70001 << 1.5 << 50 << 6 << false << false << 4;
    QTest::newRow("threads, converges") << 50000 << 4.0 << 50 << 6 << true << false << 7;
    // From 300000 entries the updates before the dot products run on the threads too.
    QTest::newRow("threads, updates split") << 300002 << 1.2 << 14 << 6 << false << false << 5;
}

void tst_sparskitGmres::sameAsSparskit()
{
    QFETCH(int, n);
    QFETCH(double, diagonal);
    QFETCH(int, limit);
    QFETCH(int, k);
    QFETCH(bool, zeroStart);
    QFETCH(bool, identity);
    QFETCH(int, threads);
    kelvaraHJBParallel::setThreadCount(threads);
    std::mt19937_64 random(quint64(n) * 31 + quint64(limit));
    // Three solves in a row from the same work arrays, the second system a new right-hand side.
    std::vector<double> workSparskit, workOwn, workScaled;
    System system = makeSystem(random, n, diagonal, zeroStart, identity);
    std::vector<double> xSparskit = system.x0, xOwn = system.x0, xScaled = system.x0;
    const kelvaraSparskitProduct product = [&system](const double *x, double *y) { system.product(x, y); };
    const kelvaraSparskitRowProduct rows = [&system](const double *x, double *y, long long begin,
                                                     long long end) { system.productRows(x, y, begin, end); };
    // The normalisations in the pass of the product that reads them.
    const kelvaraSparskitScaledRowProduct scaledRows = [&system](const double *x, double scale, double *y,
                                                                 long long begin, long long end) {
        system.productRowsScaled(x, scale, y, begin, end);
    };
    for (int solve = 0; solve < 3; ++solve) {
        const kelvaraSparskitResult expected = kelvaraSparskitSolve(
            kelvaraSparskitGMRES, n, product, system.b.data(), xSparskit.data(), limit, k, workSparskit);
        const kelvaraSparskitResult own =
            kelvaraSparskitGmres(n, rows, system.b.data(), xOwn.data(), limit, k, workOwn);
        QCOMPARE(own.status, expected.status);
        QCOMPARE(own.products, expected.products);
        QCOMPARE(own.initialResidual, expected.initialResidual);
        QCOMPARE(own.finalResidual, expected.finalResidual);
        QVERIFY2(sameBits(xOwn, xSparskit), qPrintable(QStringLiteral("solve %1").arg(solve)));
        const kelvaraSparskitResult deferred = kelvaraSparskitGmres(n, rows, system.b.data(), xScaled.data(),
                                                                    limit, k, workScaled, scaledRows);
        QCOMPARE(deferred.status, expected.status);
        QCOMPARE(deferred.products, expected.products);
        QCOMPARE(deferred.finalResidual, expected.finalResidual);
        QVERIFY2(sameBits(xScaled, xSparskit), qPrintable(QStringLiteral("scaled, solve %1").arg(solve)));
        for (double &v : system.b)
            v = v * 0.5 + 0.25;
    }
}

QTEST_APPLESS_MAIN(tst_sparskitGmres)
#include "tst_sparskitGmres.moc"
