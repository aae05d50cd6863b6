/*
 * Declares the vector nodes in two layers. Seven operator bases, split by the number of operands
 * and by whether the result is a vector or a number, hold the private data, the port labels and a
 * protected helper. Concrete nodes made by the macro sit on top and add the type string, the title
 * and run(). The value node stands alone and declares all of these itself.
 */
#ifndef MOXCOMPOSERNODEVECTOR3D_H
#define MOXCOMPOSERNODEVECTOR3D_H

// The 3D vector nodes (moxVector3D<double>): the value node, unit vector, norm, sum, difference,
// cross, dot, triple and mixed products, and product and quotient by a scalar.

#include "moxComposerNodeLeaf.h"

#include <QString>

// One private type per base and one for the value node; each is only pointed to here, so its
// definition can change without touching this header.
class moxComposerNodeVector3DPrivate;
class moxComposerNodeVector3DOperatorUnaryPrivate;
class moxComposerNodeVector3DOperatorUnaryScalarPrivate;
class moxComposerNodeVector3DOperatorBinaryPrivate;
class moxComposerNodeVector3DOperatorBinaryScalarPrivate;
class moxComposerNodeVector3DOperatorHomotheticPrivate;
class moxComposerNodeVector3DOperatorTernaryPrivate;
class moxComposerNodeVector3DOperatorTernaryScalarPrivate;

class moxComposerNodeVector3D : public moxComposerNodeLeaf
{
public:
    moxComposerNodeVector3D();
    ~moxComposerNodeVector3D() override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    moxComposerNodeVector3DPrivate *d;
};

// Vector in, vector out. The class declares no run() of its own, so what a node does on execution
// is decided by the concrete class.
class moxComposerNodeVector3DOperatorUnary : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeVector3DOperatorUnary() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // Being protected, the constructor limits creation to derived nodes, which then share the d
    // set up at this level.
    moxComposerNodeVector3DOperatorUnary();
    void makeUnit();
    moxComposerNodeVector3DOperatorUnaryPrivate *d;
};

// Separate from the base above because a norm is a number: the vector (3, 4, 0) has norm 5.
class moxComposerNodeVector3DOperatorUnaryScalar : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeVector3DOperatorUnaryScalar() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeVector3DOperatorUnaryScalar();
    void computeNorm();
    moxComposerNodeVector3DOperatorUnaryScalarPrivate *d;
};

// Two vectors in, one vector out; the dot product takes the same operands but has a numeric
// result, hence its own base below.
class moxComposerNodeVector3DOperatorBinary : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeVector3DOperatorBinary() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // The value passed to combine() is the only thing that tells the three nodes apart at this
    // level.
    enum Combination
    {
        Sum,
        Substract,
        // Swapping the operands flips the sign: (1, 0, 0) x (0, 1, 0) is (0, 0, 1), the reverse
        // order gives (0, 0, -1). The inputs must keep their positions.
        CrossProd
    };
    moxComposerNodeVector3DOperatorBinary();
    void combine(Combination combination);
    moxComposerNodeVector3DOperatorBinaryPrivate *d;
};

// Here the operand order does not change the result, in contrast to the cross product and the
// difference.
class moxComposerNodeVector3DOperatorBinaryScalar : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeVector3DOperatorBinaryScalar() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeVector3DOperatorBinaryScalar();
    void computeDotProduct();
    moxComposerNodeVector3DOperatorBinaryScalarPrivate *d;
};

// Pairs a vector with a scalar. Both operations fit one helper, since they differ only in
// multiplying or dividing by that scalar.
class moxComposerNodeVector3DOperatorHomothetic : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeVector3DOperatorHomothetic() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeVector3DOperatorHomothetic();
    void scale(bool divide);
    moxComposerNodeVector3DOperatorHomotheticPrivate *d;
};

// Three vectors in, one vector out. The triple product nests two cross products, so both the order
// and the grouping of the operands affect the result.
class moxComposerNodeVector3DOperatorTernary : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeVector3DOperatorTernary() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeVector3DOperatorTernary();
    void computeTripleProduct();
    moxComposerNodeVector3DOperatorTernaryPrivate *d;
};

// Takes three vectors like the base above but gives a number, the dot product of one vector with
// the cross product of the other two. For the three unit axes in order that is 1, and exchanging
// two of them makes it -1.
class moxComposerNodeVector3DOperatorTernaryScalar : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeVector3DOperatorTernaryScalar() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeVector3DOperatorTernaryScalar();
    void computeMixedProduct();
    moxComposerNodeVector3DOperatorTernaryScalarPrivate *d;
};

// Stamps out the declaration of a concrete node on a given base. It adds no data members, so state
// shared between a node and its helper belongs in the base's private object. Uses take no trailing
// semicolon, as the class body already supplies it.
#define MOXCOMPOSERVECTOR3D_NODE(Name, Base)                                                                 \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        Name();                                                                                              \
        ~Name() override;                                                                                    \
        QString type() override;                                                                             \
        QString titleHint() override;                                                                        \
        void run() override;                                                                                 \
    };

// The base named in each use must be declared above this point, because a class can only derive
// from a complete type.
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorUnaryUnitary, moxComposerNodeVector3DOperatorUnary)
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorUnaryScalarNorm,
                         moxComposerNodeVector3DOperatorUnaryScalar)
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorBinarySum, moxComposerNodeVector3DOperatorBinary)
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorBinarySubstract,
                         moxComposerNodeVector3DOperatorBinary)
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorBinaryCrossProd,
                         moxComposerNodeVector3DOperatorBinary)
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorBinaryScalarDotProd,
                         moxComposerNodeVector3DOperatorBinaryScalar)
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorHomotheticMult,
                         moxComposerNodeVector3DOperatorHomothetic)
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorHomotheticDivision,
                         moxComposerNodeVector3DOperatorHomothetic)
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorTernaryTripleProd,
                         moxComposerNodeVector3DOperatorTernary)
MOXCOMPOSERVECTOR3D_NODE(moxComposerNodeVector3DOperatorTernaryScalarMixedProd,
                         moxComposerNodeVector3DOperatorTernaryScalar)

#endif // MOXCOMPOSERNODEVECTOR3D_H
