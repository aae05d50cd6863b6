/*
 * Defines composer nodes that hold, read and transform vectors of double elements. A first group
 * of classes gives each template base a private object, and the operation nodes build on that
 * setup with empty constructors. When a node runs, its run() forwards to one inherited method and
 * picks the variant with an operation code, a flag or the choice of method itself. Inputs and
 * results do not appear as arguments, so they travel through the state that the node keeps. The
 * structure matches the long long nodes, so a change to a shared template can affect both element
 * types.
 */
#include "moxComposerNodeVectorReal.h"
#include "moxComposerNodeVectorFamily_p.h"

// Allocates the private part and gives the raw pointer to the base in the initializer list. It has
// to be there because a base without its pointer could not be completed later from the constructor
// body.
moxComposerNodeVectorReal::moxComposerNodeVectorReal()
    : moxComposerNodeVectorValueBase<double>(new moxComposerNodeVectorRealPrivate)
{
}

moxComposerNodeVectorReal::~moxComposerNodeVectorReal() {}

// QStringLiteral builds the string data at compile time, so asking for the type repeatedly does
// not convert a C string each time.
QString moxComposerNodeVectorReal::type()
{
    return QStringLiteral("vectorReal");
}

QString moxComposerNodeVectorReal::titleHint()
{
    return QStringLiteral("Vector Real");
}

// The double argument must agree with the element type that the private class was written for. The
// integer extractor uses the same template with long long.
moxComposerNodeVectorRealExtractor::moxComposerNodeVectorRealExtractor()
    : moxComposerNodeVectorExtractorBase<double>(new moxComposerNodeVectorRealExtractorPrivate)
{
}

moxComposerNodeVectorRealExtractor::~moxComposerNodeVectorRealExtractor() {}

// Written in lower case with underscores, unlike vectorReal above. Keep the exact form, since the
// two styles coexist among these nodes.
QString moxComposerNodeVectorRealExtractor::type()
{
    return QStringLiteral("vector_real_extractor");
}

QString moxComposerNodeVectorRealExtractor::titleHint()
{
    return QStringLiteral("Vector Real Extract");
}

// Has its own private type and template, separate from the extractor above, because it yields a
// vector instead of one element.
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

// Start and size are not passed, so extract() has to obtain them from the node. The one argument
// is a description of the caller.
void moxComposerNodeVectorRealExtractorSubVector::run()
{
    // The literal repeats the class name by hand. It stays valid C++ after a rename, so an
    // outdated name would go unnoticed by the compiler.
    extract("virtual void moxComposerNodeVectorRealExtractorSubVector::run()");
}

// Base setup for the modifiers that call modifyItem(). Work common to those nodes can be added
// here without touching each of them.
moxComposerNodeVectorRealOperatorModifier::moxComposerNodeVectorRealOperatorModifier()
    : moxComposerNodeVectorModifierBase<double>(new moxComposerNodeVectorRealOperatorModifierPrivate)
{
}

moxComposerNodeVectorRealOperatorModifier::~moxComposerNodeVectorRealOperatorModifier() {}

// Counterpart of the item modifier for operations applied through modifyAll(), with a private type
// of its own.
moxComposerNodeVectorRealOperatorModifierAll::moxComposerNodeVectorRealOperatorModifierAll()
    : moxComposerNodeVectorModifierAllBase<double>(new moxComposerNodeVectorRealOperatorModifierAllPrivate)
{
}

moxComposerNodeVectorRealOperatorModifierAll::~moxComposerNodeVectorRealOperatorModifierAll() {}

// Counterpart for operations between a vector and a subvector, reached through modifyPart().
moxComposerNodeVectorRealOperatorModifierPart::moxComposerNodeVectorRealOperatorModifierPart()
    : moxComposerNodeVectorModifierPartBase<double>(new moxComposerNodeVectorRealOperatorModifierPartPrivate)
{
}

moxComposerNodeVectorRealOperatorModifierPart::~moxComposerNodeVectorRealOperatorModifierPart() {}

// Used for the operation that goes through makeUnit(), where a vector gives another vector.
moxComposerNodeVectorRealOperatorUnary::moxComposerNodeVectorRealOperatorUnary()
    : moxComposerNodeVectorUnaryBase<double>(new moxComposerNodeVectorRealOperatorUnaryPrivate)
{
}

