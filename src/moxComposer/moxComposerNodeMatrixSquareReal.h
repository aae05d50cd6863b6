/*
 * Declares composer nodes in two layers. Each operator family has a base class that holds the
 * private data, names the ports and offers one protected helper, parameterised where the family
 * has several operations. The concrete nodes, generated by a macro, add the type string, the title
 * and run(). The value node and the extractor stand outside this scheme and declare everything
 * themselves.
 */
#ifndef MOXCOMPOSERNODEMATRIXSQUAREREAL_H
#define MOXCOMPOSERNODEMATRIXSQUAREREAL_H

// The square real matrix nodes (moxMatrixSquared<double>): the value node, the item extractor,
// transpose and inverse in place, determinant and trace, sums and products, and row and column
// replacement by a vector.

#include "moxComposerNodeLeaf.h"

#include <QString>

// Forward declarations are enough because the classes hold just pointers to these types. Their
// constructors and destructors must therefore be defined where the private types are complete.
class moxComposerNodeMatrixSquareRealPrivate;
class moxComposerNodeMatrixSquareRealExtractorPrivate;
class moxComposerNodeMatrixSquareRealOperatorUnaryPrivate;
class moxComposerNodeMatrixSquareRealOperatorUnaryScalarPrivate;
class moxComposerNodeMatrixSquareRealOperatorBinaryPrivate;
class moxComposerNodeMatrixSquareRealOperatorBinaryProductMVPrivate;
class moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVectorPrivate;

class moxComposerNodeMatrixSquareReal : public moxComposerNodeLeaf
{
public:
    moxComposerNodeMatrixSquareReal();
    ~moxComposerNodeMatrixSquareReal() override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    // Private here, whereas the operator bases keep d protected: no class in this header derives
    // from the value node.
    moxComposerNodeMatrixSquareRealPrivate *d;
};

class moxComposerNodeMatrixSquareRealExtractor : public moxComposerNodeLeaf
{
public:
    moxComposerNodeMatrixSquareRealExtractor();
    ~moxComposerNodeMatrixSquareRealExtractor() override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    moxComposerNodeMatrixSquareRealExtractorPrivate *d;
};

// Base of the operators that take a matrix to a matrix. Port labels live here because they are the
// same for the whole family; type() and run() are left to the concrete nodes.
class moxComposerNodeMatrixSquareRealOperatorUnary : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeMatrixSquareRealOperatorUnary() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // Protected, so that this base is built only as part of a derived node.
    moxComposerNodeMatrixSquareRealOperatorUnary();
    // One flag is enough to tell the family's two operations apart, inverse and transpose.
    void apply(bool inverse);
    moxComposerNodeMatrixSquareRealOperatorUnaryPrivate *d;
};

// Kept apart from the matrix-to-matrix base because determinant and trace reduce the matrix to a
// single number: for rows (1, 2) and (3, 4) the trace is 1 + 4 = 5 and the determinant 1*4 - 2*3 =
// -2.
class moxComposerNodeMatrixSquareRealOperatorUnaryScalar : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeMatrixSquareRealOperatorUnaryScalar() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeMatrixSquareRealOperatorUnaryScalar();
    void compute(bool trace);
    moxComposerNodeMatrixSquareRealOperatorUnaryScalarPrivate *d;
};

// Base of the operators on two matrices. The order of the inputs matters for the difference and
// for the product, as a matrix product does not commute in general, so a change to the port order
// would change results.
class moxComposerNodeMatrixSquareRealOperatorBinary : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeMatrixSquareRealOperatorBinary() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // Three operations need more than the flag used by the other families. The type is protected,
    // which lets derived nodes name a value while outside code cannot.
    enum Combination
    {
        Sum,
        Substract,
        Mult
    };
    moxComposerNodeMatrixSquareRealOperatorBinary();
    void combine(Combination combination);
    moxComposerNodeMatrixSquareRealOperatorBinaryPrivate *d;
};

// Base of the two products of a matrix and a vector, which need their own private data since the
// operands differ in type.
class moxComposerNodeMatrixSquareRealOperatorBinaryProductMV : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeMatrixSquareRealOperatorBinaryProductMV() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeMatrixSquareRealOperatorBinaryProductMV();
    // The side matters unless the matrix is symmetric: with rows (1, 2) and (3, 4) and the vector
    // (1, 0), matrix times vector gives (1, 3), vector times matrix gives (1, 2).
    void multiply(bool vectorOnTheLeft);
    moxComposerNodeMatrixSquareRealOperatorBinaryProductMVPrivate *d;
};

class moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector : public moxComposerNodeLeaf
{
public:
    ~moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector();
    // The flag separates the column node from the row node; both share ports and private data.
    void replace(bool column);
    moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVectorPrivate *d;
};

// Declares one concrete node. Each use obliges the source file to define all five members for that
// class. The expansion already ends in a semicolon, so the uses below carry none, and the
// backslash must stay the last character on every continued line.
#define MOX_COMPOSER_MATRIX_NODE(Name, Base)                                                                 \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        Name();                                                                                              \
        ~Name() override;                                                                                    \
        QString type() override;                                                                             \
        QString titleHint() override;                                                                        \
        void run() override;                                                                                 \
    };

// The second argument fixes which helper and which port labels a node inherits, so it has to match
// the kind of operands and result.
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorUnaryTranspose,
                         moxComposerNodeMatrixSquareRealOperatorUnary)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorUnaryInverse,
                         moxComposerNodeMatrixSquareRealOperatorUnary)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant,
                         moxComposerNodeMatrixSquareRealOperatorUnaryScalar)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace,
                         moxComposerNodeMatrixSquareRealOperatorUnaryScalar)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorBinarySum,
                         moxComposerNodeMatrixSquareRealOperatorBinary)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorBinarySubstract,
                         moxComposerNodeMatrixSquareRealOperatorBinary)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryMult,
                         moxComposerNodeMatrixSquareRealOperatorBinary)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV,
                         moxComposerNodeMatrixSquareRealOperatorBinaryProductMV)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM,
                         moxComposerNodeMatrixSquareRealOperatorBinaryProductMV)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector,
                         moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector)
MOX_COMPOSER_MATRIX_NODE(moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector,
                         moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector)

#endif // MOXCOMPOSERNODEMATRIXSQUAREREAL_H
