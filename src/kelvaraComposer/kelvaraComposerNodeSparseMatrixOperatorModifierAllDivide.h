#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERALLDIVIDE_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERALLDIVIDE_H

// The received sparse matrix changed in place: every stored coefficient divided by a value.

#include "kelvaraComposerNodeSparseMatrixOperatorModifier.h"

class kelvaraComposerNodeSparseMatrixOperatorModifierAllDivide
    : public kelvaraComposerNodeSparseMatrixOperatorModifier
{
public:
    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif
