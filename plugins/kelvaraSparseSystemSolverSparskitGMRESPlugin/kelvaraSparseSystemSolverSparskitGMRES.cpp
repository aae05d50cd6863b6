/*
 * Adapts the SPARSKIT GMRES routine to the abstract sparse solver interface. The setters only
 * store pointers and limits in the private object, and update() hands them all to
 * kelvaraSparskitSolveSystem together with the workspace kept there. The matrix and both vectors
 * therefore have to be set before update().
 */
#include "kelvaraSparseSystemSolverSparskitGMRES.h"
#include "kelvaraSparseSystemSolverSparskitGMRES_p.h"

#include <kelvaraSparskitSystem.h>

#include <moxCore/moxAbstractProcessFactory>

kelvaraSparseSystemSolverSparskitGMRES::kelvaraSparseSystemSolverSparskitGMRES()
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverSparskitGMRESPrivate, nullptr)
{
}

// Copying the private copies its raw pointers, so the new solver works on the same matrix and the
// same solution vector as the other one.
kelvaraSparseSystemSolverSparskitGMRES::kelvaraSparseSystemSolverSparskitGMRES(
    const kelvaraSparseSystemSolverSparskitGMRES &other)
    : kelvaraAbstractSparseSystemSolver(*new kelvaraSparseSystemSolverSparskitGMRESPrivate(*other.d_func()),
                                        other)
{
}

kelvaraSparseSystemSolverSparskitGMRES::~kelvaraSparseSystemSolverSparskitGMRES() = default;

QString kelvaraSparseSystemSolverSparskitGMRES::identifier() const
{
    return QStringLiteral("kelvaraSparseSystemSolverSparskitGMRES");
}

int kelvaraSparseSystemSolverSparskitGMRES::update()
{
    kelvaraSparseSystemSolverSparskitGMRESPrivate *d = d_func();
    // The solution vector goes before the right-hand side, the reverse of the order in which the
    // private declares them. Both have the same type, so swapping them would still compile.
    return finishSolve(kelvaraSparskitSolveSystem(kelvaraSparskitGMRES, d->matrix, d->leftHandSide,
                                                  d->rightHandSide, d->maxIterations, d->residualReduction,
                                                  &d->workspace));
}

void kelvaraSparseSystemSolverSparskitGMRES::setMatrix(kelvaraSparseMatrix *matrix)
{
    d_func()->matrix = matrix;
}

void kelvaraSparseSystemSolverSparskitGMRES::setLeftHandSide(moxContainerVector<double> *x)
{
    d_func()->leftHandSide = x;
}

void kelvaraSparseSystemSolverSparskitGMRES::setRightHandSide(moxContainerVector<double> *b)
{
    d_func()->rightHandSide = b;
}

void kelvaraSparseSystemSolverSparskitGMRES::setMaxIterationNumber(long long count)
{
    d_func()->maxIterations = toInt(count);
}

void kelvaraSparseSystemSolverSparskitGMRES::setMinResidualReduction(long long k)
{
    d_func()->residualReduction = toInt(k);
}

moxContainerVector<double> *kelvaraSparseSystemSolverSparskitGMRES::solutionVector()
{
    // This is the very vector given to setLeftHandSide(), and null until that call.
    return d_func()->leftHandSide;
}

bool kelvaraSparseSystemSolverSparskitGMRES::registered()
{
    // The name has to stay equal to the one in identifier() and in the plugin constructor.
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraSparseSystemSolverSparskitGMRES"), createKelvaraSystemSolverSparskitGMRES,
        QStringLiteral("kelvaraAbstractSparseSystemSolver"));
}

moxAbstractProcess *createKelvaraSystemSolverSparskitGMRES()
{
    return new kelvaraSparseSystemSolverSparskitGMRES;
}
