#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORBINARYRIGHTPRODUCTMV_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORBINARYRIGHTPRODUCTMV_H

// The right product A x of a sparse matrix with a vector.

#include "kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV.h"

class kelvaraComposerNodeSparseMatrixOperatorBinaryRightProductMV
    : public kelvaraComposerNodeSparseMatrixOperatorBinaryProductMV
{
public:
    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif
