/*
 * Defines composer nodes that hold, read and transform vectors of long long elements. The concrete
 * nodes supply a type string and a title, and the operation nodes add a run() that makes one call
 * into a class template instantiated for long long, with an operation code or a flag choosing the
 * variant. A middle layer of classes allocates a private object and hands it to the template base.
 * The operation classes have empty constructors and rely on that layer for their setup. No
 * arithmetic is written in these bodies, so a change in how a vector is computed belongs in the
 * templates.
 */
#include "moxComposerNodeVectorInteger.h"
#include "moxComposerNodeVectorFamily_p.h"

// The private object is created with new and passed as a raw pointer while the base is being
// constructed, so the base receives it before this class's own members exist. The long long
// argument fixes the element type for the whole node.
moxComposerNodeVectorInteger::moxComposerNodeVectorInteger()
    : moxComposerNodeVectorValueBase<long long>(new moxComposerNodeVectorIntegerPrivate)
{
}

// The body releases nothing itself. The private object went to the base constructor, so check what
// the base does with it before adding any cleanup here.
moxComposerNodeVectorInteger::~moxComposerNodeVectorInteger() {}

// The identifier is spelled out by hand and not derived from the class name, so renaming the class
// leaves it unchanged.
QString moxComposerNodeVectorInteger::type()
{
    return QStringLiteral("vectorInteger");
}

QString moxComposerNodeVectorInteger::titleHint()
{
    return QStringLiteral("Vector Integer");
}

// Pairs the extractor template with its own private type. The private class and the template
// argument have to agree on the element type, so change both together.
moxComposerNodeVectorIntegerExtractor::moxComposerNodeVectorIntegerExtractor()
    : moxComposerNodeVectorExtractorBase<long long>(new moxComposerNodeVectorIntegerExtractorPrivate)
{
}

moxComposerNodeVectorIntegerExtractor::~moxComposerNodeVectorIntegerExtractor() {}

// This identifier is written with underscores, while the vector node above uses camel case. Code
// that compares these strings must match the exact spelling.
QString moxComposerNodeVectorIntegerExtractor::type()
{
    return QStringLiteral("vector_integer_extractor");
}

QString moxComposerNodeVectorIntegerExtractor::titleHint()
{
    return QStringLiteral("Vector Integer Extract");
}

// Uses a different template from the single extractor above, with a private type of its own, so
// the two nodes share no setup code here.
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

// The range handling happens inside extract(), which receives nothing but a text naming this
// method. Bounds or length therefore have to come from the node's own state.
void moxComposerNodeVectorIntegerExtractorSubVector::run()
{
    // The signature is a plain literal that the compiler does not check. Rename it by hand
    // whenever the class or the method is renamed.
    extract("virtual void moxComposerNodeVectorIntegerExtractorSubVector::run()");
}

// Intermediate class for the modifiers that act through modifyItem(). It creates the private
// object once, so the set, sum, substract, mult and divide nodes need no initializer list.
moxComposerNodeVectorIntegerOperatorModifier::moxComposerNodeVectorIntegerOperatorModifier()
    : moxComposerNodeVectorModifierBase<long long>(new moxComposerNodeVectorIntegerOperatorModifierPrivate)
{
}

moxComposerNodeVectorIntegerOperatorModifier::~moxComposerNodeVectorIntegerOperatorModifier() {}

// Same role as the item modifier, but built on the template behind modifyAll(). It has a separate
// private type, so the two modifier families are not interchangeable.
moxComposerNodeVectorIntegerOperatorModifierAll::moxComposerNodeVectorIntegerOperatorModifierAll()
    : moxComposerNodeVectorModifierAllBase<long long>(
          new moxComposerNodeVectorIntegerOperatorModifierAllPrivate)
{
}

moxComposerNodeVectorIntegerOperatorModifierAll::~moxComposerNodeVectorIntegerOperatorModifierAll() {}

// Prepares the private object for the nodes that call modifyPart(), where the choice of operation
// is a boolean instead of an operation code.
moxComposerNodeVectorIntegerOperatorModifierPart::moxComposerNodeVectorIntegerOperatorModifierPart()
    : moxComposerNodeVectorModifierPartBase<long long>(
          new moxComposerNodeVectorIntegerOperatorModifierPartPrivate)
{
}

