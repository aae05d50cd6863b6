/*
 * Computes with two numeric inputs, in reals or in integers, and sends out one number. A
 * subclass's run hands its operation to runReal or runInteger, which checks the port types, reads
 * the operands, overwrites the lhs value in place and points the output at it. After a successful
 * run the output and the lhs port therefore share storage, which is why types are checked before
 * anything is read and why the order of the reads matters.
 */
#include "moxComposerNodeNumberOperatorBinary.h"
#include "moxComposerNodeNumberOperatorBinary_p.h"

#include <moxLog/moxLog>

#include <cmath>

namespace {
// A port with nothing to read is left unread: a read that finds no value clears the storage that
// the output may show.
bool isNumber(moxComposerTransmitterVariant &port)
{
    const int type = port.dataType();
    return type == QMetaType::LongLong || type == QMetaType::Double;
}

// The smallest integer divided by -1 wraps to itself, with remainder 0.
long long integerQuotient(long long lhs, long long rhs)
{
    // Negating in unsigned arithmetic gives what the division would, 7 / -1 = -7, without the
    // signed overflow of -2^63 / -1, which is undefined behaviour.
    if (rhs == -1)
        return static_cast<long long>(0ULL - static_cast<unsigned long long>(lhs));
    // Truncates toward zero: -7 / 2 gives -3. A divisor of 0 has already been refused by
    // runInteger.
    return lhs / rhs;
}

// Pairs with integerQuotient, so that quotient * rhs + remainder gives lhs back: -7 and 2 give -3
// and -1. The divisor -1 is taken apart because % is undefined for the smallest integer with it,
// although the remainder is 0 for every lhs.
long long integerRemainder(long long lhs, long long rhs)
{
    return rhs == -1 ? 0 : lhs % rhs;
}
} // namespace

moxComposerNodeNumberOperatorBinary::moxComposerNodeNumberOperatorBinary()
    : d(new moxComposerNodeNumberOperatorBinaryPrivate)
{
    const QList<int> numbers{QMetaType::LongLong, QMetaType::Double};
    d->lhs.setDataTypes(numbers);
    d->rhs.setDataTypes(numbers);
    // The output needs both types, since runReal sets a double and runInteger a long long.
    d->output.setDataTypes(numbers);
    appendReceiver(&d->lhs);
    appendReceiver(&d->rhs);
    appendEmitter(&d->output);
    // Gives the output a defined 0.0 until a run succeeds and moves it to the lhs storage.
    d->output.setData<double>(&d->real);
}

moxComposerNodeNumberOperatorBinary::~moxComposerNodeNumberOperatorBinary()
{
    delete d;
}

QString moxComposerNodeNumberOperatorBinary::inputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("lhs");
    if (port == 1)
        return QStringLiteral("rhs");
    return QStringLiteral("value");
}

QString moxComposerNodeNumberOperatorBinary::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

// The lhs storage is both operand and result: with 6 and 4, Minus writes 2 over the 6 and the
// output shows that 2. No outcome is refused, so an infinity or a NaN goes out like any other
// real.
void moxComposerNodeNumberOperatorBinary::runReal(RealOperation real)
{
    // Both types are checked before either read, so a run with one operand missing touches neither
    // storage.
    if (!isNumber(d->lhs) || !isNumber(d->rhs))
        return;
    double *lhs = d->lhs.data<double>();
    double *rhs = d->rhs.data<double>();
    if (!lhs || !rhs)
        return;
    *lhs = real(*lhs, *rhs);
    d->output.setData<double>(lhs);
}

// Both operands are requested as long long even when a port carries a real, and the result is an
// integer as well.
void moxComposerNodeNumberOperatorBinary::runInteger(IntegerOperation integer)
{
    if (!isNumber(d->lhs) || !isNumber(d->rhs))
        return;
    // The divisor first: reading lhs would change the storage that the output shows.
    long long *rhs = d->rhs.data<long long>();
    if (!rhs)
        return;
    // Refused before lhs is read, as integer division by zero is undefined in C++. If 7 and 2 gave
    // 3 before, the output goes on showing 3.
    if (*rhs == 0) {
        // The virtual type() makes the warning name the concrete node, such as "modulo".
        moxWarn() << qPrintable(type()) << "has no integer result for the divisor" << *rhs;
        return;
    }
    long long *lhs = d->lhs.data<long long>();
    if (!lhs)
        return;
    *lhs = integer(*lhs, *rhs);
    d->output.setData<long long>(lhs);
}

