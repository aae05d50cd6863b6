#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERADDTODIAGONAL_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERADDTODIAGONAL_H

// The received sparse matrix changed in place: a value added to every diagonal entry.

#include "kelvaraComposerNodeSparseMatrixOperatorModifier.h"

class kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal
    : public kelvaraComposerNodeSparseMatrixOperatorModifier
{
public:
    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif
