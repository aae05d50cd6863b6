/*
 * Computes the 3D vector nodes. Each constructor registers the ports of its private record, and
 * each computation reads them through input() or constInput(), which turn an unusable port into
 * null. Unit vector and scaling change the received vector and pass the same pointer on; the sum,
 * cross and triple products write into a vector the node owns, and the norm, dot and mixed
 * products into a double in the record. Emitters for owned scalars get their address once, in the
 * constructor, so a run only has to write the value. The concrete nodes at the end bind a type
 * name, a title and one call to these bases.
 */
#include "moxComposerNodeVector3D.h"
#include <moxComposer/nodes/moxComposerNodeOperatorMembers_p.h>
#include "moxComposerNodeVector3D_p.h"

#include <moxLog/moxLog>

namespace {

const char *inputsMissing = "Inputs not specified. Nothing is done";
const char *inputMissing = "Input not specified. Nothing is done";

// The vector of a connected port; a port connected to nothing, to a source that carries no
// vector, or to one with fewer than three items gives null and counts as missing.
moxVector3D<double> *input(moxComposerVector3DReceiver &port)
{
    if (port.isEmpty())
        return nullptr;
    moxVector3D<double> *vector = port.data();
    return vector && vector->size() >= 3 ? vector : nullptr;
}

// The same test as input() for operands that are only read; operators that use it leave their
// inputs unchanged and put the result in storage of their own.
const moxVector3D<double> *constInput(moxComposerVector3DReceiver &port)
{
    if (port.isEmpty())
        return nullptr;
    const moxVector3D<double> *vector = port.constData();
    return vector && vector->size() >= 3 ? vector : nullptr;
}

// A component that is not connected or gives no double counts as 0.0, without a warning: with y =
// 2 alone connected, the value node builds (0, 2, 0).
double component(moxComposerTransmitterVariant &port)
{
    if (port.isEmpty())
        return 0.0;
    const double *value = port.data<double>();
    return value ? *value : 0.0;
}

// Shared by the two nodes with three inputs; a port other than 0 or 1 gets the third label.
QString ternaryLabel(int port)
{
    switch (port) {
    case 0:
        return QStringLiteral("vector_0");
    case 1:
        return QStringLiteral("vector_1");
    default:
        return QStringLiteral("vector_2");
    }
}

} // namespace

// Value node --------------------------------------------------------------------------------

moxComposerNodeVector3D::moxComposerNodeVector3D() : d(new moxComposerNodeVector3DPrivate)
{
    const QList<int> types = {6, 4};
    d->xInput.setDataTypes(types);
    d->yInput.setDataTypes(types);
    d->zInput.setDataTypes(types);
    // The order of these calls has to agree with the port numbers in inputLabelHint(): vector 0, x
    // 1, y 2, z 3.
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->xInput);
    appendReceiver(&d->yInput);
    appendReceiver(&d->zInput);
    appendEmitter(&d->vectorOutput);
    appendEmitter(&d->xOutput);
    appendEmitter(&d->yOutput);
    appendEmitter(&d->zOutput);
    // The component outputs point at the record for the life of the node, so run() changes them by
    // assigning d->x, d->y and d->z.
    d->xOutput.setData(&d->x);
    d->yOutput.setData(&d->y);
    d->zOutput.setData(&d->z);
}

moxComposerNodeVector3D::~moxComposerNodeVector3D()
{
    // This is only ever the vector built by run(); a received one is not stored here and so is not
    // deleted.
    delete d->vector;
    delete d;
}

QString moxComposerNodeVector3D::type()
{
    return QStringLiteral("vector3D");
}

QString moxComposerNodeVector3D::titleHint()
{
    return QStringLiteral("Vector3D");
}

QString moxComposerNodeVector3D::inputLabelHint(int port)
{
    switch (port) {
    case 0:
        return QStringLiteral("vector");
    case 1:
        return QStringLiteral("x");
    case 2:
        return QStringLiteral("y");
    case 3:
        return QStringLiteral("z");
    default:
        return QStringLiteral("port");
    }
}

QString moxComposerNodeVector3D::outputLabelHint(int port)
{
    // The outputs are appended in the same order as the inputs, so the labels serve both sides.
    return inputLabelHint(port);
}