moxComposerNodeNumberOperatorBinaryPlus::moxComposerNodeNumberOperatorBinaryPlus() {}

moxComposerNodeNumberOperatorBinaryPlus::~moxComposerNodeNumberOperatorBinaryPlus() {}

QString moxComposerNodeNumberOperatorBinaryPlus::type()
{
    return QStringLiteral("plus");
}

QString moxComposerNodeNumberOperatorBinaryPlus::titleHint()
{
    return QStringLiteral("Plus");
}

void moxComposerNodeNumberOperatorBinaryPlus::run()
{
    // Integers are added as doubles too: 2 and 3 give 5.0, and sums beyond 2^53 may be rounded.
    runReal([](double lhs, double rhs) { return lhs + rhs; });
}

moxComposerNodeNumberOperatorBinaryMinus::moxComposerNodeNumberOperatorBinaryMinus() {}

moxComposerNodeNumberOperatorBinaryMinus::~moxComposerNodeNumberOperatorBinaryMinus() {}

QString moxComposerNodeNumberOperatorBinaryMinus::type()
{
    return QStringLiteral("minus");
}

QString moxComposerNodeNumberOperatorBinaryMinus::titleHint()
{
    return QStringLiteral("Minus");
}

void moxComposerNodeNumberOperatorBinaryMinus::run()
{
    runReal([](double lhs, double rhs) { return lhs - rhs; });
}

moxComposerNodeNumberOperatorBinaryMult::moxComposerNodeNumberOperatorBinaryMult() {}

moxComposerNodeNumberOperatorBinaryMult::~moxComposerNodeNumberOperatorBinaryMult() {}

QString moxComposerNodeNumberOperatorBinaryMult::type()
{
    return QStringLiteral("mult");
}

QString moxComposerNodeNumberOperatorBinaryMult::titleHint()
{
    return QStringLiteral("Mult");
}

void moxComposerNodeNumberOperatorBinaryMult::run()
{
    runReal([](double lhs, double rhs) { return lhs * rhs; });
}

moxComposerNodeNumberOperatorBinaryRatio::moxComposerNodeNumberOperatorBinaryRatio() {}

moxComposerNodeNumberOperatorBinaryRatio::~moxComposerNodeNumberOperatorBinaryRatio() {}

QString moxComposerNodeNumberOperatorBinaryRatio::type()
{
    return QStringLiteral("ratio");
}

QString moxComposerNodeNumberOperatorBinaryRatio::titleHint()
{
    return QStringLiteral("Ratio");
}

void moxComposerNodeNumberOperatorBinaryRatio::run()
{
    // Unlike in runInteger, a zero divisor is let through: under IEEE rules 1 / 0 gives infinity
    // and 0 / 0 gives NaN.
    runReal([](double lhs, double rhs) { return lhs / rhs; });
}

moxComposerNodeNumberOperatorBinaryMin::moxComposerNodeNumberOperatorBinaryMin() {}

moxComposerNodeNumberOperatorBinaryMin::~moxComposerNodeNumberOperatorBinaryMin() {}

QString moxComposerNodeNumberOperatorBinaryMin::type()
{
    return QStringLiteral("min");
}

QString moxComposerNodeNumberOperatorBinaryMin::titleHint()
{
    return QStringLiteral("Min");
}

void moxComposerNodeNumberOperatorBinaryMin::run()
{
    // A NaN makes the test false and so selects rhs: NaN and 2 give 2, while 2 and NaN give NaN.
    runReal([](double lhs, double rhs) { return lhs < rhs ? lhs : rhs; });
}

moxComposerNodeNumberOperatorBinaryMax::moxComposerNodeNumberOperatorBinaryMax() {}

moxComposerNodeNumberOperatorBinaryMax::~moxComposerNodeNumberOperatorBinaryMax() {}

QString moxComposerNodeNumberOperatorBinaryMax::type()
{
    return QStringLiteral("max");
}

QString moxComposerNodeNumberOperatorBinaryMax::titleHint()
{
    return QStringLiteral("Max");
}

void moxComposerNodeNumberOperatorBinaryMax::run()
{
    // A NaN makes the test false and so selects lhs, the other side from Min: 2 and NaN give 2.
    runReal([](double lhs, double rhs) { return lhs < rhs ? rhs : lhs; });
}

moxComposerNodeNumberOperatorBinaryPower::moxComposerNodeNumberOperatorBinaryPower() {}

moxComposerNodeNumberOperatorBinaryPower::~moxComposerNodeNumberOperatorBinaryPower() {}