moxComposerNodeVectorRealOperatorUnary::~moxComposerNodeVectorRealOperatorUnary() {}

// Separate from the plain unary class because the norm reduces a vector to one number, so the
// output has a different type.
moxComposerNodeVectorRealOperatorUnaryScalar::moxComposerNodeVectorRealOperatorUnaryScalar()
    : moxComposerNodeVectorUnaryScalarBase<double>(new moxComposerNodeVectorRealOperatorUnaryScalarPrivate)
{
}

moxComposerNodeVectorRealOperatorUnaryScalar::~moxComposerNodeVectorRealOperatorUnaryScalar() {}

// Shared by the three nodes that call combine(). The private object is the same type for each, so
// they differ in behaviour and not in stored data.
moxComposerNodeVectorRealOperatorBinary::moxComposerNodeVectorRealOperatorBinary()
    : moxComposerNodeVectorBinaryBase<double>(new moxComposerNodeVectorRealOperatorBinaryPrivate)
{
}

moxComposerNodeVectorRealOperatorBinary::~moxComposerNodeVectorRealOperatorBinary() {}

// Separate from the vector valued binary class because the dot product gives a number.
moxComposerNodeVectorRealOperatorBinaryScalar::moxComposerNodeVectorRealOperatorBinaryScalar()
    : moxComposerNodeVectorBinaryScalarBase<double>(new moxComposerNodeVectorRealOperatorBinaryScalarPrivate)
{
}

moxComposerNodeVectorRealOperatorBinaryScalar::~moxComposerNodeVectorRealOperatorBinaryScalar() {}

// The private object is common to the multiplication and division nodes, which then differ by the
// flag they give to scale().
moxComposerNodeVectorRealOperatorHomothetic::moxComposerNodeVectorRealOperatorHomothetic()
    : moxComposerNodeVectorHomotheticBase<double>(new moxComposerNodeVectorRealOperatorHomotheticPrivate)
{
}

moxComposerNodeVectorRealOperatorHomothetic::~moxComposerNodeVectorRealOperatorHomothetic() {}

// The empty initializer list means that the default constructor of the base runs first and
// completes the private setup before this body.
moxComposerNodeVectorRealOperatorModifierSet::moxComposerNodeVectorRealOperatorModifierSet() {}

moxComposerNodeVectorRealOperatorModifierSet::~moxComposerNodeVectorRealOperatorModifierSet() {}

QString moxComposerNodeVectorRealOperatorModifierSet::type()
{
    return QStringLiteral("vector_real_set");
}

QString moxComposerNodeVectorRealOperatorModifierSet::titleHint()
{
    return QStringLiteral("Vector Real Set");
}

// Set replaces a value where the sibling codes combine it with the existing one. The dispatch on
// the code is inside modifyItem().
void moxComposerNodeVectorRealOperatorModifierSet::run()
{
    modifyItem(moxComposerVectorOperation::Set);
}

moxComposerNodeVectorRealOperatorModifierSum::moxComposerNodeVectorRealOperatorModifierSum() {}

moxComposerNodeVectorRealOperatorModifierSum::~moxComposerNodeVectorRealOperatorModifierSum() {}

// Easy to confuse with vectorReal_sum, the identifier of the binary node that adds two vectors.
// This one belongs to a modifier.
QString moxComposerNodeVectorRealOperatorModifierSum::type()
{
    return QStringLiteral("vector_real_sum");
}

// Ends with a space, which is the sole difference from the title of the binary sum node.
QString moxComposerNodeVectorRealOperatorModifierSum::titleHint()
{
    return QStringLiteral("Vector Real Sum ");
}

// Passes the same code as the AllAdd node further down, but to modifyItem(), so the method called
// sets the scope and the code sets the arithmetic.
void moxComposerNodeVectorRealOperatorModifierSum::run()
{
    modifyItem(moxComposerVectorOperation::Sum);
}

moxComposerNodeVectorRealOperatorModifierSubstract::moxComposerNodeVectorRealOperatorModifierSubstract() {}

moxComposerNodeVectorRealOperatorModifierSubstract::~moxComposerNodeVectorRealOperatorModifierSubstract() {}

QString moxComposerNodeVectorRealOperatorModifierSubstract::type()
{
    return QStringLiteral("vector_real_substract");
}

QString moxComposerNodeVectorRealOperatorModifierSubstract::titleHint()
{
    return QStringLiteral("Vector Real Substract ");
}

