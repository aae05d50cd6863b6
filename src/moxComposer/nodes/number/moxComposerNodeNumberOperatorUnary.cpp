/*
 * Applies one-operand arithmetic to a number and sends out the result, along three paths from
 * which a subclass's run picks one. runKeepingType answers an integer with an integer and a real
 * with a real, runReal computes in doubles whatever came in, and runRounding turns a real into an
 * integer. The first two overwrite the input port's storage and point the output at it, while a
 * rounded real goes into the node's own integer field. Because the output may show the port's
 * storage, the port type is checked before a read.
 */
#include "moxComposerNodeNumberOperatorUnary.h"
#include "moxComposerNodeNumberOperatorUnary_p.h"

#include <moxLog/moxLog>
#include <moxMath/moxAngle>

#include <cmath>

namespace {
// A port with nothing to read is left unread: a read that finds no value clears the storage that
// the output may show.
bool isNumber(moxComposerTransmitterVariant &port)
{
    const int type = port.dataType();
    return type == QMetaType::LongLong || type == QMetaType::Double;
}

// Integer arithmetic is done unsigned, so that it wraps instead of overflowing.
unsigned long long bits(long long x)
{
    // The conversion is modulo 2^64, so -1 becomes 2^64 - 1; the callers cast back to get the
    // signed value.
    return static_cast<unsigned long long>(x);
}

// Subtracting from 0 negates modulo 2^64: -5 gives 5, while -2^63 has no positive counterpart and
// stays as it is. The returned bool tells runKeepingType whether an integer result exists; among
// these functions only sqrtInteger can return false.
bool absInteger(long long &x)
{
    x = x < 0 ? static_cast<long long>(0ULL - bits(x)) : x;
    return true;
}

// NaN fails the test and is still NaN after the negation.
double absReal(double x)
{
    return x >= 0 ? x : -x;
}

// The largest integer, 2^63 - 1, wraps to -2^63.
bool incrInteger(long long &x)
{
    x = static_cast<long long>(bits(x) + 1ULL);
    return true;
}

// From 2^53 on the step can be lost in rounding: 2^53 + 1.0 gives 2^53 again.
double incrReal(double x)
{
    return x + 1.0;
}

// The mirror of incrInteger: 0 goes through 2^64 - 1 to -1, and -2^63 wraps to 2^63 - 1.
bool decrInteger(long long &x)
{
    x = static_cast<long long>(bits(x) - 1ULL);
    return true;
}

double decrReal(double x)
{
    return x - 1.0;
}

// The low 64 bits of a product are the same for signed and unsigned factors, so -3 gives 9. Beyond
// 3037000499 in magnitude the square no longer fits: 2^32 gives 0, as the product 2^64 is cut off.
bool squareInteger(long long &x)
{
    x = static_cast<long long>(bits(x) * bits(x));
    return true;
}

// Too large a square becomes infinity here, where squareInteger wraps.
double squareReal(double x)
{
    return x * x;
}

// Gives the root without its fraction, so 10 gives 3, or returns false and leaves x untouched when
// x is negative.
bool sqrtInteger(long long &x)
{
    // The root of a negative number is NaN, which no long long can hold and whose conversion is
    // undefined, so the function leaves before the cast.
    if (x < 0)
        return false;
    x = static_cast<long long>(std::sqrt(static_cast<double>(x)));
    return true;
}

// A real below zero gives NaN, which runKeepingType passes on without the warning that the integer
// form leads to.
double sqrtReal(double x)
{
    return std::sqrt(x);
}

// x + 0.5 would round the largest double below one half up to 1; the fraction x - floor(x) is exact.
double roundHalfUp(double x)
{
    // Halves go up, not away from zero: 2.5 gives 2 + 1 = 3 and -2.5 gives -3 + 1 = -2, where
    // std::round gives -3.
    const double r = std::floor(x);
    // For NaN or an infinity the difference is NaN, the test fails and r is returned as it is, for
    // runRounding to refuse.
    return x - r >= 0.5 ? r + 1.0 : r;
}
} // namespace

moxComposerNodeNumberOperatorUnary::moxComposerNodeNumberOperatorUnary()
    : d(new moxComposerNodeNumberOperatorUnaryPrivate)
{
    const QList<int> numbers{QMetaType::LongLong, QMetaType::Double};
    d->input.setDataTypes(numbers);
    // Both types are needed: depending on the path and the operand, a run sets an integer or a
    // real.
    d->output.setDataTypes(numbers);
    appendReceiver(&d->input);
    appendEmitter(&d->output);
    // Gives the output a defined 0.0 until a run points it elsewhere.
    d->output.setData<double>(&d->real);
}

