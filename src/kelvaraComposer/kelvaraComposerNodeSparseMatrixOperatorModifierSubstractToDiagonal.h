#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERSUBSTRACTTODIAGONAL_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERSUBSTRACTTODIAGONAL_H

// The received sparse matrix changed in place: a value subtracted from every diagonal entry.

#include "kelvaraComposerNodeSparseMatrixOperatorModifier.h"

class kelvaraComposerNodeSparseMatrixOperatorModifierSubstractToDiagonal
    : public kelvaraComposerNodeSparseMatrixOperatorModifier
{
public:
    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif
