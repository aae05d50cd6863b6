/*
 * Declares a composer leaf node that keeps its ports and matrix behind a private pointer, so users
 * of this header need neither the grid nor the matrix type. Copying is disabled because two nodes
 * would otherwise share that raw pointer.
 */
#ifndef KELVARACOMPOSERNODESPARSEMATRIXBUILDER_H
#define KELVARACOMPOSERNODESPARSEMATRIXBUILDER_H

// The empty nearest-neighbour stencil pattern of a structured grid as a sparse matrix.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeSparseMatrixBuilderPrivate;

class kelvaraComposerNodeSparseMatrixBuilder : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeSparseMatrixBuilder();
    ~kelvaraComposerNodeSparseMatrixBuilder() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeSparseMatrixBuilder)
    kelvaraComposerNodeSparseMatrixBuilderPrivate *d;
};

#endif
