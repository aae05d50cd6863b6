/*
 * Solves a sparse linear system by sweeping over its rows and overwriting the left-hand side in
 * place. The setters only store pointers and limits in the private object; update() checks them,
 * sweeps until sweepStops() says so and reports through finishSolve(). The values in the left-hand
 * side at entry are the starting guess, and the result ends up in the same vector. The matrix and
 * both vectors therefore have to be set before update().
 */
#include "kelvaraSparseSystemSolverGaussSeidel.h"
#include "kelvaraSparseSystemSolverGaussSeidel_p.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

#include <cmath>

#include <moxCore/moxAbstractProcessFactory>

kelvaraSparseSystemSolverGaussSeidel::kelvaraSparseSystemSolverGaussSeidel()
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverGaussSeidelPrivate, nullptr)
{
}

// The private object is copied with its pointers, so both solvers work on the same matrix and
// vectors until a setter changes one of them.
kelvaraSparseSystemSolverGaussSeidel::kelvaraSparseSystemSolverGaussSeidel(
    const kelvaraSparseSystemSolverGaussSeidel &other)
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverGaussSeidelPrivate(*other.d_func()),
                                        other)
{
}

kelvaraSparseSystemSolverGaussSeidel::~kelvaraSparseSystemSolverGaussSeidel() = default;

QString kelvaraSparseSystemSolverGaussSeidel::identifier() const
{
    return QStringLiteral("kelvaraSparseSystemSolverGaussSeidel");
}

int kelvaraSparseSystemSolverGaussSeidel::update()
{
    kelvaraSparseSystemSolverGaussSeidelPrivate *d = d_func();
    Status failure;
    // Has to come before the raw array access below, which checks no bounds. On refusal the reason
    // is in failure and x is not swept.
    if (!checkSweepSystem(d->matrix, d->leftHandSide, d->rightHandSide, d->maxIterations, &failure,
                          &d->checkedStructure))
        return finishSolve(failure);

    const int n = d->matrix->lineNumber();
    // Row i owns the entries ptr[i] up to but not including ptr[i + 1] of col and a, so ptr holds
    // n + 1 values.
    const int *ptr = d->matrix->lines().array();
    const int *col = d->matrix->columns().array();
    const double *a = d->matrix->coefficients().array();
    const double *b = static_cast<const moxContainerVector<double> *>(d->rightHandSide)->array();
    double *x = d->leftHandSide->array();

    int iteration = 0;
    double reference = 1.0;
    double change = 0.0;
    for (;;) {
        change = 0.0;
        for (int i = 0; i < n; ++i) {
            // Kept because x[i] is overwritten below and the change of the sweep needs both
            // values.
            const double old = x[i];
            double sum = 0.0;
            double diagonal = 0.0;
            for (int k = ptr[i]; k < ptr[i + 1]; ++k) {
                const int c = col[k];
                // For c < i, x[c] is already the value of this sweep. With rows (4 1) and (1 3), b
                // = (1, 2) and x = 0, x[0] becomes 0.25 and x[1] becomes (2 - 0.25) / 3 = 0.5833.
                if (c != i)
                    sum = x[c] * a[k] + sum;
                else
                    diagonal = a[k];
            }
            x[i] = (b[i] - sum) / diagonal;
            change = change + std::fabs(old - x[i]);
        }
        // Tested after the sweep, so x is swept at least once; iteration is still 0 after the
        // first sweep.
        if (sweepStops(iteration, change, reference, d->maxIterations, d->threshold))
            break;
        ++iteration;
    }

    return finishSolve(sweepStatus(iteration, change, reference, d->threshold, x, n));
}

void kelvaraSparseSystemSolverGaussSeidel::setMatrix(kelvaraSparseMatrix *matrix)
{
    d_func()->matrix = matrix;
}

void kelvaraSparseSystemSolverGaussSeidel::setLeftHandSide(moxContainerVector<double> *x)
{
    d_func()->leftHandSide = x;
}

void kelvaraSparseSystemSolverGaussSeidel::setRightHandSide(moxContainerVector<double> *b)
{
    d_func()->rightHandSide = b;
}

void kelvaraSparseSystemSolverGaussSeidel::setMaxIterationNumber(long long count)
{
    d_func()->maxIterations = toInt(count);
}

// update() reads only the threshold, so it has to be renewed along with k: k = 3 gives 10^-2 =
// 0.01.
void kelvaraSparseSystemSolverGaussSeidel::setMinResidualReduction(long long k)
{
    kelvaraSparseSystemSolverGaussSeidelPrivate *d = d_func();
    d->residualReduction = toInt(k);
    // 10 * 10^-k, written as one power so that k = 6 gives exactly the default 1e-5.
    d->threshold = std::pow(10.0, 1.0 - static_cast<double>(d->residualReduction));
}

// The caller's own vector, or null if none was set.
moxContainerVector<double> *kelvaraSparseSystemSolverGaussSeidel::solutionVector()
{
    return d_func()->leftHandSide;
}

bool kelvaraSparseSystemSolverGaussSeidel::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraSparseSystemSolverGaussSeidel"), createKelvaraSparseSystemSolverGaussSeidel,
        QStringLiteral("kelvaraAbstractSparseSystemSolver"));
}

// The new solver has no matrix or vectors yet, so the setters have to run before update().
moxAbstractProcess *createKelvaraSparseSystemSolverGaussSeidel()
{
    return new kelvaraSparseSystemSolverGaussSeidel;
}
