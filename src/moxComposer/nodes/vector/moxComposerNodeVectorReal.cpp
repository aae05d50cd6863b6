/*
 * Binds the vector node templates to double and names the resulting nodes. Constructing an
 * operator leaf first constructs its family class, which allocates the matching private object and
 * passes it up to the templated base. When the node runs, the leaf's run() makes one inherited
 * call, and the base method does the arithmetic on the node's own operands. Families are split by
 * what they change or produce: one item, all items, a part, a vector or a scalar. Apart from the
 * sub-vector subtraction, which is written out by hand, the operator leaves go through
 * MOX_COMPOSER_OPERATOR_NODE_MEMBERS.
 */
#include "moxComposerNodeVectorReal.h"
#include <moxComposer/nodes/moxComposerNodeOperatorMembers_p.h>
#include "moxComposerNodeVectorFamily_p.h"

// The initialiser names the family twice, as double for the base and as Real in the private class.
// Both have to be kept in step when the pattern is copied for another element type.
moxComposerNodeVectorReal::moxComposerNodeVectorReal()
    : moxComposerNodeVectorValueBase<double>(new moxComposerNodeVectorRealPrivate)
{
}

// Empty because the private object went to the base constructor; this class holds no resource of
// its own to release.
moxComposerNodeVectorReal::~moxComposerNodeVectorReal() {}

QString moxComposerNodeVectorReal::type()
{
    // The Real part of the string keeps these types apart from the integer ones, which otherwise
    // have the same form, as in vectorReal and vectorInteger.
    return QStringLiteral("vectorReal");
}

QString moxComposerNodeVectorReal::titleHint()
{
    return QStringLiteral("Vector Real");
}

// Extraction of an item has its own private class, separate from the one used for sub-vectors, so
// each base template receives the state meant for it.
moxComposerNodeVectorRealExtractor::moxComposerNodeVectorRealExtractor()
    : moxComposerNodeVectorExtractorBase<double>(new moxComposerNodeVectorRealExtractorPrivate)
{
}

moxComposerNodeVectorRealExtractor::~moxComposerNodeVectorRealExtractor() {}

QString moxComposerNodeVectorRealExtractor::type()
{
    return QStringLiteral("vector_real_extractor");
}

QString moxComposerNodeVectorRealExtractor::titleHint()
{
    return QStringLiteral("Vector Real Extract");
}

moxComposerNodeVectorRealExtractorSubVector::moxComposerNodeVectorRealExtractorSubVector()
    : moxComposerNodeVectorSubVectorBase<double>(new moxComposerNodeVectorRealExtractorSubVectorPrivate)
{
}

moxComposerNodeVectorRealExtractorSubVector::~moxComposerNodeVectorRealExtractorSubVector() {}

QString moxComposerNodeVectorRealExtractorSubVector::type()
{
    return QStringLiteral("vectorRealExtractorSubVector");
}

QString moxComposerNodeVectorRealExtractorSubVector::titleHint()
{
    return QStringLiteral("Vector real : extract subvector");
}

// extract() is shared by inheritance, so the caller's signature is handed over as text to identify
// this node. It is an ordinary literal and does not follow a rename of the class.
void moxComposerNodeVectorRealExtractorSubVector::run()
{
    extract("virtual void moxComposerNodeVectorRealExtractorSubVector::run()");
}

// An intermediate class: it fixes the element type and the private object, and leaves naming and
// run() to the leaves that call modifyItem().
moxComposerNodeVectorRealOperatorModifier::moxComposerNodeVectorRealOperatorModifier()
    : moxComposerNodeVectorModifierBase<double>(new moxComposerNodeVectorRealOperatorModifierPrivate)
{
}

moxComposerNodeVectorRealOperatorModifier::~moxComposerNodeVectorRealOperatorModifier() {}

// Same role for modifyAll(), whose leaves cover addition, subtraction, multiplication and division
// but have no Set.
moxComposerNodeVectorRealOperatorModifierAll::moxComposerNodeVectorRealOperatorModifierAll()
    : moxComposerNodeVectorModifierAllBase<double>(new moxComposerNodeVectorRealOperatorModifierAllPrivate)
{
}

moxComposerNodeVectorRealOperatorModifierAll::~moxComposerNodeVectorRealOperatorModifierAll() {}

// Same role for modifyPart(), where a bool rather than an operation value picks between the two
// leaves.
moxComposerNodeVectorRealOperatorModifierPart::moxComposerNodeVectorRealOperatorModifierPart()
    : moxComposerNodeVectorModifierPartBase<double>(new moxComposerNodeVectorRealOperatorModifierPartPrivate)
{
}

moxComposerNodeVectorRealOperatorModifierPart::~moxComposerNodeVectorRealOperatorModifierPart() {}

moxComposerNodeVectorRealOperatorUnary::moxComposerNodeVectorRealOperatorUnary()
    : moxComposerNodeVectorUnaryBase<double>(new moxComposerNodeVectorRealOperatorUnaryPrivate)
{
}

moxComposerNodeVectorRealOperatorUnary::~moxComposerNodeVectorRealOperatorUnary() {}

// Meant for unary operators that reduce a vector to a scalar, here the norm. The unit vector is
// again a vector and so uses the plain unary class.
moxComposerNodeVectorRealOperatorUnaryScalar::moxComposerNodeVectorRealOperatorUnaryScalar()
    : moxComposerNodeVectorUnaryScalarBase<double>(new moxComposerNodeVectorRealOperatorUnaryScalarPrivate)
{
}

