// The console solver's time loop on n x n grids (n = 50, 100, 200, 400, 800) for a fixed number of steps,
// with tolerance 0 so that every step runs exactly numberOfPolicyIterations passes, on one thread and on
// all threads (or on the count given). Prints per grid and thread count the time per step split into
// assembly, solve and file output, the matrix-vector products per step, one product and one streaming
// pass over the matrix's arrays measured in the same run, and the step's floor: the products times that
// pass plus the bytes the assembly moves, at the pass's rate.
//
// Usage: bench_hjb2d [steps (5)] [passes per step (2)] [threads (0: 1 and all)] [solver (GMRES)]
//                    [parameter file (examples/hjb2d.xml)] [grid sides (50,100,200,400,800)]

#include <KelvaraParams.h>
#include <kelvaraHJB2DSolver.h>

#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>
#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <moxCore/moxPluginManager>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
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

// Best of a few runs of f, in milliseconds.
template <class F> double bestMs(F f, int runs = 7)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) * 1e-6);
    }
    return best;
}

struct Stream
{
    double passMs = 0;    // one streaming pass over values, columns, line pointers, x and y
    double productMs = 0; // one product y = A x on the same arrays
    double bytes = 0;     // bytes of that pass
    double dotMs = 0;     // one fixed-partition dot product of two vectors of n entries
};

// The solvers' dot product: the fixed-partition sum of blocks on the threads.
double blockedDot(int n, const double *x, const double *y)
{
    double t = 0.0;
    kelvaraHJBParallel::sumByBlockRanges(
        n, 1,
        [=](long long begin, long long end, double *sums) {
            kelvaraHJBParallel::blockDots(x + begin, y + begin, end - begin, sums, 1);
        },
        &t);
    return t;
}

// Dot-product passes of one GMRES(5) solve of the given products: per restart the residual's
// norm, then per Arnoldi column j its j + 1 sums of which two share a pass (reorthogonalisations not
// counted).
double gmresDotPasses(double products)
{
    const long long p = static_cast<long long>(products + 0.5);
    const long long cycles = p / 6;
    const long long rest = p % 6;
    long long passes = cycles * (1 + 2 + 3 + 4 + 5 + 6);
    if (rest > 0)
        passes += 1 + (rest - 1) * (rest + 2) / 2;
    return double(passes);
}

// The pass reads the arrays in order (no gather) and writes y, split by rows as the product is.
Stream measureStream(kelvaraSparseMatrix &matrix)
{
    const int n = matrix.lineNumber();
    const int nnz = matrix.nonZeroCoefficientsNumber();
    double *a = matrix.pointerCoefficientVector();
    for (int k = 0; k < nnz; ++k)
        a[k] = 1.0 + 1e-3 * double(k % 7);
    const int *ia = matrix.lines().array();
    const int *ja = matrix.columns().array();
    std::vector<double> x(std::size_t(n), 1.0), y(std::size_t(n), 0.0);
    const double *xs = x.data();
    double *ys = y.data();
    Stream s;
    s.bytes = double(nnz) * (8 + 4) + double(n + 1) * 4 + double(n) * 16;
    s.passMs = bestMs([&] {
        kelvaraHJBParallel::forRanges(n, 8192, [=](long long begin, long long end, int) {
            for (long long i = begin; i < end; ++i) {
                double sum = xs[i];
                for (int k = ia[i]; k < ia[i + 1]; ++k)
                    sum += a[k] + double(ja[k]);
                ys[i] = sum;
            }
        });
    });
    s.productMs = bestMs([&] { matrix.productVector(xs, ys); });
    volatile double sink = 0.0;
    s.dotMs = bestMs([&] { sink = sink + blockedDot(n, xs, ys); });
    return s;
}

struct Figures
{
    int n = 0;
    int threads = 0;
    long long points = 0;
    double assembly = 0, solve = 0, output = 0; // milliseconds per step
    double total = 0;
    double products = 0; // per step
    double passMs = 0, productMs = 0, floorMs = 0;
    double dotMs = 0, chainMs = 0; // one dot product; all of a step's dot passes
    double assemblyPerPass = 0;
    QString status;
    long long notConverged = 0;
    long long passes = 0;
    long memory = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 5;
    const int passes = argc > 2 ? std::atoi(argv[2]) : 2;
    const int threadsAsked = argc > 3 ? std::atoi(argv[3]) : 0;
    const QString solverName = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("GMRES");
    const QString parameterFile =
        argc > 5 ? QString::fromLocal8Bit(argv[5]) : QStringLiteral(KELVARA_SOURCE_DIR "/examples/hjb2d.xml");
    std::vector<int> sizes{50, 100, 200, 400, 800};
    if (argc > 6) {
        sizes.clear();
        for (const QString &side : QString::fromLocal8Bit(argv[6]).split(QLatin1Char(','))) {
            bool ok = false;
            const int value = side.toInt(&ok);
            sizes.push_back(ok ? value : 0);
        }
    }
    if (steps < 1 || passes < 1 || threadsAsked < 0 ||
        std::any_of(sizes.begin(), sizes.end(), [](int side) { return side < 3 || side > 20000; })) {
        std::fprintf(stderr,
                     "steps and passes must be positive, threads not negative, grid sides 3 to 20000\n");
        return 2;
    }

    KelvaraParams base;
    QString error;
    base.linearSolver = solverName;
    if (!readFile(parameterFile, base, &error) || !checkParams(base, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(parameterFile), qPrintable(error));
        return 2;
    }
    base.linearSolver = solverName;
    moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../plugins"));
    moxPluginManager::instance()->initialize();
    qInstallMessageHandler(quietDebug);

