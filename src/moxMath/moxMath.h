#ifndef MOXMATH_H
#define MOXMATH_H

#include "moxMathExport.h"

#include <QtGlobal>

// Sorting of integer arrays and comparisons of floating-point numbers within a relative error or
// a number of units in the last place (ULP). Plain functions without state.

MOXMATH_EXPORT void moxBubbleSort(unsigned int *values, int count);
MOXMATH_EXPORT void moxBubbleSort(int *values, int count);
MOXMATH_EXPORT void moxBubbleSort(qlonglong *values, qlonglong count);

MOXMATH_EXPORT bool moxAlmostEqualRelative(float a, float b, float maxRelativeError);
MOXMATH_EXPORT bool moxAlmostEqualRelative(double a, double b, double maxRelativeError);
MOXMATH_EXPORT bool moxAlmostEqualRelative2(float a, float b, float maxRelativeError);
MOXMATH_EXPORT bool moxAlmostEqualRelative2(double a, double b, double maxRelativeError);
MOXMATH_EXPORT bool moxAlmostEqualRelativeOrAbsolute(float a, float b, float maxRelativeError,
                                                     float maxAbsoluteError);
MOXMATH_EXPORT bool moxAlmostEqualRelativeOrAbsolute(double a, double b, double maxRelativeError,
                                                     double maxAbsoluteError);

MOXMATH_EXPORT bool moxAlmostEqualUlpsSimple(float a, float b, int maxUlps);
MOXMATH_EXPORT bool moxAlmostEqualUlpsSimple(double a, double b, qlonglong maxUlps);
MOXMATH_EXPORT bool moxAlmostEqual2sComplement(float a, float b, int maxUlps);
MOXMATH_EXPORT bool moxAlmostEqual2sComplement(double a, double b, qlonglong maxUlps);
MOXMATH_EXPORT bool moxAlmostEqualUlps(float a, float b, int maxUlps);
MOXMATH_EXPORT bool moxAlmostEqualUlps(double a, double b, qlonglong maxUlps);

MOXMATH_EXPORT bool moxLesserThanUlps(float a, float b, int maxUlps);
MOXMATH_EXPORT bool moxLesserThanUlps(double a, double b, qlonglong maxUlps);
MOXMATH_EXPORT bool moxLesserThanOrAlmostEqualUlps(float a, float b, int maxUlps);
MOXMATH_EXPORT bool moxLesserThanOrAlmostEqualUlps(double a, double b, qlonglong maxUlps);
MOXMATH_EXPORT bool moxGreaterThanUlps(float a, float b, int maxUlps);
MOXMATH_EXPORT bool moxGreaterThanUlps(double a, double b, qlonglong maxUlps);
MOXMATH_EXPORT bool moxGreaterThanOrAlmostEqualUlps(float a, float b, int maxUlps);
MOXMATH_EXPORT bool moxGreaterThanOrAlmostEqualUlps(double a, double b, qlonglong maxUlps);

// Prints the number whose integer image is that of the argument plus offset, then the image in
// hexadecimal and in decimal, to standard output.
MOXMATH_EXPORT void moxPrintNumber(float f, int offset);
MOXMATH_EXPORT void moxPrintNumber(double d, qlonglong offset);

MOXMATH_EXPORT bool moxIsInfinite(float f);
MOXMATH_EXPORT bool moxIsInfinite(double d);
MOXMATH_EXPORT bool moxIsNan(float f);
MOXMATH_EXPORT bool moxIsNan(double d);
MOXMATH_EXPORT int moxSign(float f);
MOXMATH_EXPORT qlonglong moxSign(double d);

#endif // MOXMATH_H
