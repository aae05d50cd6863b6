/*
 * Pairs the type string of each algebra node class with a function that builds a fresh instance,
 * so a test can walk all the classes or ask for one by name. The table is the single source:
 * makeAlgebraNode() searches it, and a caller that wants every class iterates over it directly.
 * Nothing is built until an entry's function is called, and there is no shared state, because the
 * table is rebuilt on each call. Each node comes from a plain new and belongs to whoever called
 * the function.
 */
#ifndef ALGEBRANODETYPES_H
#define ALGEBRANODETYPES_H

// Every vector, square-matrix, 3D-vector and quaternion node class by the type string it reports.

#include <moxComposer/moxComposerNodeMatrixSquareReal>
#include <moxComposer/moxComposerNodeQuaternion>
#include <moxComposer/moxComposerNodeVector3D>
#include <moxComposer/moxComposerNodeVectorInteger>
#include <moxComposer/moxComposerNodeVectorReal>

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The first member is the key that makeAlgebraNode() compares, the second builds the node. The
// function returns the base pointer, which lets classes with no closer common type sit in one
// list. It takes no arguments, so an entry can only default-construct its class. Calling it twice
// gives two separate nodes, and the caller has to delete both.
typedef QPair<QString, std::function<moxComposerNode *()>> tstAlgebraNodeType;

