// bench_composerhjb: the HJB time loop built from the application nodes (run node by node in the
// composition's order) against the console solver's driver, on 100 x 100 and 400 x 400 grids of
// examples/hjb2d.xml's models: a few steps, tolerance 0 (every step runs all its passes), the same
// solver and thread count, no file. Prints per step the composed and the driver's time, their ratio,
// the composed step's split and the bytes the loop ports copy per pass.
//
// Usage: bench_composerhjb [steps (5)] [passes per step (2)] [solver (the example's)]

#include <hjbNodeChain.h>

#include <KelvaraParams.h>
#include <kelvaraHJB2DSolver.h>
#include <moxCore/moxPluginManager>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 5;
    const int passes = argc > 2 ? std::atoi(argv[2]) : 2;
    if (steps < 1 || passes < 1) {
        std::fprintf(stderr, "steps and passes must be positive\n");
        return 2;
    }
    KelvaraParams base;
    QString error;
    const QString parameterFile = QStringLiteral(KELVARA_SOURCE_DIR "/examples/hjb2d.xml");
    if (!readFile(parameterFile, base, &error) || !checkParams(base, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(parameterFile), qPrintable(error));
        return 2;
    }
    if (argc > 3)
        base.linearSolver = QString::fromLocal8Bit(argv[3]);
    moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../plugins"));
    moxPluginManager::instance()->initialize();
    qInstallMessageHandler(quietDebug);

    std::printf(
        "HJB time loop, composed from the nodes vs the driver: %d steps, %d passes per step, tolerance 0,"
        " solver %s, theta %g, %d threads\n",
        steps, passes, qPrintable(linearSolverType(base.linearSolver)), base.theta,
        kelvaraHJB2DSolver::threadCount());
    std::printf(
        "times in ms per step; split of the composed step: process nodes' run() (setters and update()),"
        " computing nodes' run(), the rest (loop ports, stopping rule)\n");
    std::printf("%5s %9s %10s %10s %7s %10s %10s %8s %14s\n", "n", "points", "composed", "driver", "ratio",
                "processes", "computing", "rest", "port bytes/pass");
    for (int n : {100, 400}) {
        KelvaraParams params = base;
        params.Nx = n;
        params.Ny = n;
        params.maximumNumberOfTimeSteps = steps;
        params.tolerance = 0.0;
        params.numberOfPolicyIterations = passes;
        QElapsedTimer clock;
        clock.start();

        kelvaraHJB2DSolver driver;
        driver.setStepLines(false);
        if (!driver.setUp(params, clock)) {
            std::fprintf(stderr, "%s\n", qPrintable(driver.errorString()));
            return 1;
        }
        const int stepsRun = driver.numberOfTimeSteps();
        QElapsedTimer timer;
        timer.start();
        if (!driver.run(nullptr)) {
            std::fprintf(stderr, "%s\n", qPrintable(driver.errorString()));
            return 1;
        }
        const double driverMs = timer.nsecsElapsed() / 1e6 / stepsRun;

        kelvaraHJB2DSolver models; // the same models, grid and time step, untouched by a run
        models.setStepLines(false);
        models.setUp(params, clock);
        hjbNodeChain chain(models, params.theta, 0.0, passes, linearSolverType(params.linearSolver));
        if (!chain.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(chain.error()));
            return 1;
        }
        chain.start();
        timer.start();
        for (int k = 0; k < stepsRun; ++k)
            chain.step(k);
        const double composedMs = timer.nsecsElapsed() / 1e6 / stepsRun;
        const hjbNodeChain::Split &split = chain.split();
        const long long points = models.grid().totalNumberOfPoints();
        // The policy loop carries U (a copy of the solution) per pass, the time loop E per step.
        const double portBytes = 8.0 * points * (1.0 + 1.0 / passes);
        std::printf("%5d %9lld %10.2f %10.2f %7.3f %10.2f %10.2f %8.2f %14.0f\n", n, points, composedMs,
                    driverMs, composedMs / driverMs, split.processes / 1e6 / stepsRun,
                    split.computing / 1e6 / stepsRun, split.rest / 1e6 / stepsRun, portBytes);
        std::fflush(stdout);
    }
    return 0;
}
