#ifndef KELVARASPARSKITSYSTEM_H
#define KELVARASPARSKITSYSTEM_H

// One Krylov solve of the sparse matrix system for the three SPARSKIT solver plugins: checks the
// system, shifts the matrix to 1-based indexes for the call and back on every path, and maps
// SPARSKIT's final status to the solver status.

#include "kelvaraSparskitDriver.h"

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>

kelvaraAbstractSparseSystemSolver::Status kelvaraSparskitSolveSystem(kelvaraSparskitMethod method,
                                                                     kelvaraSparseMatrix *matrix,
                                                                     moxContainerVector<double> *x,
                                                                     moxContainerVector<double> *b,
                                                                     int maxIterations, int k);

#endif
