#ifndef KELVARASPARSKITGMRES_H
#define KELVARASPARSKITGMRES_H

// SPARSKIT's restarted GMRES(m) without preconditioning, stopping on the residual relative to the
// initial one, written out here so that its vector updates run on the HJB threads: every operation
// is SPARSKIT's, in SPARSKIT's order (dot products as distdot sums them, by fixed blocks on the
// threads), so the iterates, the status and the product count are those of gmres_ to the bit, on
// every thread count.

#include "kelvaraSparskitDriver.h"

#include <functional>
#include <vector>

// Rows begin .. end - 1 of y = A x; called for disjoint row ranges on several threads at once.
using kelvaraSparskitRowProduct =
    std::function<void(const double *x, double *y, long long begin, long long end)>;

// Rows begin .. end - 1 of y = A (scale x) with x(j) * scale formed as it is read, the bits of
// scaling x first.
using kelvaraSparskitScaledRowProduct =
    std::function<void(const double *x, double scale, double *y, long long begin, long long end)>;

// Solves A x = b in place into sol with the products done by product, row range by row range, as
// kelvaraSparskitSolve does for kelvaraSparskitGMRES with the same arguments. The work array keeps SPARSKIT's
// habit: sized (zero-filled) when its size differs, otherwise used as an earlier solve left it. With a
// scaled product, a new basis vector's normalisation goes into the pass of the product that reads it
// (the work array then holds one vector more).
kelvaraSparskitResult kelvaraSparskitGmres(int n, const kelvaraSparskitRowProduct &product, const double *rhs,
                                           double *sol, int maxProducts, int k, std::vector<double> &work,
                                           const kelvaraSparskitScaledRowProduct &scaled = {});

#endif