    const int all = std::max(1, QThread::idealThreadCount());
    std::vector<int> threadCounts;
    if (threadsAsked > 0)
        threadCounts = {threadsAsked};
    else if (all > 1)
        threadCounts = {1, all};
    else
        threadCounts = {1};

    QTemporaryDir dir;
    std::printf(
        "kelvaraHJB2D time loop: %d steps, %d policy passes per step, tolerance 0, solver %s, theta %g,"
        " %d threads available\n",
        steps, passes, qPrintable(linearSolverType(base.linearSolver)), base.theta, all);
    std::printf("floor = products x pass + assembly bytes + GMRES vector bytes (3 vectors per dot pass, 1 per product) at the pass's rate; times in ms per step\n");
    std::printf(
        "solver's own = the solve less its products: the Krylov method's vector work (GMRES: dot products"
        " on one thread)\n");
    std::printf(
        "dot = one fixed-partition dot product of n entries; chains = a step's dot passes x dot"
        " (GMRES; a latency no thread count shortens)\n");
    std::printf("%5s %3s %8s %9s %9s %9s %7s %9s %9s %7s %7s %9s %9s %6s %7s %8s  %-28s %9s %5s\n", "n",
                "thr", "points", "assembly", "solve", "solver's", "output", "step", "products", "pass",
                "product", "asm/pass", "floor", "ratio", "dot", "chains", "last solve", "unconv.", "MiB");

    std::vector<Figures> rows;
    for (int n : sizes) {
        for (int threads : threadCounts) {
            kelvaraHJB2DSolver::setThreadCount(threads);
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

            std::unique_ptr<kelvaraSparseMatrix> matrix(
                createSparseMatrix(const_cast<kelvaraStructuredGrid *>(&grid)));
            const Stream stream = measureStream(*matrix);

            const kelvaraHJB2DSolver::Timings t = solver.timings();
            const double perStep = t.steps > 0 ? 1e-6 / double(t.steps) : 0.0;
            Figures f;
            f.n = n;
            f.threads = threads;
            f.points = grid.totalNumberOfPoints();
            f.assembly = double(t.assembly) * perStep;
            f.solve = double(t.solve) * perStep;
            f.output = double(t.output) * perStep;
            f.total = f.assembly + f.solve + f.output;
            f.products = t.steps > 0 ? double(t.products) / double(t.steps) : 0.0;
            f.passMs = stream.passMs;
            f.productMs = stream.productMs;
            f.assemblyPerPass = t.passes > 0 ? double(t.assembly) * 1e-6 / double(t.passes) : 0.0;
            // Bytes one pass of the assembly moves: the value function read and the contribution
            // written, the system and the implicit matrix's values written in the same pass, the
            // explicit part read and the right-hand side written, and the update of U (the new iterate
            // read, U read and written).
            const double N = double(f.points);
            const double nnz = double(matrix->nonZeroCoefficientsNumber());
            const double assemblyBytes = N * (8 + 8) + nnz * 16 + N * (8 + 8) + N * (3 * 8);
            const double rate = stream.bytes / stream.passMs; // bytes per millisecond
            const double passesPerStep = double(t.passes) / double(std::max(1LL, t.steps));
            f.floorMs = f.products * stream.passMs + passesPerStep * assemblyBytes / rate;
            f.dotMs = stream.dotMs;
            if (solver.solver()->status().countsProducts && base.linearSolver == QLatin1String("GMRES") &&
                passesPerStep > 0) {
                const double dotPasses = passesPerStep * gmresDotPasses(f.products / passesPerStep);
                f.chainMs = dotPasses * stream.dotMs;
                // The Krylov vectors' traffic: each dot pass (an update and a sum) reads two vectors of
                // N doubles and writes one, each product writes the vector it read, normalised.
                f.floorMs += (dotPasses * 3 + f.products * 1) * N * 8 / rate;
            }
            const kelvaraAbstractSparseSystemSolver::Status status = solver.solver()->status();
            f.status = QStringLiteral("%1, %2 it.")
                           .arg(QLatin1String(kelvaraAbstractSparseSystemSolver::outcomeText(status.outcome)))
                           .arg(status.iterations);
            f.notConverged = t.solvesNotConverged;
            f.passes = t.passes;
            f.memory = peakMemoryMiB();
            rows.push_back(f);
            std::printf(
                "%5d %3d %8lld %9.3f %9.3f %9.3f %7.3f %9.3f %9.1f %7.3f %7.3f %9.3f %9.3f %6.2f %7.3f %8.2f"
                "  %-28s %4lld/%-4lld %5ld\n",
                f.n, f.threads, f.points, f.assembly, f.solve,
                std::max(0.0, f.solve - f.products * f.productMs), f.output, f.total, f.products, f.passMs,
                f.productMs, f.assemblyPerPass, f.floorMs, f.total / f.floorMs, f.dotMs, f.chainMs,
                qPrintable(f.status), f.notConverged, f.passes, f.memory);
            std::fflush(stdout);
        }
    }

    // The goals at 400 x 400: the step against the floor on one thread, the assembly of one pass against
    // one product on each thread count.
    for (const Figures &f : rows) {
        if (f.n != 400)
            continue;
        std::printf(
            "400 x 400, %d thread(s): step %.3f ms = %.2f x its floor %.3f ms; assembly per pass %.3f ms"
            " = %.2f products; dot passes %.2f ms per step\n",
            f.threads, f.total, f.total / f.floorMs, f.floorMs, f.assemblyPerPass,
            f.assemblyPerPass / f.productMs, f.chainMs);
    }
    return 0;
}
