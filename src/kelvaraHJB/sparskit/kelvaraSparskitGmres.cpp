#include "kelvaraSparskitGmres.h"

#include <kelvaraHJB/kelvaraHJBParallel>

#include <algorithm>
#include <cmath>

namespace {

// Entries per thread below which a vector update is not split.
constexpr long long entriesPerPart = 8192;

// Every dot product below is distdot's fixed-partition sum (kelvaraHJBParallel::sumByBlocks with
// blockDot on each block, here a range of blocks at a time with blockDots), the sum SPARSKIT's own gmres_ gets from distdot: the block's entries are
// written first (a product's rows, an update) and then summed, on the threads, so the sums are the
// same bits on every thread count.

// vec = vec - f v, and then the dot of the new vec with w (w may be vec).
double updateThenDot(int n, double *vec, double f, const double *v, const double *w)
{
    double t = 0.0;
    kelvaraHJBParallel::sumByBlockRanges(
        n, 1,
        [=](long long begin, long long end, double *sums) {
            for (long long i = begin; i < end; ++i)
                vec[i] = vec[i] - f * v[i];
            kelvaraHJBParallel::blockDots(vec + begin, w + begin, end - begin, sums, 1);
        },
        &t);
    return t;
}

// f(i) for every entry; each entry is computed alone, so splitting does not change a bit.
template <class F> void eachEntry(int n, const F &f)
{
    kelvaraHJBParallel::forRanges(n, entriesPerPart, [&f](long long begin, long long end, int) {
        for (long long i = begin; i < end; ++i)
            f(i);
    });
}

// SPARSKIT's givens: the rotation (c, s) that zeroes y against x; x becomes the norm, y zero.
void givens(double &x, double &y, double &c, double &s)
{
    if (x == 0.0 && y == 0.0) {
        c = 1.0;
        s = 0.0;
    } else if (std::fabs(y) > std::fabs(x)) {
        const double t = x / y;
        x = std::sqrt(1.0 + t * t);
        s = std::copysign(1.0 / x, y);
        c = t * s;
    } else if (std::fabs(y) <= std::fabs(x)) {
        const double t = y / x;
        y = std::sqrt(1.0 + t * t);
        c = std::copysign(1.0 / y, x);
        s = t * c;
    } else {
        x = 0.0;
        y = 0.0;
        c = 1.0;
        s = 0.0;
    }
    x = std::fabs(x * y);
    y = 0.0;
}

// SPARSKIT's mgsro without the full option: orthogonalises column ind (0-based) of the basis against
// the ind columns before it, with one reorthogonalisation where a coefficient is large; hh receives
// the ind + 1 coefficients and *scale the factor that normalises the column (applied by the caller).
// nrm0 and next are the column's squared norm and its dot with the first column, computed by the
// caller. 0, or SPARSKIT's negative error.
int orthogonalise(int n, int ind, double *const *columns, double *hh, double nrm0, double next, double *scale)
{
    const double reorth = 0.98;
    double *vec = columns[ind];
    double thr = nrm0 * reorth;
    if (nrm0 <= 0.0)
        return -1;
    if (!(nrm0 > 0.0 && 1.0 / nrm0 > 0.0))
        return -3;
    // Each coefficient's update runs with the next dot product: the next column's coefficient, or at
    // the end the norm. A reorthogonalisation is known before the update and takes its own passes.
    for (int i = 0; i < ind; ++i) {
        const double *vi = columns[i];
        const double *following = i + 1 < ind ? columns[i + 1] : vec;
        const double fct = next;
        hh[i] = fct;
        if (fct * fct > thr) {
            const double again = updateThenDot(n, vec, fct, vi, vi);
            hh[i] = hh[i] + again;
            next = updateThenDot(n, vec, again, vi, following);
        } else {
            next = updateThenDot(n, vec, fct, vi, following);
        }
        nrm0 = nrm0 - hh[i] * hh[i];
        if (nrm0 < 0.0)
            nrm0 = 0.0;
        thr = nrm0 * reorth;
    }
    const double nrm1 = kelvaraHJBParallel::norm(vec, n, next);
    hh[ind] = nrm1;
    if (nrm1 <= 0.0)
        return -2;
    *scale = 1.0 / nrm1;
    return 0;
}

} // namespace

