/*
 * Adapts row-pointer matrices to the Fortran eigenvalue routine dsyev. Both public overloads go
 * through callDsyev, which solves on a column-major copy, so the caller's matrix stays intact, and
 * then reorders the eigenpairs by magnitude.
 */
#include "lapack_dsyev.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

// Fortran takes its arguments by address; the two trailing lengths are the hidden sizes of the
// character arguments, passed by value.
extern "C" void dsyev_(const char *jobz, const char *uplo, const int *n, double *a, const int *lda, double *w,
                       double *work, const int *lwork, int *info, std::size_t jobzLength,
                       std::size_t uploLength);

double *lapack_dsyev_ctof(double **in, int rows, int cols)
{
    double *out = new double[static_cast<std::size_t>(rows) * cols];
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            out[i + rows * j] = in[i][j];
    return out;
}

void lapack_dsyev_ftoc2(const double *in, double **out, int rows, int cols)
{
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            out[i][j] = in[i + rows * j];
}

double **lapack_dsyev_ftoc(const double *in, int rows, int cols)
{
    double **out = new double *[rows];
    for (int i = 0; i < rows; ++i)
        out[i] = new double[cols];
    lapack_dsyev_ftoc2(in, out, rows, cols);
    return out;
}

void lapack_dsyev_free(double **matrix, int rows)
{
    if (!matrix)
        return;
    for (int i = 0; i < rows; ++i)
        delete[] matrix[i];
    delete[] matrix;
}

void lapack_dsyev_sort(double *w, double **V, int n)
{
    for (int pass = 0; pass < n; ++pass) {
        for (int j = 0; j < n - 1; ++j) {
            // The strict comparison leaves equal magnitudes in their order, so 1 stays ahead of
            // -1.
            if (std::fabs(w[j]) > std::fabs(w[j + 1])) {
                std::swap(w[j], w[j + 1]);
                if (V) {
                    for (int k = 0; k < n; ++k)
                        std::swap(V[k][j], V[k][j + 1]);
                }
            }
        }
    }
}

namespace {
int callDsyev(char job, double **A, int n, double *w, double **V)
{
    // An empty matrix counts as success and leaves w and V untouched.
    if (n <= 0)
        return 0;
    double *a = lapack_dsyev_ctof(A, n, n);
    const char uplo = 'U';
    // dsyev requires at least 3n - 1 doubles of workspace, for example 8 for n = 3.
    const int lwork = 3 * n - 1 > 1 ? 3 * n - 1 : 1;
    std::vector<double> work(lwork);
    int info = 0;
    // Overwrites a: with job 'V' its columns become the eigenvectors, in ascending signed order of
    // w. The values -5, 1, 3 therefore still need the sort to become 1, 3, -5.
    dsyev_(&job, &uplo, &n, a, &n, w, work.data(), &lwork, &info, 1, 1);
    if (V) {
        lapack_dsyev_ftoc2(a, V, n, n);
        lapack_dsyev_sort(w, V, n);
    } else {
        double **vectors = lapack_dsyev_ftoc(a, n, n);
        lapack_dsyev_sort(w, vectors, n);
        lapack_dsyev_free(vectors, n);
    }
    delete[] a;
    // Negative means an invalid argument, positive a failure to converge.
    return info;
}
} // namespace

int lapack_dsyev(double **A, int n, double *w, double **V)
{
    return callDsyev('V', A, n, w, V);
}

int lapack_dsyev(double **A, int n, double *w)
{
    return callDsyev('N', A, n, w, nullptr);
}
