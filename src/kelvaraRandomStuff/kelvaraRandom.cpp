/*
 * Draws uniform, normal and gamma values from one dSFMT state shared by the whole process. The
 * distributions take their uniforms through nextUniform, which walks a block of doubles and
 * regenerates it once it is used up. A draw therefore moves the stream on for every other caller,
 * and results repeat only when the same calls follow the same seed in the same order. Changing how
 * many uniforms a method takes, or their order, changes the values drawn after it.
 */
#include "kelvaraRandom.h"

#include <dSFMT.h>

#include <cmath>
#include <ctime>
#include <iostream>

namespace {

// The block regenerates in place; the library may use aligned SSE2 loads on it.
alignas(16) dsfmt_t state;

const int blockSize = DSFMT_N64;

// Next value of the stream in (0, 1]. dSFMT's seeding leaves the index past the block's end,
// so the first draw after seeding regenerates.
inline double drawBlockValue()
{
    if (state.idx > blockSize - 1) {
        dsfmt_gen_rand_all(&state);
        state.idx = 0;
    }
    // The block holds doubles in [1, 2), so the subtraction lands in (0, 1]: 1.75 gives 0.25 and
    // 1.0 gives 1. Zero cannot occur, which keeps the logarithms taken of a uniform finite.
    return 2.0 - reinterpret_cast<const double *>(state.status)[state.idx++];
}

// A value that is not finite would be replaced by the next one, at most 100 times in a row;
// dSFMT's values never are.
double replaceNonFinite(double u)
{
    for (int attempt = 0; attempt < 100 && !std::isfinite(u); ++attempt)
        u = drawBlockValue();
    return u;
}

inline double nextUniform()
{
    const double u = drawBlockValue();
    if (__builtin_expect(std::isfinite(u), 1))
        return u;
    return replaceNonFinite(u);
}

bool gammaArgumentsValid(double shape, double scale)
{
    if (!(shape > 0.0)) { // not a number counts as not positive
        std::cout << "Function gamma: first parameter must be positive " << std::endl;
        return false;
    }
    if (!(scale > 0.0)) {
        std::cout << "Function gamma: second parameter must be positive" << std::endl;
        return false;
    }
    return true;
}

// Best's RGS for 0 <= a < 1, unit scale.
double bestRgs(double a)
{
    // With a = 0, t is 0.82 and b is 1, so v stays at most 1 and the branch that divides by a is
    // not reached.
    const double t = 0.07 + 0.75 * std::sqrt(1.0 - a);
    const double b = 1.0 + a * std::exp(-t) / t;
    for (;;) {
        const double w = nextUniform();
        const double v = b * nextUniform();
        if (v <= 1.0) {
            const double x = t * std::pow(v, 1.0 / a);
            // This bound lies below exp(-x) for x >= 0, so accepting here saves the exponential
            // without changing the outcome.
            if (w <= (2.0 - x) / (2.0 + x))
                return x;
            if (w <= std::exp(-x))
                return x;
        } else {
            const double x = -std::log(t * (b - v) / a);
            const double y = x / t;
            if (w * (a + (1.0 - a) * y) <= 1.0)
                return x;
            if (w <= std::pow(y, a - 1.0))
                return x;
        }
    }
}

} // namespace

namespace kelvaraRandom {

int set_seed(int seed)
{
    // -1 cannot be requested as a seed of its own, and two clock seedings within one second give
    // the same stream.
    if (seed == -1)
        seed = static_cast<int>(std::time(nullptr));
    dsfmt_chk_init_gen_rand(&state, static_cast<uint32_t>(seed), 19937);
    return seed;
}

// Seeds the stream during static initialisation; later calls of set_seed leave this variable
// alone.
int random_seed = set_seed(-1);

double rand_sfmt(double low, double high)
{
    return low + (high - low) * nextUniform();
}

double normal_distribution(double mean, double deviation)
{
    const double u1 = nextUniform();
    const double u2 = nextUniform();
    return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

namespace {

inline double polarNormal(double mean, double deviation)
{
    double p, s;
    // Points outside the unit circle are drawn again, so the number of uniforms taken varies. q
    // only serves the test; the second normal it could give is not kept.
    do {
        const double u1 = nextUniform();
        const double u2 = nextUniform();
        p = 2.0 * u1 - 1.0;
        const double q = 2.0 * u2 - 1.0;
        s = p * p + q * q;
    } while (s > 1.0);
    return mean + deviation * p * std::sqrt(-2.0 * std::log(s)) / std::sqrt(s);
}

} // namespace

double normal_distribution_by_rejection(double mean, double deviation)
{
    return polarNormal(mean, deviation);
}

void normal_fill_by_rejection(double *values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = polarNormal(0.0, 1.0);
}

double gamma_distribution_unknown(double shape, double scale)
{
    if (!gammaArgumentsValid(shape, scale))
        return 0.0;
    if (shape < 1.0) {
        // Taken before the recursion, whose draws follow it in the stream. Shape 0.5 becomes u^2
        // times a draw of shape 1.5; one level is enough, and the inner call already applies the
        // scale.
        const double u = nextUniform();
        const double g = gamma_distribution_unknown(shape + 1.0, scale);
        return std::pow(u, 1.0 / shape) * g;
    }
    const double d = shape - 1.0 / 3.0;
    const double c = (1.0 / 3.0) / std::sqrt(d);
    for (;;) {
        const double x = normal_distribution_by_rejection(0.0, 1.0);
        double v = 1.0 + c * x;
        if (v <= 0.0)
            continue;
        v = v * v * v;
        const double u = nextUniform();
        if (u < 1.0 - 0.0331 * x * x * x * x)
            return scale * d * v;
        if (std::log(u) < 0.5 * x * x + d * (1.0 - v + std::log(v)))
            return scale * d * v;
    }
}

double gamma_distribution_gentle(double shape, double scale)
{
    if (!gammaArgumentsValid(shape, scale))
        return 0.0;
    const double a = shape;
    if (a < 1.0)
        return scale * bestRgs(a);
    if (a == 1.0) {
        // GKM1 divides by a - 1 here; shape 1 is the exponential distribution.
        return -scale * std::log(nextUniform());
    }
    for (;;) {
        const double u1 = nextUniform();
        const double u2 = nextUniform();
        const double w = (a - 1.0 / (6.0 * a)) * u1 / ((a - 1.0) * u2);
        if (2.0 * (u2 - 1.0) / (a - 1.0) + w + 1.0 / w <= 2.0)
            return (a - 1.0) * scale * w;
        if (2.0 * std::log(u2) / (a - 1.0) - std::log(w) + w <= 1.0)
            return (a - 1.0) * scale * w;
    }
}

double gamma_distribution(double shape, double scale)
{
    if (!gammaArgumentsValid(shape, scale))
        return 0.0;
    // Shape 2.3 gives n = 2 exponentials and delta = 0.3. A whole shape leaves delta = 0 and still
    // takes two uniforms in bestRgs.
    const int n = static_cast<int>(shape);
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum -= std::log(nextUniform());
    const double delta = shape - n;
    return scale * (bestRgs(delta) + sum);
}

} // namespace kelvaraRandom