moxComposerNodeVectorRealOperatorUnaryScalar::~moxComposerNodeVectorRealOperatorUnaryScalar() {}

moxComposerNodeVectorRealOperatorBinary::moxComposerNodeVectorRealOperatorBinary()
    : moxComposerNodeVectorBinaryBase<double>(new moxComposerNodeVectorRealOperatorBinaryPrivate)
{
}

moxComposerNodeVectorRealOperatorBinary::~moxComposerNodeVectorRealOperatorBinary() {}

// Meant for two vectors giving one scalar, here the dot product; sum, subtraction and append give
// a vector and use the plain binary class.
moxComposerNodeVectorRealOperatorBinaryScalar::moxComposerNodeVectorRealOperatorBinaryScalar()
    : moxComposerNodeVectorBinaryScalarBase<double>(new moxComposerNodeVectorRealOperatorBinaryScalarPrivate)
{
}

moxComposerNodeVectorRealOperatorBinaryScalar::~moxComposerNodeVectorRealOperatorBinaryScalar() {}

// One class covers both scalings, because scale() takes a flag: false for scal * vec and true for
// vec / scal.
moxComposerNodeVectorRealOperatorHomothetic::moxComposerNodeVectorRealOperatorHomothetic()
    : moxComposerNodeVectorHomotheticBase<double>(new moxComposerNodeVectorRealOperatorHomotheticPrivate)
{
}

moxComposerNodeVectorRealOperatorHomothetic::~moxComposerNodeVectorRealOperatorHomothetic() {}

// Each entry pairs a type string with an operation, and nothing checks that they agree, so a
// copied entry needs all four arguments looked at. The item modifiers are spelled vector_real_...,
// while the two-vector operators are spelled vectorReal_...: vector_real_sum changes an item and
// vectorReal_sum adds two vectors.
MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorModifierSet, "vector_real_set",
                                   "Vector Real Set", modifyItem(moxComposerVectorOperation::Set))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorModifierSum, "vector_real_sum",
                                   "Vector Real Sum ", modifyItem(moxComposerVectorOperation::Sum))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorModifierSubstract,
                                   "vector_real_substract", "Vector Real Substract ",
                                   modifyItem(moxComposerVectorOperation::Substract))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorModifierMult, "vector_real_mult",
                                   "Vector Real Mult", modifyItem(moxComposerVectorOperation::Mult))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorModifierDivide, "vector_real_divide",
                                   "Vector Real Divide", modifyItem(moxComposerVectorOperation::Divide))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorModifierAllAdd, "vector_real_add_all",
                                   "Vector Real Add All", modifyAll(moxComposerVectorOperation::Sum))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorModifierAllSubstract,
                                   "vector_real_substract_all", "Vector Real Substract All",
                                   modifyAll(moxComposerVectorOperation::Substract))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorModifierAllMult, "vector_real_mult_all",
                                   "Vector Real Mult All", modifyAll(moxComposerVectorOperation::Mult))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorModifierAllDivide,
                                   "vector_real_divide_all", "Vector Real Divide All",
                                   modifyAll(moxComposerVectorOperation::Divide))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(
    moxComposerNodeVectorRealOperatorModifierPartSum, "vectorRealOperatorModifierPartSum",
    "Vector Real : Sum SubVector",
    modifyPart(false, "virtual void moxComposerNodeVectorRealOperatorModifierPartSum::run()"))

moxComposerNodeVectorRealOperatorModifierPartSubstract::
    moxComposerNodeVectorRealOperatorModifierPartSubstract()
{
}

moxComposerNodeVectorRealOperatorModifierPartSubstract::
    ~moxComposerNodeVectorRealOperatorModifierPartSubstract()
{
}

QString moxComposerNodeVectorRealOperatorModifierPartSubstract::type()
{
    // The long camel-case form matches the PartSum leaf, not the vector_real_... form of the item
    // and "all" modifiers.
    return QStringLiteral("vectorRealOperatorModifierPartSubstract");
}

QString moxComposerNodeVectorRealOperatorModifierPartSubstract::titleHint()
{
    return QStringLiteral("Vector Real : Substract SubVector");
}

// The first argument is what makes this a subtraction, since PartSum calls the same method with
// false. The second is this method's own signature, so the two leaves must not share one text.
void moxComposerNodeVectorRealOperatorModifierPartSubstract::run()
{
    modifyPart(true, "virtual void moxComposerNodeVectorRealOperatorModifierPartSubstract::run()");
}

// combine() takes unqualified operation names, found from the leaf's scope, and not the
// moxComposerVectorOperation values passed to modifyItem() and modifyAll(). Append exists for
// combine() but is not used by any modifier. The final two entries differ in behaviour by the flag
// given to scale().
MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorUnaryUnitary, "vectorReal_unit",
                                   "VectorReal Unit", makeUnit())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorUnaryScalarNorm, "vectorReal_norm",
                                   "VectorReal Norm", computeNorm())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorBinarySum, "vectorReal_sum",
                                   "Vector Real Sum", combine(Sum))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorBinarySubstract, "vectorReal_substract",
                                   "Vector Real Substract", combine(Substract))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorBinaryAppend, "vectorReal_append",
                                   "Vector Real Append", combine(Append))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorBinaryScalarDotProd,
                                   "vectorReal_dot_prod", "Vector Real Dot Prod", computeDotProduct())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorHomotheticMult, "vectorReal_scal_mult",
                                   "Vector Real: scal * vec", scale(false))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorRealOperatorHomotheticDivision,
                                   "vectorReal_scal_divide", "Vector Real: vec / scal", scale(true))