void moxComposerNodeVector3D::run()
{
    // A usable received vector wins over the x, y and z inputs, which are then not read. Its
    // pointer is forwarded as it is, and its first three items go to the component outputs.
    if (moxVector3D<double> *received = input(d->vectorInput)) {
        d->x = (*received)[0];
        d->y = (*received)[1];
        d->z = (*received)[2];
        d->vectorOutput.setData(received);
        return;
    }
    // Made at the first run without a received vector and reused by later ones.
    if (!d->vector)
        d->vector = new moxVector3D<double>;
    d->x = component(d->xInput);
    d->y = component(d->yInput);
    d->z = component(d->zInput);
    (*d->vector)[0] = d->x;
    (*d->vector)[1] = d->y;
    (*d->vector)[2] = d->z;
    // Set on each run, because an earlier run may have left the output pointing at a received
    // vector.
    d->vectorOutput.setData(d->vector);
}

// Unit vector -------------------------------------------------------------------------------

moxComposerNodeVector3DOperatorUnary::moxComposerNodeVector3DOperatorUnary()
    : d(new moxComposerNodeVector3DOperatorUnaryPrivate)
{
    appendReceiver(&d->vectorInput);
    appendEmitter(&d->vectorOutput);
}

MOX_COMPOSER_OPERATOR_MEMBERS(moxComposerNodeVector3DOperatorUnary, MOX_COMPOSER_LABELS("vector"),
                              MOX_COMPOSER_LABELS("vector"))

void moxComposerNodeVector3DOperatorUnary::makeUnit()
{
    // Taken with input() because the vector is normalised in place, so whoever shares it sees the
    // change.
    moxVector3D<double> *vector = input(d->vectorInput);
    if (!vector) {
        moxWarn() << inputMissing;
        // Withdraws the vector of an earlier run, which would otherwise stay published.
        d->vectorOutput.clearData();
        return;
    }
    vector->makeUnit();
    d->vectorOutput.setData(vector);
}

// Norm --------------------------------------------------------------------------------------

moxComposerNodeVector3DOperatorUnaryScalar::moxComposerNodeVector3DOperatorUnaryScalar()
    : d(new moxComposerNodeVector3DOperatorUnaryScalarPrivate)
{
    appendReceiver(&d->vectorInput);
    appendEmitter(&d->scalarOutput);
    d->scalarOutput.setData(&d->value);
}

MOX_COMPOSER_OPERATOR_MEMBERS(moxComposerNodeVector3DOperatorUnaryScalar, MOX_COMPOSER_LABELS("vector"),
                              MOX_COMPOSER_LABELS("scalar"))

void moxComposerNodeVector3DOperatorUnaryScalar::computeNorm()
{
    const moxVector3D<double> *vector = constInput(d->vectorInput);
    if (!vector) {
        moxWarn() << inputMissing;
        // A norm is never negative, so -1 marks a missing input.
        d->value = -1.0;
        return;
    }
    d->value = vector->norm();
}

// Sum, difference, cross product ------------------------------------------------------------

moxComposerNodeVector3DOperatorBinary::moxComposerNodeVector3DOperatorBinary()
    : d(new moxComposerNodeVector3DOperatorBinaryPrivate)
{
    appendReceiver(&d->lhsInput);
    appendReceiver(&d->rhsInput);
    appendEmitter(&d->vectorOutput);
}

moxComposerNodeVector3DOperatorBinary::~moxComposerNodeVector3DOperatorBinary()
{
    // The result may still be null if no run had both operands; deleting null does nothing.
    delete d->result;
    delete d;
}

MOX_COMPOSER_LABEL_HINTS(moxComposerNodeVector3DOperatorBinary, MOX_COMPOSER_LABELS("vec_lhs", "vec_rhs"),
                         MOX_COMPOSER_LABELS("vector"))

