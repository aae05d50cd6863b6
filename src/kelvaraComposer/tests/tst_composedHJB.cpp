// The HJB time loop built from the application nodes against the console solver's driver on the
// same models, grid, time step and solver: theta 0 gives the driver's value-function blocks byte for
// byte (the composed file holds the initial block more), theta 1/2 the same values within rounding.
// Once node by node in the composition's order, once as the composition data/hjb2d.xml run by the
// composer's worker.

#include "hjbCompositionFixture.h"
#include "hjbNodeChain.h"

#include <KelvaraParams.h>
#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <moxCore/moxPluginManager>

#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// Empty when the composed file holds the driver's initial value function and then the driver's blocks:
// byte for byte at theta 0, within 1e-12 of max |U| otherwise; else what differs.
QString sameBlocks(const QString &composedPath, const QString &driverPath, const kelvaraHJB2DSolver &driver,
                   int steps, double theta)
{
    kelvaraValueFunctionFile composed, direct;
    if (!composed.open(composedPath))
        return composed.errorString();
    if (!direct.open(driverPath))
        return direct.errorString();
    if (composed.count() != steps + 1 || direct.count() != steps)
        return QStringLiteral("%1 and %2 blocks for %3 steps").arg(composed.count()).arg(direct.count()).arg(steps);
    const long long points = driver.grid().totalNumberOfPoints();
    QVector<double> a(static_cast<int>(points)), b(static_cast<int>(points));
    if (!composed.readBlock(0, a.data()) ||
        std::memcmp(a.constData(), driver.initialValueFunction().constData(), size_t(points) * 8) != 0)
        return QStringLiteral("block 0 is not the initial value function");
    for (int k = 0; k < steps; ++k) {
        if (!composed.readBlock(k + 1, a.data()) || !direct.readBlock(k, b.data()))
            return QStringLiteral("block %1 unread").arg(k);
        if (theta == 0.0) {
            if (std::memcmp(a.constData(), b.constData(), size_t(points) * 8) != 0)
                return QStringLiteral("block %1 differs").arg(k);
            continue;
        }
        double scale = 0.0, worst = 0.0;
        for (int i = 0; i < points; ++i) {
            scale = std::max(scale, std::fabs(b[i]));
            worst = std::max(worst, std::fabs(a[i] - b[i]));
        }
        if (worst > 1e-12 * scale)
            return QStringLiteral("block %1: %2 of %3").arg(k).arg(worst).arg(scale);
    }
    return QString();
}

} // namespace

class tst_composedHJB : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void againstTheDriver_data();
    void againstTheDriver();

private:
    QTemporaryDir dir;
};

void tst_composedHJB::initTestCase()
{
    moxPluginManager::instance()->setPath(QStringLiteral(KELVARA_PLUGIN_DIR));
    moxPluginManager::instance()->initialize();
}

void tst_composedHJB::againstTheDriver_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("solver");
    QTest::addColumn<double>("theta");
    QTest::addColumn<int>("passes");
    QTest::addColumn<double>("tolerance");
    for (bool whole : {false, true}) {
        const char *how = whole ? "composition" : "node by node";
        for (const char *solver : {"GaussSeidel", "GMRES", "BGSTAB", "CG", "Jacobi"}) {
            const QString name = QString::fromLatin1(solver);
            QTest::addRow("%s, %s theta 0, 2 passes", how, solver) << whole << name << 0.0 << 2 << 0.0;
            QTest::addRow("%s, %s theta 0, 3 passes, early end", how, solver) << whole << name << 0.0 << 3 << 1e-4;
            QTest::addRow("%s, %s theta 1/2, 3 passes", how, solver) << whole << name << 0.5 << 3 << 1e-4;
        }
    }
}

void tst_composedHJB::againstTheDriver()
{
    QFETCH(bool, whole);
    QFETCH(QString, solver);
    QFETCH(double, theta);
    QFETCH(int, passes);
    QFETCH(double, tolerance);
    KelvaraParams params;
    QString error;
    QVERIFY2(readFile(QStringLiteral(KELVARA_SOURCE_DIR "/examples/hjb2d.xml"), params, &error),
             qPrintable(error));
    params.Nx = 24;
    params.Ny = 20;
    params.maximumNumberOfTimeSteps = 4;
    params.theta = theta;
    params.tolerance = tolerance;
    params.numberOfPolicyIterations = passes;
    params.linearSolver = solver;
    QVERIFY2(checkParams(params, &error), qPrintable(error));
    kelvaraHJB2DSolver driver;
    driver.setStepLines(false);
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(driver.setUp(params, clock), qPrintable(driver.errorString()));
    const int steps = driver.numberOfTimeSteps();
    QVERIFY(steps >= 1);

    // The composed run first: node by node it uses the driver's models and grid before the driver
    // changes anything; the composition builds its own from the record.
    const QString composedPath = dir.filePath(QStringLiteral("composed.vf"));
    long long composedPasses = -1;
    if (whole) {
        const QString text = hjbCompositionText(params, composedPath, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        kelvaraComposer composer;
        QVERIFY(composer.read(text));
        composer.run().waitForFinished();
    } else {
        hjbNodeChain chain(driver, theta, tolerance, passes, linearSolverType(solver), composedPath);
        QVERIFY2(chain.ok(), qPrintable(chain.error()));
        chain.start();
        for (int n = 0; n < steps; ++n)
            chain.step(n);
        composedPasses = chain.split().passes;
    }

    const QString driverPath = dir.filePath(QStringLiteral("driver.vf"));
    const kelvaraStructuredGrid &grid = driver.grid();
    kelvaraValueFunctionFile file;
    QVERIFY(file.create(driverPath, grid.coordinates(0).constData(), grid.numberOfPoints(0),
                        grid.coordinates(1).constData(), grid.numberOfPoints(1), steps));
    QVERIFY2(driver.run(&file) && file.finish(), qPrintable(driver.errorString() + file.errorString()));

    // The same passes: with a tolerance some steps end early, in both.
    if (composedPasses >= 0)
        QCOMPARE(composedPasses, driver.timings().passes);
    if (tolerance > 0.0)
        QVERIFY(driver.timings().passes < (long long)steps * passes);

    const QString why = sameBlocks(composedPath, driverPath, driver, steps, theta);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

QTEST_MAIN(tst_composedHJB)
#include "tst_composedHJB.moc"
