#ifndef KELVARACOMPOSERNODEDATA_H
#define KELVARACOMPOSERNODEDATA_H

// The bundle that hands the spot, producer and policy models to the analysis processes; it
// points at the upstream nodes' own objects.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeDataPrivate;

class kelvaraComposerNodeData : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeData();
    ~kelvaraComposerNodeData() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeData)
    kelvaraComposerNodeDataPrivate *d;
};

#endif // KELVARACOMPOSERNODEDATA_H
