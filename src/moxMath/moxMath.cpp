/*
 * Sorts integer arrays in place and compares floating-point numbers by relative error or by their
 * distance in units in the last place. Each algorithm is written once as a template in the unnamed
 * namespace, and the exported overloads only pick the type. The ULP comparisons copy the bits of a
 * number into an integer, where neighbouring numbers of one sign differ by 1, and test the
 * unsigned distance of two such images against a limit. Most of them settle infinities, NaN and
 * opposite signs beforehand, because the distance says nothing useful there.
 */
#include "moxMath.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace {

// Left undefined, so that using a type other than float or double fails to compile.
template <typename F>
struct ieee;

// Layout of a float: 1 sign bit, 8 exponent bits, 23 mantissa bits. Signed and Unsigned must have
// exactly its size, since bits() copies that many bytes.
template <>
struct ieee<float>
{
    typedef qint32 Signed;
    typedef quint32 Unsigned;
    typedef int Ulps;
    static constexpr Unsigned signMask = 0x80000000u;
    static constexpr Unsigned exponentMask = 0x7F800000u;
    static constexpr Unsigned mantissaMask = 0x007FFFFFu;
    static constexpr Ulps maxTwosComplementUlps = 0x400000;
};

// The same for a double, with 11 exponent bits and 52 mantissa bits.
template <>
struct ieee<double>
{
    typedef qint64 Signed;
    typedef quint64 Unsigned;
    typedef qlonglong Ulps;
    static constexpr Unsigned signMask = 0x8000000000000000ULL;
    static constexpr Unsigned exponentMask = 0x7FF0000000000000ULL;
    static constexpr Unsigned mantissaMask = 0x000FFFFFFFFFFFFFULL;
    static constexpr Ulps maxTwosComplementUlps = 0x800000;
};

template <typename F>
typename ieee<F>::Unsigned bits(F x)
{
    typename ieee<F>::Unsigned u;
    // Copying the bytes avoids the undefined behaviour of reading a float through an integer
    // pointer; 1.0f gives 0x3F800000.
    std::memcpy(&u, &x, sizeof u);
    return u;
}

template <typename F>
typename ieee<F>::Signed image(F x)
{
    return typename ieee<F>::Signed(bits(x));
}

// Negative images are mirrored so that images of both signs are ordered like the numbers; +0 and -0 give 0.
template <typename F>
typename ieee<F>::Signed orderedImage(F x)
{
    typedef typename ieee<F>::Signed S;
    typedef typename ieee<F>::Unsigned U;
    const S i = image(x);
    if (i < 0)
        return S(U(ieee<F>::signMask) - U(i));
    return i;
}

// |x - y| computed exactly as an unsigned magnitude.
template <typename S>
typename std::make_unsigned<S>::type distance(S x, S y)
{
    typedef typename std::make_unsigned<S>::type U;
    // The larger value comes first and the subtraction is unsigned, as a signed one could overflow
    // for values far apart. For x = 1 and y = -1 the unsigned result wraps to the correct 2.
    return x >= y ? U(x) - U(y) : U(y) - U(x);
}

template <typename U, typename Ulps>
bool within(U distance, Ulps maxUlps)
{
    // The sign is tested first because a limit of -1 would convert to the largest unsigned value
    // and accept everything. A limit of 0 accepts identical images only.
    return maxUlps >= 0 && distance <= U(maxUlps);
}

template <typename F>
bool isInfinite(F x)
{
    // With the sign removed, both infinities equal the bare exponent mask; a NaN does not, as its
    // mantissa is not zero.
    return (bits(x) & ~ieee<F>::signMask) == ieee<F>::exponentMask;
}

template <typename F>
bool isNan(F x)
{
    const typename ieee<F>::Unsigned u = bits(x);
    return (u & ieee<F>::exponentMask) == ieee<F>::exponentMask && (u & ieee<F>::mantissaMask) != 0;
}

// Gives 0 or the most negative integer, not 1 or -1. It looks at the bit only, so -0 counts as
// negative.
template <typename F>
typename ieee<F>::Signed sign(F x)
{
    return typename ieee<F>::Signed(bits(x) & ieee<F>::signMask);
}

// Ascending order; a null array or fewer than two items is left alone.
template <typename V, typename N>
void bubbleSort(V *values, N count)
{
    if (!values || count < 2)
        return;
    bool swapped = true;
    // Each pass moves the largest remaining item to the end, so the next can stop one item
    // earlier, and a pass without a swap ends the work: {3, 1, 2} becomes {1, 2, 3} in the first
    // pass and the second only confirms it.
    for (N pass = 0; pass < count - 1 && swapped; ++pass) {
        swapped = false;
        for (N j = 0; j < count - 1 - pass; ++j) {
            if (values[j] > values[j + 1]) {
                const V t = values[j];
                values[j] = values[j + 1];
                values[j + 1] = t;
                swapped = true;
            }
        }
    }
}

