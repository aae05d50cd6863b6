#ifndef KELVARACOMPOSERNODEOPTIMIZER_H
#define KELVARACOMPOSERNODEOPTIMIZER_H

// A new evolution-strategy optimizer on every run, of the kind and settings given.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeOptimizerPrivate;

class kelvaraComposerNodeOptimizer : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeOptimizer();
    ~kelvaraComposerNodeOptimizer() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeOptimizer)
    kelvaraComposerNodeOptimizerPrivate *d;
};

#endif
