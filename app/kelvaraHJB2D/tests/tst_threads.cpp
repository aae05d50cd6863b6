// The solver's results do not depend on the number of threads: the value-function files of the small
// examples equal the files kept beside the test, and that of the shipped example (with GMRES and with
// its own Gauss-Seidel) has the SHA-256 it had before the loops were split over threads.

#include "hjb2dTestTools.h"

#include <KelvaraParams.h>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB2DSolver.h>
#include <moxCore/moxPluginManager>

#include <QCryptographicHash>
#include <QThread>
#include <QtTest>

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
    void sameFileOnALargerGrid();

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
    QByteArray gmres = example;
    gmres.replace("<linearSolver>GaussSeidel</linearSolver>", "<linearSolver>GMRES</linearSolver>");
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
    for (int threads : {1, all})
        QTest::addRow("shipped example with GMRES, %d threads", threads)
            << gmres << QByteArray("3526e48a1496be42ee1fa63c9c09e73b41b6f0ec9d94c78cc8a45ead630b92bb");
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

// A grid whose products, vector loops and assembly are all split: Crank-Nicolson, so that the explicit
// product runs too; every thread count gives the one-thread file.
void tst_threads::sameFileOnALargerGrid()
{
    const QByteArray parameters =
        smallParameters({{"<theta>0<", "<theta>0.5<"},
                         {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>2<"},
                         {"<maximumNumberOfTimeSteps>0<", "<maximumNumberOfTimeSteps>2<"}});
    auto larger = [](KelvaraParams &params) {
        params.Nx = 200;
        params.Ny = 160;
    };
    const QByteArray one = run(parameters, 1, larger);
    QVERIFY2(one.size() > 200 * 160 * 8, one.constData());
    for (int threads : {2, 5, std::max(1, QThread::idealThreadCount())})
        QVERIFY2(run(parameters, threads, larger) == one,
                 qPrintable(QStringLiteral("%1 threads").arg(threads)));
}

QTEST_GUILESS_MAIN(tst_threads)
#include "tst_threads.moc"