// Builds and returns the whole table by value: 22 integer vector entries, 22 real vector entries,
// 13 square matrix entries, 11 3D vector entries and 8 quaternion entries, 76 in all. It is inline
// because the header can be included by several test sources, which would otherwise each define
// the function and clash at link time. A caller that needs the table more than once can keep the
// returned list. A new node class has to be added here by hand, since nothing registers itself.
inline QList<tstAlgebraNodeType> algebraNodeTypes()
{
    // The strings follow no single scheme, so a key can't be worked out from a class name. Some
    // differ only in where the underscore falls: vector_integer_sum builds the OperatorModifierSum
    // class, while vectorInteger_sum builds the OperatorBinarySum class, and the real vectors have
    // the same pair. The plain matrix is matrix_square_real, but its operators start with
    // matrixSquare_real. Each lambda states its return type, so the derived pointer is converted
    // to the base inside the lambda. None of them captures anything, so an entry stays usable
    // after the list it was copied from is gone.
    return {
        {QStringLiteral("vectorInteger"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorInteger; }},
        {QStringLiteral("vector_integer_extractor"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerExtractor; }},
        {QStringLiteral("vectorIntegerExtractorSubVector"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerExtractorSubVector; }},
        {QStringLiteral("vector_integer_set"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierSet; }},
        {QStringLiteral("vector_integer_sum"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierSum; }},
        {QStringLiteral("vector_integer_substract"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierSubstract; }},
        {QStringLiteral("vector_integer_mult"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierMult; }},
        {QStringLiteral("vector_integer_divide"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierDivide; }},
        {QStringLiteral("vector_integer_add_all"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierAllAdd; }},
        {QStringLiteral("vector_integer_substract_all"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierAllSubstract; }},
        {QStringLiteral("vector_integer_mult_all"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierAllMult; }},
        {QStringLiteral("vector_integer_divide_all"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierAllDivide; }},
        {QStringLiteral("vectorIntegerOperatorModifierPartSum"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierPartSum; }},
        {QStringLiteral("vectorIntegerOperatorModifierPartSubstract"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorModifierPartSubstract; }},
        {QStringLiteral("vectorInteger_unit"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorUnaryUnitary; }},
        {QStringLiteral("vectorInteger_norm"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorUnaryScalarNorm; }},
        {QStringLiteral("vectorInteger_sum"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorBinarySum; }},
        {QStringLiteral("vectorInteger_substract"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorBinarySubstract; }},
        {QStringLiteral("vectorInteger_append"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorBinaryAppend; }},
        {QStringLiteral("vectorInteger_dot_prod"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorBinaryScalarDotProd; }},
        {QStringLiteral("vectorInteger_scal_mult"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorHomotheticMult; }},
        {QStringLiteral("vectorInteger_scal_divide"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorIntegerOperatorHomotheticDivision; }},
        {QStringLiteral("vectorReal"), []() -> moxComposerNode * { return new moxComposerNodeVectorReal; }},
        {QStringLiteral("vector_real_extractor"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealExtractor; }},
        {QStringLiteral("vectorRealExtractorSubVector"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealExtractorSubVector; }},
        {QStringLiteral("vector_real_set"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierSet; }},
        {QStringLiteral("vector_real_sum"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierSum; }},
        {QStringLiteral("vector_real_substract"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierSubstract; }},
        {QStringLiteral("vector_real_mult"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierMult; }},
        {QStringLiteral("vector_real_divide"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierDivide; }},
        {QStringLiteral("vector_real_add_all"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierAllAdd; }},
        {QStringLiteral("vector_real_substract_all"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierAllSubstract; }},
        {QStringLiteral("vector_real_mult_all"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierAllMult; }},
        {QStringLiteral("vector_real_divide_all"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierAllDivide; }},
        {QStringLiteral("vectorRealOperatorModifierPartSum"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierPartSum; }},
        {QStringLiteral("vectorRealOperatorModifierPartSubstract"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorModifierPartSubstract; }},
        {QStringLiteral("vectorReal_unit"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorUnaryUnitary; }},
        {QStringLiteral("vectorReal_norm"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorUnaryScalarNorm; }},
        {QStringLiteral("vectorReal_sum"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorBinarySum; }},
        {QStringLiteral("vectorReal_substract"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorBinarySubstract; }},
        {QStringLiteral("vectorReal_append"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorBinaryAppend; }},
        {QStringLiteral("vectorReal_dot_prod"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorBinaryScalarDotProd; }},
        {QStringLiteral("vectorReal_scal_mult"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorHomotheticMult; }},
        {QStringLiteral("vectorReal_scal_divide"),
         []() -> moxComposerNode * { return new moxComposerNodeVectorRealOperatorHomotheticDivision; }},
        {QStringLiteral("matrix_square_real"),
         []() -> moxComposerNode * { return new moxComposerNodeMatrixSquareReal; }},
        {QStringLiteral("matrixSquare_real_extractor"),
         []() -> moxComposerNode * { return new moxComposerNodeMatrixSquareRealExtractor; }},
        {QStringLiteral("matrixSquare_real_transpose"),
         []() -> moxComposerNode * { return new moxComposerNodeMatrixSquareRealOperatorUnaryTranspose; }},
        {QStringLiteral("matrixSquare_real_inverse"),
         []() -> moxComposerNode * { return new moxComposerNodeMatrixSquareRealOperatorUnaryInverse; }},
        {QStringLiteral("matrixSquare_real_determinant"),
         []() -> moxComposerNode * {
             // Same contract as the one-line entries: a default-constructed node, converted to the
             // base pointer and handed to the caller. Only the length of the class name puts the
             // body on lines of its own.
             return new moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant;
         }},
        {QStringLiteral("matrixSquare_real_trace"),
         []() -> moxComposerNode * { return new moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace; }},
        {QStringLiteral("matrixSquare_real_sum"),
         []() -> moxComposerNode * { return new moxComposerNodeMatrixSquareRealOperatorBinarySum; }},
        {QStringLiteral("matrixSquare_real_substract"),
         []() -> moxComposerNode * { return new moxComposerNodeMatrixSquareRealOperatorBinarySubstract; }},
        {QStringLiteral("matrixSquare_real_mult"),
         []() -> moxComposerNode * { return new moxComposerNodeMatrixSquareRealOperatorBinaryMult; }},
        {QStringLiteral("matrixSquare_real_ProductMatrixVector"),
         []() -> moxComposerNode * {
             // The key spells out the operand order, matrix then vector, where the class name says
             // RightProductMV. Every lambda has the same signature, so exchanging this class with
             // the one in the next entry would still compile and would only show when a test runs.
             return new moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV;
         }},
        {QStringLiteral("matrixSquare_real_ProductVectorMatrix"),
         []() -> moxComposerNode * {
             // Counterpart of the entry above with the operands the other way round: the key says
             // vector then matrix, the class LeftProductVM.
             return new moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM;
         }},
        {QStringLiteral("matrixSquare_real_ReplaceRowMatrixByVector"),
         []() -> moxComposerNode * {
             // The row and column variants differ by three letters in both key and class, so check
             // the two together when editing either one.
             return new moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector;
         }},
        {QStringLiteral("matrixSquare_real_ReplaceColMatrixByVector"),
         []() -> moxComposerNode * {
             // Last of the 13 matrix entries; the keys that follow start with vector3D.
             return new moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector;
         }},
        {QStringLiteral("vector3D"), []() -> moxComposerNode * { return new moxComposerNodeVector3D; }},
        {QStringLiteral("vector3D_unit"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorUnaryUnitary; }},
        {QStringLiteral("vector3D_norm"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorUnaryScalarNorm; }},
        {QStringLiteral("vector3D_sum"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorBinarySum; }},
        {QStringLiteral("vector3D_substract"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorBinarySubstract; }},
        {QStringLiteral("vector3D_cross_prod"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorBinaryCrossProd; }},
        {QStringLiteral("vector3D_dot_prod"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorBinaryScalarDotProd; }},
        {QStringLiteral("vector3D_scal_mult"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorHomotheticMult; }},
        {QStringLiteral("vector3D_scal_divide"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorHomotheticDivision; }},
        {QStringLiteral("vector3D_triple_prod"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorTernaryTripleProd; }},
        {QStringLiteral("vector3D_mixed_prod"),
         []() -> moxComposerNode * { return new moxComposerNodeVector3DOperatorTernaryScalarMixedProd; }},
        {QStringLiteral("quaternion"), []() -> moxComposerNode * { return new moxComposerNodeQuaternion; }},
        {QStringLiteral("quat_unit"),
         []() -> moxComposerNode * { return new moxComposerNodeQuaternionOperatorUnaryUnitary; }},
        {QStringLiteral("quat_norm"),
         []() -> moxComposerNode * { return new moxComposerNodeQuaternionOperatorUnaryScalarNorm; }},
        {QStringLiteral("quat_sum"),
         []() -> moxComposerNode * { return new moxComposerNodeQuaternionOperatorBinarySum; }},
        {QStringLiteral("quat_substract"),
         []() -> moxComposerNode * { return new moxComposerNodeQuaternionOperatorBinarySubstract; }},
        {QStringLiteral("quat_mult"),
         []() -> moxComposerNode * { return new moxComposerNodeQuaternionOperatorBinaryMult; }},
        {QStringLiteral("quat_scal_mult"),
         []() -> moxComposerNode * { return new moxComposerNodeQuaternionOperatorHomotheticMult; }},
        {QStringLiteral("quat_scal_divide"),
         []() -> moxComposerNode * { return new moxComposerNodeQuaternionOperatorHomotheticDivision; }},
    };
}

// A new node of the class that reports type, null for another string.
inline moxComposerNode *makeAlgebraNode(const QString &type)
{
    // The temporary list lives until the loop ends, so the reference to an entry stays valid while
    // its function is called. The node that is returned doesn't depend on the list. Each call
    // builds all 76 entries again, which is cheap enough for a lookup in a test, and no node is
    // constructed for the entries that are passed over.
    for (const tstAlgebraNodeType &entry : algebraNodeTypes()) {
        // The comparison is exact and case-sensitive, and the first match wins, so a second entry
        // with the same key would never be reached from here. For example, vectorReal_sum passes
        // the 22 integer entries and 16 real ones, matches the 39th entry and returns a new
        // moxComposerNodeVectorRealOperatorBinarySum. VectorReal_sum with a capital V matches
        // nothing.
        if (entry.first == type)
            return entry.second();
    }
    // Reached only when the whole table has been searched. A misspelt key gives null rather than
    // an assertion, so the caller has to test the pointer before using it.
    return nullptr;
}

#endif // ALGEBRANODETYPES_H
