// scripts/hjb2d-headless.sh: the console solver on a virtual X server of its own, its window closed once
// the run has printed "total time", and the solver's exit code passed on.

#include "hjb2dTestTools.h"

#include <kelvaraCore/kelvaraValueFunctionFile>

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class tst_headless : public QObject
{
    Q_OBJECT

private slots:
    void endsWithTheSolversCode_data();
    void endsWithTheSolversCode();
    void usage();

private:
    QTemporaryDir dir;
};

namespace {

QString script()
{
    return QFINDTESTDATA("../../../scripts/hjb2d-headless.sh");
}

} // namespace

void tst_headless::endsWithTheSolversCode_data()
{
    QTest::addColumn<QVector<Edit>>("edits");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("windowShown");
    QTest::newRow("a run that converges") << QVector<Edit>{} << 0 << true;
    // Jacobi on a strongly diffusive spot axis stops on its iteration limit.
    QTest::newRow("solves not converged")
        << QVector<Edit>{{"<linearSolver>GMRES<", "<linearSolver>Jacobi<"},
                         {"<volatility>0.05<", "<volatility>3<"},
                         {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>2<"}}
        << 3 << true;
    QTest::newRow("a refused file") << QVector<Edit>{{"<timeStep>3<", "<timeStep>0<"}} << 2 << false;
}

// The script ends by itself with the code of the solver; the picture of the window is saved when there was
// one, the value-function file of a finished run is complete.
void tst_headless::endsWithTheSolversCode()
{
    QFETCH(QVector<Edit>, edits);
    QFETCH(int, exitCode);
    QFETCH(bool, windowShown);
    const QString work = dir.filePath(QString(QTest::currentDataTag()).replace(' ', '-'));
    QVERIFY(QDir().mkpath(work));
    QVERIFY(writeFile(work + "/small.xml", smallParameters(edits)));
    QProcessEnvironment environment = programEnvironment(work);
    // The script starts its own X server.
    environment.remove(QStringLiteral("DISPLAY"));
    const ProgramRun run =
        runCommand(QStringLiteral("bash"), {script(), QStringLiteral("small.xml"), QStringLiteral("window.png")},
                   work, environment);
    QVERIFY2(!run.output.startsWith("<no end within the time-out>"), qPrintable(run.output));
    QVERIFY2(run.exitCode == exitCode, qPrintable(QString("exit %1\n%2").arg(run.exitCode).arg(run.output)));
    QCOMPARE(run.output.contains("total time = "), windowShown);
    QCOMPARE(QFile::exists(work + "/window.png"), windowShown);
    if (!windowShown)
        return;
    const QImage picture(work + "/window.png");
    QCOMPARE(picture.size(), QSize(1100, 550));
    kelvaraValueFunctionFile file;
    QVERIFY2(file.open(work + "/small.vf"), qPrintable(file.errorString()));
    QCOMPARE(file.count(), 8);
}

void tst_headless::usage()
{
    const ProgramRun help = runCommand(QStringLiteral("bash"), {script(), QStringLiteral("--help")},
                                       dir.path(), QProcessEnvironment::systemEnvironment());
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(help.output, QStringLiteral("Usage: hjb2d-headless.sh <parameter file> [<picture.png>]\n"));
    const ProgramRun none =
        runCommand(QStringLiteral("bash"), {script()}, dir.path(), QProcessEnvironment::systemEnvironment());
    QCOMPARE(none.exitCode, 2);
}

QTEST_GUILESS_MAIN(tst_headless)
#include "tst_headless.moc"
