// The solver's results do not depend on the number of threads nor on the run: the value-function files
// of the small examples equal the files kept beside the test, and that of the shipped example (with
// GMRES, BiCGSTAB, CG and its own Gauss-Seidel) has a fixed SHA-256. The Krylov solvers' dot products
// are fixed-partition sums; the last step of the example with GMRES and with BiCGSTAB stays within
// 1e-12 relative of the files of the serial reference-order sums they replaced, kept beside the test.

#include "hjb2dTestTools.h"

#include <KelvaraParams.h>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB2DSolver.h>
#include <moxCore/moxPluginManager>

#include <QCryptographicHash>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

class tst_threads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sameFileOnEveryThreadCount_data();
    void sameFileOnEveryThreadCount();
    void sameFileOnALargerGrid_data();
    void sameFileOnALargerGrid();
    void closeToSerialSums_data();
    void closeToSerialSums();

private:
    // The value-function file of a run of the parameter text on the thread count (0: the default).
    QByteArray run(const QByteArray &text, int threads,
                   const std::function<void(KelvaraParams &)> &edit = {});
    QTemporaryDir dir;
};

void tst_threads::initTestCase()
{
    QVERIFY(dir.isValid());
    moxPluginManager::instance()->setPath(pluginDir());
    moxPluginManager::instance()->initialize();
    QVERIFY(!moxPluginManager::instance()->plugins().isEmpty());
}

void tst_threads::cleanup()
{
    kelvaraHJB2DSolver::setThreadCount(0);
}

QByteArray tst_threads::run(const QByteArray &text, int threads,
                            const std::function<void(KelvaraParams &)> &edit)
{
    const QString parameters = dir.filePath(QStringLiteral("run.xml"));
    if (!writeFile(parameters, text))
        return "parameter file not written";
    KelvaraParams params;
    QString error;
    if (!readFile(parameters, params, &error) || !checkParams(params, &error))
        return error.toUtf8();
    if (edit)
        edit(params);
    params.valueFunctionFileName = dir.filePath(QStringLiteral("run.vf"));
    kelvaraHJB2DSolver::setThreadCount(threads);
    kelvaraHJB2DSolver solver;
    solver.setStepLines(false);
    QElapsedTimer clock;
    clock.start();
    if (!solver.setUp(params, clock))
        return solver.errorString().toUtf8();
    const kelvaraStructuredGrid &grid = solver.grid();
    kelvaraValueFunctionFile file;
    if (!file.create(params.valueFunctionFileName, grid.coordinates(0).constData(), grid.numberOfPoints(0),
                     grid.coordinates(1).constData(), grid.numberOfPoints(1), solver.numberOfTimeSteps()) ||
        !solver.run(&file) || !file.finish())
        return (solver.errorString() + file.errorString()).toUtf8();
    return readAll(params.valueFunctionFileName);
}

