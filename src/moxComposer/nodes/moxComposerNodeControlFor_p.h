/*
 * Holds the three blocks of the counted loop and the ports that pass its counter around. The ports
 * come after the nodes, so they are destroyed first.
 */
#ifndef MOXCOMPOSERNODECONTROLFOR_P_H
#define MOXCOMPOSERNODECONTROLFOR_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterProxy>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterVariant>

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
    // The counter itself; the two proxies beside it only pass it on.
    moxComposerTransmitterVariant bodyI;
    moxComposerTransmitterProxy incrementBlockI;
    moxComposerTransmitterVariant incrementINext;
};

#endif // MOXCOMPOSERNODECONTROLFOR_P_H
