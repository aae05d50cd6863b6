/*
 * Binds the vector node templates to long long and supplies the strings and calls that tell the
 * nodes apart. Each family class, such as modifier, unary or homothetic, hands its own new private
 * object to a templated base constructor. An operator leaf then adds a type string, a title and a
 * run() made of one inherited call, for example modifyItem(), combine() or scale(). The arithmetic
 * happens in those base methods, so leaves of one family differ by the argument they pass. Some
 * leaves are written out by hand and the others go through MOX_COMPOSER_OPERATOR_NODE_MEMBERS,
 * with the same pattern behind both.
 */
#include "moxComposerNodeVectorInteger.h"
#include <moxComposer/nodes/moxComposerNodeOperatorMembers_p.h>
#include "moxComposerNodeVectorFamily_p.h"

// The private object is allocated inside the base's argument, so it exists before any base
// constructor code runs. No second pointer to it is kept in this class.
moxComposerNodeVectorInteger::moxComposerNodeVectorInteger()
    : moxComposerNodeVectorValueBase<long long>(new moxComposerNodeVectorIntegerPrivate)
{
}

// Deletes nothing itself: the private object was handed to the base constructor, and a delete
// added here would act on a pointer this class does not manage.
moxComposerNodeVectorInteger::~moxComposerNodeVectorInteger() {}

// The type strings mix two spellings, vectorInteger and vector_integer, so a string cannot be
// worked out from its class name and has to be copied exactly.
QString moxComposerNodeVectorInteger::type()
{
    return QStringLiteral("vectorInteger");
}

QString moxComposerNodeVectorInteger::titleHint()
{
    return QStringLiteral("Vector Integer");
}

moxComposerNodeVectorIntegerExtractor::moxComposerNodeVectorIntegerExtractor()
    : moxComposerNodeVectorExtractorBase<long long>(new moxComposerNodeVectorIntegerExtractorPrivate)
{
}

moxComposerNodeVectorIntegerExtractor::~moxComposerNodeVectorIntegerExtractor() {}

QString moxComposerNodeVectorIntegerExtractor::type()
{
    return QStringLiteral("vector_integer_extractor");
}

QString moxComposerNodeVectorIntegerExtractor::titleHint()
{
    return QStringLiteral("Vector Integer Extract");
}

// Combines the long long base with a private class made for sub-vector extraction; the plain
// extractor's private class is a different type and does not replace it.
moxComposerNodeVectorIntegerExtractorSubVector::moxComposerNodeVectorIntegerExtractorSubVector()
    : moxComposerNodeVectorSubVectorBase<long long>(new moxComposerNodeVectorIntegerExtractorSubVectorPrivate)
{
}

moxComposerNodeVectorIntegerExtractorSubVector::~moxComposerNodeVectorIntegerExtractorSubVector() {}

QString moxComposerNodeVectorIntegerExtractorSubVector::type()
{
    return QStringLiteral("vectorIntegerExtractorSubVector");
}

QString moxComposerNodeVectorIntegerExtractorSubVector::titleHint()
{
    return QStringLiteral("Vector real : extract subvector");
}

// The signature is passed as text because extract() is inherited and its own function name would
// not show which node called it. The compiler does not check the literal, so renaming the class
// means editing it by hand.
void moxComposerNodeVectorIntegerExtractorSubVector::run()
{
    extract("virtual void moxComposerNodeVectorIntegerExtractorSubVector::run()");
}

// No type(), titleHint() or run() is defined at this level; the Set, Sum, Substract, Mult and
// Divide leaves bring those and call modifyItem().
moxComposerNodeVectorIntegerOperatorModifier::moxComposerNodeVectorIntegerOperatorModifier()
    : moxComposerNodeVectorModifierBase<long long>(new moxComposerNodeVectorIntegerOperatorModifierPrivate)
{
}

moxComposerNodeVectorIntegerOperatorModifier::~moxComposerNodeVectorIntegerOperatorModifier() {}

// Initialises the "all" base directly, with a private class of its own, so that leaves built on it
// have the state modifyAll() works with.
moxComposerNodeVectorIntegerOperatorModifierAll::moxComposerNodeVectorIntegerOperatorModifierAll()
    : moxComposerNodeVectorModifierAllBase<long long>(
          new moxComposerNodeVectorIntegerOperatorModifierAllPrivate)
{
}

moxComposerNodeVectorIntegerOperatorModifierAll::~moxComposerNodeVectorIntegerOperatorModifierAll() {}

