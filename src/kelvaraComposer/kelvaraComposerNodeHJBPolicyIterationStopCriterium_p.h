/*
 * State of the stop-criterium node: its ports and the number it emits.
 */
#ifndef KELVARACOMPOSERNODEHJBPOLICYITERATIONSTOPCRITERIUM_P_H
#define KELVARACOMPOSERNODEHJBPOLICYITERATIONSTOPCRITERIUM_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <cmath>

class kelvaraComposerNodeHJBPolicyIterationStopCriteriumPrivate
{
public:
    /* Owned by the node and null until a run succeeds; the emitter is given this pointer. */
    double *result = nullptr;
    moxComposerTransmitterReceiver<double> i0;
    moxComposerTransmitterReceiverVector<double> i1;
    moxComposerTransmitterReceiverVector<double> i2;
    moxComposerTransmitterEmitter<double> o0;
};

#endif