moxComposerNodeNumberOperatorUnary::~moxComposerNodeNumberOperatorUnary()
{
    delete d;
}

QString moxComposerNodeNumberOperatorUnary::inputLabelHint(int port)
{
    // Only one input is registered, so the index makes no difference.
    Q_UNUSED(port);
    return QStringLiteral("value");
}

QString moxComposerNodeNumberOperatorUnary::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

// The type on the port selects the operation: incr turns the integer 4 into the integer 5 and the
// real 4.5 into 5.5. The operation works directly in the port's storage, and the output is then
// set with the matching type.
void moxComposerNodeNumberOperatorUnary::runKeepingType(IntegerOperation integer, RealOperation real)
{
    const int dataType = d->input.dataType();
    if (dataType == QMetaType::LongLong) {
        long long *value = d->input.data<long long>();
        if (!value)
            return;
        // The operation gets a reference that it may change, so the copy keeps the operand for the
        // warning.
        const long long operand = *value;
        // For sqrt of the integer -4 this is the way out: the warning shows -4 and the output is
        // cleared instead of showing -4 as a result.
        if (!integer(*value)) {
            moxWarn() << qPrintable(type()) << "has no integer result for" << operand;
            // The storage the output shows holds the operand again after the read.
            d->output.clearData();
            return;
        }
        d->output.setData<long long>(value);
    } else if (dataType == QMetaType::Double) {
        double *value = d->input.data<double>();
        if (!value)
            return;
        *value = real(*value);
        d->output.setData<double>(value);
    } else {
        // A port without a number is reported here, whereas runReal and runRounding return
        // silently. Nothing has been read, so the output is left as it was.
        moxWarn() << "Type" << dataType << "is not handled by the node.";
    }
}

// Integers are read as doubles and the result stays real, so exp of the integer 0 gives 1.0. No
// result is refused: infinity and NaN go out like any other value.
void moxComposerNodeNumberOperatorUnary::runReal(RealOperation real)
{
    if (!isNumber(d->input))
        return;
    double *value = d->input.data<double>();
    if (!value)
        return;
    *value = real(*value);
    d->output.setData<double>(value);
}

// A real is rounded and stored as an integer. An integer has nothing to round and passes through
// as it is, since a detour over double could change values beyond 2^53.
void moxComposerNodeNumberOperatorUnary::runRounding(RealOperation rounding)
{
    if (d->input.dataType() == QMetaType::Double) {
        double *value = d->input.data<double>();
        if (!value)
            return;
        // Kept apart from the operand, so that the warning can show the value before rounding.
        const double rounded = rounding(*value);
        // Integral already; beyond 32 bits it is kept in 64, beyond those (or NaN) it has no integer.
        if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
            // The range is half open because -2^63 is a valid long long and 2^63 is not; the
            // largest one, 2^63 - 1, has no exact double to compare with. NaN fails both
            // comparisons, so negating the whole test brings it here too, before a cast that would
            // be undefined.
            moxWarn() << qPrintable(type()) << "has no integer result for" << *value;
            return;
        }
        // A field of the node is used because the port's storage was read as a double and cannot
        // take the long long. A refused run does not change it.
        d->integer = static_cast<long long>(rounded);
        d->output.setData<long long>(&d->integer);
        return;
    }
    // Types other than the two numbers leave without a read and without a warning.
    if (d->input.dataType() != QMetaType::LongLong)
        return;
    if (long long *value = d->input.data<long long>())
        d->output.setData<long long>(value);
}

moxComposerNodeNumberOperatorUnaryAbs::moxComposerNodeNumberOperatorUnaryAbs() {}

moxComposerNodeNumberOperatorUnaryAbs::~moxComposerNodeNumberOperatorUnaryAbs() {}

QString moxComposerNodeNumberOperatorUnaryAbs::type()
{
    return QStringLiteral("abs");
}

QString moxComposerNodeNumberOperatorUnaryAbs::titleHint()
{
    return QStringLiteral("Abs");
}

void moxComposerNodeNumberOperatorUnaryAbs::run()
{
    // The integer -5 gives the integer 5, and -2.5 gives 2.5.
    runKeepingType(&absInteger, &absReal);
}

moxComposerNodeNumberOperatorUnaryIncr::moxComposerNodeNumberOperatorUnaryIncr() {}

moxComposerNodeNumberOperatorUnaryIncr::~moxComposerNodeNumberOperatorUnaryIncr() {}