moxComposerNodeVectorIntegerOperatorModifierPart::~moxComposerNodeVectorIntegerOperatorModifierPart() {}

// Setup for the unary node that calls makeUnit(). The norm node uses the scalar variant below
// instead.
moxComposerNodeVectorIntegerOperatorUnary::moxComposerNodeVectorIntegerOperatorUnary()
    : moxComposerNodeVectorUnaryBase<long long>(new moxComposerNodeVectorIntegerOperatorUnaryPrivate)
{
}

moxComposerNodeVectorIntegerOperatorUnary::~moxComposerNodeVectorIntegerOperatorUnary() {}

// Kept apart from the plain unary class because it instantiates another template, the one used for
// computeNorm().
moxComposerNodeVectorIntegerOperatorUnaryScalar::moxComposerNodeVectorIntegerOperatorUnaryScalar()
    : moxComposerNodeVectorUnaryScalarBase<long long>(
          new moxComposerNodeVectorIntegerOperatorUnaryScalarPrivate)
{
}

moxComposerNodeVectorIntegerOperatorUnaryScalar::~moxComposerNodeVectorIntegerOperatorUnaryScalar() {}

// Common setup for the sum, substract and append nodes, which differ from one another in the code
// they give to combine().
moxComposerNodeVectorIntegerOperatorBinary::moxComposerNodeVectorIntegerOperatorBinary()
    : moxComposerNodeVectorBinaryBase<long long>(new moxComposerNodeVectorIntegerOperatorBinaryPrivate)
{
}

moxComposerNodeVectorIntegerOperatorBinary::~moxComposerNodeVectorIntegerOperatorBinary() {}

// Setup for the dot product node, which calls computeDotProduct() and passes no operation code.
moxComposerNodeVectorIntegerOperatorBinaryScalar::moxComposerNodeVectorIntegerOperatorBinaryScalar()
    : moxComposerNodeVectorBinaryScalarBase<long long>(
          new moxComposerNodeVectorIntegerOperatorBinaryScalarPrivate)
{
}

moxComposerNodeVectorIntegerOperatorBinaryScalar::~moxComposerNodeVectorIntegerOperatorBinaryScalar() {}

// Shared by multiplication and division by a scalar. The direction is not stored here but given to
// scale() on each run.
moxComposerNodeVectorIntegerOperatorHomothetic::moxComposerNodeVectorIntegerOperatorHomothetic()
    : moxComposerNodeVectorHomotheticBase<long long>(
          new moxComposerNodeVectorIntegerOperatorHomotheticPrivate)
{
}

moxComposerNodeVectorIntegerOperatorHomothetic::~moxComposerNodeVectorIntegerOperatorHomothetic() {}

// No private object is named here, so the base default constructor runs and does the setup.
moxComposerNodeVectorIntegerOperatorModifierSet::moxComposerNodeVectorIntegerOperatorModifierSet() {}

moxComposerNodeVectorIntegerOperatorModifierSet::~moxComposerNodeVectorIntegerOperatorModifierSet() {}

QString moxComposerNodeVectorIntegerOperatorModifierSet::type()
{
    return QStringLiteral("vector_integer_set");
}

QString moxComposerNodeVectorIntegerOperatorModifierSet::titleHint()
{
    return QStringLiteral("Vector Integer Set");
}

// Takes no argument and returns nothing, so operands and result pass through the node's state,
// which modifyItem() works on.
void moxComposerNodeVectorIntegerOperatorModifierSet::run()
{
    modifyItem(moxComposerVectorOperation::Set);
}

moxComposerNodeVectorIntegerOperatorModifierSum::moxComposerNodeVectorIntegerOperatorModifierSum() {}

moxComposerNodeVectorIntegerOperatorModifierSum::~moxComposerNodeVectorIntegerOperatorModifierSum() {}

// Differs from the binary node's vectorInteger_sum in one underscore and one capital letter. Treat
// them as two separate identifiers.
QString moxComposerNodeVectorIntegerOperatorModifierSum::type()
{
    return QStringLiteral("vector_integer_sum");
}

// The title ends with a space, whereas the binary sum node returns the same words without one. A
// comparison of titles has to allow for that.
QString moxComposerNodeVectorIntegerOperatorModifierSum::titleHint()
{
    return QStringLiteral("Vector Integer Sum ");
}

