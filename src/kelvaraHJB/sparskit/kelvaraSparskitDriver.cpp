/*
 * Runs a SPARSKIT solver as a dialogue. The parameters are filled once, then the Fortran routine
 * is called repeatedly; whenever it returns asking for a product, the driver computes it inside
 * the work array and calls again. Progress between calls lives in ipar, fpar and the work array,
 * so nothing else may alter them until the loop ends. The overload taking matrix arrays wraps
 * amux_ as a product and hands over to the general one.
 */
#include "kelvaraSparskitDriver.h"

#include <kelvaraHJB/kelvaraHJBParallel>

#include <cmath>
#include <vector>

extern "C" {
// SPARSKIT (Fortran, every argument by reference, default 32-bit integers).
void cg_(const int *n, double *rhs, double *sol, int *ipar, double *fpar, double *w);
void bcgstab_(const int *n, double *rhs, double *sol, int *ipar, double *fpar, double *w);
void gmres_(const int *n, double *rhs, double *sol, int *ipar, double *fpar, double *w);
void amux_(const int *n, const double *x, double *y, const double *a, const int *ja, const int *ia);

// Reference BLAS.
double ddot_(const int *n, const double *x, const int *ix, const double *y, const int *iy);

// The iterative solvers call distdot, which neither libskit nor BLAS provides: a fixed-partition
// sum on the HJB threads for unit strides (all their calls), the same bits on every thread count.
double distdot_(const int *n, const double *x, const int *ix, const double *y, const int *iy)
{
    // The block sum below walks contiguous entries, so other strides go to plain BLAS, whose
    // summation order may round differently.
    if (*ix != 1 || *iy != 1)
        return ddot_(n, x, ix, y, iy);
    double total = 0.0;
    kelvaraHJBParallel::sumByBlockRanges(
        *n, 1,
        [x, y](long long begin, long long end, double *sums) {
            kelvaraHJBParallel::blockDots(x + begin, y + begin, end - begin, sums, 1);
        },
        &total);
    return total;
}
}

long long kelvaraSparskitWorkSize(kelvaraSparskitMethod method, long long n)
{
    switch (method) {
    case kelvaraSparskitCG:
        return 5 * n;
    case kelvaraSparskitBCGSTAB:
        return 8 * n;
    case kelvaraSparskitGMRES:
    default: {
        const long long m = kelvaraSparskitKrylovSize;
        // For n = 100 and m = 5 this gives 103 * 7 + 15 = 736 doubles.
        return (n + 3) * (m + 2) + m * (m + 1) / 2;
    }
    }
}

void kelvaraSparskitFillParameters(kelvaraSparskitMethod method, int n, int maxProducts, int k, int *ipar,
                                   double *fpar)
{
    for (int i = 0; i < 16; ++i) {
        ipar[i] = 0;
        fpar[i] = 0.0;
    }
    ipar[0] = 0;
    ipar[1] = 0;
    ipar[2] = 1;
    // The narrowing is valid only while the size fits an int, which has to be established before
    // the call.
    ipar[3] = static_cast<int>(kelvaraSparskitWorkSize(method, n));
    ipar[4] = kelvaraSparskitKrylovSize;
    ipar[5] = maxProducts;
    // k = 6 gives a relative tolerance of 1e-6 and an absolute one of 1e-12. A very large k
    // underflows to zero.
    fpar[0] = std::pow(10.0, -static_cast<double>(k));
    fpar[1] = std::pow(10.0, -2.0 * static_cast<double>(k));
}

kelvaraSparskitResult kelvaraSparskitSolve(kelvaraSparskitMethod method, int n, const double *a,
                                           const int *ja, const int *ia, const double *rhs, double *sol,
                                           int maxProducts, int k)
{
    // A fresh array for each call; callers who solve repeatedly can keep one by using the other
    // overload.
    std::vector<double> work;
    return kelvaraSparskitSolve(
        method, n, [&](const double *x, double *y) { amux_(&n, x, y, a, ja, ia); }, rhs, sol, maxProducts, k,
        work);
}

kelvaraSparskitResult kelvaraSparskitSolve(kelvaraSparskitMethod method, int n,
                                           const kelvaraSparskitProduct &product, const double *rhs,
                                           double *sol, int maxProducts, int k, std::vector<double> &work)
{
    int ipar[16];
    double fpar[16];
    kelvaraSparskitFillParameters(method, n, maxProducts, k, ipar, fpar);
    // The size depends on both method and n, so changing either normally reallocates and
    // zero-fills, while a repeat of the same solve keeps the old contents.
    if (work.size() != static_cast<std::size_t>(ipar[3]))
        work.assign(static_cast<std::size_t>(ipar[3]), 0.0);
    double *w = work.data();
    // SPARSKIT declares the right-hand side without intent; it only reads it.
    double *b = const_cast<double *>(rhs);

    // The first pass enters with ipar[0] at 0, which starts a new solve; later passes enter with
    // the 1 the solver left there, which resumes it after the product.
    for (;;) {
        switch (method) {
        case kelvaraSparskitCG:
            cg_(&n, b, sol, ipar, fpar, w);
            break;
        case kelvaraSparskitBCGSTAB:
            bcgstab_(&n, b, sol, ipar, fpar, w);
            break;
        case kelvaraSparskitGMRES:
            gmres_(&n, b, sol, ipar, fpar, w);
            break;
        }
        // Only request 1, a product with A, is answered. Zero, an error or any other request ends
        // the loop and becomes the reported status.
        if (ipar[0] != 1)
            break;
        // y = A x with x at position ipar(8) and y at ipar(9) of the work array (1-based).
        product(w + ipar[7] - 1, w + ipar[8] - 1);
    }

    // The C indices are one below SPARSKIT's numbering, so ipar[6] is ipar(7) and fpar[5] is
    // fpar(6).
    kelvaraSparskitResult result;
    result.status = ipar[0];
    result.products = ipar[6];
    result.initialResidual = fpar[2];
    result.finalResidual = fpar[5];
    return result;
}

const char *kelvaraSparskitStatusText(int status)
{
    switch (status) {
    case 0:
        return "converged";
    case -1:
        return "iteration limit reached";
    case -2:
        return "work array too small";
    case -3:
        return "break-down";
    case -4:
        return "tolerances not positive";
    case -9:
        return "abnormal number met";
    case -10:
        return "non-numerical stop";
    default:
        // A positive status means the solver stopped to ask for something other than a product
        // with A.
        return status > 0 ? "request not served" : "unknown status";
    }
}
