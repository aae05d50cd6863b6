#ifndef KELVARACOMPOSERNODEPOWERPLANT_H
#define KELVARACOMPOSERNODEPOWERPLANT_H

// One power plant of a composition: capacity, production cost, emission rate and name,
// updated in place on later runs.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodePowerPlantPrivate;

class kelvaraComposerNodePowerPlant : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodePowerPlant();
    ~kelvaraComposerNodePowerPlant() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodePowerPlant)
    kelvaraComposerNodePowerPlantPrivate *d;
};

#endif // KELVARACOMPOSERNODEPOWERPLANT_H