void tst_threads::sameFileOnEveryThreadCount_data()
{
    QTest::addColumn<QByteArray>("parameters");
    QTest::addColumn<QByteArray>("expected"); // the file itself, or its SHA-256 in hexadecimal
    const int all = std::max(1, QThread::idealThreadCount());
    const QByteArray example = readAll(QStringLiteral("../../../examples/hjb2d.xml"));
    QVERIFY(example.contains("<linearSolver>GaussSeidel</linearSolver>"));
    const QByteArray policy =
        smallParameters({{"<theta>0<", "<theta>0.5<"},
                         {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>2<"},
                         {"<maximumNumberOfTimeSteps>0<", "<maximumNumberOfTimeSteps>3<"}});
    for (int threads : {1, 3, all}) {
        QTest::addRow("small, %d threads", threads)
            << smallParameters() << readAll(QStringLiteral("small.vf"));
        QTest::addRow("small with passes, %d threads", threads)
            << policy << readAll(QStringLiteral("smallPolicy.vf"));
    }
    // 120 x 100 points, 168 steps of three passes.
    const struct
    {
        const char *solver;
        const char *hash;
    } krylov[] = {{"GMRES", "d6f02940b4834dd31bd86002513571423f5137974f7d8ad24b063f7abdef7fa4"},
                  {"BGSTAB", "c6c06a819443e759a844704f0db7ddc90bd4dfc7d44677008a6c195ca9d0ee65"},
                  {"CG", "83e1cca5637ace9ed070c4c48e0d7182eeb7fa06b2627a29d4c216c14a8a07cb"}};
    for (const auto &solver : krylov) {
        QByteArray text = example;
        text.replace("<linearSolver>GaussSeidel</linearSolver>",
                     QByteArray("<linearSolver>") + solver.solver + "</linearSolver>");
        for (int threads : {1, all})
            QTest::addRow("shipped example with %s, %d threads", solver.solver, threads)
                << text << QByteArray(solver.hash);
    }
    QTest::addRow("shipped example, %d threads", all)
        << example << QByteArray("32cf8927b916ace23be7d5e6a8176d960ca926ca7ad6756bd4f33157176e02b3");
}

void tst_threads::sameFileOnEveryThreadCount()
{
    QFETCH(QByteArray, parameters);
    QFETCH(QByteArray, expected);
    QVERIFY(!expected.isEmpty());
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const int threads = tag.section(QLatin1String(", "), -1).section(QLatin1Char(' '), 0, 0).toInt();
    QVERIFY(threads > 0);
    const QByteArray bytes = run(parameters, threads);
    if (expected.size() == 64)
        QCOMPARE(sha256(bytes), expected);
    else
        QCOMPARE(bytes, expected);
}

void tst_threads::sameFileOnALargerGrid_data()
{
    QTest::addColumn<QByteArray>("solver");
    for (const char *solver : {"GMRES", "BGSTAB", "CG"})
        QTest::newRow(solver) << QByteArray(solver);
}

// A grid whose products, vector loops, assembly and sums are all split (32000 points, 16 blocks of
// the sums): Crank-Nicolson, so that the explicit product runs too; every thread count, and a second
// run on all threads, gives the one-thread file.
void tst_threads::sameFileOnALargerGrid()
{
    QFETCH(QByteArray, solver);
    const QByteArray parameters =
        smallParameters({{"<theta>0<", "<theta>0.5<"},
                         {"<linearSolver>GMRES<", "<linearSolver>" + solver + "<"},
                         {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>2<"},
                         {"<maximumNumberOfTimeSteps>0<", "<maximumNumberOfTimeSteps>2<"}});
    auto larger = [](KelvaraParams &params) {
        params.Nx = 200;
        params.Ny = 160;
    };
    const QByteArray one = run(parameters, 1, larger);
    QVERIFY2(one.size() > 200 * 160 * 8, one.constData());
    const int all = std::max(1, QThread::idealThreadCount());
    for (int threads : {2, 5, all, all})
        QVERIFY2(run(parameters, threads, larger) == one,
                 qPrintable(QStringLiteral("%1 threads").arg(threads)));
}

void tst_threads::closeToSerialSums_data()
{
    QTest::addColumn<QByteArray>("solver");
    QTest::addColumn<QString>("serial");
    QTest::newRow("GMRES") << QByteArray("GMRES") << QStringLiteral("exampleGmresSerialSums.bin");
    QTest::newRow("BiCGSTAB") << QByteArray("BGSTAB") << QStringLiteral("exampleBicgstabSerialSums.bin");
}

// The last step of the shipped example against that of the serial reference-order sums (raw doubles,
// kept beside the test): every value within 1e-12 relative. (CG, which this nonsymmetric system makes
// diverge on every solve, has no such neighbour: any change of the sums' rounding changes its file.)
void tst_threads::closeToSerialSums()
{
    QFETCH(QByteArray, solver);
    QFETCH(QString, serial);
    QByteArray text = readAll(QStringLiteral("../../../examples/hjb2d.xml"));
    text.replace("<linearSolver>GaussSeidel</linearSolver>", "<linearSolver>" + solver + "</linearSolver>");
    const QByteArray bytes = run(text, 0);
    const QByteArray before = readAll(serial);
    const int n = 120 * 100;
    QCOMPARE(before.size(), n * 8);
    QVERIFY2(bytes.size() > n * 8, bytes.constData());
    QVector<double> now(n);
    QVector<double> old(n);
    std::memcpy(now.data(), bytes.constData() + bytes.size() - n * 8, size_t(n) * 8);
    std::memcpy(old.data(), before.constData(), size_t(n) * 8);
    QVERIFY(now != old);
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
        QVERIFY(old[i] != 0.0);
        worst = std::max(worst, std::fabs(now[i] - old[i]) / std::fabs(old[i]));
    }
    QVERIFY2(worst <= 1e-12, qPrintable(QString::number(worst, 'g', 3)));
}

QTEST_GUILESS_MAIN(tst_threads)
#include "tst_threads.moc"
