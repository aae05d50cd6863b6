/*
 * Declares bases that compute and thin concrete nodes that select a computation. Each base keeps
 * its ports in a private record and offers one protected method; the definition of a concrete node
 * names the call it stands for, such as combine(Sum) or scale(true). Operators are grouped by
 * their number of operands and by whether they give a vector or a scalar, since that decides which
 * ports a base has.
 */
#ifndef MOXCOMPOSERNODEVECTOR3D_H
#define MOXCOMPOSERNODEVECTOR3D_H

// The 3D vector nodes (moxVector3D<double>): the value node, unit vector, norm, sum, difference,
// cross, dot, triple and mixed products, and product and quotient by a scalar.

#include <moxComposer/moxComposerNodeOperatorMacros>

#include <QString>

class moxComposerNodeVector3DPrivate;
class moxComposerNodeVector3DOperatorUnaryPrivate;
class moxComposerNodeVector3DOperatorUnaryScalarPrivate;
class moxComposerNodeVector3DOperatorBinaryPrivate;
class moxComposerNodeVector3DOperatorBinaryScalarPrivate;
class moxComposerNodeVector3DOperatorHomotheticPrivate;
class moxComposerNodeVector3DOperatorTernaryPrivate;
class moxComposerNodeVector3DOperatorTernaryScalarPrivate;

MOX_COMPOSER_VALUE_NODE(moxComposerNodeVector3D)

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeVector3DOperatorUnary, void makeUnit())

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeVector3DOperatorUnaryScalar, void computeNorm())

class moxComposerNodeVector3DOperatorBinary : public moxComposerNodeLeaf
{
public:
    // Frees the result vector as well as the record.
    ~moxComposerNodeVector3DOperatorBinary() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // Protected, so a derived node can name its operation in the call to combine(). Exchanging the
    // inputs flips the sign for Substract and CrossProd but leaves Sum unchanged.
    enum Combination
    {
        Sum,
        Substract,
        CrossProd
    };
    // Protected, as the class serves only as a base for concrete nodes.
    moxComposerNodeVector3DOperatorBinary();
    void combine(Combination combination);
    // Created in the constructor and deleted in the destructor of this class; a derived node must
    // not delete it.
    moxComposerNodeVector3DOperatorBinaryPrivate *d;
};

// The result is a scalar, so this operator has a base with a scalar emitter instead of a case in
// Combination.
MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeVector3DOperatorBinaryScalar, void computeDotProduct())

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeVector3DOperatorHomothetic, void scale(bool divide))

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeVector3DOperatorTernary, void computeTripleProduct())

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeVector3DOperatorTernaryScalar, void computeMixedProduct())

MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorUnaryUnitary, moxComposerNodeVector3DOperatorUnary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorUnaryScalarNorm,
                           moxComposerNodeVector3DOperatorUnaryScalar)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorBinarySum, moxComposerNodeVector3DOperatorBinary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorBinarySubstract,
                           moxComposerNodeVector3DOperatorBinary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorBinaryCrossProd,
                           moxComposerNodeVector3DOperatorBinary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorBinaryScalarDotProd,
                           moxComposerNodeVector3DOperatorBinaryScalar)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorHomotheticMult,
                           moxComposerNodeVector3DOperatorHomothetic)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorHomotheticDivision,
                           moxComposerNodeVector3DOperatorHomothetic)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorTernaryTripleProd,
                           moxComposerNodeVector3DOperatorTernary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeVector3DOperatorTernaryScalarMixedProd,
                           moxComposerNodeVector3DOperatorTernaryScalar)

#endif // MOXCOMPOSERNODEVECTOR3D_H
