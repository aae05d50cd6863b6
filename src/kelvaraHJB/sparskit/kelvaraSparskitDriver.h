#ifndef KELVARASPARSKITDRIVER_H
#define KELVARASPARSKITDRIVER_H

// Drives the SPARSKIT iterative solvers cg, bcgstab and gmres through reverse communication,
// answering their product requests with amux on the caller's 1-based compressed-row arrays.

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

// Text of a final status, for log lines.
const char *kelvaraSparskitStatusText(int status);

#endif
