#ifndef KELVARASPARSKITGMRES_H
#define KELVARASPARSKITGMRES_H

// SPARSKIT's restarted GMRES(m) without preconditioning, stopping on the residual relative to the
// initial one, written out here so that its vector updates run on the HJB threads: every operation
// is SPARSKIT's, in SPARSKIT's order (dot products in reference BLAS's order, on one thread), so the
// iterates, the status and the product count are those of gmres_ to the bit.

#include "kelvaraSparskitDriver.h"

#include <vector>

// Solves A x = b in place into sol with the products done by product, as kelvaraSparskitSolve does
// for kelvaraSparskitGMRES with the same arguments. The work array keeps SPARSKIT's habit: sized
// (zero-filled) when its size differs, otherwise used as an earlier solve left it.
kelvaraSparskitResult kelvaraSparskitGmres(int n, const kelvaraSparskitProduct &product, const double *rhs,
                                           double *sol, int maxProducts, int k, std::vector<double> &work);

#endif