QString moxComposerNodeNumberOperatorUnaryIncr::type()
{
    return QStringLiteral("incr");
}

QString moxComposerNodeNumberOperatorUnaryIncr::titleHint()
{
    return QStringLiteral("Incr");
}

void moxComposerNodeNumberOperatorUnaryIncr::run()
{
    runKeepingType(&incrInteger, &incrReal);
}

moxComposerNodeNumberOperatorUnaryDecr::moxComposerNodeNumberOperatorUnaryDecr() {}

moxComposerNodeNumberOperatorUnaryDecr::~moxComposerNodeNumberOperatorUnaryDecr() {}

QString moxComposerNodeNumberOperatorUnaryDecr::type()
{
    return QStringLiteral("decr");
}

QString moxComposerNodeNumberOperatorUnaryDecr::titleHint()
{
    return QStringLiteral("Decr");
}

void moxComposerNodeNumberOperatorUnaryDecr::run()
{
    runKeepingType(&decrInteger, &decrReal);
}

moxComposerNodeNumberOperatorUnarySquare::moxComposerNodeNumberOperatorUnarySquare() {}

moxComposerNodeNumberOperatorUnarySquare::~moxComposerNodeNumberOperatorUnarySquare() {}

QString moxComposerNodeNumberOperatorUnarySquare::type()
{
    return QStringLiteral("square");
}

QString moxComposerNodeNumberOperatorUnarySquare::titleHint()
{
    return QStringLiteral("Square");
}

void moxComposerNodeNumberOperatorUnarySquare::run()
{
    runKeepingType(&squareInteger, &squareReal);
}

moxComposerNodeNumberOperatorUnarySqrt::moxComposerNodeNumberOperatorUnarySqrt() {}

moxComposerNodeNumberOperatorUnarySqrt::~moxComposerNodeNumberOperatorUnarySqrt() {}

QString moxComposerNodeNumberOperatorUnarySqrt::type()
{
    return QStringLiteral("sqrt");
}

QString moxComposerNodeNumberOperatorUnarySqrt::titleHint()
{
    return QStringLiteral("Sqrt");
}

void moxComposerNodeNumberOperatorUnarySqrt::run()
{
    // The type matters to the value here: the integer 10 gives 3, the real 10.0 about 3.162.
    runKeepingType(&sqrtInteger, &sqrtReal);
}

moxComposerNodeNumberOperatorUnaryOpp::moxComposerNodeNumberOperatorUnaryOpp() {}

moxComposerNodeNumberOperatorUnaryOpp::~moxComposerNodeNumberOperatorUnaryOpp() {}

QString moxComposerNodeNumberOperatorUnaryOpp::type()
{
    return QStringLiteral("opp");
}

QString moxComposerNodeNumberOperatorUnaryOpp::titleHint()
{
    return QStringLiteral("Opp");
}

void moxComposerNodeNumberOperatorUnaryOpp::run()
{
    // Unlike abs, this does not keep the type: the integer 3 gives the real -3.0.
    runReal([](double x) { return -x; });
}

moxComposerNodeNumberOperatorUnaryInv::moxComposerNodeNumberOperatorUnaryInv() {}

moxComposerNodeNumberOperatorUnaryInv::~moxComposerNodeNumberOperatorUnaryInv() {}

QString moxComposerNodeNumberOperatorUnaryInv::type()
{
    return QStringLiteral("inv");
}

QString moxComposerNodeNumberOperatorUnaryInv::titleHint()
{
    return QStringLiteral("Inv");
}

void moxComposerNodeNumberOperatorUnaryInv::run()
{
    // An integer needs a real result here, as 4 gives 0.25. Zero gives an infinity, with no
    // warning.
    runReal([](double x) { return 1.0 / x; });
}

moxComposerNodeNumberOperatorUnaryLn::moxComposerNodeNumberOperatorUnaryLn() {}

moxComposerNodeNumberOperatorUnaryLn::~moxComposerNodeNumberOperatorUnaryLn() {}

QString moxComposerNodeNumberOperatorUnaryLn::type()
{
    return QStringLiteral("ln");
}

QString moxComposerNodeNumberOperatorUnaryLn::titleHint()
{
    return QStringLiteral("Ln");
}

void moxComposerNodeNumberOperatorUnaryLn::run()
{
    // Zero gives minus infinity and a negative operand NaN; neither is logged.
    runReal([](double x) { return std::log(x); });
}

moxComposerNodeNumberOperatorUnaryLog10::moxComposerNodeNumberOperatorUnaryLog10() {}

moxComposerNodeNumberOperatorUnaryLog10::~moxComposerNodeNumberOperatorUnaryLog10() {}

