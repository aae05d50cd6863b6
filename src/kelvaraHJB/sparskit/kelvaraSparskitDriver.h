#ifndef KELVARASPARSKITDRIVER_H
#define KELVARASPARSKITDRIVER_H

// Drives the SPARSKIT iterative solvers cg, bcgstab and gmres through reverse communication,
// answering their product requests with amux on the caller's 1-based compressed-row arrays, or with
// the caller's own product.

#include <functional>
#include <vector>

enum kelvaraSparskitMethod
{
    kelvaraSparskitCG,
    kelvaraSparskitBCGSTAB,
    kelvaraSparskitGMRES
};

// Krylov subspace size m of the restarted GMRES.
constexpr int kelvaraSparskitKrylovSize = 5;

// Number of doubles in the work array of a method for n lines (64-bit, so that overflow shows).
long long kelvaraSparskitWorkSize(kelvaraSparskitMethod method, long long n);

// Fills ipar[16] and fpar[16] before the first call: new solve, no preconditioning, stop on the
// residual relative to the initial one, tolerances 10^-k and 10^-2k, at most maxProducts products.
void kelvaraSparskitFillParameters(kelvaraSparskitMethod method, int n, int maxProducts, int k, int *ipar,
                                   double *fpar);

struct kelvaraSparskitResult
{
    int status = 0;   // ipar(1) at the end: 0 converged, negative SPARSKIT error, positive unserved request
    int products = 0; // matrix-vector products done, ipar(7)
    double initialResidual = 0.0; // fpar(3)
    double finalResidual = 0.0;   // fpar(6)
};

// Solves A x = b in place into sol. The arrays a, ja, ia must already be 1-based (SPARSKIT's own
// numbering); they are only read. The work array is allocated for the call.
// The caller checks that the work size fits a 32-bit integer.
kelvaraSparskitResult kelvaraSparskitSolve(kelvaraSparskitMethod method, int n, const double *a,
                                           const int *ja, const int *ia, const double *rhs, double *sol,
                                           int maxProducts, int k);

// y = A x on arrays of n entries.
using kelvaraSparskitProduct = std::function<void(const double *x, double *y)>;

// The same with the products done by product and the caller's work array, sized here when its size
// differs; the solvers write every entry they read, so a work array kept from an earlier solve is
// used as it is.
kelvaraSparskitResult kelvaraSparskitSolve(kelvaraSparskitMethod method, int n,
                                           const kelvaraSparskitProduct &product, const double *rhs,
                                           double *sol, int maxProducts, int k, std::vector<double> &work);

// Text of a final status, for log lines.
const char *kelvaraSparskitStatusText(int status);

#endif