// The Sum code selects the operation inside modifyItem(). The AllAdd node passes the same code to
// modifyAll(), so a change to its meaning affects both families.
void moxComposerNodeVectorIntegerOperatorModifierSum::run()
{
    modifyItem(moxComposerVectorOperation::Sum);
}

moxComposerNodeVectorIntegerOperatorModifierSubstract::moxComposerNodeVectorIntegerOperatorModifierSubstract()
{
}

moxComposerNodeVectorIntegerOperatorModifierSubstract::
    ~moxComposerNodeVectorIntegerOperatorModifierSubstract()
{
}

// The spelling "substract" is part of the identifier and also appears in the class name and the
// operation code. Correcting it in one place would break the match with anything that uses this
// string.
QString moxComposerNodeVectorIntegerOperatorModifierSubstract::type()
{
    return QStringLiteral("vector_integer_substract");
}

QString moxComposerNodeVectorIntegerOperatorModifierSubstract::titleHint()
{
    return QStringLiteral("Vector Integer Substract ");
}

// Operand order matters for this operation, unlike sum and mult, and it is decided inside
// modifyItem().
void moxComposerNodeVectorIntegerOperatorModifierSubstract::run()
{
    modifyItem(moxComposerVectorOperation::Substract);
}

moxComposerNodeVectorIntegerOperatorModifierMult::moxComposerNodeVectorIntegerOperatorModifierMult() {}

moxComposerNodeVectorIntegerOperatorModifierMult::~moxComposerNodeVectorIntegerOperatorModifierMult() {}

QString moxComposerNodeVectorIntegerOperatorModifierMult::type()
{
    return QStringLiteral("vector_integer_mult");
}

QString moxComposerNodeVectorIntegerOperatorModifierMult::titleHint()
{
    return QStringLiteral("Vector Integer Mult");
}

void moxComposerNodeVectorIntegerOperatorModifierMult::run()
{
    modifyItem(moxComposerVectorOperation::Mult);
}

moxComposerNodeVectorIntegerOperatorModifierDivide::moxComposerNodeVectorIntegerOperatorModifierDivide() {}

moxComposerNodeVectorIntegerOperatorModifierDivide::~moxComposerNodeVectorIntegerOperatorModifierDivide() {}

QString moxComposerNodeVectorIntegerOperatorModifierDivide::type()
{
    return QStringLiteral("vector_integer_divide");
}

QString moxComposerNodeVectorIntegerOperatorModifierDivide::titleHint()
{
    return QStringLiteral("Vector Integer Divide");
}

// Passes the operation code and nothing else, so the treatment of a zero divisor is up to
// modifyItem(). Elements are long long, and C++ integer division truncates toward zero and is
// undefined for a zero divisor.
void moxComposerNodeVectorIntegerOperatorModifierDivide::run()
{
    modifyItem(moxComposerVectorOperation::Divide);
}

moxComposerNodeVectorIntegerOperatorModifierAllAdd::moxComposerNodeVectorIntegerOperatorModifierAllAdd() {}

moxComposerNodeVectorIntegerOperatorModifierAllAdd::~moxComposerNodeVectorIntegerOperatorModifierAllAdd() {}

// The identifier says add while run() passes the Sum code. Search for both words when tracing this
// node.
QString moxComposerNodeVectorIntegerOperatorModifierAllAdd::type()
{
    return QStringLiteral("vector_integer_add_all");
}

QString moxComposerNodeVectorIntegerOperatorModifierAllAdd::titleHint()
{
    return QStringLiteral("Vector Integer Add All");
}

// Reuses the enumeration of the item modifiers. The call to modifyAll() instead of modifyItem() is
// what separates this node from the item sum.
void moxComposerNodeVectorIntegerOperatorModifierAllAdd::run()
{
    modifyAll(moxComposerVectorOperation::Sum);
}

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
    return QStringLiteral("vector_integer_substract_all");
}

QString moxComposerNodeVectorIntegerOperatorModifierAllSubstract::titleHint()
{
    return QStringLiteral("Vector Integer Substract All");
}