QString moxComposerNodeNumberOperatorUnaryLog10::type()
{
    return QStringLiteral("log10");
}

QString moxComposerNodeNumberOperatorUnaryLog10::titleHint()
{
    return QStringLiteral("Log10");
}

void moxComposerNodeNumberOperatorUnaryLog10::run()
{
    // The same limits as for ln apply; 1000 gives 3.
    runReal([](double x) { return std::log10(x); });
}

moxComposerNodeNumberOperatorUnaryExp::moxComposerNodeNumberOperatorUnaryExp() {}

moxComposerNodeNumberOperatorUnaryExp::~moxComposerNodeNumberOperatorUnaryExp() {}

QString moxComposerNodeNumberOperatorUnaryExp::type()
{
    return QStringLiteral("exp");
}

QString moxComposerNodeNumberOperatorUnaryExp::titleHint()
{
    return QStringLiteral("Exp");
}

void moxComposerNodeNumberOperatorUnaryExp::run()
{
    // Operands above about 709.78 overflow to infinity.
    runReal([](double x) { return std::exp(x); });
}

moxComposerNodeNumberOperatorUnaryCos::moxComposerNodeNumberOperatorUnaryCos() {}

moxComposerNodeNumberOperatorUnaryCos::~moxComposerNodeNumberOperatorUnaryCos() {}

QString moxComposerNodeNumberOperatorUnaryCos::type()
{
    return QStringLiteral("cos");
}

QString moxComposerNodeNumberOperatorUnaryCos::titleHint()
{
    return QStringLiteral("Cos");
}

void moxComposerNodeNumberOperatorUnaryCos::run()
{
    // The operand is in radians, so an angle of 180 degrees must be converted first to give -1.
    runReal([](double x) { return std::cos(x); });
}

moxComposerNodeNumberOperatorUnarySin::moxComposerNodeNumberOperatorUnarySin() {}

moxComposerNodeNumberOperatorUnarySin::~moxComposerNodeNumberOperatorUnarySin() {}

QString moxComposerNodeNumberOperatorUnarySin::type()
{
    return QStringLiteral("sin");
}

QString moxComposerNodeNumberOperatorUnarySin::titleHint()
{
    return QStringLiteral("Sin");
}

void moxComposerNodeNumberOperatorUnarySin::run()
{
    // Also in radians. The double nearest to pi is not pi itself, so its sine is about 1.2e-16 and
    // not 0.
    runReal([](double x) { return std::sin(x); });
}

moxComposerNodeNumberOperatorUnaryTan::moxComposerNodeNumberOperatorUnaryTan() {}

moxComposerNodeNumberOperatorUnaryTan::~moxComposerNodeNumberOperatorUnaryTan() {}

QString moxComposerNodeNumberOperatorUnaryTan::type()
{
    return QStringLiteral("tan");
}

QString moxComposerNodeNumberOperatorUnaryTan::titleHint()
{
    return QStringLiteral("Tan");
}

void moxComposerNodeNumberOperatorUnaryTan::run()
{
    // No double equals pi / 2 exactly, so the tangent there is a huge finite number, not infinity.
    runReal([](double x) { return std::tan(x); });
}

moxComposerNodeNumberOperatorUnaryAcos::moxComposerNodeNumberOperatorUnaryAcos() {}

moxComposerNodeNumberOperatorUnaryAcos::~moxComposerNodeNumberOperatorUnaryAcos() {}

QString moxComposerNodeNumberOperatorUnaryAcos::type()
{
    return QStringLiteral("acos");
}

QString moxComposerNodeNumberOperatorUnaryAcos::titleHint()
{
    return QStringLiteral("Acos");
}

void moxComposerNodeNumberOperatorUnaryAcos::run()
{
    // The result lies between 0 and pi radians. An operand outside -1 to 1 gives NaN, even if only
    // rounding carried it past 1.
    runReal([](double x) { return std::acos(x); });
}

moxComposerNodeNumberOperatorUnaryAsin::moxComposerNodeNumberOperatorUnaryAsin() {}

moxComposerNodeNumberOperatorUnaryAsin::~moxComposerNodeNumberOperatorUnaryAsin() {}

QString moxComposerNodeNumberOperatorUnaryAsin::type()
{
    return QStringLiteral("asin");
}

QString moxComposerNodeNumberOperatorUnaryAsin::titleHint()
{
    return QStringLiteral("Asin");
}

