#ifndef KELVARACOMPOSERNODEHJBWRITEVALUEFUNCTION_H
#define KELVARACOMPOSERNODEHJBWRITEVALUEFUNCTION_H

// Writes the value function of one time level to the value-function file: time 0 starts the file,
// later times append a block.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeHJBWriteValueFunctionPrivate;

class kelvaraComposerNodeHJBWriteValueFunction : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeHJBWriteValueFunction();
    ~kelvaraComposerNodeHJBWriteValueFunction() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeHJBWriteValueFunction)
    kelvaraComposerNodeHJBWriteValueFunctionPrivate *d;
};

#endif
