/*
 * The stored value starts at 0 and serves as both the node's setting and its output.
 */
#ifndef MOXCOMPOSERNODEINTEGER_P_H
#define MOXCOMPOSERNODEINTEGER_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeIntegerPrivate
{
public:
    moxComposerTransmitterVariant receiver;
    moxComposerTransmitterEmitter<long long> emitter;
    long long value = 0;
};

#endif // MOXCOMPOSERNODEINTEGER_P_H