moxComposerNodeVectorIntegerOperatorModifierPart::moxComposerNodeVectorIntegerOperatorModifierPart()
    : moxComposerNodeVectorModifierPartBase<long long>(
          new moxComposerNodeVectorIntegerOperatorModifierPartPrivate)
{
}

moxComposerNodeVectorIntegerOperatorModifierPart::~moxComposerNodeVectorIntegerOperatorModifierPart() {}

moxComposerNodeVectorIntegerOperatorUnary::moxComposerNodeVectorIntegerOperatorUnary()
    : moxComposerNodeVectorUnaryBase<long long>(new moxComposerNodeVectorIntegerOperatorUnaryPrivate)
{
}

moxComposerNodeVectorIntegerOperatorUnary::~moxComposerNodeVectorIntegerOperatorUnary() {}

// Unary operators are split by the kind of result: this branch serves computeNorm(), which yields
// a scalar, while the other serves makeUnit(), which yields a vector. A new unary operator has to
// be placed by what it outputs.
moxComposerNodeVectorIntegerOperatorUnaryScalar::moxComposerNodeVectorIntegerOperatorUnaryScalar()
    : moxComposerNodeVectorUnaryScalarBase<long long>(
          new moxComposerNodeVectorIntegerOperatorUnaryScalarPrivate)
{
}

moxComposerNodeVectorIntegerOperatorUnaryScalar::~moxComposerNodeVectorIntegerOperatorUnaryScalar() {}

moxComposerNodeVectorIntegerOperatorBinary::moxComposerNodeVectorIntegerOperatorBinary()
    : moxComposerNodeVectorBinaryBase<long long>(new moxComposerNodeVectorIntegerOperatorBinaryPrivate)
{
}

moxComposerNodeVectorIntegerOperatorBinary::~moxComposerNodeVectorIntegerOperatorBinary() {}

// The binary operators follow the same split: the dot product belongs here, and the vector results
// of combine() belong to the plain binary class.
moxComposerNodeVectorIntegerOperatorBinaryScalar::moxComposerNodeVectorIntegerOperatorBinaryScalar()
    : moxComposerNodeVectorBinaryScalarBase<long long>(
          new moxComposerNodeVectorIntegerOperatorBinaryScalarPrivate)
{
}

moxComposerNodeVectorIntegerOperatorBinaryScalar::~moxComposerNodeVectorIntegerOperatorBinaryScalar() {}

moxComposerNodeVectorIntegerOperatorHomothetic::moxComposerNodeVectorIntegerOperatorHomothetic()
    : moxComposerNodeVectorHomotheticBase<long long>(
          new moxComposerNodeVectorIntegerOperatorHomotheticPrivate)
{
}

moxComposerNodeVectorIntegerOperatorHomothetic::~moxComposerNodeVectorIntegerOperatorHomothetic() {}

// The macro is given the class, the type string, the title and the call for run(), in that order.
// The five modifyItem() leaves differ by their operation value, and the four modifyAll() leaves
// repeat the pattern without a Set. Mind the spelling: vector_integer_sum is the item modifier,
// whereas vectorInteger_sum is the sum of two vectors, so one underscore separates two different
// nodes.
MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorModifierSet, "vector_integer_set",
                                   "Vector Integer Set", modifyItem(moxComposerVectorOperation::Set))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorModifierSum, "vector_integer_sum",
                                   "Vector Integer Sum ", modifyItem(moxComposerVectorOperation::Sum))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorModifierSubstract,
                                   "vector_integer_substract", "Vector Integer Substract ",
                                   modifyItem(moxComposerVectorOperation::Substract))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorModifierMult, "vector_integer_mult",
                                   "Vector Integer Mult", modifyItem(moxComposerVectorOperation::Mult))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorModifierDivide,
                                   "vector_integer_divide", "Vector Integer Divide",
                                   modifyItem(moxComposerVectorOperation::Divide))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorModifierAllAdd,
                                   "vector_integer_add_all", "Vector Integer Add All",
                                   modifyAll(moxComposerVectorOperation::Sum))

moxComposerNodeVectorIntegerOperatorModifierAllSubstract::
    moxComposerNodeVectorIntegerOperatorModifierAllSubstract()
{
}

moxComposerNodeVectorIntegerOperatorModifierAllSubstract::
    ~moxComposerNodeVectorIntegerOperatorModifierAllSubstract()
{
}

QString moxComposerNodeVectorIntegerOperatorModifierAllSubstract::type()
{
    // The _all suffix is what separates this from vector_integer_substract, the type of the
    // single-item modifier.
    return QStringLiteral("vector_integer_substract_all");
}

