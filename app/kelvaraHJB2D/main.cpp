// kelvaraHJB2D <XML file>: solves the HJB problem of a producer's portfolio (state: emission and spot
// price) described by the parameter file, optionally writing the value function of every time step.

#include "KelvaraParams.h"
#include "kelvaraHJB2DSolver.h"
#include "kelvaraHJB2DWindow.h"

#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <moxCore/moxPluginManager>
#include <moxLog/moxLog>

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>
#include <kelvaraHJB/kelvaraHJBAbstractIndifferencePrice>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <moxCore/moxAbstractProcessFactory>

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStorageInfo>

#include <xcb/xcb.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <future>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

namespace {

// Exit codes besides 0 (usage, success) and 1 (no plugin).
const int badInput = 2;
const int solvesNotConverged = 3;

// Tries of the display connection: ours before the application object, and Qt's own in it.
const int startAttempts = 3;
const char attemptVariable[] = "KELVARA_HJB2D_START_ATTEMPT";
const char noDisplayMessage[] =
    "kelvaraHJB2D needs an X display for its result views (without one, run "
    "scripts/hjb2d-headless.sh <XML file>)";
// The command line as main received it (the application object takes its own options out of argv).
std::vector<char *> programArguments;
QtMessageHandler previousHandler = nullptr;

int fail(const QString &message)
{
    qDebug().noquote() << message;
    return badInput;
}

// Qt aborts when its X platform finds no display; the 3D views need one. A busy server can refuse a
// connection now and then: a few tries, a quarter second apart.
bool haveXDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        if (attempt > 0)
            usleep(250000);
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        const bool connected = connection && xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        if (connected)
            return true;
    }
    return false;
}

// Installed while the application object starts its platform: Qt ends the process with abort() after
// a fatal message (its X connection failed although ours succeeded). The program starts again, as it
// was started, up to startAttempts times in all; then it gives its message and exit code 2.
void platformStartFailure(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
    const int attempt = qEnvironmentVariableIntValue(attemptVariable);
    if (attempt + 1 < startAttempts && !programArguments.empty()) {
        qputenv(attemptVariable, QByteArray::number(attempt + 1));
        usleep(250000);
        execv("/proc/self/exe", programArguments.data());
    }
    std::fprintf(stderr,
                 "kelvaraHJB2D could not start its display connection after %d attempts (run it under "
                 "xvfb-run -a)\n",
                 attempt + 1);
    std::fflush(stderr);
    _exit(badInput);
}

// Qt's X platform ends the process with exit(1) when its connection breaks (the X server went away), the
// code of "Unable to load plugins". This handler, installed once the platform has started, gives the
// program's own line and the code of a failed run, 2, in its place: with the run over, its file is
// complete and only the result window is lost.
QtMessageHandler handlerBeforeDisplayCheck = nullptr;
std::atomic<bool> runEnded{false};
QByteArray writtenFile; // the value-function file of the run, empty when none is written