// Shares the Substract code with the item modifier. A new operation for this family needs a code
// that modifyAll() handles.
void moxComposerNodeVectorIntegerOperatorModifierAllSubstract::run()
{
    modifyAll(moxComposerVectorOperation::Substract);
}

moxComposerNodeVectorIntegerOperatorModifierAllMult::moxComposerNodeVectorIntegerOperatorModifierAllMult() {}

moxComposerNodeVectorIntegerOperatorModifierAllMult::~moxComposerNodeVectorIntegerOperatorModifierAllMult() {}

QString moxComposerNodeVectorIntegerOperatorModifierAllMult::type()
{
    return QStringLiteral("vector_integer_mult_all");
}

QString moxComposerNodeVectorIntegerOperatorModifierAllMult::titleHint()
{
    return QStringLiteral("Vector Integer Mult All");
}

void moxComposerNodeVectorIntegerOperatorModifierAllMult::run()
{
    modifyAll(moxComposerVectorOperation::Mult);
}

moxComposerNodeVectorIntegerOperatorModifierAllDivide::moxComposerNodeVectorIntegerOperatorModifierAllDivide()
{
}

moxComposerNodeVectorIntegerOperatorModifierAllDivide::
    ~moxComposerNodeVectorIntegerOperatorModifierAllDivide()
{
}

QString moxComposerNodeVectorIntegerOperatorModifierAllDivide::type()
{
    return QStringLiteral("vector_integer_divide_all");
}

QString moxComposerNodeVectorIntegerOperatorModifierAllDivide::titleHint()
{
    return QStringLiteral("Vector Integer Divide All");
}

// The division itself happens in modifyAll(), so a check on the divisor placed in modifyItem()
// would not by itself cover this node.
void moxComposerNodeVectorIntegerOperatorModifierAllDivide::run()
{
    modifyAll(moxComposerVectorOperation::Divide);
}

moxComposerNodeVectorIntegerOperatorModifierPartSum::moxComposerNodeVectorIntegerOperatorModifierPartSum() {}

moxComposerNodeVectorIntegerOperatorModifierPartSum::~moxComposerNodeVectorIntegerOperatorModifierPartSum() {}

QString moxComposerNodeVectorIntegerOperatorModifierPartSum::type()
{
    return QStringLiteral("vectorIntegerOperatorModifierPartSum");
}

QString moxComposerNodeVectorIntegerOperatorModifierPartSum::titleHint()
{
    return QStringLiteral("Vector Integer : Sum SubVector");
}

// The flag is false for a sum and true for a substraction, as the sibling node below shows.
// Swapping it would turn this node into the other one.
void moxComposerNodeVectorIntegerOperatorModifierPartSum::run()
{
    // The text names this class explicitly. When copying this method for a new node, update both
    // the flag and the text, since the compiler accepts a stale name.
    modifyPart(false, "virtual void moxComposerNodeVectorIntegerOperatorModifierPartSum::run()");
}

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

// The boolean is the functional difference from the part sum. The second argument is just this
// method's signature as text.
void moxComposerNodeVectorIntegerOperatorModifierPartSubstract::run()
{
    modifyPart(true, "virtual void moxComposerNodeVectorIntegerOperatorModifierPartSubstract::run()");
}

moxComposerNodeVectorIntegerOperatorUnaryUnitary::moxComposerNodeVectorIntegerOperatorUnaryUnitary() {}

moxComposerNodeVectorIntegerOperatorUnaryUnitary::~moxComposerNodeVectorIntegerOperatorUnaryUnitary() {}

QString moxComposerNodeVectorIntegerOperatorUnaryUnitary::type()
{
    return QStringLiteral("vectorInteger_unit");
}

QString moxComposerNodeVectorIntegerOperatorUnaryUnitary::titleHint()
{
    return QStringLiteral("VectorInteger Unit");
}

// Normalisation is left to makeUnit(), and the element type stays long long. A unit vector
// generally has fractional components, which that type cannot represent.
void moxComposerNodeVectorIntegerOperatorUnaryUnitary::run()
{
    makeUnit();
}

moxComposerNodeVectorIntegerOperatorUnaryScalarNorm::moxComposerNodeVectorIntegerOperatorUnaryScalarNorm() {}

