// Whole runs of kelvaraHJB2D (on an X server: the program shows its results in OpenGL views). The
// value-function file of the small example is compared byte for byte with one written out here.

#include "closingRun.h"

#include <kelvaraCore/kelvaraValueFunctionFile>

#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void appendInt(QByteArray &bytes, qint32 v)
{
    char le[4];
    qToLittleEndian(v, le);
    bytes.append(le, 4);
}

void appendDouble(QByteArray &bytes, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char le[8];
    qToLittleEndian(bits, le);
    bytes.append(le, 8);
}

// The lines of the output that the driver writes, in order.
QStringList progressLines(const QString &output)
{
    QStringList lines;
    for (const QString &line : output.split('\n')) {
        if (line.startsWith("Discrete Scheme") || line.startsWith("Init = ") || line.startsWith("time ") ||
            line.startsWith("total time = "))
            lines << line.section("= ", 0, 0).trimmed();
    }
    return lines;
}

} // namespace

class tst_run : public QObject
{
    Q_OBJECT

private slots:
    void smallExampleFile();
    void policyIteration();
    void noTimeStep();
    void noValueFunctionFile();
    void unconvergedSolvesGoOn();
    void failingSolverStopsTheRun();
    void explicitStepSkipsTheSolver();
    void overflowingSquaresAreSolved();
    void lostDisplayAfterTheRunIsExitTwo();

private:
    QString workDir(const char *name)
    {
        const QString work = dir.filePath(QLatin1String(name));
        QDir().mkpath(work);
        return work;
    }
    QTemporaryDir dir;
};

void tst_run::smallExampleFile()
{
    const QString work = workDir("small");
    QVERIFY(writeFile(work + "/small.xml", smallParameters()));
    QVERIFY(writeFile(work + "/small.vf", "an older file"));
    QSize window;
    const ProgramRun run = runProgramClosingWindow({"small.xml"}, work, &window);
    // The result window waits until it is closed; the event loop's result is the exit code.
    QCOMPARE(window, QSize(1100, 550));
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(!run.crashed, qPrintable(run.output));

    // One day in steps of 3 hours; with theta 0 the step is the user's.
    const int nT = 8;
    QStringList expected{"Discrete Scheme Forward", "Discrete Scheme Boundary", "Init"};
    for (int n = 0; n < nT; ++n)
        expected << QString("time  %1").arg(n);
    expected << "total time";
    QCOMPARE(progressLines(run.output), expected);
    // Items separated by one blank each, the first ending in a blank.
    const QRegularExpression timing("^(Discrete Scheme Forward|Discrete Scheme Boundary|Init|total time) =  "
                                    "\\d+ milliseconds$");
    int timingLines = 0;
    for (const QString &line : run.output.split('\n'))
        timingLines += timing.match(line).hasMatch() ? 1 : 0;
    QCOMPARE(timingLines, 4);

    // Emission 0 .. 40 in 5 points, spot 10 .. 100 in 4; every block the initial condition
    // exp(elasticity x tax rate x e) for e > 0, 1 elsewhere (no policy iteration runs).
    QByteArray bytes;
    appendInt(bytes, 5);
    for (int i = 0; i < 5; ++i)
        appendDouble(bytes, 0.0 + double(i) * ((40.0 - 0.0) / 4.0));
    appendInt(bytes, 4);
    for (int j = 0; j < 4; ++j)
        appendDouble(bytes, 10.0 + double(j) * ((100.0 - 10.0) / 3.0));
    appendInt(bytes, nT);
    const double a = 0.001 * 10.0;
    for (int n = 0; n < nT; ++n) {
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 5; ++i) {
                const double e = double(i) * 10.0;
                appendDouble(bytes, e > 0 ? std::exp(a * e) : 1.0);
            }
        }
    }
    QCOMPARE(bytes.size(), 12 + 8 * (5 + 4) + 8 * 20 * nT);
    QFile file(work + "/small.vf");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void tst_run::policyIteration()
{
    // Crank-Nicolson with two passes per step; the CFL rule may shorten the step, the cap keeps 3.
    const QString work = workDir("policy");
    QVERIFY(writeFile(work + "/small.xml",
                      smallParameters({{"<theta>0<", "<theta>0.5<"},
                                       {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>2<"},
                                       {"<maximumNumberOfTimeSteps>0<", "<maximumNumberOfTimeSteps>3<"}})));
    const ProgramRun run = runProgramClosingWindow({"small.xml"}, work);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(!run.crashed, qPrintable(run.output));
    QVERIFY2(run.output.contains("total time = "), qPrintable(run.output));
    QVERIFY2(QRegularExpression("\nSolves not converged: 0 of [3-6]\n")
                 .match(run.output)
                 .hasMatch(),
             qPrintable(run.output));

    kelvaraValueFunctionFile file;
    QVERIFY2(file.open(work + "/small.vf"), qPrintable(file.errorString()));
    QCOMPARE(file.count(), 3);
    QCOMPARE(file.numberOfEmissionPoints(), 5);
    QCOMPARE(file.numberOfSpotPoints(), 4);
    QCOMPARE(file.emission().last(), 40.0);
    QCOMPARE(file.spot().first(), 10.0);
    QVector<double> first(20);
    QVector<double> last(20);
    QVERIFY(file.readBlock(0, first.data()));
    QVERIFY(file.readBlock(2, last.data()));
    for (int i = 0; i < 20; ++i) {
        QVERIFY(std::isfinite(first[i]));
        QVERIFY(std::isfinite(last[i]));
    }
    QVERIFY(first != last);
}

void tst_run::noTimeStep()
{
    // A period of length 0: the file holds the header alone, with a count of 0.
    const QString work = workDir("empty");
    QVERIFY(writeFile(work + "/small.xml", smallParameters({{"Tue Jan 3 2012", "Mon Jan 2 2012"}})));
    const ProgramRun run = runProgramClosingWindow({"small.xml"}, work);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY(!run.output.contains("time  0"));
    QFile file(work + "/small.vf");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 12 + 8 * 9);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + bytes.size() - 4), 0);
}

