#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERALLADD_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERALLADD_H

// The received sparse matrix changed in place: a value added to every stored coefficient.

#include "kelvaraComposerNodeSparseMatrixOperatorModifier.h"

class kelvaraComposerNodeSparseMatrixOperatorModifierAllAdd
    : public kelvaraComposerNodeSparseMatrixOperatorModifier
{
public:
    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif
