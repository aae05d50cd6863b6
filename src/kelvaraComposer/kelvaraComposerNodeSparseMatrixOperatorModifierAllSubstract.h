#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERALLSUBSTRACT_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIERALLSUBSTRACT_H

// The received sparse matrix changed in place: a value subtracted from every stored coefficient.

#include "kelvaraComposerNodeSparseMatrixOperatorModifier.h"

class kelvaraComposerNodeSparseMatrixOperatorModifierAllSubstract
    : public kelvaraComposerNodeSparseMatrixOperatorModifier
{
public:
    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif
