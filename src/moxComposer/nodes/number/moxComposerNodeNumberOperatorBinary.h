#ifndef MOXCOMPOSERNODENUMBEROPERATORBINARY_H
#define MOXCOMPOSERNODENUMBEROPERATORBINARY_H

// Two numbers in, one out: the result goes into the "lhs" port's own storage, which the output
// then shows. The members compute in reals, but for the integer integerQuotient and integerRemainder.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>

class moxComposerNodeNumberOperatorBinaryPrivate;

class moxComposerNodeNumberOperatorBinary : public moxComposerNodeLeaf
{
public:
    moxComposerNodeNumberOperatorBinary();
    ~moxComposerNodeNumberOperatorBinary() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    using RealOperation = double (*)(double lhs, double rhs);
    // Called with a divisor other than 0.
    using IntegerOperation = long long (*)(long long lhs, long long rhs);

    // Both read as reals; the output is a real, also for two integers.
    void runReal(RealOperation real);
    // Both read as integers; a divisor of 0 is logged and leaves the output as it was.
    void runInteger(IntegerOperation integer);

private:
    Q_DISABLE_COPY(moxComposerNodeNumberOperatorBinary)
    moxComposerNodeNumberOperatorBinaryPrivate *d;
};

// lhs + rhs, as a real.
class moxComposerNodeNumberOperatorBinaryPlus : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryPlus();
    ~moxComposerNodeNumberOperatorBinaryPlus() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs - rhs, as a real.
class moxComposerNodeNumberOperatorBinaryMinus : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryMinus();
    ~moxComposerNodeNumberOperatorBinaryMinus() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs times rhs, as a real.
class moxComposerNodeNumberOperatorBinaryMult : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryMult();
    ~moxComposerNodeNumberOperatorBinaryMult() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs / rhs, as a real.
class moxComposerNodeNumberOperatorBinaryRatio : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryRatio();
    ~moxComposerNodeNumberOperatorBinaryRatio() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs when it is less than rhs, else rhs.
class moxComposerNodeNumberOperatorBinaryMin : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryMin();
    ~moxComposerNodeNumberOperatorBinaryMin() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// rhs when lhs is less than it, else lhs.
class moxComposerNodeNumberOperatorBinaryMax : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryMax();
    ~moxComposerNodeNumberOperatorBinaryMax() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs raised to rhs.
class moxComposerNodeNumberOperatorBinaryPower : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryPower();
    ~moxComposerNodeNumberOperatorBinaryPower() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// lhs raised to 1 / rhs.
class moxComposerNodeNumberOperatorBinaryPosnthroot : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryPosnthroot();
    ~moxComposerNodeNumberOperatorBinaryPosnthroot() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// rhs raised to lhs.
class moxComposerNodeNumberOperatorBinaryExpn : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryExpn();
    ~moxComposerNodeNumberOperatorBinaryExpn() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The logarithm of lhs in base rhs.
class moxComposerNodeNumberOperatorBinaryLogn : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryLogn();
    ~moxComposerNodeNumberOperatorBinaryLogn() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The integer integerQuotient, truncated toward zero.
class moxComposerNodeNumberOperatorBinaryEucldiv : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryEucldiv();
    ~moxComposerNodeNumberOperatorBinaryEucldiv() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The integer integerRemainder, with the sign of lhs.
class moxComposerNodeNumberOperatorBinaryModulo : public moxComposerNodeNumberOperatorBinary
{
public:
    moxComposerNodeNumberOperatorBinaryModulo();
    ~moxComposerNodeNumberOperatorBinaryModulo() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODENUMBEROPERATORBINARY_H
