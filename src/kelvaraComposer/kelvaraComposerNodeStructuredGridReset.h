#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDRESET_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDRESET_H

// Empties the incoming grid, or a grid of its own when nothing comes in.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeStructuredGridResetPrivate;

class kelvaraComposerNodeStructuredGridReset : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeStructuredGridReset();
    ~kelvaraComposerNodeStructuredGridReset() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeStructuredGridReset)
    kelvaraComposerNodeStructuredGridResetPrivate *d;
};

#endif
