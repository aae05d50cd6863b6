/*
 * Holds the outcome of a solver's last run in its private data, which concrete solvers can extend
 * and pass up through the interface's protected constructors.
 */
#ifndef KELVARAABSTRACTSPARSESYSTEMSOLVER_P_H
#define KELVARAABSTRACTSPARSESYSTEMSOLVER_P_H

#include "kelvaraAbstractSparseSystemSolver.h"

#include <moxCore/moxAbstractProcess_p.h>

class kelvaraAbstractSparseSystemSolverPrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraAbstractSparseSystemSolverPrivate() = default;
    // Copying this data copies the status too.
    kelvaraAbstractSparseSystemSolverPrivate(const kelvaraAbstractSparseSystemSolverPrivate &other) = default;

    // Outcome of the last update(); every implementation reports through it.
    kelvaraAbstractSparseSystemSolver::Status status;
};

#endif