// The code keeps the spelling Substract used across these classes. The operand order is settled in
// modifyItem().
void moxComposerNodeVectorRealOperatorModifierSubstract::run()
{
    modifyItem(moxComposerVectorOperation::Substract);
}

moxComposerNodeVectorRealOperatorModifierMult::moxComposerNodeVectorRealOperatorModifierMult() {}

moxComposerNodeVectorRealOperatorModifierMult::~moxComposerNodeVectorRealOperatorModifierMult() {}

QString moxComposerNodeVectorRealOperatorModifierMult::type()
{
    return QStringLiteral("vector_real_mult");
}

QString moxComposerNodeVectorRealOperatorModifierMult::titleHint()
{
    return QStringLiteral("Vector Real Mult");
}

void moxComposerNodeVectorRealOperatorModifierMult::run()
{
    modifyItem(moxComposerVectorOperation::Mult);
}

moxComposerNodeVectorRealOperatorModifierDivide::moxComposerNodeVectorRealOperatorModifierDivide() {}

moxComposerNodeVectorRealOperatorModifierDivide::~moxComposerNodeVectorRealOperatorModifierDivide() {}

QString moxComposerNodeVectorRealOperatorModifierDivide::type()
{
    return QStringLiteral("vector_real_divide");
}

QString moxComposerNodeVectorRealOperatorModifierDivide::titleHint()
{
    return QStringLiteral("Vector Real Divide");
}

// Any handling of a zero divisor is in modifyItem(). With IEEE doubles a division by zero gives an
// infinity or NaN instead of stopping the program, so an unexpected value can travel on to later
// nodes.
void moxComposerNodeVectorRealOperatorModifierDivide::run()
{
    modifyItem(moxComposerVectorOperation::Divide);
}

moxComposerNodeVectorRealOperatorModifierAllAdd::moxComposerNodeVectorRealOperatorModifierAllAdd() {}

moxComposerNodeVectorRealOperatorModifierAllAdd::~moxComposerNodeVectorRealOperatorModifierAllAdd() {}

// Named add, although the code passed by run() is Sum. The item modifier uses sum in both places.
QString moxComposerNodeVectorRealOperatorModifierAllAdd::type()
{
    return QStringLiteral("vector_real_add_all");
}

QString moxComposerNodeVectorRealOperatorModifierAllAdd::titleHint()
{
    return QStringLiteral("Vector Real Add All");
}

// There is no separate add code. The Sum value is shared with the item modifier, and modifyAll()
// widens its scope.
void moxComposerNodeVectorRealOperatorModifierAllAdd::run()
{
    modifyAll(moxComposerVectorOperation::Sum);
}

moxComposerNodeVectorRealOperatorModifierAllSubstract::moxComposerNodeVectorRealOperatorModifierAllSubstract()
{
}

moxComposerNodeVectorRealOperatorModifierAllSubstract::
    ~moxComposerNodeVectorRealOperatorModifierAllSubstract()
{
}

QString moxComposerNodeVectorRealOperatorModifierAllSubstract::type()
{
    return QStringLiteral("vector_real_substract_all");
}

QString moxComposerNodeVectorRealOperatorModifierAllSubstract::titleHint()
{
    return QStringLiteral("Vector Real Substract All");
}

// Follows the same pattern as the other modifyAll() nodes, so adding an operation means one new
// class with its strings and one operation code.
void moxComposerNodeVectorRealOperatorModifierAllSubstract::run()
{
    modifyAll(moxComposerVectorOperation::Substract);
}

moxComposerNodeVectorRealOperatorModifierAllMult::moxComposerNodeVectorRealOperatorModifierAllMult() {}

moxComposerNodeVectorRealOperatorModifierAllMult::~moxComposerNodeVectorRealOperatorModifierAllMult() {}

QString moxComposerNodeVectorRealOperatorModifierAllMult::type()
{
    return QStringLiteral("vector_real_mult_all");
}

QString moxComposerNodeVectorRealOperatorModifierAllMult::titleHint()
{
    return QStringLiteral("Vector Real Mult All");
}

// Overlaps in purpose with the scalar multiplication node at the end, but goes through the
// modifier setup and modifyAll() instead of scale().
void moxComposerNodeVectorRealOperatorModifierAllMult::run()
{
    modifyAll(moxComposerVectorOperation::Mult);
}

