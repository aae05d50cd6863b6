#ifndef LAPACK_DSYEV_H
#define LAPACK_DSYEV_H

// Eigen-decomposition of a symmetric n x n matrix through LAPACK dsyev.
// Matrices are arrays of n row pointers; A is not modified. The eigenvalues come out
// sorted by absolute value, ascending; column j of V is the eigenvector of w[j].
// Both return the status of dsyev (0 on success).
int lapack_dsyev(double **A, int n, double *w, double **V);
int lapack_dsyev(double **A, int n, double *w);

// Row-pointer matrix to a new column-major array (element (i, j) at i + n*j).
double *lapack_dsyev_ctof(double **in, int rows, int cols);
// Column-major array into an existing row-pointer matrix.
void lapack_dsyev_ftoc2(const double *in, double **out, int rows, int cols);
// Column-major array into a newly allocated row-pointer matrix (free with lapack_dsyev_free).
double **lapack_dsyev_ftoc(const double *in, int rows, int cols);
void lapack_dsyev_free(double **matrix, int rows);
// Bubble sort of w by absolute value, carrying the columns of V along (V may be null).
void lapack_dsyev_sort(double *w, double **V, int n);

#endif
