#ifndef MOXCOMPOSERNODEREAL_P_H
#define MOXCOMPOSERNODEREAL_P_H

#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterVariant.h"

class moxComposerNodeRealPrivate
{
public:
    moxComposerTransmitterVariant receiver;
    moxComposerTransmitterEmitter<double> emitter;
    double value = 0.0;
};

#endif // MOXCOMPOSERNODEREAL_P_H