void tst_run::noValueFunctionFile()
{
    const QString work = workDir("nofile");
    QVERIFY(writeFile(work + "/small.xml",
                      smallParameters({{"<valueFunctionFileName>small.vf</valueFunctionFileName>", ""},
                                       {"<linearSolver>GMRES<", "<linearSolver>cg<"}})));
    const ProgramRun run = runProgramClosingWindow({"small.xml"}, work);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(run.output.split('\n').contains("Unknown linearSolver cg - the GMRES solver is used"),
             qPrintable(run.output));
    QVERIFY(run.output.contains("time  7"));
    QCOMPARE(QDir(work).entryList(QDir::Files), QStringList{"small.xml"});
}

void tst_run::unconvergedSolvesGoOn()
{
    // Jacobi on a strongly diffusive spot axis stops on its iteration limit: its Warn line, and the run goes
    // on.
    const QString work = workDir("unconverged");
    QVERIFY(writeFile(work + "/small.xml",
                      smallParameters({{"<linearSolver>GMRES<", "<linearSolver>Jacobi<"},
                                       {"<volatility>0.05<", "<volatility>3<"},
                                       {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>2<"}})));
    const ProgramRun run = runProgramClosingWindow({"small.xml"}, work);
    QVERIFY2(!run.crashed, qPrintable(run.output));
    QVERIFY2(run.output.contains(
                 "kelvaraSparseSystemSolverJacobi stopped without converging: iteration limit reached"),
             qPrintable(run.output));
    QVERIFY(run.output.contains("time  7"));
    QVERIFY(run.output.contains("total time = "));
    // One line counts them, with the largest final measure, and the exit code says so.
    const QRegularExpressionMatch summary =
        QRegularExpression("\nSolves not converged: (\\d+) of (\\d+) \\(largest final residual ([^)]+)\\)\n")
            .match(run.output);
    QVERIFY2(summary.hasMatch(), qPrintable(run.output));
    const int solves = summary.captured(2).toInt();
    QVERIFY(solves >= 8 && solves <= 16);
    QCOMPARE(summary.captured(1).toInt(), run.output.count("stopped without converging"));
    QVERIFY(summary.captured(1).toInt() > 0);
    QVERIFY2(summary.captured(3).toDouble() > 0.0, qPrintable(summary.captured(3)));
    QCOMPARE(run.exitCode, 3);
    kelvaraValueFunctionFile file;
    QVERIFY2(file.open(work + "/small.vf"), qPrintable(file.errorString()));
    QCOMPARE(file.count(), 8);
}

void tst_run::failingSolverStopsTheRun()
{
    // exp(1.77 x 10 x 40) = exp(708), about 3e307, is finite and accepted; the right-hand side of the first
    // step overflows, and the solver refuses the non-finite system.
    const QString work = workDir("failing");
    QVERIFY(writeFile(
        work + "/small.xml",
        smallParameters({{"<elasticityOfTheUtilityFunction>0.001<", "<elasticityOfTheUtilityFunction>1.77<"},
                         {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>1<"}})));
    QVERIFY(writeFile(work + "/small.vf", "an older file"));
    const ProgramRun run = runProgramClosingWindow({"small.xml"}, work);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.output.split('\n').contains(
                 "The process kelvaraSparseSystemSolverSparskitGMRES failed (update returned 1)."),
             qPrintable(run.output));
    QVERIFY(!run.output.contains("time  1"));
    QVERIFY(!run.output.contains("total time = "));
    // The unfinished file does not replace the older one.
    QFile old(work + "/small.vf");
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an older file"));
}

// theta = 1: M is the identity and U becomes E; BiCGSTAB, which breaks down on the identity, is not asked,
// and every solver gives the same file.
void tst_run::explicitStepSkipsTheSolver()
{
    QByteArray files[2];
    const char *solvers[2] = {"BGSTAB", "Jacobi"};
    for (int i = 0; i < 2; ++i) {
        const QString work = workDir(solvers[i]);
        QVERIFY(writeFile(
            work + "/small.xml",
            smallParameters({{"<theta>0<", "<theta>1<"},
                             {"<linearSolver>GMRES<", QStringLiteral("<linearSolver>%1<").arg(solvers[i])},
                             {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>1<"},
                             {"<maximumNumberOfTimeSteps>0<", "<maximumNumberOfTimeSteps>3<"}})));
        const ProgramRun run = runProgramClosingWindow({"small.xml"}, work);
        QVERIFY2(run.exitCode == 0 && !run.crashed, qPrintable(run.output));
        QVERIFY2(!run.output.contains("stopped without converging"), qPrintable(run.output));
        kelvaraValueFunctionFile file;
        QVERIFY2(file.open(work + "/small.vf"), qPrintable(file.errorString()));
        QCOMPARE(file.count(), 3);
        QFile bytes(work + "/small.vf");
        QVERIFY(bytes.open(QIODevice::ReadOnly));
        files[i] = bytes.readAll();
    }
    QCOMPARE(files[0], files[1]);
}

// exp(0.9 x 10 x 40) = exp(360), about 2e156: the value function's squares overflow. GMRES still solves every
// step (the file agrees with Gauss-Seidel's, whose measure takes no norm), and the summary says so without a
// "nan".
void tst_run::overflowingSquaresAreSolved()
{
    QVector<double> last[2];
    const char *solvers[2] = {"GMRES", "GaussSeidel"};
    for (int i = 0; i < 2; ++i) {
        const QString work = workDir(solvers[i]);
        QVERIFY(writeFile(
            work + "/small.xml",
            smallParameters({{"<elasticityOfTheUtilityFunction>0.001<", "<elasticityOfTheUtilityFunction>0.9<"},
                             {"<linearSolver>GMRES<", QStringLiteral("<linearSolver>%1<").arg(solvers[i])},
                             {"<numberOfPolicyIterations>0<", "<numberOfPolicyIterations>1<"}})));
        const ProgramRun run = runProgramClosingWindow({"small.xml"}, work);
        QVERIFY2(run.exitCode == 0 && !run.crashed, qPrintable(run.output));
        QVERIFY2(QRegularExpression("\nSolves not converged: 0 of 8\n").match(run.output).hasMatch(),
                 qPrintable(run.output));
        QVERIFY2(!run.output.contains("nan"), qPrintable(run.output));
        kelvaraValueFunctionFile file;
        QVERIFY2(file.open(work + "/small.vf"), qPrintable(file.errorString()));
        QCOMPARE(file.count(), 8);
        last[i].resize(20);
        QVERIFY(file.readBlock(7, last[i].data()));
    }
    // The solvers stop on relative measures: the two agree to their tolerance of the largest value (entries
    // near e = 0, some 150 orders of magnitude below it, are not resolved by either). A step left unsolved
    // is off by a factor of about 10 at the largest emissions.
    double largest = 0.0;
    double difference = 0.0;
    for (int k = 0; k < 20; ++k) {
        largest = std::max(largest, std::fabs(last[1][k]));
        difference = std::max(difference, std::fabs(last[0][k] - last[1][k]));
    }
    QVERIFY2(difference <= 1e-6 * largest, qPrintable(QString("%1 of %2").arg(difference).arg(largest)));
}

// The X server goes away while the result window is shown: the run had ended, its file is complete, and the
// program says so and ends with 2, not with the 1 of "Unable to load plugins".
void tst_run::lostDisplayAfterTheRunIsExitTwo()
{
    const QString work = workDir("lostDisplay");
    QVERIFY(writeFile(work + "/small.xml", smallParameters()));
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QVERIFY(server.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    QByteArray number;
    while (!number.contains('\n') && clock.elapsed() < 30000) {
        server.waitForReadyRead(500);
        number += server.readAllStandardOutput();
    }
    QVERIFY2(number.contains('\n'), "Xvfb gave no display number");
    QProcessEnvironment environment = programEnvironment(work);
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(work);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(programPath(), {"small.xml"});
    QByteArray output;
    while (!output.contains("Solves not converged") && program.state() != QProcess::NotRunning &&
           clock.elapsed() < 120000) {
        program.waitForReadyRead(200);
        output += program.readAll();
    }
    QVERIFY2(output.contains("Solves not converged"), output.constData());
    // The window is up, or on its way.
    QThread::msleep(1500);
    server.terminate();
    QVERIFY(server.waitForFinished(30000));
    QVERIFY2(program.waitForFinished(60000), output.constData());
    output += program.readAll();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 2,
             qPrintable(QString("exit %1\n").arg(program.exitCode()) + output));
    QVERIFY2(output.contains("The X display went away after the run ended; its result window is lost, the "
                             "value-function file small.vf is complete."),
             output.constData());
    kelvaraValueFunctionFile file;
    QVERIFY2(file.open(work + "/small.vf"), qPrintable(file.errorString()));
    QCOMPARE(file.count(), 8);
}

QTEST_GUILESS_MAIN(tst_run)
#include "tst_run.moc"
