/*
 * Declares the quaternion nodes in two layers. A base class for each operator family owns the
 * private data and the port labels and offers a protected helper; the macro then produces concrete
 * nodes that add identity, title and run(). Families are split by the types going in and out, so a
 * node's base settles its ports.
 */
#ifndef MOXCOMPOSERNODEQUATERNION_H
#define MOXCOMPOSERNODEQUATERNION_H

// The quaternion nodes (moxQuaternion<double>): the value node, unit quaternion, norm, sum,
// difference, product, and product and quotient by a scalar.

#include "moxComposerNodeLeaf.h"

#include <QString>

// Incomplete types suffice for the d pointers, but whatever deletes one of them needs the full
// definition.
class moxComposerNodeQuaternionPrivate;
class moxComposerNodeQuaternionOperatorUnaryPrivate;
class moxComposerNodeQuaternionOperatorUnaryScalarPrivate;
class moxComposerNodeQuaternionOperatorBinaryPrivate;
class moxComposerNodeQuaternionOperatorHomotheticPrivate;

class moxComposerNodeQuaternion : public moxComposerNodeLeaf
{
public:
    moxComposerNodeQuaternion();
    ~moxComposerNodeQuaternion() override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    moxComposerNodeQuaternionPrivate *d;
};

// Base for an operator that yields a quaternion; the norm, which yields a number, has a base of
// its own below.
class moxComposerNodeQuaternionOperatorUnary : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeQuaternionOperatorUnary() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeQuaternionOperatorUnary();
    // No parameter is needed, because this family has a single operation, unlike combine() and
    // scale().
    void makeUnit();
    moxComposerNodeQuaternionOperatorUnaryPrivate *d;
};

class moxComposerNodeQuaternionOperatorUnaryScalar : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeQuaternionOperatorUnaryScalar() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeQuaternionOperatorUnaryScalar();
    void computeNorm();
    moxComposerNodeQuaternionOperatorUnaryScalarPrivate *d;
};

class moxComposerNodeQuaternionOperatorBinary : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeQuaternionOperatorBinary() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // Selects the operation in combine(), so that the three nodes share one set of ports and one
    // private object.
    enum Combination
    {
        Sum,
        Substract,
        // Operand order counts here as it does for the difference: with quaternion units, i*j = k
        // but j*i = -k.
        Mult
    };
    moxComposerNodeQuaternionOperatorBinary();
    void combine(Combination combination);
    moxComposerNodeQuaternionOperatorBinaryPrivate *d;
};

// Base of the operators that pair a quaternion with a scalar, the reason it does not share the
// two-quaternion base.
class moxComposerNodeQuaternionOperatorHomothetic : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeQuaternionOperatorHomothetic() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeQuaternionOperatorHomothetic();
    // True selects the quotient and false the product, matching the two concrete nodes of this
    // family.
    void scale(bool divide);
    moxComposerNodeQuaternionOperatorHomotheticPrivate *d;
};

// Writes out the declaration of one concrete node; its five members still have to be defined in a
// source file. The macro is not undefined afterwards, so its name stays visible to includers and
// has to differ from those of the matrix and vector headers.
#define MOXCOMPOSERQUATERNION_NODE(Name, Base)                                                               \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        Name();                                                                                              \
        ~Name() override;                                                                                    \
        QString type() override;                                                                             \
        QString titleHint() override;                                                                        \
        void run() override;                                                                                 \
    };

// A new node for an existing family takes one more line here, plus its member definitions; it gets
// d and the port labels from the base.
MOXCOMPOSERQUATERNION_NODE(moxComposerNodeQuaternionOperatorUnaryUnitary,
                           moxComposerNodeQuaternionOperatorUnary)
MOXCOMPOSERQUATERNION_NODE(moxComposerNodeQuaternionOperatorUnaryScalarNorm,
                           moxComposerNodeQuaternionOperatorUnaryScalar)
MOXCOMPOSERQUATERNION_NODE(moxComposerNodeQuaternionOperatorBinarySum,
                           moxComposerNodeQuaternionOperatorBinary)
MOXCOMPOSERQUATERNION_NODE(moxComposerNodeQuaternionOperatorBinarySubstract,
                           moxComposerNodeQuaternionOperatorBinary)
MOXCOMPOSERQUATERNION_NODE(moxComposerNodeQuaternionOperatorBinaryMult,
                           moxComposerNodeQuaternionOperatorBinary)
MOXCOMPOSERQUATERNION_NODE(moxComposerNodeQuaternionOperatorHomotheticMult,
                           moxComposerNodeQuaternionOperatorHomothetic)
MOXCOMPOSERQUATERNION_NODE(moxComposerNodeQuaternionOperatorHomotheticDivision,
                           moxComposerNodeQuaternionOperatorHomothetic)

#endif // MOXCOMPOSERNODEQUATERNION_H