template <typename F>
bool almostEqualRelative(F a, F b, F maxRelativeError)
{
    // The equality test also keeps two zeros from being divided. The error is relative to b, so
    // the order of arguments matters: 90 against 100 gives 0.1, but 100 against 90 gives about
    // 0.111.
    return a == b || std::fabs((a - b) / b) <= maxRelativeError;
}

template <typename F>
bool almostEqualRelative2(F a, F b, F maxRelativeError)
{
    if (a == b)
        return true;
    // Dividing by the number of larger magnitude makes the result independent of the argument
    // order: 90 and 100 give 0.1 either way.
    const F m = std::fabs(b) > std::fabs(a) ? b : a;
    return std::fabs((a - b) / m) <= maxRelativeError;
}

template <typename F>
bool almostEqualRelativeOrAbsolute(F a, F b, F maxRelativeError, F maxAbsoluteError)
{
    // The absolute limit helps near zero, where the relative error stays large: 0 against 1e-10
    // has a relative error of 1. It is exclusive, so a limit of 0 leaves the decision to the
    // relative test.
    return std::fabs(a - b) < maxAbsoluteError || almostEqualRelative2(a, b, maxRelativeError);
}

template <typename F>
bool almostEqualUlpsSimple(F a, F b, typename ieee<F>::Ulps maxUlps)
{
    if (isNan(a) || isNan(b))
        return false;
    // Must precede the sign test, which would otherwise separate +0 from -0.
    if (a == b)
        return true;
    if (sign(a) != sign(b))
        return false;
    // Both signs are equal here, so the raw images give the same distance as the ordered ones.
    return within(distance(image(a), image(b)), maxUlps);
}

template <typename F>
bool almostEqual2sComplement(F a, F b, typename ieee<F>::Ulps maxUlps)
{
    // A limit out of range gives false even for equal numbers.
    if (maxUlps < 0 || maxUlps > ieee<F>::maxTwosComplementUlps)
        return false;
    // Ordered images run through zero without a gap, so numbers of opposite sign can be near: the
    // smallest positive and negative floats have images 1 and -1, distance 2.
    return within(distance(orderedImage(a), orderedImage(b)), maxUlps);
}

template <typename F>
bool almostEqualUlps(F a, F b, typename ieee<F>::Ulps maxUlps)
{
    // An infinity equals only itself; by distance alone the largest finite number would be one
    // step away from it.
    if (isInfinite(a) || isInfinite(b))
        return a == b;
    if (isNan(a) || isNan(b))
        return false;
    // With opposite signs only +0 and -0 are equal, however small the numbers are.
    if (sign(a) != sign(b))
        return a == b;
    return within(distance(orderedImage(a), orderedImage(b)), maxUlps);
}

// The shared frame of the four ordered comparisons. plain is the IEEE comparison used for infinities
// and opposite signs, whenNear the answer for numbers within maxUlps, and the order of the ordered
// images decides otherwise (lesser: d <= 0, greater: d >= 0).
enum class Order { Lesser, Greater };

template <typename F, typename Plain>
bool orderedUlps(F a, F b, typename ieee<F>::Ulps maxUlps, Plain plain, bool whenNear, Order order)
{
    if (isInfinite(a) || isInfinite(b))
        return plain(a, b);
    if (isNan(a) || isNan(b))
        return false;
    if (sign(a) != sign(b))
        return plain(a, b);
    const typename ieee<F>::Signed oa = orderedImage(a);
    const typename ieee<F>::Signed ob = orderedImage(b);
    // Nearness is decided before order. For 1.0f and the next float with maxUlps 1, lesserThanUlps
    // gives false and lesserThanOrAlmostEqualUlps true; with maxUlps 0 both give true by order.
    if (within(distance(oa, ob), maxUlps))
        return whenNear;
    // Equal images get here only when maxUlps is negative.
    return order == Order::Lesser ? oa <= ob : oa >= ob;
}

template <typename F>
bool lesserThanUlps(F a, F b, typename ieee<F>::Ulps maxUlps)
{
    return orderedUlps(a, b, maxUlps, [](F x, F y) { return x < y; }, false, Order::Lesser);
}

template <typename F>
bool lesserThanOrAlmostEqualUlps(F a, F b, typename ieee<F>::Ulps maxUlps)
{
    return orderedUlps(a, b, maxUlps, [](F x, F y) { return x <= y; }, true, Order::Lesser);
}

template <typename F>
bool greaterThanUlps(F a, F b, typename ieee<F>::Ulps maxUlps)
{
    return orderedUlps(a, b, maxUlps, [](F x, F y) { return x > y; }, false, Order::Greater);
}

template <typename F>
bool greaterThanOrAlmostEqualUlps(F a, F b, typename ieee<F>::Ulps maxUlps)
{
    return orderedUlps(a, b, maxUlps, [](F x, F y) { return x >= y; }, true, Order::Greater);
}