QString moxComposerNodeNumberOperatorBinaryPower::type()
{
    return QStringLiteral("power");
}

QString moxComposerNodeNumberOperatorBinaryPower::titleHint()
{
    return QStringLiteral("Power");
}

void moxComposerNodeNumberOperatorBinaryPower::run()
{
    // A negative base with a fractional exponent, such as -8 and 0.5, gives NaN.
    runReal([](double lhs, double rhs) { return std::pow(lhs, rhs); });
}

moxComposerNodeNumberOperatorBinaryPosnthroot::moxComposerNodeNumberOperatorBinaryPosnthroot() {}

moxComposerNodeNumberOperatorBinaryPosnthroot::~moxComposerNodeNumberOperatorBinaryPosnthroot() {}

QString moxComposerNodeNumberOperatorBinaryPosnthroot::type()
{
    return QStringLiteral("posnthroot");
}

QString moxComposerNodeNumberOperatorBinaryPosnthroot::titleHint()
{
    return QStringLiteral("Posnthroot");
}

void moxComposerNodeNumberOperatorBinaryPosnthroot::run()
{
    // 27 and 3 give 3 up to rounding, as 1 / 3 is not exact in binary. For the same reason -27 and
    // 3 give NaN, not -3: the exponent is no integer.
    runReal([](double lhs, double rhs) { return std::pow(lhs, 1.0 / rhs); });
}

moxComposerNodeNumberOperatorBinaryExpn::moxComposerNodeNumberOperatorBinaryExpn() {}

moxComposerNodeNumberOperatorBinaryExpn::~moxComposerNodeNumberOperatorBinaryExpn() {}

QString moxComposerNodeNumberOperatorBinaryExpn::type()
{
    return QStringLiteral("expn");
}

QString moxComposerNodeNumberOperatorBinaryExpn::titleHint()
{
    return QStringLiteral("Expn");
}

void moxComposerNodeNumberOperatorBinaryExpn::run()
{
    // The operands are swapped against Power: 3 and 2 give 2 to the power 3, which is 8.
    runReal([](double lhs, double rhs) { return std::pow(rhs, lhs); });
}

moxComposerNodeNumberOperatorBinaryLogn::moxComposerNodeNumberOperatorBinaryLogn() {}

moxComposerNodeNumberOperatorBinaryLogn::~moxComposerNodeNumberOperatorBinaryLogn() {}

QString moxComposerNodeNumberOperatorBinaryLogn::type()
{
    return QStringLiteral("logn");
}

QString moxComposerNodeNumberOperatorBinaryLogn::titleHint()
{
    return QStringLiteral("Logn");
}

void moxComposerNodeNumberOperatorBinaryLogn::run()
{
    // Change of base: 8 and 2 give ln 8 / ln 2, 3 up to rounding. Base 1 divides by ln 1 = 0, so 8
    // and 1 give infinity.
    runReal([](double lhs, double rhs) { return std::log(lhs) / std::log(rhs); });
}

moxComposerNodeNumberOperatorBinaryEucldiv::moxComposerNodeNumberOperatorBinaryEucldiv() {}

moxComposerNodeNumberOperatorBinaryEucldiv::~moxComposerNodeNumberOperatorBinaryEucldiv() {}

QString moxComposerNodeNumberOperatorBinaryEucldiv::type()
{
    return QStringLiteral("eucldiv");
}

QString moxComposerNodeNumberOperatorBinaryEucldiv::titleHint()
{
    return QStringLiteral("Eucldiv");
}

void moxComposerNodeNumberOperatorBinaryEucldiv::run()
{
    // Stays in 64-bit integers, where Ratio would round large operands to the 53 significant bits
    // of a double.
    runInteger(&integerQuotient);
}

moxComposerNodeNumberOperatorBinaryModulo::moxComposerNodeNumberOperatorBinaryModulo() {}

moxComposerNodeNumberOperatorBinaryModulo::~moxComposerNodeNumberOperatorBinaryModulo() {}

QString moxComposerNodeNumberOperatorBinaryModulo::type()
{
    return QStringLiteral("modulo");
}

QString moxComposerNodeNumberOperatorBinaryModulo::titleHint()
{
    return QStringLiteral("Modulo");
}

void moxComposerNodeNumberOperatorBinaryModulo::run()
{
    // The result can be negative with a positive divisor: -7 and 2 give -1, while 7 and -2 give 1.
    runInteger(&integerRemainder);
}
