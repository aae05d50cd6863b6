/*
 * Keeps what the BiCGSTAB solver passes to SPARSKIT at each update(): borrowed pointers, limits
 * and a workspace.
 */
#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITBGSTAB_P_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITBGSTAB_P_H

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver_p.h>
#include <kelvaraSparskitSystem.h>

class kelvaraSparseMatrix;

class kelvaraSparseSystemSolverSparskitBGSTABPrivate : public kelvaraAbstractSparseSystemSolverPrivate
{
public:
    kelvaraSparseSystemSolverSparskitBGSTABPrivate() = default;
    kelvaraSparseSystemSolverSparskitBGSTABPrivate(
        const kelvaraSparseSystemSolverSparskitBGSTABPrivate &other) = default;

    /* Null until the setters run; the caller keeps ownership of the matrix and vectors. */
    kelvaraSparseMatrix *matrix = nullptr;
    moxContainerVector<double> *rightHandSide = nullptr;
    moxContainerVector<double> *leftHandSide = nullptr;
    int maxIterations = 50;
    int residualReduction = 6;
    /* Held by value, so it lives as long as the solver and lasts from one update to the next. */
    kelvaraSparskitWorkspace workspace;
};

#endif
