/*
 * Keeps the output port and the -1 it is pointed at in one object.
 */
#ifndef MOXCOMPOSERNODEANYSOURCE_P_H
#define MOXCOMPOSERNODEANYSOURCE_P_H

#include <moxComposer/moxComposerTransmitterEmitter>

class moxComposerNodeAnySourcePrivate
{
public:
    moxComposerTransmitterEmitter<long long> emitter;
    long long value = -1;
};

#endif // MOXCOMPOSERNODEANYSOURCE_P_H
