#ifndef MOXCOMPOSERNODECONTROLFOR_P_H
#define MOXCOMPOSERNODECONTROLFOR_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterProxy.h"
#include "moxComposerTransmitterReceiver.h"
#include "moxComposerTransmitterVariant.h"

class moxComposerNodeControlForPrivate
{
public:
    moxComposerNodeProxy header;
    moxComposerNodeProxy footer;
    moxComposerNodeComposite condBlock;
    moxComposerNodeComposite bodyBlock;
    moxComposerNodeComposite incrementBlock;
    moxComposerTransmitterReceiver<bool> cond;
    moxComposerTransmitterProxy condBlockI;
    moxComposerTransmitterVariant bodyI;
    moxComposerTransmitterProxy incrementBlockI;
    moxComposerTransmitterVariant incrementINext;
};

#endif // MOXCOMPOSERNODECONTROLFOR_P_H
