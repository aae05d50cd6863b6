/*
 * Builds, splits and combines quaternions as composer nodes. The value node either passes a
 * received quaternion on or assembles one from four numbers, and shows the four components in both
 * cases. The operators share base classes that read the ports through input() or constInput(), so
 * an incomplete quaternion is handled as a missing one, and leaf classes select the variant. Sums
 * and products go into a result owned by the node, while the unit and scaling nodes change the
 * received quaternion and emit it. An operator with a missing input warns and leaves its output
 * untouched.
 */
#include "moxComposerNodeQuaternion.h"
#include <moxComposer/nodes/moxComposerNodeOperatorMembers_p.h>
#include "moxComposerNodeQuaternion_p.h"

#include <moxLog/moxLog>

namespace {

const char *inputsMissing = "Inputs not specified. Nothing is done";
const char *inputMissing = "Input not specified. Nothing is done";

// The quaternion of a connected port; a port connected to nothing, to a source that carries no
// quaternion, or to one with fewer than four items gives null and counts as missing.
moxQuaternion<double> *input(moxComposerQuaternionReceiver &port)
{
    // The item count is checked here once, so callers may index 0 to 3 without a test of their
    // own.
    if (port.isEmpty())
        return nullptr;
    moxQuaternion<double> *quaternion = port.data();
    return quaternion && quaternion->size() >= 4 ? quaternion : nullptr;
}

// The read-only counterpart, for nodes that compute a scalar or write into their own result.
const moxQuaternion<double> *constInput(moxComposerQuaternionReceiver &port)
{
    if (port.isEmpty())
        return nullptr;
    const moxQuaternion<double> *quaternion = port.constData();
    return quaternion && quaternion->size() >= 4 ? quaternion : nullptr;
}

} // namespace

// Value node --------------------------------------------------------------------------------

moxComposerNodeQuaternion::moxComposerNodeQuaternion() : d(new moxComposerNodeQuaternionPrivate)
{
    // The order of the append calls fixes the port numbers: the quaternion is port 0 and the
    // components are ports 1 to 4. Both label methods depend on it.
    appendReceiver(&d->quaternionInput);
    for (moxComposerTransmitterReceiver<double> &port : d->componentInputs)
        appendReceiver(&port);
    appendEmitter(&d->quaternionOutput);
    for (int i = 0; i < 4; ++i) {
        appendEmitter(&d->componentOutputs[i]);
        // Each output points to its own slot of d->components, so run() updates all four by
        // writing the array.
        d->componentOutputs[i].setData(&d->components[i]);
    }
}

moxComposerNodeQuaternion::~moxComposerNodeQuaternion()
{
    // Only the quaternion assembled by this node is deleted; a received one is never stored in
    // this pointer.
    delete d->quaternion;
    delete d;
}

QString moxComposerNodeQuaternion::type()
{
    return QStringLiteral("quaternion");
}

QString moxComposerNodeQuaternion::titleHint()
{
    return QStringLiteral("Quaternion");
}

QString moxComposerNodeQuaternion::inputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("quat");
    // Component names start at 0 while their ports start at 1, so port 1 is labelled q0 and port 4
    // is labelled q3. Other numbers go to the base class.
    if (port >= 1 && port <= 4)
        return QStringLiteral("q%1").arg(port - 1);
    return moxComposerNodeLeaf::inputLabelHint(port);
}

QString moxComposerNodeQuaternion::outputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("quat");
    if (port >= 1 && port <= 4)
        return QStringLiteral("q%1").arg(port - 1);
    return moxComposerNodeLeaf::outputLabelHint(port);
}

void moxComposerNodeQuaternion::run()
{
    // A received quaternion wins over the component ports, which are not read in that case. Its
    // items are copied first so that the four component outputs agree with the quaternion output.
    if (moxQuaternion<double> *received = input(d->quaternionInput)) {
        for (unsigned int i = 0; i < 4; ++i)
            d->components[i] = (*received)[i];
        d->quaternionOutput.setData(received);
        return;
    }
    if (!d->quaternion)
        d->quaternion = new moxQuaternion<double>;
    for (unsigned int i = 0; i < 4; ++i) {
        // Components are independent of each other: one that is missing counts as 0.0. With only
        // q0 = 1 connected, the result is (1, 0, 0, 0).
        moxComposerTransmitterReceiver<double> &port = d->componentInputs[i];
        const double *value = port.isEmpty() ? nullptr : port.constData();
        d->components[i] = value ? *value : 0.0;
        (*d->quaternion)[i] = d->components[i];
    }
    // Set on each run because an earlier run may have left the output pointing to a received
    // quaternion.
    d->quaternionOutput.setData(d->quaternion);
}

// Unit quaternion ---------------------------------------------------------------------------

moxComposerNodeQuaternionOperatorUnary::moxComposerNodeQuaternionOperatorUnary()
    : d(new moxComposerNodeQuaternionOperatorUnaryPrivate)
{
    appendReceiver(&d->quaternionInput);
    appendEmitter(&d->quaternionOutput);
}

MOX_COMPOSER_OPERATOR_MEMBERS(moxComposerNodeQuaternionOperatorUnary, MOX_COMPOSER_LABELS("quat"),
                              MOX_COMPOSER_LABELS("quat"))

void moxComposerNodeQuaternionOperatorUnary::makeUnit()
{
    // The received quaternion is normalised in place, so the writable accessor is used and nothing
    // is allocated.
    moxQuaternion<double> *quaternion = input(d->quaternionInput);
    if (!quaternion) {
        moxWarn() << inputMissing;
        return;
    }
    quaternion->makeUnit();
    d->quaternionOutput.setData(quaternion);
}

