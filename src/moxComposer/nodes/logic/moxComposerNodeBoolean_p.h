#ifndef MOXCOMPOSERNODEBOOLEAN_P_H
#define MOXCOMPOSERNODEBOOLEAN_P_H

#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterVariant.h"

class moxComposerNodeBooleanPrivate
{
public:
    moxComposerTransmitterVariant receiver;
    moxComposerTransmitterEmitter<bool> emitter;
    bool value = false;
};

#endif // MOXCOMPOSERNODEBOOLEAN_P_H
