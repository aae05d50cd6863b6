#ifndef MOXANGLE_H
#define MOXANGLE_H

// Conversions between degrees and radians; the product comes first, then the division, with the
// double nearest to pi.

template <typename T> T moxDeg2Rad(const T &x)
{
    return x * T(3.141592653589793) / T(180);
}

template <typename T> T moxRad2Deg(const T &x)
{
    return x * T(180) / T(3.141592653589793);
}

#endif // MOXANGLE_H
