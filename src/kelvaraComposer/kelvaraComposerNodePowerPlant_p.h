/*
 * Private state of the power plant node: three numbers and a name come in, one plant goes out.
 */
#ifndef KELVARACOMPOSERNODEPOWERPLANT_P_H
#define KELVARACOMPOSERNODEPOWERPLANT_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodePowerPlantPrivate
{
public:
    // Owned; null until the first run, which is how run chooses between creating and updating.
    PowerPlant *plant = nullptr;

    moxComposerTransmitterReceiver<double> capacity;
    moxComposerTransmitterReceiver<double> cost;
    moxComposerTransmitterReceiver<double> emission;
    moxComposerTransmitterReceiver<QString> name;

    moxComposerTransmitterEmitter<PowerPlant> emitter;
};

#endif // KELVARACOMPOSERNODEPOWERPLANT_P_H
