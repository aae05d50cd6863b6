/*
 * Per-instance state behind the GMRES solver, filled by its setters and read by update().
 */
#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITGMRES_P_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITGMRES_P_H

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver_p.h>
#include <kelvaraSparskitSystem.h>

class kelvaraSparseMatrix;

class kelvaraSparseSystemSolverSparskitGMRESPrivate : public kelvaraAbstractSparseSystemSolverPrivate
{
public:
    kelvaraSparseSystemSolverSparskitGMRESPrivate() = default;
    kelvaraSparseSystemSolverSparskitGMRESPrivate(
        const kelvaraSparseSystemSolverSparskitGMRESPrivate &other) = default;

    /* Null until the setters run, and not deleted here. The defaulted copy constructor copies the
       addresses only. */
    kelvaraSparseMatrix *matrix = nullptr;
    moxContainerVector<double> *rightHandSide = nullptr;
    moxContainerVector<double> *leftHandSide = nullptr;
    int maxIterations = 50;
    int residualReduction = 6;
    /* Kept as a member so that successive update() calls pass the same workspace object. */
    kelvaraSparskitWorkspace workspace;
};

#endif
