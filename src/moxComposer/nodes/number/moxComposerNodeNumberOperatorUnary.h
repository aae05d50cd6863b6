#ifndef MOXCOMPOSERNODENUMBEROPERATORUNARY_H
#define MOXCOMPOSERNODENUMBEROPERATORUNARY_H

// One number in, one number out: the result goes into the input port's own storage, which the
// output then shows. Members keep the input's type, compute in reals or round to an integer.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>

class moxComposerNodeNumberOperatorUnaryPrivate;

class moxComposerNodeNumberOperatorUnary : public moxComposerNodeLeaf
{
public:
    moxComposerNodeNumberOperatorUnary();
    ~moxComposerNodeNumberOperatorUnary() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // False when the integer has no result (the operand stays as it was read).
    using IntegerOperation = bool (*)(long long &value);
    using RealOperation = double (*)(double value);

    // An integer stays an integer and a real a real; any other type is logged and left alone.
    void runKeepingType(IntegerOperation integer, RealOperation real);
    // Any number read as a real; the output is a real.
    void runReal(RealOperation real);
    // A real rounded by the operation into the node's integer; an integer passes through.
    void runRounding(RealOperation rounding);

private:
    Q_DISABLE_COPY(moxComposerNodeNumberOperatorUnary)
    moxComposerNodeNumberOperatorUnaryPrivate *d;
};

// Absolute value; the smallest integer stays itself.
class moxComposerNodeNumberOperatorUnaryAbs : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryAbs();
    ~moxComposerNodeNumberOperatorUnaryAbs() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// Adds one; integers wrap at their bounds.
class moxComposerNodeNumberOperatorUnaryIncr : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryIncr();
    ~moxComposerNodeNumberOperatorUnaryIncr() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// Subtracts one; integers wrap at their bounds.
class moxComposerNodeNumberOperatorUnaryDecr : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryDecr();
    ~moxComposerNodeNumberOperatorUnaryDecr() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The square; integers wrap modulo 2 to the 64th.
class moxComposerNodeNumberOperatorUnarySquare : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnarySquare();
    ~moxComposerNodeNumberOperatorUnarySquare() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The square root; of an integer, truncated toward zero.
class moxComposerNodeNumberOperatorUnarySqrt : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnarySqrt();
    ~moxComposerNodeNumberOperatorUnarySqrt() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The opposite, as a real.
class moxComposerNodeNumberOperatorUnaryOpp : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryOpp();
    ~moxComposerNodeNumberOperatorUnaryOpp() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The inverse, as a real.
class moxComposerNodeNumberOperatorUnaryInv : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryInv();
    ~moxComposerNodeNumberOperatorUnaryInv() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The natural logarithm.
class moxComposerNodeNumberOperatorUnaryLn : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryLn();
    ~moxComposerNodeNumberOperatorUnaryLn() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The logarithm in base 10.
class moxComposerNodeNumberOperatorUnaryLog10 : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryLog10();
    ~moxComposerNodeNumberOperatorUnaryLog10() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The exponential.
class moxComposerNodeNumberOperatorUnaryExp : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryExp();
    ~moxComposerNodeNumberOperatorUnaryExp() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The cosine of radians.
class moxComposerNodeNumberOperatorUnaryCos : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryCos();
    ~moxComposerNodeNumberOperatorUnaryCos() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The sine of radians.
class moxComposerNodeNumberOperatorUnarySin : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnarySin();
    ~moxComposerNodeNumberOperatorUnarySin() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The tangent of radians.
class moxComposerNodeNumberOperatorUnaryTan : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryTan();
    ~moxComposerNodeNumberOperatorUnaryTan() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The arc cosine, in radians.
class moxComposerNodeNumberOperatorUnaryAcos : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryAcos();
    ~moxComposerNodeNumberOperatorUnaryAcos() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The arc sine, in radians.
class moxComposerNodeNumberOperatorUnaryAsin : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryAsin();
    ~moxComposerNodeNumberOperatorUnaryAsin() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The arc tangent, in radians.
class moxComposerNodeNumberOperatorUnaryAtan : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryAtan();
    ~moxComposerNodeNumberOperatorUnaryAtan() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// Degrees to radians.
class moxComposerNodeNumberOperatorUnaryDeg2Rad : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryDeg2Rad();
    ~moxComposerNodeNumberOperatorUnaryDeg2Rad() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// Radians to degrees.
class moxComposerNodeNumberOperatorUnaryRad2Deg : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryRad2Deg();
    ~moxComposerNodeNumberOperatorUnaryRad2Deg() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The smallest integer not less than a real; an integer passes.
class moxComposerNodeNumberOperatorUnaryCeil : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryCeil();
    ~moxComposerNodeNumberOperatorUnaryCeil() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The largest integer not greater than a real; an integer passes.
class moxComposerNodeNumberOperatorUnaryFloor : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryFloor();
    ~moxComposerNodeNumberOperatorUnaryFloor() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The nearest integer, halves rounded up; an integer passes.
class moxComposerNodeNumberOperatorUnaryRound : public moxComposerNodeNumberOperatorUnary
{
public:
    moxComposerNodeNumberOperatorUnaryRound();
    ~moxComposerNodeNumberOperatorUnaryRound() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODENUMBEROPERATORUNARY_H
