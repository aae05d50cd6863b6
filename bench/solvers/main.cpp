// Sparse solver benchmark on the implicit HJB step M = I - dt A, with A the five-point rows of the
// upwinded 2-D producer operator (emission e, spot S) on n x n grids, Neumann ghost rows at the edges.
// The five solvers are loaded as plugins and used through the interface; the Krylov solvers are
// also timed as raw SPARSKIT calls on the same arrays, and amux alone gives the floor.

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>
#include <kelvaraHJB/kelvaraSparseMatrix>
#include <kelvaraSparskitDriver.h>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPluginManager>
#include <moxLog/moxLog>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSharedPointer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

extern "C" {
// The solvers work by reverse communication: they return when they need a matrix product, leave
// the request in ipar and expect to be called again with the same arrays. Fortran takes its
// arguments by address, hence the pointer to n.
void cg_(const int *n, double *rhs, double *sol, int *ipar, double *fpar, double *w);
void bcgstab_(const int *n, double *rhs, double *sol, int *ipar, double *fpar, double *w);
void gmres_(const int *n, double *rhs, double *sol, int *ipar, double *fpar, double *w);
// Computes y = A x for a compressed row matrix whose ja and ia count from 1, so zero-based arrays
// must be shifted before the call.
void amux_(const int *n, const double *x, double *y, const double *a, const int *ja, const int *ia);
}

