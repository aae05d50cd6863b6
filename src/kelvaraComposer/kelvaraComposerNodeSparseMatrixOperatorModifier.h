#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIER_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIER_H

// Base of the nodes that change a received sparse matrix in place by a value and pass it on.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraSparseMatrix;
class kelvaraComposerNodeSparseMatrixOperatorModifierPrivate;

class kelvaraComposerNodeSparseMatrixOperatorModifier : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeSparseMatrixOperatorModifier();
    ~kelvaraComposerNodeSparseMatrixOperatorModifier() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // The received matrix and value, null (with the Warn line) when an input is missing; then emit(m).
    kelvaraSparseMatrix *inputs(double &v);
    void emitMatrix(kelvaraSparseMatrix *m);

    kelvaraComposerNodeSparseMatrixOperatorModifierPrivate *d;
};

#endif
