/*
 * Per-instance state of the SPARSKIT CG solver: the borrowed system, two solve limits and the
 * workspace.
 */
#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITCG_P_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITCG_P_H

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver_p.h>
#include <kelvaraSparskitSystem.h>

class kelvaraSparseMatrix;

class kelvaraSparseSystemSolverSparskitCGPrivate : public kelvaraAbstractSparseSystemSolverPrivate
{
public:
    kelvaraSparseSystemSolverSparskitCGPrivate() = default;
    kelvaraSparseSystemSolverSparskitCGPrivate(const kelvaraSparseSystemSolverSparskitCGPrivate &other) =
        default;

    /* These three raw pointers are not deleted here, and a copied private points to the same
       matrix and vectors. */
    kelvaraSparseMatrix *matrix = nullptr;
    moxContainerVector<double> *rightHandSide = nullptr;
    moxContainerVector<double> *leftHandSide = nullptr;
    int maxIterations = 50;
    int residualReduction = 6;
    kelvaraSparskitWorkspace workspace;
};

#endif
