/*
 * Private state of the time condition node: three integer inputs, one integer output and the
 * number that is emitted.
 */
#ifndef KELVARACOMPOSERNODEPLOTTIMECONDITION_P_H
#define KELVARACOMPOSERNODEPLOTTIMECONDITION_P_H

#include "kelvaraComposerNodeSupport_p.h"

class kelvaraComposerNodePlotTimeConditionPrivate
{
public:
    /* Owned; created by the first run that has a time and deleted in the node's destructor. */
    long long *result = nullptr;
    moxComposerTransmitterReceiver<long long> i0;
    moxComposerTransmitterReceiver<long long> i1;
    moxComposerTransmitterReceiver<long long> i2;
    moxComposerTransmitterEmitter<long long> o0;
};

#endif
