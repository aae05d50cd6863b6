/*
 * Storage behind the while node, which creates and deletes it; since blocks, proxies and cond are
 * plain members, the pointers returned by header(), footer() and block() die with the node.
 */
#ifndef MOXCOMPOSERNODECONTROLWHILE_P_H
#define MOXCOMPOSERNODECONTROLWHILE_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterProxy.h"
#include "moxComposerTransmitterReceiver.h"
#include "moxComposerTransmitterVariant.h"

class moxComposerNodeControlWhilePrivate
{
public:
    moxComposerNodeProxy header;
    moxComposerNodeProxy footer;
    moxComposerNodeComposite condBlock;
    moxComposerNodeComposite bodyBlock;
    moxComposerTransmitterReceiver<bool> cond;
};

#endif // MOXCOMPOSERNODECONTROLWHILE_P_H