QString moxComposerNodeVectorIntegerOperatorModifierAllSubstract::titleHint()
{
    return QStringLiteral("Vector Integer Substract All");
}

// Makes the same base call as the Add, Mult and Divide leaves; the operation value alone makes it
// subtract. No operands are passed, so modifyAll() has to take them from the node.
void moxComposerNodeVectorIntegerOperatorModifierAllSubstract::run()
{
    modifyAll(moxComposerVectorOperation::Substract);
}

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorModifierAllMult,
                                   "vector_integer_mult_all", "Vector Integer Mult All",
                                   modifyAll(moxComposerVectorOperation::Mult))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorModifierAllDivide,
                                   "vector_integer_divide_all", "Vector Integer Divide All",
                                   modifyAll(moxComposerVectorOperation::Divide))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(
    moxComposerNodeVectorIntegerOperatorModifierPartSum, "vectorIntegerOperatorModifierPartSum",
    "Vector Integer : Sum SubVector",
    modifyPart(false, "virtual void moxComposerNodeVectorIntegerOperatorModifierPartSum::run()"))

moxComposerNodeVectorIntegerOperatorModifierPartSubstract::
    moxComposerNodeVectorIntegerOperatorModifierPartSubstract()
{
}

moxComposerNodeVectorIntegerOperatorModifierPartSubstract::
    ~moxComposerNodeVectorIntegerOperatorModifierPartSubstract()
{
}

QString moxComposerNodeVectorIntegerOperatorModifierPartSubstract::type()
{
    return QStringLiteral("vectorIntegerOperatorModifierPartSubstract");
}

QString moxComposerNodeVectorIntegerOperatorModifierPartSubstract::titleHint()
{
    return QStringLiteral("Vector Integer : Substract SubVector");
}

// true asks modifyPart() for subtraction, and the PartSum leaf passes false for addition. The flag
// is a bare bool, so the wrong value would still compile and turn this node into its sibling.
void moxComposerNodeVectorIntegerOperatorModifierPartSubstract::run()
{
    modifyPart(true, "virtual void moxComposerNodeVectorIntegerOperatorModifierPartSubstract::run()");
}

// makeUnit() and computeNorm() need no argument, as each is the one operation of its family. The
// three combine() leaves write Sum, Substract and Append without the moxComposerVectorOperation
// qualifier used by the modifiers, so these names are looked up from the leaf's own scope.
MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorUnaryUnitary, "vectorInteger_unit",
                                   "VectorInteger Unit", makeUnit())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorUnaryScalarNorm, "vectorInteger_norm",
                                   "VectorInteger Norm", computeNorm())

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorBinarySum, "vectorInteger_sum",
                                   "Vector Integer Sum", combine(Sum))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorBinarySubstract,
                                   "vectorInteger_substract", "Vector Integer Substract", combine(Substract))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorBinaryAppend, "vectorInteger_append",
                                   "Vector Integer Append", combine(Append))

moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd::
    moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd()
{
}

moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd::
    ~moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd()
{
}

QString moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd::type()
{
    return QStringLiteral("vectorInteger_dot_prod");
}

QString moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd::titleHint()
{
    return QStringLiteral("Vector Integer Dot Prod");
}

// The call has no arguments and its outcome is not handled here, so both the input vectors and the
// scalar result pass through the node's own state.
void moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd::run()
{
    computeDotProduct();
}

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeVectorIntegerOperatorHomotheticMult,
                                   "vectorInteger_scal_mult", "Vector Integer: scal * vec", scale(false))

moxComposerNodeVectorIntegerOperatorHomotheticDivision::
    moxComposerNodeVectorIntegerOperatorHomotheticDivision()
{
}

moxComposerNodeVectorIntegerOperatorHomotheticDivision::
    ~moxComposerNodeVectorIntegerOperatorHomotheticDivision()
{
}

QString moxComposerNodeVectorIntegerOperatorHomotheticDivision::type()
{
    return QStringLiteral("vectorInteger_scal_divide");
}

QString moxComposerNodeVectorIntegerOperatorHomotheticDivision::titleHint()
{
    return QStringLiteral("Vector Integer: vec / scal");
}

// true selects the division, matching the title's vec / scal, and the Mult leaf passes false to
// the same scale(). Exchanging the two flags would leave each node named after the opposite
// operation.
void moxComposerNodeVectorIntegerOperatorHomotheticDivision::run()
{
    scale(true);
}
