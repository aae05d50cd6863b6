// The console solver's time loop on n x n grids (n = 50, 100, 200, 400) for a fixed number of steps,
// with tolerance 0 so that every step runs exactly numberOfPolicyIterations passes. Prints per grid the
// time per step split into assembly, solve and file output, the solver status, the peak memory, and
// the growth exponent of the time per step against the number of grid points.
//
// Usage: bench_hjb2d [steps (10)] [passes per step (2)] [parameter file (examples/hjb2d.xml)]

#include <KelvaraParams.h>
#include <kelvaraHJB2DSolver.h>

#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <moxCore/moxPluginManager>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The solver's timing lines are not part of the figures.
void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

long peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

struct Figures
{
    int n = 0;
    long long points = 0;
    double assembly = 0, solve = 0, output = 0; // milliseconds per step
    double total = 0;
    QString status;
    long long notConverged = 0;
    long long passes = 0;
    long memory = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 10;
    const int passes = argc > 2 ? std::atoi(argv[2]) : 2;
    const QString parameterFile =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(KELVARA_SOURCE_DIR "/examples/hjb2d.xml");
    if (steps < 1 || passes < 1) {
        std::fprintf(stderr, "steps and passes must be positive\n");
        return 2;
    }

    KelvaraParams base;
    QString error;
    if (!readFile(parameterFile, base, &error) || !checkParams(base, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(parameterFile), qPrintable(error));
        return 2;
    }
    moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../plugins"));
    moxPluginManager::instance()->initialize();
    qInstallMessageHandler(quietDebug);

    QTemporaryDir dir;
    std::printf(
        "kelvaraHJB2D time loop: %d steps, %d policy passes per step, tolerance 0, solver %s, theta %g\n",
        steps, passes, qPrintable(linearSolverType(base.linearSolver)), base.theta);
    std::printf("%6s %9s %12s %12s %12s %12s  %-22s %10s %9s\n", "n", "points", "assembly ms", "solve ms",
                "output ms", "step ms", "last solve", "unconverged", "peak MiB");

    std::vector<Figures> rows;
    for (int n : {50, 100, 200, 400}) {
        KelvaraParams params = base;
        params.Nx = n;
        params.Ny = n;
        params.tolerance = 0.0;
        params.numberOfPolicyIterations = passes;
        params.maximumNumberOfTimeSteps = steps;
        params.valueFunctionFileName = dir.filePath(QStringLiteral("bench.vf"));

        kelvaraHJB2DSolver solver;
        solver.setStepLines(false);
        QElapsedTimer clock;
        clock.start();
        if (!solver.setUp(params, clock)) {
            std::fprintf(stderr, "n = %d: %s\n", n, qPrintable(solver.errorString()));
            return 2;
        }
        const kelvaraStructuredGrid &grid = solver.grid();
        kelvaraValueFunctionFile file;
        if (!file.create(params.valueFunctionFileName, grid.coordinates(0).constData(),
                         grid.numberOfPoints(0), grid.coordinates(1).constData(), grid.numberOfPoints(1),
                         solver.numberOfTimeSteps()) ||
            !solver.run(&file) || !file.finish()) {
            std::fprintf(stderr, "n = %d: %s%s\n", n, qPrintable(solver.errorString()),
                         qPrintable(file.errorString()));
            return 2;
        }

        const kelvaraHJB2DSolver::Timings t = solver.timings();
        const double perStep = t.steps > 0 ? 1e-6 / double(t.steps) : 0.0;
        Figures f;
        f.n = n;
        f.points = grid.totalNumberOfPoints();
        f.assembly = double(t.assembly) * perStep;
        f.solve = double(t.solve) * perStep;
        f.output = double(t.output) * perStep;
        f.total = f.assembly + f.solve + f.output;
        const kelvaraAbstractSparseSystemSolver::Status status = solver.solver()->status();
        f.status = QStringLiteral("%1, %2 it.")
                       .arg(QLatin1String(kelvaraAbstractSparseSystemSolver::outcomeText(status.outcome)))
                       .arg(status.iterations);
        f.notConverged = t.solvesNotConverged;
        f.passes = t.passes;
        f.memory = peakMemoryMiB();
        rows.push_back(f);
        std::printf("%6d %9lld %12.3f %12.3f %12.3f %12.3f  %-22s %4lld / %-4lld %9ld\n", f.n, f.points,
                    f.assembly, f.solve, f.output, f.total, qPrintable(f.status), f.notConverged, f.passes,
                    f.memory);
        std::fflush(stdout);
    }

    // Least-squares slope of log(time per step) against log(points), and between neighbouring grids.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Figures &f : rows) {
        const double x = std::log(double(f.points));
        const double y = std::log(f.total);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double m = double(rows.size());
    const double slope = (m * sxy - sx * sy) / (m * sxx - sx * sx);
    std::printf("growth exponent of the time per step against the points: %.3f (target at most 1.1)\n",
                slope);
    for (size_t i = 1; i < rows.size(); ++i)
        std::printf("  %d -> %d: %.3f (assembly %.3f, solve %.3f)\n", rows[i - 1].n, rows[i].n,
                    std::log(rows[i].total / rows[i - 1].total) /
                        std::log(double(rows[i].points) / rows[i - 1].points),
                    std::log(rows[i].assembly / rows[i - 1].assembly) /
                        std::log(double(rows[i].points) / rows[i - 1].points),
                    std::log(rows[i].solve / rows[i - 1].solve) /
                        std::log(double(rows[i].points) / rows[i - 1].points));
    return 0;
}