void moxComposerNodeVector3DOperatorBinary::combine(Combination combination)
{
    const moxVector3D<double> *lhs = constInput(d->lhsInput);
    // The right operand is looked at only once the left one is known to be usable.
    const moxVector3D<double> *rhs = lhs ? constInput(d->rhsInput) : nullptr;
    if (!lhs || !rhs) {
        moxWarn() << inputsMissing;
        // The emitter is not cleared: once a result exists, the output keeps pointing at that
        // object, which is deallocated here. Before the first successful run there is nothing to
        // release.
        if (d->result)
            d->result->deallocate();
        return;
    }
    // Published once, when it is created; later runs assign into the same object, so the pointer
    // held by the output stays good.
    if (!d->result) {
        d->result = new moxVector3D<double>(0.0, 0.0, 0.0);
        d->vectorOutput.setData(d->result);
    }
    // The left port is the left operand throughout: for (1, 0, 0) and (0, 1, 0) the difference is
    // (1, -1, 0) and the cross product (0, 0, 1), and exchanging the ports negates both.
    switch (combination) {
    case Sum:
        *d->result = *lhs + *rhs;
        break;
    case Substract:
        *d->result = *lhs - *rhs;
        break;
    case CrossProd:
        *d->result = *lhs % *rhs;
        break;
    }
}

// Dot product -------------------------------------------------------------------------------

moxComposerNodeVector3DOperatorBinaryScalar::moxComposerNodeVector3DOperatorBinaryScalar()
    : d(new moxComposerNodeVector3DOperatorBinaryScalarPrivate)
{
    appendReceiver(&d->lhsInput);
    appendReceiver(&d->rhsInput);
    appendEmitter(&d->scalarOutput);
    d->scalarOutput.setData(&d->value);
}

MOX_COMPOSER_OPERATOR_MEMBERS(moxComposerNodeVector3DOperatorBinaryScalar,
                              MOX_COMPOSER_LABELS("vec_lhs", "vec_rhs"), MOX_COMPOSER_LABELS("scalar"))

void moxComposerNodeVector3DOperatorBinaryScalar::computeDotProduct()
{
    const moxVector3D<double> *lhs = constInput(d->lhsInput);
    const moxVector3D<double> *rhs = lhs ? constInput(d->rhsInput) : nullptr;
    if (!lhs || !rhs) {
        moxWarn() << inputsMissing;
        // Zero is also the dot product of perpendicular vectors, so the warning is what tells a
        // missing input apart.
        d->value = 0.0;
        return;
    }
    d->value = *lhs * *rhs;
}

// Product and quotient by a scalar ----------------------------------------------------------

moxComposerNodeVector3DOperatorHomothetic::moxComposerNodeVector3DOperatorHomothetic()
    : d(new moxComposerNodeVector3DOperatorHomotheticPrivate)
{
    d->scalarInput.setDataTypes({4, 6});
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->scalarInput);
    appendEmitter(&d->vectorOutput);
}

MOX_COMPOSER_OPERATOR_MEMBERS(moxComposerNodeVector3DOperatorHomothetic,
                              MOX_COMPOSER_LABELS("vector", "scalar"), MOX_COMPOSER_LABELS("vector"))

void moxComposerNodeVector3DOperatorHomothetic::scale(bool divide)
{
    moxVector3D<double> *vector = input(d->vectorInput);
    // Null when the vector is missing, when the port is empty or when it gives no double; the test
    // below treats these cases alike.
    const double *scalar = vector && !d->scalarInput.isEmpty() ? d->scalarInput.data<double>() : nullptr;
    if (!vector || !scalar) {
        moxWarn() << inputsMissing;
        d->vectorOutput.clearData();
        return;
    }
    if (divide) {
        // An exact comparison: -0.0 is refused too, while a tiny divisor is accepted. The test
        // comes before the division, so the received vector keeps its items although the output is
        // withdrawn.
        if (*scalar == 0.0) {
            moxWarn() << "You divide by zero. Nothing is done";
            d->vectorOutput.clearData();
            return;
        }
        *vector /= *scalar;
    } else {
        *vector *= *scalar;
    }
    // The scaled vector is the received one, not a copy.
    d->vectorOutput.setData(vector);
}

// Triple product ----------------------------------------------------------------------------

moxComposerNodeVector3DOperatorTernary::moxComposerNodeVector3DOperatorTernary()
    : d(new moxComposerNodeVector3DOperatorTernaryPrivate)
{
    appendReceiver(&d->input0);
    appendReceiver(&d->input1);
    appendReceiver(&d->input2);
    appendEmitter(&d->vectorOutput);
}

