/*
 * Splits each quaternion operation into a base class, which keeps its ports in a private record
 * and offers one protected computation, and thin concrete nodes that inherit from it. Sum,
 * difference and product share one base and differ in the Combination they stand for; product and
 * quotient by a scalar share another and differ in a flag. The records are only forward-declared,
 * so this header needs neither the transmitters nor the quaternion type.
 */
#ifndef MOXCOMPOSERNODEQUATERNION_H
#define MOXCOMPOSERNODEQUATERNION_H

// The quaternion nodes (moxQuaternion<double>): the value node, unit quaternion, norm, sum,
// difference, product, and product and quotient by a scalar.

#include <moxComposer/moxComposerNodeOperatorMacros>

#include <QString>

class moxComposerNodeQuaternionPrivate;
class moxComposerNodeQuaternionOperatorUnaryPrivate;
class moxComposerNodeQuaternionOperatorUnaryScalarPrivate;
class moxComposerNodeQuaternionOperatorBinaryPrivate;
class moxComposerNodeQuaternionOperatorHomotheticPrivate;

MOX_COMPOSER_VALUE_NODE(moxComposerNodeQuaternion)

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeQuaternionOperatorUnary, void makeUnit())

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeQuaternionOperatorUnaryScalar, void computeNorm())

class moxComposerNodeQuaternionOperatorBinary : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeQuaternionOperatorBinary() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // Protected, so that a derived node can name the operation it passes to combine(). The order
    // of the operands counts for Substract and Mult, as a quaternion product does not commute.
    enum Combination
    {
        Sum,
        Substract,
        Mult
    };
    moxComposerNodeQuaternionOperatorBinary();
    void combine(Combination combination);
    // Points to an incomplete type here, so it can be deleted only where the full record is
    // included.
    moxComposerNodeQuaternionOperatorBinaryPrivate *d;
};

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeQuaternionOperatorHomothetic, void scale(bool divide))

MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeQuaternionOperatorUnaryUnitary,
                           moxComposerNodeQuaternionOperatorUnary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeQuaternionOperatorUnaryScalarNorm,
                           moxComposerNodeQuaternionOperatorUnaryScalar)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeQuaternionOperatorBinarySum,
                           moxComposerNodeQuaternionOperatorBinary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeQuaternionOperatorBinarySubstract,
                           moxComposerNodeQuaternionOperatorBinary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeQuaternionOperatorBinaryMult,
                           moxComposerNodeQuaternionOperatorBinary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeQuaternionOperatorHomotheticMult,
                           moxComposerNodeQuaternionOperatorHomothetic)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeQuaternionOperatorHomotheticDivision,
                           moxComposerNodeQuaternionOperatorHomothetic)

#endif // MOXCOMPOSERNODEQUATERNION_H
