#ifndef KELVARACOMPOSERNODEPOWERARRAY_H
#define KELVARACOMPOSERNODEPOWERARRAY_H

// The array of a portfolio's plants, chosen and ordered by an optional list of names; the
// array keeps the values of its first run.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodePowerArrayPrivate;

class kelvaraComposerNodePowerArray : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodePowerArray();
    ~kelvaraComposerNodePowerArray() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodePowerArray)
    kelvaraComposerNodePowerArrayPrivate *d;
};

#endif // KELVARACOMPOSERNODEPOWERARRAY_H
