/*
 * State of the data node: one receiver for each kind of model, the emitter, and the bundle that
 * run() fills and the destructor deletes.
 */
#ifndef KELVARACOMPOSERNODEDATA_P_H
#define KELVARACOMPOSERNODEDATA_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeDataPrivate
{
public:
    // Null until the first run, then the same object for the life of the node.
    kelvaraData *data = nullptr;

    moxComposerTransmitterReceiver<Spot> spot;
    moxComposerTransmitterReceiver<Emission> emission;
    moxComposerTransmitterReceiver<Wealth> wealth;
    moxComposerTransmitterReceiver<Control> control;
    moxComposerTransmitterReceiver<Utility> utility;
    moxComposerTransmitterReceiver<Tax> tax;
    moxComposerTransmitterReceiver<PowerArray> powerArray;

    moxComposerTransmitterEmitter<kelvaraData> emitter;
};

#endif // KELVARACOMPOSERNODEDATA_P_H
