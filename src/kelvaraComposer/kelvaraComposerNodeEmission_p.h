/*
 * State of the emission node: its two inputs, its output and the Emission it creates and deletes.
 */
#ifndef KELVARACOMPOSERNODEEMISSION_P_H
#define KELVARACOMPOSERNODEEMISSION_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeEmissionPrivate
{
public:
    // Null until a run finds a power array.
    Emission *emission = nullptr;

    moxComposerTransmitterReceiver<PowerArray> powerArray;
    moxComposerTransmitterReceiver<double> initialEmission;

    moxComposerTransmitterEmitter<Emission> emitter;
};

#endif // KELVARACOMPOSERNODEEMISSION_P_H