moxComposerNodeVectorIntegerOperatorUnaryScalarNorm::~moxComposerNodeVectorIntegerOperatorUnaryScalarNorm() {}

QString moxComposerNodeVectorIntegerOperatorUnaryScalarNorm::type()
{
    return QStringLiteral("vectorInteger_norm");
}

QString moxComposerNodeVectorIntegerOperatorUnaryScalarNorm::titleHint()
{
    return QStringLiteral("VectorInteger Norm");
}

// Goes through the unary scalar setup and not the plain unary one, because the outcome is a single
// number instead of a vector.
void moxComposerNodeVectorIntegerOperatorUnaryScalarNorm::run()
{
    computeNorm();
}

moxComposerNodeVectorIntegerOperatorBinarySum::moxComposerNodeVectorIntegerOperatorBinarySum() {}

moxComposerNodeVectorIntegerOperatorBinarySum::~moxComposerNodeVectorIntegerOperatorBinarySum() {}

QString moxComposerNodeVectorIntegerOperatorBinarySum::type()
{
    return QStringLiteral("vectorInteger_sum");
}

QString moxComposerNodeVectorIntegerOperatorBinarySum::titleHint()
{
    return QStringLiteral("Vector Integer Sum");
}

// Sum is written without a qualifier and is found through the class and its enclosing scopes,
// while the modifiers name moxComposerVectorOperation explicitly. Do not assume that the two
// spellings refer to the same enumeration.
void moxComposerNodeVectorIntegerOperatorBinarySum::run()
{
    combine(Sum);
}

moxComposerNodeVectorIntegerOperatorBinarySubstract::moxComposerNodeVectorIntegerOperatorBinarySubstract() {}

moxComposerNodeVectorIntegerOperatorBinarySubstract::~moxComposerNodeVectorIntegerOperatorBinarySubstract() {}

QString moxComposerNodeVectorIntegerOperatorBinarySubstract::type()
{
    return QStringLiteral("vectorInteger_substract");
}

QString moxComposerNodeVectorIntegerOperatorBinarySubstract::titleHint()
{
    return QStringLiteral("Vector Integer Substract");
}

// Unlike a sum, the result depends on which input is the left operand. That order is fixed in
// combine().
void moxComposerNodeVectorIntegerOperatorBinarySubstract::run()
{
    combine(Substract);
}

moxComposerNodeVectorIntegerOperatorBinaryAppend::moxComposerNodeVectorIntegerOperatorBinaryAppend() {}

moxComposerNodeVectorIntegerOperatorBinaryAppend::~moxComposerNodeVectorIntegerOperatorBinaryAppend() {}

QString moxComposerNodeVectorIntegerOperatorBinaryAppend::type()
{
    return QStringLiteral("vectorInteger_append");
}

QString moxComposerNodeVectorIntegerOperatorBinaryAppend::titleHint()
{
    return QStringLiteral("Vector Integer Append");
}

// Append is used by the binary family alone among these nodes. It joins vectors instead of
// combining them element by element, so equal lengths are not inherent to the operation.
void moxComposerNodeVectorIntegerOperatorBinaryAppend::run()
{
    combine(Append);
}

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

// No code is passed because this scalar family has a single operation here. A second one would
// need its own method or a selector.
void moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd::run()
{
    computeDotProduct();
}

moxComposerNodeVectorIntegerOperatorHomotheticMult::moxComposerNodeVectorIntegerOperatorHomotheticMult() {}

moxComposerNodeVectorIntegerOperatorHomotheticMult::~moxComposerNodeVectorIntegerOperatorHomotheticMult() {}

QString moxComposerNodeVectorIntegerOperatorHomotheticMult::type()
{
    return QStringLiteral("vectorInteger_scal_mult");
}

QString moxComposerNodeVectorIntegerOperatorHomotheticMult::titleHint()
{
    return QStringLiteral("Vector Integer: scal * vec");
}

// False selects multiplication and true selects division, as the next node shows.
void moxComposerNodeVectorIntegerOperatorHomotheticMult::run()
{
    scale(false);
}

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

// Uses the same scale() as the multiplication node with the flag reversed. The title gives the
// order as vector over scalar, so the scalar is the divisor.
void moxComposerNodeVectorIntegerOperatorHomotheticDivision::run()
{
    scale(true);
}
