#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORBINARYPRODUCTMV_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORBINARYPRODUCTMV_H

// Base of the matrix-vector product nodes: a matrix and a vector in, the product in a vector the node owns.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeSparseMatrixOperatorBinaryProductMVPrivate;

class kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV();
    ~kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    kelvaraComposerNodeSparseMatrixOperatorBinaryProductMVPrivate *d;
};

#endif
