/*
 * Holds the constant node's output port together with the -3 that the port points at.
 */
#ifndef MOXCOMPOSERNODECONTROLLERRUNRANK_P_H
#define MOXCOMPOSERNODECONTROLLERRUNRANK_P_H

#include <moxComposer/moxComposerTransmitterEmitter>

class moxComposerNodeControllerRunRankPrivate
{
public:
    moxComposerTransmitterEmitter<long long> emitter;
    long long value = -3;
};

#endif // MOXCOMPOSERNODECONTROLLERRUNRANK_P_H
