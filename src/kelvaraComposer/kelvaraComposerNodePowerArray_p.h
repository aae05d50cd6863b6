/*
 * Private state of the power array node: plants and optional names come in, one array goes out.
 */
#ifndef KELVARACOMPOSERNODEPOWERARRAY_P_H
#define KELVARACOMPOSERNODEPOWERARRAY_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <vector>

class kelvaraComposerNodePowerArrayPrivate
{
public:
    PowerArray *array = nullptr;
    // Owned; holds copies of the chosen plants, and its address is handed to the array's
    // constructor.
    std::vector<PowerPlant> *plantList = nullptr;

    moxComposerTransmitterReceiver<PowerPlant> plants;
    moxComposerTransmitterReceiver<QStringList> names;

    moxComposerTransmitterEmitter<PowerArray> emitter;
};

#endif // KELVARACOMPOSERNODEPOWERARRAY_P_H