void moxComposerNodeNumberOperatorUnaryAsin::run()
{
    // The result lies between -pi / 2 and pi / 2 radians, with the same limits on the operand as
    // acos.
    runReal([](double x) { return std::asin(x); });
}

moxComposerNodeNumberOperatorUnaryAtan::moxComposerNodeNumberOperatorUnaryAtan() {}

moxComposerNodeNumberOperatorUnaryAtan::~moxComposerNodeNumberOperatorUnaryAtan() {}

QString moxComposerNodeNumberOperatorUnaryAtan::type()
{
    return QStringLiteral("atan");
}

QString moxComposerNodeNumberOperatorUnaryAtan::titleHint()
{
    return QStringLiteral("Atan");
}

void moxComposerNodeNumberOperatorUnaryAtan::run()
{
    // Takes every real, infinities included, which give plus or minus pi / 2. A single operand
    // cannot tell opposite quadrants apart: 1 / 1 and -1 / -1 both give pi / 4.
    runReal([](double x) { return std::atan(x); });
}

moxComposerNodeNumberOperatorUnaryDeg2Rad::moxComposerNodeNumberOperatorUnaryDeg2Rad() {}

moxComposerNodeNumberOperatorUnaryDeg2Rad::~moxComposerNodeNumberOperatorUnaryDeg2Rad() {}

QString moxComposerNodeNumberOperatorUnaryDeg2Rad::type()
{
    return QStringLiteral("deg2rad");
}

QString moxComposerNodeNumberOperatorUnaryDeg2Rad::titleHint()
{
    return QStringLiteral("Deg2Rad");
}

void moxComposerNodeNumberOperatorUnaryDeg2Rad::run()
{
    // The lambda gives the call the signature that RealOperation requires.
    runReal([](double x) { return moxDeg2Rad(x); });
}

moxComposerNodeNumberOperatorUnaryRad2Deg::moxComposerNodeNumberOperatorUnaryRad2Deg() {}

moxComposerNodeNumberOperatorUnaryRad2Deg::~moxComposerNodeNumberOperatorUnaryRad2Deg() {}

QString moxComposerNodeNumberOperatorUnaryRad2Deg::type()
{
    return QStringLiteral("rad2deg");
}

QString moxComposerNodeNumberOperatorUnaryRad2Deg::titleHint()
{
    return QStringLiteral("Rad2Deg");
}

void moxComposerNodeNumberOperatorUnaryRad2Deg::run()
{
    // Suits the radians that the acos, asin and atan nodes give.
    runReal([](double x) { return moxRad2Deg(x); });
}

moxComposerNodeNumberOperatorUnaryCeil::moxComposerNodeNumberOperatorUnaryCeil() {}

moxComposerNodeNumberOperatorUnaryCeil::~moxComposerNodeNumberOperatorUnaryCeil() {}

QString moxComposerNodeNumberOperatorUnaryCeil::type()
{
    return QStringLiteral("ceil");
}

QString moxComposerNodeNumberOperatorUnaryCeil::titleHint()
{
    return QStringLiteral("Ceil");
}

void moxComposerNodeNumberOperatorUnaryCeil::run()
{
    // Goes toward plus infinity: 2.1 gives the integer 3 and -2.1 gives -2.
    runRounding([](double x) { return std::ceil(x); });
}

moxComposerNodeNumberOperatorUnaryFloor::moxComposerNodeNumberOperatorUnaryFloor() {}

moxComposerNodeNumberOperatorUnaryFloor::~moxComposerNodeNumberOperatorUnaryFloor() {}

QString moxComposerNodeNumberOperatorUnaryFloor::type()
{
    return QStringLiteral("floor");
}

QString moxComposerNodeNumberOperatorUnaryFloor::titleHint()
{
    return QStringLiteral("Floor");
}

void moxComposerNodeNumberOperatorUnaryFloor::run()
{
    // Goes toward minus infinity, not toward zero: -2.1 gives -3.
    runRounding([](double x) { return std::floor(x); });
}

moxComposerNodeNumberOperatorUnaryRound::moxComposerNodeNumberOperatorUnaryRound() {}

moxComposerNodeNumberOperatorUnaryRound::~moxComposerNodeNumberOperatorUnaryRound() {}

QString moxComposerNodeNumberOperatorUnaryRound::type()
{
    return QStringLiteral("round");
}

QString moxComposerNodeNumberOperatorUnaryRound::titleHint()
{
    return QStringLiteral("Round");
}

void moxComposerNodeNumberOperatorUnaryRound::run()
{
    // 0.49999999999999994 gives 0: its floor is 0 and the fraction stays below 0.5.
    runRounding(&roundHalfUp);
}
