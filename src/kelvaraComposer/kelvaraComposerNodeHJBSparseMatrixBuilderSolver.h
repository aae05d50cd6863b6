#ifndef KELVARACOMPOSERNODEHJBSPARSEMATRIXBUILDERSOLVER_H
#define KELVARACOMPOSERNODEHJBSPARSEMATRIXBUILDERSOLVER_H

// The implicit system matrix I - s A of the theta scheme, in a matrix of its own.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeHJBSparseMatrixBuilderSolverPrivate;

class kelvaraComposerNodeHJBSparseMatrixBuilderSolver : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeHJBSparseMatrixBuilderSolver();
    ~kelvaraComposerNodeHJBSparseMatrixBuilderSolver() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeHJBSparseMatrixBuilderSolver)
    kelvaraComposerNodeHJBSparseMatrixBuilderSolverPrivate *d;
};

#endif
