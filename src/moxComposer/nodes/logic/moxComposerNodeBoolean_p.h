/*
 * Holds the ports and the stored value of the boolean node.
 */
#ifndef MOXCOMPOSERNODEBOOLEAN_P_H
#define MOXCOMPOSERNODEBOOLEAN_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeBooleanPrivate
{
public:
    moxComposerTransmitterVariant receiver;
    moxComposerTransmitterEmitter<bool> emitter;
    // The emitter points here; starts as false.
    bool value = false;
};

#endif // MOXCOMPOSERNODEBOOLEAN_P_H
