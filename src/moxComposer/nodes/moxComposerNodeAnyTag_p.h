/*
 * Keeps the output port and the -1 it is pointed at together.
 */
#ifndef MOXCOMPOSERNODEANYTAG_P_H
#define MOXCOMPOSERNODEANYTAG_P_H

#include <moxComposer/moxComposerTransmitterEmitter>

class moxComposerNodeAnyTagPrivate
{
public:
    moxComposerTransmitterEmitter<long long> emitter;
    long long value = -1;
};

#endif // MOXCOMPOSERNODEANYTAG_P_H
