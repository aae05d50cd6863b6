#include "kelvaraSparskitGmres.h"

#include <kelvaraHJB/kelvaraHJBParallel>

#include <algorithm>
#include <cmath>

namespace {

// Entries per thread below which a vector update is not split.
constexpr long long entriesPerPart = 8192;
// Rows of one part of a product whose rows a serial pass reads as the parts end (on one thread the
// product and the pass alternate by such parts, so the pass reads the rows from the cache).
constexpr long long rowsPerPipelinePart = 2048;
// Parts per thread of such a product.
constexpr int pipelinePartsPerThread = 8;
// Entries from which the update before a dot product runs on the threads beside the sum (the basis
// of 6 such vectors no longer stays in the caches).
constexpr int splitUpdateEntries = 300000;

// Every dot product below sums as reference BLAS ddot does with unit strides: the remainder of n
// modulo 5 first, then groups of five added in turn to the running sum, on one thread, since the
// order of the additions is the result.

// dot(x, y) and dot(x, z) over entries begin .. end - 1 added to t and u: two independent sums, each
// running in the other's latency. begin is 0 (the remainder of n modulo 5 comes first) or lies on a
// group of five, at m + 5 g.
void twoDotsPart(long long begin, long long end, int m, const double *x, const double *y, const double *z,
                 double &xy, double &xz)
{
    double t = xy;
    double u = xz;
    long long i = begin;
    for (; i < m && i < end; ++i) {
        t = t + x[i] * y[i];
        u = u + x[i] * z[i];
    }
    for (; i < end; i += 5) {
        t = t + x[i] * y[i] + x[i + 1] * y[i + 1] + x[i + 2] * y[i + 2] + x[i + 3] * y[i + 3] +
            x[i + 4] * y[i + 4];
        u = u + x[i] * z[i] + x[i + 1] * z[i + 1] + x[i + 2] * z[i + 2] + x[i + 3] * z[i + 3] +
            x[i + 4] * z[i + 4];
    }
    xy = t;
    xz = u;
}

// vec = vec - f v, and then the dot of the new vec with w (w may be vec), in one pass: each entry of
// vec as the update alone gives it. The update hides in the sum's latency.
double updateThenDotOnePass(int n, double *vec, double f, const double *v, const double *w)
{
    double t = 0.0;
    const int m = n % 5;
    for (int i = 0; i < m; ++i) {
        vec[i] = vec[i] - f * v[i];
        t = t + vec[i] * w[i];
    }
    for (int i = m; i < n; i += 5) {
        const double a0 = vec[i] - f * v[i];
        const double a1 = vec[i + 1] - f * v[i + 1];
        const double a2 = vec[i + 2] - f * v[i + 2];
        const double a3 = vec[i + 3] - f * v[i + 3];
        const double a4 = vec[i + 4] - f * v[i + 4];
        vec[i] = a0;
        vec[i + 1] = a1;
        vec[i + 2] = a2;
        vec[i + 3] = a3;
        vec[i + 4] = a4;
        t = t + a0 * w[i] + a1 * w[i + 1] + a2 * w[i + 2] + a3 * w[i + 3] + a4 * w[i + 4];
    }
    return t;
}

// r = b - r, and then the dot of the new r with itself, over entries begin .. end - 1 (placed as in
// twoDotsPart), added to t.
void residualThenNormPart(long long begin, long long end, int m, double *r, const double *b, double &sum)
{
    double t = sum;
    long long i = begin;
    for (; i < m && i < end; ++i) {
        r[i] = b[i] - r[i];
        t = t + r[i] * r[i];
    }
    for (; i < end; i += 5) {
        const double a0 = b[i] - r[i];
        const double a1 = b[i + 1] - r[i + 1];
        const double a2 = b[i + 2] - r[i + 2];
        const double a3 = b[i + 3] - r[i + 3];
        const double a4 = b[i + 4] - r[i + 4];
        r[i] = a0;
        r[i + 1] = a1;
        r[i + 2] = a2;
        r[i + 3] = a3;
        r[i + 4] = a4;
        t = t + a0 * a0 + a1 * a1 + a2 * a2 + a3 * a3 + a4 * a4;
    }
    sum = t;
}

// work(begin, end) by parts of [0, n) on the threads, and pass(begin, end) on this thread over the
// parts in order as each ends, so that a serial sum over the new entries runs while the threads
// compute the parts after. The parts end on the groups of five of the dot products.
template <class Work, class Pass> void partsThen(int n, const Work &work, const Pass &pass)
{
    const int m = n % 5;
    const long long groups = (n - m) / 5;
    const long long most = std::max(1LL, static_cast<long long>(n) / rowsPerPipelinePart);
    const int threads = kelvaraHJBParallel::threadCount();
    const int parts = int(
        std::min<long long>({most, std::max(1LL, groups),
                             threads > 1 ? static_cast<long long>(threads) * pipelinePartsPerThread : most}));
    auto bound = [=](int p) -> long long {
        if (p <= 0)
            return 0;
        if (p >= parts)
            return n;
        return m + 5 * (groups * p / parts);
    };
    kelvaraHJBParallel::forPartsThen(
        parts, [&](int p) { work(bound(p), bound(p + 1)); }, [&](int p) { pass(bound(p), bound(p + 1)); });
}

// y = A x by row parts on the threads, with pass over the new rows.
template <class Pass>
void productThen(int n, const kelvaraSparskitRowProduct &product, const double *x, double *y,
                 const Pass &pass)
{
    partsThen(
        n, [&](long long begin, long long end) { product(x, y, begin, end); }, pass);
}

// dot(x, y) over entries begin .. end - 1 (placed as in twoDotsPart), added to sum.
void dotPart(long long begin, long long end, int m, const double *x, const double *y, double &sum)
{
    double t = sum;
    long long i = begin;
    for (; i < m && i < end; ++i)
        t = t + x[i] * y[i];
    for (; i < end; i += 5)
        t = t + x[i] * y[i] + x[i + 1] * y[i + 1] + x[i + 2] * y[i + 2] + x[i + 3] * y[i + 3] +
            x[i + 4] * y[i + 4];
    sum = t;
}

// vec = vec - f v, then dot(vec, w). Vectors that outgrow the caches make the one pass wait on the
// memory (three streams for one thread); then the threads update the parts and this thread only sums
// them, as they end. The same operations in the same order either way.
double updateThenDot(int n, double *vec, double f, const double *v, const double *w)
{
    if (n < splitUpdateEntries || kelvaraHJBParallel::threadCount() < 2)
        return updateThenDotOnePass(n, vec, f, v, w);
    const int m = n % 5;
    double t = 0.0;
    partsThen(
        n,
        [=](long long begin, long long end) {
            for (long long i = begin; i < end; ++i)
                vec[i] = vec[i] - f * v[i];
        },
        [&](long long begin, long long end) { dotPart(begin, end, m, vec, w, t); });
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
// the ind columns before it, with one reorthogonalisation where a coefficient is large, then
// normalises it; hh receives the ind + 1 coefficients. nrm0 and next are the column's squared norm and
// its dot with the first column, computed by the caller. 0, or SPARSKIT's negative error.
int orthogonalise(int n, int ind, double *basis, double *hh, double nrm0, double next)
{
    const double reorth = 0.98;
    double *vec = basis + static_cast<long long>(ind) * n;
    double thr = nrm0 * reorth;
    if (nrm0 <= 0.0)
        return -1;
    if (!(nrm0 > 0.0 && 1.0 / nrm0 > 0.0))
        return -3;
    // Each coefficient's update runs with the next dot product: the next column's coefficient, or at
    // the end the norm. A reorthogonalisation is known before the update and takes its own passes.
    for (int i = 0; i < ind; ++i) {
        const double *vi = basis + static_cast<long long>(i) * n;
        const double *following = i + 1 < ind ? vi + n : vec;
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
    const double nrm1 = std::sqrt(next);
    hh[ind] = nrm1;
    if (nrm1 <= 0.0)
        return -2;
    const double fct = 1.0 / nrm1;
    eachEntry(n, [=](long long j) { vec[j] = vec[j] * fct; });
    return 0;
}

} // namespace

kelvaraSparskitResult kelvaraSparskitGmres(int n, const kelvaraSparskitRowProduct &product, const double *rhs,
                                           double *sol, int maxProducts, int k, std::vector<double> &work)
{
    const int m = kelvaraSparskitKrylovSize;
    const long long size = kelvaraSparskitWorkSize(kelvaraSparskitGMRES, n);
    if (work.size() != static_cast<std::size_t>(size))
        work.assign(static_cast<std::size_t>(size), 0.0);
    // Basis of m + 1 vectors, then the packed Hessenberg columns (column c, 1-based, at c(c-1)/2 with
    // c + 1 entries), the rotations' cosines and sines and the rotated right-hand side; the last
    // three 1-based as in SPARSKIT. The whole fits in SPARSKIT's own work size.
    double *basis = work.data();
    double *hess = basis + static_cast<long long>(m + 1) * n;
    double *vc = hess + m * (m + 1) / 2 + 1;
    double *vs = vc + m + 1;
    double *g = vs + m + 1;

    int ipar[16];
    double fpar[16];
    kelvaraSparskitFillParameters(kelvaraSparskitGMRES, n, maxProducts, k, ipar, fpar);
    const double tolerance = fpar[0];
    const double floor = fpar[1];

    kelvaraSparskitResult result;
    double stop = 0.0;
    double estimate = 0.0;
    const int m5 = n % 5;
    for (;;) {
        // Residual of the current iterate, normalised as the first basis vector.
        double squares = 0.0;
        productThen(n, product, sol, basis, [&](long long begin, long long end) {
            residualThenNormPart(begin, end, m5, basis, rhs, squares);
        });
        ++result.products;
        double alpha = std::sqrt(squares);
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
        eachEntry(n, [=](long long i) { basis[i] = alpha * basis[i]; });

        // Arnoldi steps with the Givens rotations of the least-squares problem.
        int column = 0;
        int failure = 0;
        for (;;) {
            ++column;
            // The norm and the first coefficient as the product's parts end.
            double *vec = basis + static_cast<long long>(column) * n;
            double nrm0 = 0.0;
            double first = 0.0;
            productThen(n, product, vec - n, vec, [&](long long begin, long long end) {
                twoDotsPart(begin, end, m5, vec, vec, basis, nrm0, first);
            });
            ++result.products;
            double *hh = hess + column * (column - 1) / 2;
            failure = orthogonalise(n, column, basis, hh, nrm0, first);
            if (failure < 0)
                break;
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
        const double *y = g + 1;
        const int used = column;
        eachEntry(n, [=](long long j) {
            double t = basis[j] * y[0];
            for (int i = 1; i < used; ++i)
                t = t + y[i] * basis[static_cast<long long>(i) * n + j];
            basis[j] = t;
            sol[j] = sol[j] + t;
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