kelvaraSparskitResult kelvaraSparskitGmres(int n, const kelvaraSparskitRowProduct &product, const double *rhs,
                                           double *sol, int maxProducts, int k, std::vector<double> &work,
                                           const kelvaraSparskitScaledRowProduct &scaled)
{
    const int m = kelvaraSparskitKrylovSize;
    const long long size = kelvaraSparskitWorkSize(kelvaraSparskitGMRES, n);
    const bool deferred = static_cast<bool>(scaled);
    const long long wanted = deferred ? size + n : size;
    if (work.size() != static_cast<std::size_t>(wanted))
        work.assign(static_cast<std::size_t>(wanted), 0.0);
    // Basis of m + 1 vectors, then the packed Hessenberg columns (column c, 1-based, at c(c-1)/2 with
    // c + 1 entries), the rotations' cosines and sines and the rotated right-hand side; the last
    // three 1-based as in SPARSKIT. The whole fits in SPARSKIT's own work size; a deferred
    // normalisation writes the scaled column into the spare vector after it, which then takes the
    // column's place.
    double *basis = work.data();
    double *hess = basis + static_cast<long long>(m + 1) * n;
    double *vc = hess + m * (m + 1) / 2 + 1;
    double *vs = vc + m + 1;
    double *g = vs + m + 1;
    double *columns[kelvaraSparskitKrylovSize + 1];
    double *spare = deferred ? basis + size : nullptr;

    // Column c times factor: at once, or (deferred) in the pass of the product that reads it.
    bool pending = false;
    double pendingScale = 0.0;
    auto normalise = [&](int c, double factor) {
        if (deferred) {
            pending = true;
            pendingScale = factor;
            return;
        }
        double *v = columns[c];
        eachEntry(n, [=](long long i) { v[i] = v[i] * factor; });
    };

    int ipar[16];
    double fpar[16];
    kelvaraSparskitFillParameters(kelvaraSparskitGMRES, n, maxProducts, k, ipar, fpar);
    const double tolerance = fpar[0];
    const double floor = fpar[1];

    kelvaraSparskitResult result;
    double stop = 0.0;
    double estimate = 0.0;
    for (int c = 0; c <= m; ++c)
        columns[c] = basis + static_cast<long long>(c) * n;
    for (;;) {
        pending = false;
        // Residual of the current iterate, normalised as the first basis vector.
        double *v0 = columns[0];
        double squares = 0.0;
        kelvaraHJBParallel::sumByBlockRanges(
            n, 1,
            [&](long long begin, long long end, double *sums) {
                product(sol, v0, begin, end);
                for (long long i = begin; i < end; ++i)
                    v0[i] = rhs[i] - v0[i];
                kelvaraHJBParallel::blockDots(v0 + begin, v0 + begin, end - begin, sums, 1);
            },
            &squares);
        ++result.products;
        // A residual whose squares overflow keeps a finite norm: its stopping bound stays finite.
        double alpha = kelvaraHJBParallel::norm(v0, n, squares);
        if (result.products == 1) {
            stop = tolerance * alpha + floor;
            result.initialResidual = alpha;
        }
        estimate = alpha;
        g[1] = alpha;
        if (alpha == 0.0 || estimate <= stop) {
            result.status = 0;
            result.finalResidual = estimate;
            return result;
        }
        alpha = 1.0 / alpha;
        normalise(0, alpha);

        // Arnoldi steps with the Givens rotations of the least-squares problem.
        int column = 0;
        int failure = 0;
        for (;;) {
            ++column;
            // The norm and the first coefficient as the product's parts end; a pending normalisation
            // of the column read is written to the spare vector in the same pass.
            double *vec = columns[column];
            const double *previous = columns[column - 1];
            const bool scaling = pending;
            const double factor = pendingScale;
            const double *first = scaling && column == 1 ? spare : columns[0];
            double dots[2] = {0.0, 0.0};
            kelvaraHJBParallel::sumByBlockRanges(
                n, 2,
                [&](long long begin, long long end, double *sums) {
                    if (scaling) {
                        scaled(previous, factor, vec, begin, end);
                        for (long long i = begin; i < end; ++i)
                            spare[i] = previous[i] * factor;
                    } else {
                        product(previous, vec, begin, end);
                    }
                    kelvaraHJBParallel::blockDots(vec + begin, vec + begin, end - begin, sums, 2);
                    kelvaraHJBParallel::blockDots(vec + begin, first + begin, end - begin, sums + 1, 2);
                },
                dots);
            if (scaling) {
                std::swap(columns[column - 1], spare);
                pending = false;
            }
            const double nrm0 = dots[0];
            ++result.products;
            double *hh = hess + column * (column - 1) / 2;
            double scale = 0.0;
            failure = orthogonalise(n, column, columns, hh, nrm0, dots[1], &scale);
            if (failure < 0)
                break;
            normalise(column, scale);
            for (int i = 1; i <= column - 1; ++i) {
                const double a = hh[i - 1];
                const double c = vc[i];
                const double s = vs[i];
                hh[i - 1] = c * a + s * hh[i];
                hh[i] = c * hh[i] - s * a;
            }
            double c = 0.0;
            double s = 0.0;
            givens(hh[column - 1], hh[column], c, s);
            vc[column] = c;
            vs[column] = s;
            alpha = -s * g[column];
            g[column] = c * g[column];
            g[column + 1] = alpha;
            alpha = std::fabs(alpha);
            estimate = alpha;
            if (!(column < m && !(alpha <= stop) && result.products < maxProducts))
                break;
        }

        // The upper triangular system; a zero last diagonal entry drops a column.
        int ptr = 0;
        for (;;) {
            ptr = column * (column + 1) / 2 - 1;
            if (hess[ptr] != 0.0)
                break;
            --column;
            if (column == 0) {
                result.status = -3;
                result.finalResidual = estimate;
                return result;
            }
        }
        int p2 = column;
        g[p2] = g[p2] / hess[ptr];
        for (int i = column - 1; i >= 1; --i) {
            ptr = ptr - i - 1;
            for (int ii = 1; ii <= i; ++ii)
                g[ii] = g[ii] - g[p2] * hess[ptr + ii];
            p2 = p2 - 1;
            g[p2] = g[p2] / hess[ptr];
        }
        // The correction y1 v1 + y2 v2 + ... summed in that order for each entry, added to the iterate.
        // Entries go in short runs, column by column over a run, so that the loops vectorise; each
        // entry's sum keeps its order. The first column's own entries are not read again.
        const double *y = g + 1;
        const int used = column;
        double *const *v = columns;
        kelvaraHJBParallel::forRanges(n, entriesPerPart, [=](long long begin, long long end, int) {
            constexpr long long run = 256;
            double t[run];
            for (long long first = begin; first < end; first += run) {
                const long long count = std::min(run, end - first);
                const double *v0 = v[0] + first;
                for (long long j = 0; j < count; ++j)
                    t[j] = v0[j] * y[0];
                for (int i = 1; i < used; ++i) {
                    const double *vi = v[i] + first;
                    const double yi = y[i];
                    for (long long j = 0; j < count; ++j)
                        t[j] = t[j] + yi * vi[j];
                }
                double *x = sol + first;
                for (long long j = 0; j < count; ++j)
                    x[j] = x[j] + t[j];
            }
        });
        result.finalResidual = estimate;
        if (failure < 0) {
            result.status = -3;
            return result;
        }
        if (result.products < maxProducts && estimate > stop)
            continue;
        result.status = estimate <= stop ? 0 : -1;
        return result;
    }
}