moxComposerNodeVectorRealOperatorModifierAllDivide::moxComposerNodeVectorRealOperatorModifierAllDivide() {}

moxComposerNodeVectorRealOperatorModifierAllDivide::~moxComposerNodeVectorRealOperatorModifierAllDivide() {}

QString moxComposerNodeVectorRealOperatorModifierAllDivide::type()
{
    return QStringLiteral("vector_real_divide_all");
}

QString moxComposerNodeVectorRealOperatorModifierAllDivide::titleHint()
{
    return QStringLiteral("Vector Real Divide All");
}

// Independent of the item divide path, so a change to divisor handling has to be considered in
// both modifyAll() and modifyItem().
void moxComposerNodeVectorRealOperatorModifierAllDivide::run()
{
    modifyAll(moxComposerVectorOperation::Divide);
}

moxComposerNodeVectorRealOperatorModifierPartSum::moxComposerNodeVectorRealOperatorModifierPartSum() {}

moxComposerNodeVectorRealOperatorModifierPartSum::~moxComposerNodeVectorRealOperatorModifierPartSum() {}

QString moxComposerNodeVectorRealOperatorModifierPartSum::type()
{
    return QStringLiteral("vectorRealOperatorModifierPartSum");
}

QString moxComposerNodeVectorRealOperatorModifierPartSum::titleHint()
{
    return QStringLiteral("Vector Real : Sum SubVector");
}

// False stands for the sum. The meaning of the flag follows from comparing this call with the
// substract node, which passes true.
void moxComposerNodeVectorRealOperatorModifierPartSum::run()
{
    modifyPart(false, "virtual void moxComposerNodeVectorRealOperatorModifierPartSum::run()");
}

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
    return QStringLiteral("vectorRealOperatorModifierPartSubstract");
}

QString moxComposerNodeVectorRealOperatorModifierPartSubstract::titleHint()
{
    return QStringLiteral("Vector Real : Substract SubVector");
}

// True turns the shared part modification into a substraction. The text argument has to name this
// class and not the sum node it resembles.
void moxComposerNodeVectorRealOperatorModifierPartSubstract::run()
{
    modifyPart(true, "virtual void moxComposerNodeVectorRealOperatorModifierPartSubstract::run()");
}

moxComposerNodeVectorRealOperatorUnaryUnitary::moxComposerNodeVectorRealOperatorUnaryUnitary() {}

moxComposerNodeVectorRealOperatorUnaryUnitary::~moxComposerNodeVectorRealOperatorUnaryUnitary() {}

QString moxComposerNodeVectorRealOperatorUnaryUnitary::type()
{
    return QStringLiteral("vectorReal_unit");
}

QString moxComposerNodeVectorRealOperatorUnaryUnitary::titleHint()
{
    return QStringLiteral("VectorReal Unit");
}

// A unit vector is the vector divided by its norm, for example 3, 4 with norm 5 becomes 0.6, 0.8.
// A zero vector has no such result, so look in makeUnit() for how that input is treated.
void moxComposerNodeVectorRealOperatorUnaryUnitary::run()
{
    makeUnit();
}

moxComposerNodeVectorRealOperatorUnaryScalarNorm::moxComposerNodeVectorRealOperatorUnaryScalarNorm() {}

moxComposerNodeVectorRealOperatorUnaryScalarNorm::~moxComposerNodeVectorRealOperatorUnaryScalarNorm() {}

QString moxComposerNodeVectorRealOperatorUnaryScalarNorm::type()
{
    return QStringLiteral("vectorReal_norm");
}

QString moxComposerNodeVectorRealOperatorUnaryScalarNorm::titleHint()
{
    return QStringLiteral("VectorReal Norm");
}

// Called without arguments and without using a return value, so the number is delivered through
// the node's state.
void moxComposerNodeVectorRealOperatorUnaryScalarNorm::run()
{
    computeNorm();
}

moxComposerNodeVectorRealOperatorBinarySum::moxComposerNodeVectorRealOperatorBinarySum() {}

moxComposerNodeVectorRealOperatorBinarySum::~moxComposerNodeVectorRealOperatorBinarySum() {}

QString moxComposerNodeVectorRealOperatorBinarySum::type()
{
    return QStringLiteral("vectorReal_sum");
}

QString moxComposerNodeVectorRealOperatorBinarySum::titleHint()
{
    return QStringLiteral("Vector Real Sum");
}