void displayLost(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg || !message.startsWith(QLatin1String("The X11 connection broke"))) {
        if (handlerBeforeDisplayCheck)
            handlerBeforeDisplayCheck(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (!runEnded)
        std::fprintf(stderr,
                     "The X display went away before the run ended; no value-function file was replaced.\n");
    else if (writtenFile.isEmpty())
        std::fprintf(stderr, "The X display went away after the run ended; its result window is lost.\n");
    else
        std::fprintf(stderr,
                     "The X display went away after the run ended; its result window is lost, the "
                     "value-function file %s is complete.\n",
                     writtenFile.constData());
    std::fflush(stderr);
    _exit(badInput);
}

// Bytes free on the file system that holds path (or its directory); -1 when unknown.
qint64 bytesFree(const QString &path)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// A failure of the value-function file, saying why when a write failed for space or size: the write's
// own error, as the failed save file's space is free again by now.
QString fileFailure(const QString &path, const QString &message, int systemError)
{
    switch (systemError) {
    case ENOSPC:
        return message + QStringLiteral(" (the disk is full)");
    case EDQUOT:
        return message + QStringLiteral(" (the disk quota is used up)");
    case EFBIG:
        return message + QStringLiteral(" (the file passes the largest size this process may write, "
                                        "ulimit -f)");
    default:
        break;
    }
    if (bytesFree(path) == 0)
        return message + QStringLiteral(" (the disk is full)");
    return message;
}

// The whole run; main turns an allocation failure into a message.
int solve(int argc, char **argv)
{
    // The Warn and Error lines of the HJB library and the solvers go to the console.
    moxLogger::instance()->attachConsole();

    const QString firstArgument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc <= 1 || firstArgument == QLatin1String("--help") || firstArgument == QLatin1String("-h")) {
        qDebug().noquote() << "Usage : kelvaraHJB2D <XML file>";
        return 0;
    }

    KelvaraParams params;
    QString error;
    const QString &parameterFile = firstArgument;
    if (!readFile(parameterFile, params, &error) || !checkParams(params, &error) ||
        !checkValueFunctionFile(parameterFile, params, &error))
        return fail(error);

    if (!haveXDisplay())
        return fail(QLatin1String(noDisplayMessage));
    previousHandler = qInstallMessageHandler(platformStartFailure);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    qunsetenv(attemptVariable);
    handlerBeforeDisplayCheck = qInstallMessageHandler(displayLost);

    moxPluginManager::instance()->initialize();
    if (moxPluginManager::instance()->plugins().isEmpty()) {
        qDebug().noquote() << "Unable to load plugins";
        return 1;
    }

    QElapsedTimer clock;
    clock.start();

    kelvaraHJB2DSolver solver;
    if (!solver.setUp(params, clock))
        return fail(solver.errorString());
    const kelvaraStructuredGrid &grid = solver.grid();

    // The indifference price is the last process that can fail: it is created before the run.
    const QString priceType = QStringLiteral("kelvaraHJBIndifferencePriceLinearInterpol");
    std::unique_ptr<kelvaraHJBAbstractIndifferencePrice> price(
        qobject_cast<kelvaraHJBAbstractIndifferencePrice *>(
            moxAbstractProcessFactory::instance()->create(priceType)));
    if (!price)
        return fail(QStringLiteral("No plugin registered the process type %1.").arg(priceType));

    kelvaraValueFunctionFile file;
    const QString &fileName = params.valueFunctionFileName;
    if (params.writeValueFunction) {
        // The new file is written beside the old one, which it replaces when complete.
        const long long needed = kelvaraValueFunctionFile::fileSize(
            grid.numberOfPoints(0), grid.numberOfPoints(1), solver.numberOfTimeSteps());
        const qint64 free = bytesFree(fileName);
        if (needed > 0 && free >= 0 && needed > free)
            return fail(
                QStringLiteral("The value-function file %1 needs %2 bytes, but the disk holding it has "
                               "%3 bytes free (the disk is full).")
                    .arg(fileName)
                    .arg(needed)
                    .arg(free));
        if (!file.create(fileName, grid.coordinates(0).constData(), grid.numberOfPoints(0),
                         grid.coordinates(1).constData(), grid.numberOfPoints(1), solver.numberOfTimeSteps()))
            return fail(fileFailure(fileName, QStringLiteral("The value-function file ") + file.errorString(),
                                    file.systemError()));
    }

    // The time loop runs on a thread of its own while this thread, the only one that may, makes the three
    // views: the first one loads the OpenGL stack. The initial view shows its own copy of the initial
    // value function (the loop changes the other one); the views copy the axes and values taken here,
    // before the loop starts, so that the two threads share no container.
    const moxContainerVector<double> emission = grid.coordinates(0);
    const moxContainerVector<double> spot = grid.coordinates(1);
    const moxContainerVector<double> initialValues = solver.initialValueFunction();
    kelvaraValueFunctionFile *output = params.writeValueFunction ? &file : nullptr;
    auto run = [&solver, output] { return solver.run(output); };
    std::future<bool> loop;
    try {
        loop = std::async(std::launch::async, run);
    } catch (const std::system_error &) {
        // No thread to be had: the loop runs here, once the views are made.
        loop = std::async(std::launch::deferred, run);
    }
    std::unique_ptr<kelvaraPlot3DView> initialView = resultView(QStringLiteral("Initial Value Function"));
    showSurface(initialView.get(), &emission, &spot, &initialValues);
    std::unique_ptr<kelvaraPlot3DView> valueView = resultView(QStringLiteral("Value Function"));
    std::unique_ptr<kelvaraPlot3DView> priceView = resultView(QStringLiteral("Indifference Price"));
    if (!loop.get())
        return fail(solver.fileFailed() ? fileFailure(fileName, solver.errorString(), file.systemError())
                                        : solver.errorString());

    showSurface(valueView.get(), &grid.coordinates(0), &grid.coordinates(1), &solver.valueFunction());

    price->setView(valueView.get());
    price->setQuota(1.0);
    price->setElasticityOfTheUtilityFunction(params.elasticityOfTheUtilityFunction);
    const int priceResult = price->update();
    if (priceResult != 0)
        return fail(
            QStringLiteral("The process %1 failed (update returned %2).").arg(priceType).arg(priceResult));
    showSurface(priceView.get(), price->emissionVector(), price->spotVector(), price->indifferencePrice());

    // Committed only now that nothing else can fail: a failed run leaves the old file as it was.
    if (params.writeValueFunction && !file.finish())
        return fail(fileFailure(fileName, QStringLiteral("The value-function file ") + file.errorString(),
                                file.systemError()));

    qDebug().noquote() << "total time = " << clock.elapsed() << "milliseconds";

    // The solves that stopped on their iteration limit left their last iterate in the file.
    const kelvaraHJB2DSolver::Timings timings = solver.timings();
    kelvaraAbstractSparseSystemSolver::Tally tally;
    tally.solves = timings.solves;
    tally.notConverged = timings.solvesNotConverged;
    tally.largestMeasure = timings.largestMeasure;
    qDebug().noquote() << kelvaraAbstractSparseSystemSolver::tallyLine(tally);
    const int result = timings.solvesNotConverged > 0 ? solvesNotConverged : 0;
    if (params.writeValueFunction)
        writtenFile = fileName.toLocal8Bit();
    runEnded = true;

    // Closing the window, the last one, ends the event loop.
    std::unique_ptr<QWidget> window = resultWindow(initialView.get(), valueView.get(), priceView.get());
    window->show();
    // show() may handle events: a close request answered there would leave the loop nothing to end.
    if (!window->isVisible())
        return result;
    const int loopResult = application.exec();
    return loopResult != 0 ? loopResult : result;
}

} // namespace

int main(int argc, char **argv)
{
    // A file-size limit makes the write fail with EFBIG, reported, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    programArguments.assign(argv, argv + argc);
    programArguments.push_back(nullptr);
    try {
        return solve(argc, argv);
    } catch (const std::bad_alloc &) {
        // A grid too large for this machine's memory.
        return fail(QStringLiteral("Not enough memory for this run: reduce grid/Nx or grid/Ny."));
    } catch (const std::system_error &error) {
        // A resource the system refused where nothing could do without it (the pools run on the threads
        // they get).
        return fail(QStringLiteral("The system refused what this run needs: %1.")
                        .arg(QString::fromLocal8Bit(error.what())));
    }
}