template <typename F>
F offsetNumber(F x, typename ieee<F>::Ulps offset, typename ieee<F>::Signed &shifted)
{
    typedef typename ieee<F>::Unsigned U;
    // Unsigned addition wraps instead of overflowing, and a negative offset steps back. The raw
    // image is used, so +1 moves a negative number away from zero too.
    const U u = bits(x) + U(offset);
    shifted = typename ieee<F>::Signed(u);
    F result;
    std::memcpy(&result, &u, sizeof result);
    return result;
}

} // namespace

void moxBubbleSort(unsigned int *values, int count) { bubbleSort(values, count); }
void moxBubbleSort(int *values, int count) { bubbleSort(values, count); }
void moxBubbleSort(qlonglong *values, qlonglong count) { bubbleSort(values, count); }

bool moxAlmostEqualRelative(float a, float b, float e) { return almostEqualRelative(a, b, e); }
bool moxAlmostEqualRelative(double a, double b, double e) { return almostEqualRelative(a, b, e); }
bool moxAlmostEqualRelative2(float a, float b, float e) { return almostEqualRelative2(a, b, e); }
bool moxAlmostEqualRelative2(double a, double b, double e) { return almostEqualRelative2(a, b, e); }
bool moxAlmostEqualRelativeOrAbsolute(float a, float b, float e, float absolute)
{
    return almostEqualRelativeOrAbsolute(a, b, e, absolute);
}
bool moxAlmostEqualRelativeOrAbsolute(double a, double b, double e, double absolute)
{
    return almostEqualRelativeOrAbsolute(a, b, e, absolute);
}

bool moxAlmostEqualUlpsSimple(float a, float b, int maxUlps) { return almostEqualUlpsSimple(a, b, maxUlps); }
bool moxAlmostEqualUlpsSimple(double a, double b, qlonglong maxUlps) { return almostEqualUlpsSimple(a, b, maxUlps); }
bool moxAlmostEqual2sComplement(float a, float b, int maxUlps) { return almostEqual2sComplement(a, b, maxUlps); }
bool moxAlmostEqual2sComplement(double a, double b, qlonglong maxUlps)
{
    return almostEqual2sComplement(a, b, maxUlps);
}
bool moxAlmostEqualUlps(float a, float b, int maxUlps) { return almostEqualUlps(a, b, maxUlps); }
bool moxAlmostEqualUlps(double a, double b, qlonglong maxUlps) { return almostEqualUlps(a, b, maxUlps); }

bool moxLesserThanUlps(float a, float b, int maxUlps) { return lesserThanUlps(a, b, maxUlps); }
bool moxLesserThanUlps(double a, double b, qlonglong maxUlps) { return lesserThanUlps(a, b, maxUlps); }
bool moxLesserThanOrAlmostEqualUlps(float a, float b, int maxUlps)
{
    return lesserThanOrAlmostEqualUlps(a, b, maxUlps);
}
bool moxLesserThanOrAlmostEqualUlps(double a, double b, qlonglong maxUlps)
{
    return lesserThanOrAlmostEqualUlps(a, b, maxUlps);
}
bool moxGreaterThanUlps(float a, float b, int maxUlps) { return greaterThanUlps(a, b, maxUlps); }
bool moxGreaterThanUlps(double a, double b, qlonglong maxUlps) { return greaterThanUlps(a, b, maxUlps); }
bool moxGreaterThanOrAlmostEqualUlps(float a, float b, int maxUlps)
{
    return greaterThanOrAlmostEqualUlps(a, b, maxUlps);
}
bool moxGreaterThanOrAlmostEqualUlps(double a, double b, qlonglong maxUlps)
{
    return greaterThanOrAlmostEqualUlps(a, b, maxUlps);
}

void moxPrintNumber(float f, int offset)
{
    qint32 shifted = 0;
    const float g = offsetNumber(f, offset, shifted);
    // The image passes through quint32 because a 64-bit unsigned long would otherwise sign-extend
    // negative images to 16 digits. For 1.0f and offset 1 this prints "+1.0000001, 0x3f800001,
    // 1065353217".
    std::printf("%+1.8g, 0x%08lx, %d\n", double(g), (unsigned long)quint32(shifted), int(shifted));
}

void moxPrintNumber(double d, qlonglong offset)
{
    qint64 shifted = 0;
    const double g = offsetNumber(d, offset, shifted);
    // Eight digits cannot tell neighbouring doubles apart, but the image can: 1.0 with offset 1
    // prints +1 and 0x3ff0000000000001.
    std::printf("%+1.8g, 0x%016llx, %lld\n", g, (unsigned long long)quint64(shifted), (long long)shifted);
}

bool moxIsInfinite(float f) { return isInfinite(f); }
bool moxIsInfinite(double d) { return isInfinite(d); }
bool moxIsNan(float f) { return isNan(f); }
bool moxIsNan(double d) { return isNan(d); }
// Test the result against 0, not against -1: for -1.0f it is -2147483648.
int moxSign(float f) { return sign(f); }
qlonglong moxSign(double d) { return sign(d); }