// Norm --------------------------------------------------------------------------------------

moxComposerNodeQuaternionOperatorUnaryScalar::moxComposerNodeQuaternionOperatorUnaryScalar()
    : d(new moxComposerNodeQuaternionOperatorUnaryScalarPrivate)
{
    appendReceiver(&d->quaternionInput);
    appendEmitter(&d->scalarOutput);
    // Published once; computeNorm() only assigns the field.
    d->scalarOutput.setData(&d->value);
}

MOX_COMPOSER_OPERATOR_MEMBERS(moxComposerNodeQuaternionOperatorUnaryScalar, MOX_COMPOSER_LABELS("quat"),
                              MOX_COMPOSER_LABELS("scalar"))

void moxComposerNodeQuaternionOperatorUnaryScalar::computeNorm()
{
    const moxQuaternion<double> *quaternion = constInput(d->quaternionInput);
    if (!quaternion) {
        moxWarn() << inputMissing;
        return;
    }
    // For (1, 2, 2, 4) the norm is the square root of 1 + 4 + 4 + 16, which is 5. Without an input
    // this line is not reached and the last norm stays.
    d->value = quaternion->norm();
}

// Sum, difference, product ------------------------------------------------------------------

moxComposerNodeQuaternionOperatorBinary::moxComposerNodeQuaternionOperatorBinary()
    : d(new moxComposerNodeQuaternionOperatorBinaryPrivate)
{
    appendReceiver(&d->lhsInput);
    appendReceiver(&d->rhsInput);
    appendEmitter(&d->quaternionOutput);
}

moxComposerNodeQuaternionOperatorBinary::~moxComposerNodeQuaternionOperatorBinary()
{
    // Still null if no run had both operands, which delete accepts.
    delete d->result;
    delete d;
}

MOX_COMPOSER_LABEL_HINTS(moxComposerNodeQuaternionOperatorBinary, MOX_COMPOSER_LABELS("quat_lhs", "quat_rhs"),
                         MOX_COMPOSER_LABELS("quat"))

void moxComposerNodeQuaternionOperatorBinary::combine(Combination combination)
{
    const moxQuaternion<double> *lhs = constInput(d->lhsInput);
    // The second port is read only when the first gave a quaternion, since one missing operand
    // already ends the run.
    const moxQuaternion<double> *rhs = lhs ? constInput(d->rhsInput) : nullptr;
    if (!lhs || !rhs) {
        moxWarn() << inputsMissing;
        return;
    }
    // Created on the first complete run and then reused at the same address, so the emitter is set
    // only once.
    if (!d->result) {
        d->result = new moxQuaternion<double>(0.0, 0.0, 0.0, 0.0);
        d->quaternionOutput.setData(d->result);
    }
    switch (combination) {
    case Sum:
        *d->result = *lhs + *rhs;
        break;
    case Substract:
        *d->result = *lhs - *rhs;
        break;
    // The quaternion product depends on the order of its factors, so the first port must stay on
    // the left.
    case Mult:
        *d->result = *lhs * *rhs;
        break;
    }
}

// Product and quotient by a scalar ----------------------------------------------------------

moxComposerNodeQuaternionOperatorHomothetic::moxComposerNodeQuaternionOperatorHomothetic()
    : d(new moxComposerNodeQuaternionOperatorHomotheticPrivate)
{
    appendReceiver(&d->quaternionInput);
    appendReceiver(&d->scalarInput);
    appendEmitter(&d->quaternionOutput);
}

MOX_COMPOSER_OPERATOR_MEMBERS(moxComposerNodeQuaternionOperatorHomothetic,
                              MOX_COMPOSER_LABELS("quat", "scalar"), MOX_COMPOSER_LABELS("quat"))

void moxComposerNodeQuaternionOperatorHomothetic::scale(bool divide)
{
    // The quaternion is changed in place, hence input() and not constInput(); the scalar is only
    // read.
    moxQuaternion<double> *quaternion = input(d->quaternionInput);
    const double *scalar = quaternion && !d->scalarInput.isEmpty() ? d->scalarInput.constData() : nullptr;
    if (!quaternion || !scalar) {
        moxWarn() << inputsMissing;
        return;
    }
    if (divide) {
        // The exact comparison catches 0.0 and -0.0 but lets very small divisors through. It comes
        // before the division, so the quaternion keeps its items when the run is refused.
        if (*scalar == 0.0) {
            moxWarn() << "You divide by zero. Nothing is done";
            return;
        }
        *quaternion /= *scalar;
    } else {
        *quaternion *= *scalar;
    }
    // Reached only after a completed scaling. Dividing (2, 4, 6, 8) by 2 emits (1, 2, 3, 4), and
    // multiplying it by 2 emits (4, 8, 12, 16).
    d->quaternionOutput.setData(quaternion);
}

// Members ---------------------------------------------------------------------------------

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeQuaternionOperatorUnaryUnitary, "quat_unit", "Quat Unit",
                                   makeUnit())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeQuaternionOperatorUnaryScalarNorm, "quat_norm", "Quat Norm",
                                   computeNorm())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeQuaternionOperatorBinarySum, "quat_sum", "Quat Sum",
                                   combine(Sum))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeQuaternionOperatorBinarySubstract, "quat_substract",
                                   "Quat Substract", combine(Substract))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeQuaternionOperatorBinaryMult, "quat_mult", "Quat Mult",
                                   combine(Mult))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeQuaternionOperatorHomotheticMult, "quat_scal_mult",
                                   "Quat: scal * quat", scale(false))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeQuaternionOperatorHomotheticDivision, "quat_scal_divide",
                                   "Quat: quat / scal", scale(true))