namespace {

using Solver = kelvaraAbstractSparseSystemSolver;

const double timeStep = 1e-3; // dt of the implicit step
const double sigma = 0.3;     // spot volatility: d(S) = 0.5 sigma^2 S^2
const double kappa = 2.0;     // mean reversion: mu(S) = kappa (theta - S)
const double theta = 0.5;
const double emissionRate = 1.0; // E, the emission drift
const double reaction = 0.1;     // r = gamma w
const int residualReduction = 8; // k of the Krylov solvers
const int krylovLimit = 200000;  // raised product limit of the Krylov solvers
const int stationaryCap = 5000;  // sweep cap of Jacobi and Gauss-Seidel

struct System
{
    kelvaraSparseMatrix matrix;
    moxContainerVector<double> b;
    moxContainerVector<double> x0;
};

// M = I - dt A on the unit square with n x n points. symmetric: zero drift along both dimensions,
// constant diffusion and the outside neighbours dropped, so that M is symmetric positive definite.
void buildSystem(System &system, int n, bool symmetric)
{
    const int points = n * n;
    const double h = 1.0 / (n - 1);
    // Structure first, line by line, as the console solver does.
    QVector<long long> counts(points);
    QVector<long long> columns;
    // Five per line is the upper bound: edges lack one neighbour and corners two, which leaves
    // 5n^2 - 4n entries, 12300 for n = 50.
    columns.reserve(5LL * points);
    for (int i1 = 0; i1 < n; ++i1) {
        for (int i0 = 0; i0 < n; ++i0) {
            const int k = i0 + n * i1;
            long long count = 1;
            // The diagonal comes first in its line, then the neighbours in e and in S, so the
            // columns of a line are not in ascending order.
            columns << k;
            if (i0 > 0) {
                columns << k - 1;
                ++count;
            }
            if (i0 < n - 1) {
                columns << k + 1;
                ++count;
            }
            if (i1 > 0) {
                columns << k - n;
                ++count;
            }
            if (i1 < n - 1) {
                columns << k + n;
                ++count;
            }
            counts[k] = count;
        }
    }
    kelvaraSparseMatrix &m = system.matrix;
    m.initialize(points, columns.count());
    m.setNonZeroCoefficientLineByLine(counts, columns);

    for (int i1 = 0; i1 < n; ++i1) {
        const double s = i1 * h;
        // The symmetric variant freezes S at 0.5, giving d = 0.5 * 0.09 * 0.25 = 0.01125 on all
        // lines. A d that varied with S would make the entry from k to k + n differ from the one
        // back.
        const double d = symmetric ? 0.5 * sigma * sigma * 0.25 : 0.5 * sigma * sigma * s * s;
        const double mu = symmetric ? 0.0 : kappa * (theta - s);
        const double q = d / (h * h);
        double cS = q - 0.5 * mu / h;
        double cN = q + 0.5 * mu / h;
        // Where drift outweighs diffusion, a central weight turns negative, so the drift moves
        // wholly to the upwind side and both weights stay at or above zero. At S = 0 with n = 50,
        // q = 0 and mu = 1 give cS = -24.5; the second branch replaces this by cS = 0 and cN = 49.
        if (mu < 0 && cN < 0) {
            cS = q - mu / h;
            cN = q;
        } else if (mu >= 0 && cS < 0) {
            cS = q;
            cN = q + mu / h;
        }
        for (int i0 = 0; i0 < n; ++i0) {
            const int k = i0 + n * i1;
            const double cW = 0.0;
            // The emission drift is positive, so its upwind neighbour is the one at k + 1 and cW
            // is zero.
            const double cE = symmetric ? 0.0 : emissionRate / h;
            // Minus the sum of the neighbour weights and r, so a line of A with all its weights
            // placed sums to -r, and the matching line of M to 1 + dt r = 1.0001.
            const double diagonal = -(cW + cE + cS + cN + reaction);
            m.setCoefficient(diagonal, k, k);
            if (symmetric) {
                if (i1 > 0)
                    m.setCoefficient(cS, k, k - n);
                if (i1 < n - 1)
                    m.setCoefficient(cN, k, k + n);
                // The e neighbours get explicit zeros, which keeps the entry count, and so the
                // cost of a product, equal to that of the general variant.
                if (i0 > 0)
                    m.setCoefficient(0.0, k, k - 1);
                if (i0 < n - 1)
                    m.setCoefficient(0.0, k, k + 1);
                // Skips the mirroring below: it would put 2q from the first line to its neighbour
                // against q on the way back, and M would lose its symmetry.
                continue;
            }
            // Ghost points mirror the inside neighbour (zero boundary derivatives).
            if (i0 == 0)
                m.setCoefficient(cW + cE, k, k + 1);
            else if (i0 == n - 1)
                m.setCoefficient(cW + cE, k, k - 1);
            else {
                m.setCoefficient(cW, k, k - 1);
                m.setCoefficient(cE, k, k + 1);
            }
            if (i1 == 0)
                m.setCoefficient(cS + cN, k, k + n);
            else if (i1 == n - 1)
                m.setCoefficient(cS + cN, k, k - n);
            else {
                m.setCoefficient(cS, k, k - n);
                m.setCoefficient(cN, k, k + n);
            }
        }
    }
    // Scaling must come before the identity is added, or the ones would be scaled too. For k = 0
    // and n = 50 the general variant has -(49 + 49 + 0.1) = -98.1 on the diagonal of A, which
    // becomes 1 + 0.0981 = 1.0981 in M.
    m *= -timeStep;
    m.addCoefficientDiagonal(1.0);

    // The previous step's values are both the right-hand side and the initial guess.
    system.b = moxContainerVector<double>(points, 0.0);
    for (int i1 = 0; i1 < n; ++i1)
        for (int i0 = 0; i0 < n; ++i0)
            system.b[i0 + n * i1] = std::exp(i0 * h) + i1 * h;
    system.x0 = system.b;
}

// Recomputes the residual from the matrix itself, so that the solvers are compared by one measure
// whatever stopping rule each uses.
double residualNorm(const kelvaraSparseMatrix &m, const moxContainerVector<double> &x,
                    const moxContainerVector<double> &b)
{
    moxContainerVector<double> y(m.lineNumber(), 0.0);
    m.productVector(x, y);
    double sum = 0.0;
    for (long long i = 0; i < y.count(); ++i) {
        const double r = b.at(i) - y.at(i);
        sum += r * r;
    }
    return std::sqrt(sum);
}

double megabytes(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// Best time of one call of f over repeated runs: at least `minRuns` runs and until `budget`
// seconds have passed (capped at maxRuns), so that a busy machine shows less in the figures.
template <typename F> double bestTime(F &&f, double budget = 0.5, int minRuns = 3, int maxRuns = 200)
{
    QElapsedTimer total;
    total.start();
    double best = 1e300;
    int runs = 0;
    // The minimum count wins over the budget: a solve of 2 s still runs three times. With the
    // default limits a call of 1 ms stops at 200 runs, after about 0.2 s.
    while (runs < minRuns || (total.nsecsElapsed() * 1e-9 < budget && runs < maxRuns)) {
        QElapsedTimer timer;
        timer.start();
        f();
        best = std::min(best, timer.nsecsElapsed() * 1e-9);
        ++runs;
    }
    return best;
}

// The same Krylov solve as raw SPARSKIT calls on 1-based copies of the arrays.
class RawSolve
{
public:
    // Copies and shifts are made here, outside the timed call. The system is kept by reference and
    // must outlive this object; its own arrays stay as they are.
    RawSolve(kelvaraSparskitMethod method, const System &system, int limit, int k)
        : m_method(method), m_system(system), m_limit(limit), m_k(k)
    {
        const kelvaraSparseMatrix &m = system.matrix;
        m_n = m.lineNumber();
        m_ia.assign(m.lines().array(), m.lines().array() + m_n + 1);
        m_ja.assign(m.columns().array(), m.columns().array() + m.nonZeroCoefficientsNumber());
        m_a.assign(m.coefficients().array(), m.coefficients().array() + m.nonZeroCoefficientsNumber());
        for (int &v : m_ia)
            ++v;
        for (int &v : m_ja)
            ++v;
        m_b.assign(system.b.array(), system.b.array() + m_n);
    }

    void operator()()
    {
        // The solver overwrites x, so each call starts again from the initial guess.
        m_x.assign(m_system.x0.array(), m_system.x0.array() + m_n);
        int ipar[16];
        double fpar[16];
        // ipar and fpar carry the solver's state between calls, so they are filled afresh for each
        // solve. The fill also leaves the length of the work array in ipar[3], which the next line
        // needs.
        kelvaraSparskitFillParameters(m_method, m_n, m_limit, m_k, ipar, fpar);
        std::vector<double> w(static_cast<std::size_t>(ipar[3]));
        for (;;) {
            if (m_method == kelvaraSparskitCG)
                cg_(&m_n, m_b.data(), m_x.data(), ipar, fpar, w.data());
            else if (m_method == kelvaraSparskitBCGSTAB)
                bcgstab_(&m_n, m_b.data(), m_x.data(), ipar, fpar, w.data());
            else
                gmres_(&m_n, m_b.data(), m_x.data(), ipar, fpar, w.data());
            // 1 asks for a product with A; at any other value the solve is over and the loop ends.
            if (ipar[0] != 1)
                break;
            // ipar[7] and ipar[8] are 1-based positions in w of the vector to multiply and of the
            // place for the result; position 1 means w[0], hence the - 1.
            amux_(&m_n, w.data() + ipar[7] - 1, w.data() + ipar[8] - 1, m_a.data(), m_ja.data(), m_ia.data());
        }
        products = ipar[6];
    }

    int products = 0;

private:
    kelvaraSparskitMethod m_method;
    const System &m_system;
    int m_limit;
    int m_k;
    int m_n = 0;
    std::vector<int> m_ia;
    std::vector<int> m_ja;
    std::vector<double> m_a;
    std::vector<double> m_b;
    std::vector<double> m_x;
};

// Best times of f and g run in alternation, so that both see the same load of the machine.
template <typename F, typename G>
void bestTimesInTurn(F &f, G &g, double &bestF, double &bestG, double budget = 2.0, int minRounds = 3)
{
    QElapsedTimer total;
    total.start();
    bestF = bestG = 1e300;
    int rounds = 0;
    // Whole rounds only, so f and g have equal run counts. The budget covers both together, and
    // three slow rounds are completed even when they exceed it.
    while (rounds < minRounds || (total.nsecsElapsed() * 1e-9 < budget && rounds < 200)) {
        QElapsedTimer timer;
        timer.start();
        f();
        bestF = std::min(bestF, timer.nsecsElapsed() * 1e-9);
        timer.restart();
        g();
        bestG = std::min(bestG, timer.nsecsElapsed() * 1e-9);
        ++rounds;
    }
}

double amuxSeconds(const System &system)
{
    const kelvaraSparseMatrix &m = system.matrix;
    const int n = m.lineNumber();
    std::vector<int> ia(m.lines().array(), m.lines().array() + n + 1);
    std::vector<int> ja(m.columns().array(), m.columns().array() + m.nonZeroCoefficientsNumber());
    for (int &v : ia)
        ++v;
    for (int &v : ja)
        ++v;
    std::vector<double> y(n);
    const double *a = m.coefficients().array();
    const double *x = system.b.array();
    return bestTime([&]() { amux_(&n, x, y.data(), a, ja.data(), ia.data()); }, 0.2, 5, 1000);
}

// One row of the report. method is read only when krylov is set; the stationary solvers carry a
// filler value there.
struct SolverCase
{
    const char *label;
    const char *type;
    bool krylov;
    kelvaraSparskitMethod method;
    // Must equal the variant being run, so these cases appear in the symmetric tables and the
    // others in the general ones.
    bool symmetricOnly;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    moxPluginManager::instance()->setPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../plugins"));
    // The solver types come from this plugin, so it has to be loaded before the factory is asked
    // for them by name.
    moxPluginManager::instance()->load(QStringLiteral("libkelvaraSparseSystemSolver"));

    const SolverCase cases[] = {
        {"Jacobi", "kelvaraSparseSystemSolverJacobi", false, kelvaraSparskitGMRES, false},
        {"GaussSeidel", "kelvaraSparseSystemSolverGaussSeidel", false, kelvaraSparskitGMRES, false},
        {"BGSTAB", "kelvaraSparseSystemSolverSparskitBGSTAB", true, kelvaraSparskitBCGSTAB, false},
        {"GMRES", "kelvaraSparseSystemSolverSparskitGMRES", true, kelvaraSparskitGMRES, false},
        {"CG (symmetric)", "kelvaraSparseSystemSolverSparskitCG", true, kelvaraSparskitCG, true},
        {"GMRES (symmetric)", "kelvaraSparseSystemSolverSparskitGMRES", true, kelvaraSparskitGMRES, true},
    };

    std::printf("Implicit HJB step M = I - dt A, dt = %g, unit square, n x n points\n", timeStep);
    std::printf(
        "A: sigma = %g, kappa = %g, theta = %g, E = %g, r = %g; b = x0 = previous values exp(e) + S\n", sigma,
        kappa, theta, emissionRate, reaction);
    std::printf(
        "Krylov: k = %d, limit %d products; Jacobi and Gauss-Seidel: k = 6 (own rule), cap %d sweeps\n",
        residualReduction, krylovLimit, stationaryCap);
    std::printf(
        "Residuals are ||b - M x||_2 / ||b - M x0||_2 computed here; memory = matrix + solver work\n"
        "Times are the best of at least 3 runs; raw = the same solve as direct SPARSKIT calls, run in turn\n"
        "with ours; fixed = our checks and index shifts over the raw time, what our overhead is made of\n\n");

    const int sizes[] = {50, 100, 200, 400, 800};
    for (int n : sizes) {
        for (int variant = 0; variant < 2; ++variant) {
            const bool symmetric = variant == 1;
            System system;
            buildSystem(system, n, symmetric);
            const int lines = system.matrix.lineNumber();
            const int nnz = system.matrix.nonZeroCoefficientsNumber();
            // Each entry takes an 8-byte value and a 4-byte column, each line a 4-byte start, plus
            // one for the end: for n = 50, 12300 * 12 + 2501 * 4 = 157604 bytes.
            const double matrixBytes = nnz * (8.0 + 4.0) + (lines + 1) * 4.0;
            const double r0 = residualNorm(system.matrix, system.x0, system.b);
            const double floor = amuxSeconds(system);
            // What our solve adds to the raw calls: the system checks and the index shift there and back.
            const double fixed = bestTime(
                [&]() {
                    Solver::Status unused;
                    Solver::checkSystem(&system.matrix, &system.x0, &system.b, &unused);
                    // The two shifts must stay paired: the code below reads these arrays as
                    // zero-based.
                    system.matrix.startAtOneArrays();
                    system.matrix.startAtZeroArrays();
                },
                0.2, 5, 1000);
            std::printf(
                "n = %d%s: %d lines, %d entries, matrix %.1f MB, amux %.3f ms, checks + shifts %.3f ms, "
                "initial residual %.3g\n",
                n, symmetric ? " (symmetric variant)" : "", lines, nnz, megabytes(matrixBytes), floor * 1e3,
                fixed * 1e3, r0);
            std::printf("  %-18s %12s %10s %12s %10s %12s %10s %8s\n", "solver", "ms/solve", "iter",
                        "residual", "memory MB", "raw ms", "overhead", "fixed");

            for (const SolverCase &c : cases) {
                if (c.symmetricOnly != symmetric)
                    continue;
                if (symmetric && !c.krylov)
                    continue;
                moxAbstractProcess *process =
                    moxAbstractProcessFactory::instance()->create(QString::fromLatin1(c.type));
                // The cast gives null for a null process or one of another class. On success the
                // shared pointer owns the solver and deletes it at the end of the pass.
                QSharedPointer<Solver> solver(qobject_cast<Solver *>(process));
                if (!solver) {
                    std::printf("  %-18s not loaded\n", c.label);
                    // The shared pointer is empty here, so the object has to be deleted by hand;
                    // deleting null does nothing.
                    delete process;
                    continue;
                }
                moxContainerVector<double> x = system.x0;
                solver->setMatrix(&system.matrix);
                solver->setRightHandSide(&system.b);
                solver->setLeftHandSide(&x);
                solver->setMaxIterationNumber(c.krylov ? krylovLimit : stationaryCap);
                if (c.krylov)
                    solver->setMinResidualReduction(residualReduction);
                int result = 0;
                auto ours = [&]() {
                    // Puts the guess back before each run; otherwise later runs would start at the
                    // answer and look faster than they are.
                    x = system.x0;
                    x.array(); // own storage before the timed solve writes into it
                    result = solver->update();
                };
                double seconds = 0.0;
                double rawSeconds = 0.0;
                int rawProducts = 0;
                if (c.krylov) {
                    RawSolve raw(c.method, system, krylovLimit, residualReduction);
                    bestTimesInTurn(ours, raw, seconds, rawSeconds);
                    rawProducts = raw.products;
                } else {
                    seconds = bestTime(ours);
                }
                // The status, x and result come from the last timed run, which need not be the
                // fastest one.
                const Solver::Status status = solver->status();
                const double residual = residualNorm(system.matrix, x, system.b) / r0;
                // Jacobi is counted with one extra vector, the Krylov solvers with their work
                // array and Gauss-Seidel with nothing. The last is recognised by its label, so
                // changing that text changes the memory figure.
                double work = lines * 8.0;
                if (c.krylov)
                    work = kelvaraSparskitWorkSize(c.method, lines) * 8.0;
                else if (QByteArray(c.label) == "GaussSeidel")
                    work = 0.0;
                QString raw = QStringLiteral("-");
                QString overhead = QStringLiteral("-");
                QString share = QStringLiteral("-");
                if (c.krylov) {
                    raw = QString::number(rawSeconds * 1e3, 'f', 3);
                    // Both percentages are relative to the raw time: raw 2.0 ms, ours 2.3 ms and
                    // fixed 0.1 ms give an overhead of 15.0% and a fixed share of 5.0%.
                    share = QString::number(100.0 * fixed / rawSeconds, 'f', 1) + QLatin1Char('%');
                    overhead = QString::number(100.0 * (seconds - rawSeconds) / rawSeconds, 'f', 1) +
                               QLatin1Char('%');
                    // Times compare fairly only for equal work, so a different number of products
                    // is shown beside the overhead.
                    if (rawProducts != status.iterations)
                        overhead += QStringLiteral(" (raw %1 products)").arg(rawProducts);
                }
                std::printf("  %-18s %12.3f %10lld %12.3g %10.1f %12s %10s %8s  %s%s\n", c.label,
                            seconds * 1e3, status.iterations, residual, megabytes(matrixBytes + work),
                            qPrintable(raw), qPrintable(overhead), qPrintable(share),
                            Solver::outcomeText(status.outcome), result == 0 ? "" : " (update failed)");
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. It is the peak of the whole process, so it covers all
    // sizes and the raw copies too.
    std::printf("peak resident memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