moxComposerNodeVector3DOperatorTernary::~moxComposerNodeVector3DOperatorTernary()
{
    // The vector belongs to the node, and the record does not free it by itself.
    delete d->result;
    delete d;
}

QString moxComposerNodeVector3DOperatorTernary::inputLabelHint(int port)
{
    return ternaryLabel(port);
}

QString moxComposerNodeVector3DOperatorTernary::outputLabelHint(int)
{
    return QStringLiteral("vector");
}

void moxComposerNodeVector3DOperatorTernary::computeTripleProduct()
{
    // Each operand is read only if the one before it is usable, so a non-null w means that u and v
    // are non-null as well and one test is enough.
    const moxVector3D<double> *u = constInput(d->input0);
    const moxVector3D<double> *v = u ? constInput(d->input1) : nullptr;
    const moxVector3D<double> *w = v ? constInput(d->input2) : nullptr;
    if (!w) {
        moxWarn() << inputsMissing;
        return;
    }
    if (!d->result) {
        d->result = new moxVector3D<double>;
        d->vectorOutput.setData(d->result);
    }
    // The product is grouped as u x (v x w), and the grouping matters. With u = v = (1, 0, 0) and
    // w = (0, 1, 0), v x w is (0, 0, 1) and the result (0, -1, 0), whereas (u x v) x w would be
    // zero.
    const moxVector3D<double> cross = *v % *w;
    *d->result = *u % cross;
}

// Mixed product -----------------------------------------------------------------------------

moxComposerNodeVector3DOperatorTernaryScalar::moxComposerNodeVector3DOperatorTernaryScalar()
    : d(new moxComposerNodeVector3DOperatorTernaryScalarPrivate)
{
    appendReceiver(&d->input0);
    appendReceiver(&d->input1);
    appendReceiver(&d->input2);
    appendEmitter(&d->scalarOutput);
    d->scalarOutput.setData(&d->value);
}

moxComposerNodeVector3DOperatorTernaryScalar::~moxComposerNodeVector3DOperatorTernaryScalar()
{
    // Nothing else to free, since the value is a member of the record.
    delete d;
}

QString moxComposerNodeVector3DOperatorTernaryScalar::inputLabelHint(int port)
{
    return ternaryLabel(port);
}

QString moxComposerNodeVector3DOperatorTernaryScalar::outputLabelHint(int)
{
    return QStringLiteral("scalar");
}

void moxComposerNodeVector3DOperatorTernaryScalar::computeMixedProduct()
{
    // The same chain as in computeTripleProduct(): testing w covers all three operands.
    const moxVector3D<double> *u = constInput(d->input0);
    const moxVector3D<double> *v = u ? constInput(d->input1) : nullptr;
    const moxVector3D<double> *w = v ? constInput(d->input2) : nullptr;
    if (!w) {
        moxWarn() << inputsMissing;
        return;
    }
    // The operands go in port order; exchanging two of them flips the sign of a mixed product.
    d->value = moxMixedProduct(*u, *v, *w);
}

// Members ---------------------------------------------------------------------------------

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorUnaryUnitary, "vector3D_unit",
                                   "Vector3D Unit", makeUnit())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorUnaryScalarNorm, "vector3D_norm",
                                   "Vector3D Norm", computeNorm())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorBinarySum, "vector3D_sum", "Vector3D Sum",
                                   combine(Sum))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorBinarySubstract, "vector3D_substract",
                                   "Vector3D Substract", combine(Substract))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorBinaryCrossProd, "vector3D_cross_prod",
                                   "Vector3D Cross Prod", combine(CrossProd))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorBinaryScalarDotProd, "vector3D_dot_prod",
                                   "Vector3D Dot Prod", computeDotProduct())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorHomotheticMult, "vector3D_scal_mult",
                                   "Vector3D: scal * vec", scale(false))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorHomotheticDivision, "vector3D_scal_divide",
                                   "Vector3D: vec / scal", scale(true))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorTernaryTripleProd, "vector3D_triple_prod",
                                   "Vector3D Triple Prod", computeTripleProduct())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVector3DOperatorTernaryScalarMixedProd,
                                   "vector3D_mixed_prod", "Vector3D Mixed Prod", computeMixedProduct())
