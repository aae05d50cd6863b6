/*
 * Solves a sparse linear system by sweeps in which each row is computed from a saved copy of the
 * last iterate. The setters fill the private object; update() checks the inputs, sizes the copy,
 * sweeps until sweepStops() says so and reports through finishSolve(). The left-hand side supplies
 * the starting guess and receives the result, so it has to be set, with the matrix and the
 * right-hand side, before update().
 */
#include "kelvaraSparseSystemSolverJacobi.h"
#include "kelvaraSparseSystemSolverJacobi_p.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

#include <cmath>

#include <moxCore/moxAbstractProcessFactory>

kelvaraSparseSystemSolverJacobi::kelvaraSparseSystemSolverJacobi()
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverJacobiPrivate, nullptr)
{
}

// The copy points to the same matrix and vectors as the original, so solving with either writes to
// the same left-hand side.
kelvaraSparseSystemSolverJacobi::kelvaraSparseSystemSolverJacobi(const kelvaraSparseSystemSolverJacobi &other)
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverJacobiPrivate(*other.d_func()), other)
{
}

kelvaraSparseSystemSolverJacobi::~kelvaraSparseSystemSolverJacobi() = default;

QString kelvaraSparseSystemSolverJacobi::identifier() const
{
    return QStringLiteral("kelvaraSparseSystemSolverJacobi");
}

int kelvaraSparseSystemSolverJacobi::update()
{
    kelvaraSparseSystemSolverJacobiPrivate *d = d_func();
    Status failure;
    // Guards the unchecked indexing in the sweeps, so nothing may read the arrays before it has
    // passed.
    if (!checkSweepSystem(d->matrix, d->leftHandSide, d->rightHandSide, d->maxIterations, &failure,
                          &d->checkedStructure))
        return finishSolve(failure);

    const int n = d->matrix->lineNumber();
    // Resized only when the number of rows changes, so repeated solves of one size reuse the
    // buffer.
    if (d->previous.count() != n)
        d->previous.resize(n);
    const int *ptr = d->matrix->lines().array();
    const int *col = d->matrix->columns().array();
    const double *a = d->matrix->coefficients().array();
    const double *b = static_cast<const moxContainerVector<double> *>(d->rightHandSide)->array();
    double *x = d->leftHandSide->array();
    // Taken after the resize, which may move the storage.
    double *p = d->previous.array();

    int iteration = 0;
    double reference = 1.0;
    double change = 0.0;
    for (;;) {
        // Freezes the iterate before x is overwritten; without it, later rows would mix old and
        // new values.
        std::copy(x, x + n, p);
        change = 0.0;
        for (int i = 0; i < n; ++i) {
            double sum = 0.0;
            double diagonal = 0.0;
            for (int k = ptr[i]; k < ptr[i + 1]; ++k) {
                const int c = col[k];
                // Reads p, not x, so the order of the rows does not affect the new values. With
                // rows (4 1) and (1 3), b = (1, 2) and x = 0, the first sweep gives 0.25 and 2 / 3
                // = 0.6667.
                if (c != i)
                    sum = p[c] * a[k] + sum;
                else
                    diagonal = a[k];
            }
            const double v = (b[i] - sum) / diagonal;
            x[i] = v;
            // Sums the absolute changes of all rows: 0.25 + 0.6667 = 0.9167 in that example.
            change = change + std::fabs(p[i] - v);
        }
        // Comes after a full sweep, so x holds a complete iterate when the loop ends.
        if (sweepStops(iteration, change, reference, d->maxIterations, d->threshold))
            break;
        ++iteration;
    }

    return finishSolve(sweepStatus(iteration, change, reference, d->threshold, x, n));
}

void kelvaraSparseSystemSolverJacobi::setMatrix(kelvaraSparseMatrix *matrix)
{
    d_func()->matrix = matrix;
}

void kelvaraSparseSystemSolverJacobi::setLeftHandSide(moxContainerVector<double> *x)
{
    d_func()->leftHandSide = x;
}

void kelvaraSparseSystemSolverJacobi::setRightHandSide(moxContainerVector<double> *b)
{
    d_func()->rightHandSide = b;
}

void kelvaraSparseSystemSolverJacobi::setMaxIterationNumber(long long count)
{
    d_func()->maxIterations = toInt(count);
}

// Keeps the threshold in step with k, since the sweeps look only at the threshold: k = 4 gives
// 10^-3.
void kelvaraSparseSystemSolverJacobi::setMinResidualReduction(long long k)
{
    kelvaraSparseSystemSolverJacobiPrivate *d = d_func();
    d->residualReduction = toInt(k);
    // 10 * 10^-k, written as one power so that k = 6 gives exactly the default 1e-5.
    d->threshold = std::pow(10.0, 1.0 - static_cast<double>(d->residualReduction));
}

moxContainerVector<double> *kelvaraSparseSystemSolverJacobi::solutionVector()
{
    return d_func()->leftHandSide;
}

// Registers under the same string that identifier() returns.
bool kelvaraSparseSystemSolverJacobi::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraSparseSystemSolverJacobi"), createKelvaraSparseSystemSolverJacobi,
        QStringLiteral("kelvaraAbstractSparseSystemSolver"));
}

moxAbstractProcess *createKelvaraSparseSystemSolverJacobi()
{
    return new kelvaraSparseSystemSolverJacobi;
}
