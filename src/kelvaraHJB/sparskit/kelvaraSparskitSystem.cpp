#include "kelvaraSparskitSystem.h"
#include "kelvaraSparskitGmres.h"

#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraHJB/kelvaraSparseMatrix>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Entries per thread below which a check or a product is not split.
constexpr long long entriesPerPart = 8192;

// Binary exponent to which CG's and BiCGSTAB's systems are scaled when their entries are large enough for
// a sum of squares to overflow (2^1024 is the overflow; a count below 2^31 of entries up to 2^400 keeps
// the sums below 2^831).
constexpr int largestSafeExponent = 480;
constexpr int scaledExponent = 400;

// The power of two by which b and x are divided before the solve (0: no scaling, the entries are small
// enough for the sums of squares): the largest magnitude's exponent brought down to scaledExponent.
int overflowShift(const double *b, const double *x, int n)
{
    const int parts = kelvaraHJBParallel::parts(n, entriesPerPart);
    std::vector<double> largestOf(std::size_t(parts), 0.0);
    kelvaraHJBParallel::forParts(n, parts, [&](long long begin, long long end, int part) {
        double largest = 0.0;
        for (long long i = begin; i < end; ++i)
            largest = std::max(largest, std::max(std::fabs(b[i]), std::fabs(x[i])));
        largestOf[std::size_t(part)] = largest;
    });
    const double largest = *std::max_element(largestOf.begin(), largestOf.end());
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent > largestSafeExponent ? exponent - scaledExponent : 0;
}

// to = from * 2^shift, entry by entry (to may be from).
void scaleBy(double *to, const double *from, int n, int shift)
{
    kelvaraHJBParallel::forRanges(n, entriesPerPart, [=](long long begin, long long end, int) {
        for (long long i = begin; i < end; ++i)
            to[i] = std::ldexp(from[i], shift);
    });
}

} // namespace

