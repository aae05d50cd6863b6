/*
 * Adapts the conjugate gradient routine of SPARSKIT to the common solver interface. The setters
 * store pointers and limits in the private object, and update() hands them to
 * kelvaraSparskitSolveSystem() and its status to finishSolve(). Matrix, right-hand side and
 * left-hand side have to be set before update().
 */
#include "kelvaraSparseSystemSolverSparskitCG.h"
#include "kelvaraSparseSystemSolverSparskitCG_p.h"

#include <kelvaraSparskitSystem.h>

#include <moxCore/moxAbstractProcessFactory>

kelvaraSparseSystemSolverSparskitCG::kelvaraSparseSystemSolverSparskitCG()
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverSparskitCGPrivate, nullptr)
{
}

// The copy keeps the original's pointers, so give it a left-hand side of its own if both results
// are needed.
kelvaraSparseSystemSolverSparskitCG::kelvaraSparseSystemSolverSparskitCG(
    const kelvaraSparseSystemSolverSparskitCG &other)
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverSparskitCGPrivate(*other.d_func()),
                                        other)
{
}

kelvaraSparseSystemSolverSparskitCG::~kelvaraSparseSystemSolverSparskitCG() = default;

QString kelvaraSparseSystemSolverSparskitCG::identifier() const
{
    return QStringLiteral("kelvaraSparseSystemSolverSparskitCG");
}

int kelvaraSparseSystemSolverSparskitCG::update()
{
    kelvaraSparseSystemSolverSparskitCGPrivate *d = d_func();
    // The method needs a symmetric positive definite matrix, and nothing in this class tests for
    // that before the call.
    return finishSolve(kelvaraSparskitSolveSystem(kelvaraSparskitCG, d->matrix, d->leftHandSide,
                                                  d->rightHandSide, d->maxIterations, d->residualReduction,
                                                  &d->workspace));
}

void kelvaraSparseSystemSolverSparskitCG::setMatrix(kelvaraSparseMatrix *matrix)
{
    d_func()->matrix = matrix;
}

void kelvaraSparseSystemSolverSparskitCG::setLeftHandSide(moxContainerVector<double> *x)
{
    d_func()->leftHandSide = x;
}

void kelvaraSparseSystemSolverSparskitCG::setRightHandSide(moxContainerVector<double> *b)
{
    d_func()->rightHandSide = b;
}

// Takes a long long as the interface asks, but the limit is kept as an int, hence toInt().
void kelvaraSparseSystemSolverSparskitCG::setMaxIterationNumber(long long count)
{
    d_func()->maxIterations = toInt(count);
}

// The exponent k goes to the SPARSKIT call unchanged.
void kelvaraSparseSystemSolverSparskitCG::setMinResidualReduction(long long k)
{
    d_func()->residualReduction = toInt(k);
}

// Returns the borrowed vector itself, so the next update() may change what the caller sees.
moxContainerVector<double> *kelvaraSparseSystemSolverSparskitCG::solutionVector()
{
    return d_func()->leftHandSide;
}

bool kelvaraSparseSystemSolverSparskitCG::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraSparseSystemSolverSparskitCG"), createKelvaraSystemSolverSparskitCG,
        QStringLiteral("kelvaraAbstractSparseSystemSolver"));
}

// Starts with the defaults of the private class and without a system to solve.
moxAbstractProcess *createKelvaraSystemSolverSparskitCG()
{
    return new kelvaraSparseSystemSolverSparskitCG;
}
