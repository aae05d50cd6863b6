/*
 * Adapts the BiCGSTAB routine of SPARSKIT to the common solver interface. The setters collect
 * pointers and limits in the private object, and update() passes them all to
 * kelvaraSparskitSolveSystem() in one call, then reports its status through finishSolve(). The
 * numerical work happens in that call, so this class has no loop or input check of its own.
 */
#include "kelvaraSparseSystemSolverSparskitBGSTAB.h"
#include "kelvaraSparseSystemSolverSparskitBGSTAB_p.h"

#include <kelvaraSparskitSystem.h>

#include <moxCore/moxAbstractProcessFactory>

kelvaraSparseSystemSolverSparskitBGSTAB::kelvaraSparseSystemSolverSparskitBGSTAB()
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverSparskitBGSTABPrivate, nullptr)
{
}

// Copies the settings and the borrowed pointers, so both solvers refer to the same matrix and
// vectors.
kelvaraSparseSystemSolverSparskitBGSTAB::kelvaraSparseSystemSolverSparskitBGSTAB(
    const kelvaraSparseSystemSolverSparskitBGSTAB &other)
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverSparskitBGSTABPrivate(*other.d_func()),
                                        other)
{
}

kelvaraSparseSystemSolverSparskitBGSTAB::~kelvaraSparseSystemSolverSparskitBGSTAB() = default;

QString kelvaraSparseSystemSolverSparskitBGSTAB::identifier() const
{
    return QStringLiteral("kelvaraSparseSystemSolverSparskitBGSTAB");
}

int kelvaraSparseSystemSolverSparskitBGSTAB::update()
{
    kelvaraSparseSystemSolverSparskitBGSTABPrivate *d = d_func();
    // The first argument is what selects the method. The workspace belongs to this solver and is
    // passed again at each update.
    return finishSolve(kelvaraSparskitSolveSystem(kelvaraSparskitBCGSTAB, d->matrix, d->leftHandSide,
                                                  d->rightHandSide, d->maxIterations, d->residualReduction,
                                                  &d->workspace));
}

void kelvaraSparseSystemSolverSparskitBGSTAB::setMatrix(kelvaraSparseMatrix *matrix)
{
    d_func()->matrix = matrix;
}

void kelvaraSparseSystemSolverSparskitBGSTAB::setLeftHandSide(moxContainerVector<double> *x)
{
    d_func()->leftHandSide = x;
}

void kelvaraSparseSystemSolverSparskitBGSTAB::setRightHandSide(moxContainerVector<double> *b)
{
    d_func()->rightHandSide = b;
}

void kelvaraSparseSystemSolverSparskitBGSTAB::setMaxIterationNumber(long long count)
{
    d_func()->maxIterations = toInt(count);
}

// Stored as the plain integer k and passed on as such; no threshold is derived here, unlike in the
// sweep solvers.
void kelvaraSparseSystemSolverSparskitBGSTAB::setMinResidualReduction(long long k)
{
    d_func()->residualReduction = toInt(k);
}

// The vector given to setLeftHandSide(), null before that call.
moxContainerVector<double> *kelvaraSparseSystemSolverSparskitBGSTAB::solutionVector()
{
    return d_func()->leftHandSide;
}

// Ties the factory name to the function that creates the solver and to the abstract type it is
// offered as.
bool kelvaraSparseSystemSolverSparskitBGSTAB::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraSparseSystemSolverSparskitBGSTAB"), createKelvaraSystemSolverSparskitBGSTAB,
        QStringLiteral("kelvaraAbstractSparseSystemSolver"));
}

moxAbstractProcess *createKelvaraSystemSolverSparskitBGSTAB()
{
    return new kelvaraSparseSystemSolverSparskitBGSTAB;
}