kelvaraAbstractSparseSystemSolver::Status
kelvaraSparskitSolveSystem(kelvaraSparskitMethod method, kelvaraSparseMatrix *matrix,
                           moxContainerVector<double> *x, moxContainerVector<double> *b, int maxIterations,
                           int k, kelvaraSparskitWorkspace *workspace)
{
    using Solver = kelvaraAbstractSparseSystemSolver;
    kelvaraSparskitWorkspace local;
    kelvaraSparskitWorkspace &space = workspace ? *workspace : local;
    Solver::Status status;
    // A structure found sound before is not scanned again; the values are, before every solve.
    const bool known =
        matrix && space.checkedStructure != 0 && matrix->structureStamp() == space.checkedStructure;
    if (!(known ? Solver::checkValues(matrix, x, b, &status) : Solver::checkSystem(matrix, x, b, &status)))
        return status;
    space.checkedStructure = matrix->structureStamp();
    // SPARSKIT reads a limit below 1 as "no limit"; the solvers always have one.
    if (maxIterations < 1)
        return Solver::badInput(
            QStringLiteral("the iteration limit must be at least 1, got %1").arg(maxIterations));
    const int n = matrix->lineNumber();
    if (kelvaraSparskitWorkSize(method, n) > INT_MAX)
        return Solver::badInput(
            QStringLiteral("the work array for %1 lines exceeds the solver's range").arg(n));
    if (n == 0) {
        status.outcome = Solver::Converged;
        return status;
    }

    const kelvaraSparseMatrix &A = *matrix;
    const kelvaraSparskitProduct multiply = [&A](const double *in, double *out) { A.productVector(in, out); };
    const kelvaraSparskitRowProduct rows = [&A](const double *in, double *out, long long begin,
                                                long long end) { A.productRows(in, out, begin, end); };
    const kelvaraSparskitScaledRowProduct scaledRows = [&A](const double *in, double scale, double *out,
                                                            long long begin, long long end) {
        A.productRowsScaled(in, scale, out, begin, end);
    };
    const double *rhs = static_cast<const moxContainerVector<double> *>(b)->array();
    // GMRES runs its vector updates on the threads, with gmres_'s bits. CG and BiCGSTAB take their norms
    // as square roots of SPARSKIT's dot products, which overflow for entries above about 1e154: such a
    // system is solved scaled by a power of two (exact), its iterate scaled back.
    kelvaraSparskitResult result;
    if (method == kelvaraSparskitGMRES) {
        result = kelvaraSparskitGmres(n, rows, rhs, x->array(), maxIterations, k, space.work, scaledRows);
    } else {
        const int shift = overflowShift(rhs, x->array(), n);
        if (shift == 0) {
            result = kelvaraSparskitSolve(method, n, multiply, rhs, x->array(), maxIterations, k, space.work);
        } else {
            if (space.scaled.count() != n)
                space.scaled = moxContainerVector<double>(n, 0.0);
            double *scaledRhs = space.scaled.array();
            double *xs = x->array();
            scaleBy(scaledRhs, rhs, n, -shift);
            scaleBy(xs, xs, n, -shift);
            result = kelvaraSparskitSolve(method, n, multiply, scaledRhs, xs, maxIterations, k, space.work);
            scaleBy(xs, xs, n, shift);
            result.initialResidual = std::ldexp(result.initialResidual, shift);
            result.finalResidual = std::ldexp(result.finalResidual, shift);
        }
    }

    status.iterations = result.products;
    status.countsProducts = true;
    status.code = result.status;
    const double *xs = x->array();
    const int parts = kelvaraHJBParallel::parts(n, entriesPerPart);
    std::vector<char> finiteOf(std::size_t(parts), 1);
    kelvaraHJBParallel::forParts(n, parts, [&](long long begin, long long end, int part) {
        for (long long i = begin; i < end; ++i) {
            if (!std::isfinite(xs[i])) {
                finiteOf[std::size_t(part)] = 0;
                return;
            }
        }
    });
    const bool finite = std::find(finiteOf.begin(), finiteOf.end(), 0) == finiteOf.end();

    // SPARSKIT's residual is current on convergence only; on any other exit it may lag a step
    // behind, so the measure then comes from one product with the final iterate.
    double residual = result.finalResidual;
    if (result.status != 0 && finite) {
        if (space.product.count() != n)
            space.product = moxContainerVector<double>(n, 0.0);
        const double *bs = static_cast<const moxContainerVector<double> *>(b)->array();
        double *product = space.product.array();
        // A fixed-partition sum of the squares on the threads, block by block of the product.
        double sum = 0.0;
        kelvaraHJBParallel::sumByBlockRanges(
            n, 1,
            [&](long long begin, long long end, double *sums) {
                A.productRows(xs, product, begin, end);
                for (long long i = begin; i < end; ++i)
                    product[i] = bs[i] - product[i];
                kelvaraHJBParallel::blockDots(product + begin, product + begin, end - begin, sums, 1);
            },
            &sum);
        residual = kelvaraHJBParallel::norm(product, n, sum);
    }
    status.measure = result.initialResidual > 0.0 ? residual / result.initialResidual : 0.0;

    if (!finite) {
        status.outcome = Solver::BreakDown;
        status.message = QStringLiteral("the iterate holds a non-finite value");
    } else if (result.status == 0) {
        status.outcome = Solver::Converged;
    } else if ((result.status == -1 || result.status == -3) &&
               residual <= std::pow(10.0, -static_cast<double>(k)) * result.initialResidual +
                               std::pow(10.0, -2.0 * static_cast<double>(k))) {
        // A stop on the limit or a break-down whose iterate meets the stopping rule: SPARSKIT's own
        // residual lags a step behind, or the Krylov space already held the solution (GMRES on the
        // identity, for one).
        status.outcome = Solver::Converged;
    } else if (result.status == -1) {
        status.outcome = Solver::IterationLimitReached;
    } else if (result.status == -4) {
        status.outcome = Solver::BadInput;
        status.message =
            QStringLiteral("the tolerances 10^-%1 and 10^-%2 are not positive").arg(k).arg(2LL * k);
    } else {
        status.outcome = Solver::BreakDown;
        status.message = QStringLiteral("SPARSKIT status %1, %2")
                             .arg(result.status)
                             .arg(QLatin1String(kelvaraSparskitStatusText(result.status)));
    }
    return status;
}
