#ifndef KELVARACOMPOSERNODEHJBVECTORBUILDERRHS_H
#define KELVARACOMPOSERNODEHJBVECTORBUILDERRHS_H

// The explicit right-hand side of the theta scheme: U + s (A U + F), or U + s F without a matrix.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeHJBVectorBuilderRHSPrivate;

class kelvaraComposerNodeHJBVectorBuilderRHS : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeHJBVectorBuilderRHS();
    ~kelvaraComposerNodeHJBVectorBuilderRHS() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeHJBVectorBuilderRHS)
    kelvaraComposerNodeHJBVectorBuilderRHSPrivate *d;
};

#endif
