#ifndef KELVARACOMPOSERNODEUTILITY_P_H
#define KELVARACOMPOSERNODEUTILITY_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter.h>
#include <moxComposer/moxComposerTransmitterReceiver.h>

class kelvaraComposerNodeUtilityPrivate
{
public:
    Utility *utility = nullptr;

    moxComposerTransmitterReceiver<double> elasticity;

    moxComposerTransmitterEmitter<Utility> emitter;
};

#endif // KELVARACOMPOSERNODEUTILITY_P_H
