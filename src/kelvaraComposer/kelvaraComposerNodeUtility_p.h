/*
 * Keeps the utility node's single input and output together with the model that run() creates and
 * the node's destructor deletes.
 */
#ifndef KELVARACOMPOSERNODEUTILITY_P_H
#define KELVARACOMPOSERNODEUTILITY_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeUtilityPrivate
{
public:
    Utility *utility = nullptr;

    moxComposerTransmitterReceiver<double> elasticity;

    moxComposerTransmitterEmitter<Utility> emitter;
};

#endif // KELVARACOMPOSERNODEUTILITY_P_H
