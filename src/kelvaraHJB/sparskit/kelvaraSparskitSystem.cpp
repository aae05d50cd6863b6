#include "kelvaraSparskitSystem.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

#include <climits>
#include <cmath>

namespace {

// Keeps the matrix 1-based for the lifetime of the guard.
class OneBasedGuard
{
public:
    explicit OneBasedGuard(kelvaraSparseMatrix *matrix) : m_matrix(matrix) { m_matrix->startAtOneArrays(); }
    ~OneBasedGuard() { m_matrix->startAtZeroArrays(); }
    OneBasedGuard(const OneBasedGuard &) = delete;
    OneBasedGuard &operator=(const OneBasedGuard &) = delete;

private:
    kelvaraSparseMatrix *m_matrix;
};

} // namespace

kelvaraAbstractSparseSystemSolver::Status kelvaraSparskitSolveSystem(kelvaraSparskitMethod method,
                                                                     kelvaraSparseMatrix *matrix,
                                                                     moxContainerVector<double> *x,
                                                                     moxContainerVector<double> *b,
                                                                     int maxIterations, int k)
{
    using Solver = kelvaraAbstractSparseSystemSolver;
    Solver::Status status;
    if (!Solver::checkSystem(matrix, x, b, &status))
        return status;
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

    kelvaraSparskitResult result;
    {
        const OneBasedGuard guard(matrix);
        result = kelvaraSparskitSolve(method, n, matrix->pointerCoefficientVector(),
                                      matrix->pointerColumnVector(), matrix->pointerLineVector(),
                                      static_cast<const moxContainerVector<double> *>(b)->array(), x->array(),
                                      maxIterations, k);
    }

    status.iterations = result.products;
    status.countsProducts = true;
    status.code = result.status;
    bool finite = true;
    const double *xs = x->array();
    for (int i = 0; i < n && finite; ++i)
        finite = std::isfinite(xs[i]);

    // SPARSKIT's residual is current on convergence only; on any other exit it may lag a step
    // behind, so the measure then comes from one product with the final iterate.
    double residual = result.finalResidual;
    if (result.status != 0 && finite) {
        moxContainerVector<double> product(n, 0.0);
        matrix->productVector(*x, product);
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            const double r = b->at(i) - product.at(i);
            sum += r * r;
        }
        residual = std::sqrt(sum);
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