// The unqualified Sum is resolved by name lookup from this class outwards. Moving this call into a
// free function could leave the name undeclared.
void moxComposerNodeVectorRealOperatorBinarySum::run()
{
    combine(Sum);
}

moxComposerNodeVectorRealOperatorBinarySubstract::moxComposerNodeVectorRealOperatorBinarySubstract() {}

moxComposerNodeVectorRealOperatorBinarySubstract::~moxComposerNodeVectorRealOperatorBinarySubstract() {}

QString moxComposerNodeVectorRealOperatorBinarySubstract::type()
{
    return QStringLiteral("vectorReal_substract");
}

QString moxComposerNodeVectorRealOperatorBinarySubstract::titleHint()
{
    return QStringLiteral("Vector Real Substract");
}

// Swapping the two inputs changes the sign of the result, which does not happen with the sum node.
void moxComposerNodeVectorRealOperatorBinarySubstract::run()
{
    combine(Substract);
}

moxComposerNodeVectorRealOperatorBinaryAppend::moxComposerNodeVectorRealOperatorBinaryAppend() {}

moxComposerNodeVectorRealOperatorBinaryAppend::~moxComposerNodeVectorRealOperatorBinaryAppend() {}

QString moxComposerNodeVectorRealOperatorBinaryAppend::type()
{
    return QStringLiteral("vectorReal_append");
}

QString moxComposerNodeVectorRealOperatorBinaryAppend::titleHint()
{
    return QStringLiteral("Vector Real Append");
}

// The result is as long as both inputs together, so for example lengths 2 and 3 give 5. Code in
// combine() that sizes the output has to treat this case apart from sum and substract.
void moxComposerNodeVectorRealOperatorBinaryAppend::run()
{
    combine(Append);
}

moxComposerNodeVectorRealOperatorBinaryScalarDotProd::moxComposerNodeVectorRealOperatorBinaryScalarDotProd()
{
}

moxComposerNodeVectorRealOperatorBinaryScalarDotProd::~moxComposerNodeVectorRealOperatorBinaryScalarDotProd()
{
}

QString moxComposerNodeVectorRealOperatorBinaryScalarDotProd::type()
{
    return QStringLiteral("vectorReal_dot_prod");
}

QString moxComposerNodeVectorRealOperatorBinaryScalarDotProd::titleHint()
{
    return QStringLiteral("Vector Real Dot Prod");
}

// The product of 1, 2 and 3, 4 is 1 * 3 + 2 * 4 = 11. Elements are paired by position, so the
// operation is defined for vectors of equal length, and any check on that belongs in
// computeDotProduct().
void moxComposerNodeVectorRealOperatorBinaryScalarDotProd::run()
{
    computeDotProduct();
}

moxComposerNodeVectorRealOperatorHomotheticMult::moxComposerNodeVectorRealOperatorHomotheticMult() {}

moxComposerNodeVectorRealOperatorHomotheticMult::~moxComposerNodeVectorRealOperatorHomotheticMult() {}

QString moxComposerNodeVectorRealOperatorHomotheticMult::type()
{
    return QStringLiteral("vectorReal_scal_mult");
}

QString moxComposerNodeVectorRealOperatorHomotheticMult::titleHint()
{
    return QStringLiteral("Vector Real: scal * vec");
}

// Passing false keeps the multiplication branch. Operand order does not matter for the result,
// even though the title puts the scalar first.
void moxComposerNodeVectorRealOperatorHomotheticMult::run()
{
    scale(false);
}

moxComposerNodeVectorRealOperatorHomotheticDivision::moxComposerNodeVectorRealOperatorHomotheticDivision() {}

moxComposerNodeVectorRealOperatorHomotheticDivision::~moxComposerNodeVectorRealOperatorHomotheticDivision() {}

QString moxComposerNodeVectorRealOperatorHomotheticDivision::type()
{
    return QStringLiteral("vectorReal_scal_divide");
}

QString moxComposerNodeVectorRealOperatorHomotheticDivision::titleHint()
{
    return QStringLiteral("Vector Real: vec / scal");
}

// Passing true selects the division of the vector by the scalar. The order is fixed as in the
// title, and the scalar being zero has to be considered inside scale().
void moxComposerNodeVectorRealOperatorHomotheticDivision::run()
{
    scale(true);
}
