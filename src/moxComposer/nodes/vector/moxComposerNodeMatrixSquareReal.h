/*
 * Declares the nodes in two layers: base classes that hold the ports and a parameterised
 * computation, and leaf classes that each select one variant of it. The base for two-matrix
 * operators is written out because it also declares an enum, while the other classes are declared
 * through macros. State sits behind private classes that are only named here, so users of the
 * nodes do not depend on its layout.
 */
#ifndef MOXCOMPOSERNODEMATRIXSQUAREREAL_H
#define MOXCOMPOSERNODEMATRIXSQUAREREAL_H

// The square real matrix nodes (moxMatrixSquared<double>): the value node, the item extractor,
// transpose and inverse in place, determinant and trace, sums and products, and row and column
// replacement by a vector.

#include <moxComposer/moxComposerNodeOperatorMacros>

#include <QString>

// These types are incomplete here. Code that creates, reads or deletes them needs the definitions
// from the private header, which is why such code belongs in the source file.
class moxComposerNodeMatrixSquareRealPrivate;
class moxComposerNodeMatrixSquareRealExtractorPrivate;
class moxComposerNodeMatrixSquareRealOperatorUnaryPrivate;
class moxComposerNodeMatrixSquareRealOperatorUnaryScalarPrivate;
class moxComposerNodeMatrixSquareRealOperatorBinaryPrivate;
class moxComposerNodeMatrixSquareRealOperatorBinaryProductMVPrivate;
class moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVectorPrivate;

MOX_COMPOSER_VALUE_NODE(moxComposerNodeMatrixSquareReal)

MOX_COMPOSER_VALUE_NODE(moxComposerNodeMatrixSquareRealExtractor)

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeMatrixSquareRealOperatorUnary, void apply(bool inverse))

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeMatrixSquareRealOperatorUnaryScalar, void compute(bool trace))

class moxComposerNodeMatrixSquareRealOperatorBinary : public moxComposerNodeLeaf
{
public:
    // Defined where the private class is complete, since it deletes both the result matrix and d.
    ~moxComposerNodeMatrixSquareRealOperatorBinary() override;
    // Ports are numbered in the order the constructor appends them, left operand first, so the
    // labels must be listed in that same order.
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // Protected so that the run() of a derived node can pass a bare name such as Sum. The switch
    // in combine() has no default: a new value without its own case would leave the result as the
    // previous run left it.
    enum Combination
    {
        Sum,
        Substract,
        Mult
    };
    // Protected because this class only serves as a base; the leaf classes supply the type string,
    // the title and run().
    moxComposerNodeMatrixSquareRealOperatorBinary();
    void combine(Combination combination);
    // Allocated by the constructor and deleted by the destructor of this base, so leaf classes
    // must not delete it.
    moxComposerNodeMatrixSquareRealOperatorBinaryPrivate *d;
};

// The flag sets the operand order, not the port order: the matrix stays on the first port for both
// products.
MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeMatrixSquareRealOperatorBinaryProductMV,
                           void multiply(bool vectorOnTheLeft))

MOX_COMPOSER_OPERATOR_BASE(moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector,
                           void replace(bool column))

MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorUnaryTranspose,
                           moxComposerNodeMatrixSquareRealOperatorUnary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorUnaryInverse,
                           moxComposerNodeMatrixSquareRealOperatorUnary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant,
                           moxComposerNodeMatrixSquareRealOperatorUnaryScalar)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace,
                           moxComposerNodeMatrixSquareRealOperatorUnaryScalar)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorBinarySum,
                           moxComposerNodeMatrixSquareRealOperatorBinary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorBinarySubstract,
                           moxComposerNodeMatrixSquareRealOperatorBinary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryMult,
                           moxComposerNodeMatrixSquareRealOperatorBinary)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV,
                           moxComposerNodeMatrixSquareRealOperatorBinaryProductMV)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM,
                           moxComposerNodeMatrixSquareRealOperatorBinaryProductMV)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector,
                           moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector)
MOX_COMPOSER_OPERATOR_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector,
                           moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector)

#endif // MOXCOMPOSERNODEMATRIXSQUAREREAL_H
