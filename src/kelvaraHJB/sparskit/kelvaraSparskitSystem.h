#ifndef KELVARASPARSKITSYSTEM_H
#define KELVARASPARSKITSYSTEM_H

// One Krylov solve of the sparse matrix system for the three SPARSKIT solver plugins: checks the
// system, answers the product requests with the matrix's own product on its 0-based arrays, and maps
// SPARSKIT's final status to the solver status.

#include "kelvaraSparskitDriver.h"

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>

#include <vector>

// What a solver keeps from one solve to the next: the work arrays, and the matrix structure last found
// sound (its structure stamp), which is not checked again.
struct kelvaraSparskitWorkspace
{
    std::vector<double> work;
    moxContainerVector<double> product;
    moxContainerVector<double> scaled; // b scaled down for CG and BiCGSTAB when its squares would overflow
    quint64 checkedStructure = 0;
};

kelvaraAbstractSparseSystemSolver::Status
kelvaraSparskitSolveSystem(kelvaraSparskitMethod method, kelvaraSparseMatrix *matrix,
                           moxContainerVector<double> *x, moxContainerVector<double> *b, int maxIterations,
                           int k, kelvaraSparskitWorkspace *workspace = nullptr);

#endif
