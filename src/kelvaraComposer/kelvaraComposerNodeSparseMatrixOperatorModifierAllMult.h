#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERALLMULT_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERALLMULT_H

// The received sparse matrix changed in place: every stored coefficient multiplied by a value.

#include "kelvaraComposerNodeSparseMatrixOperatorModifier.h"

class kelvaraComposerNodeSparseMatrixOperatorModifierAllMult
    : public kelvaraComposerNodeSparseMatrixOperatorModifier
{
public:
    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif
