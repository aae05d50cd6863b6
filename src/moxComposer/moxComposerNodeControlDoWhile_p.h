/*
 * Storage behind the do-while node, which creates it in its constructor and deletes it in its
 * destructor; blocks and proxies are plain members, so pointers to them last exactly as long.
 */
#ifndef MOXCOMPOSERNODECONTROLDOWHILE_P_H
#define MOXCOMPOSERNODECONTROLDOWHILE_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterProxy.h"
#include "moxComposerTransmitterReceiver.h"
#include "moxComposerTransmitterVariant.h"

class moxComposerNodeControlDoWhilePrivate
{
public:
    moxComposerNodeProxy header;
    moxComposerNodeProxy footer;
    moxComposerNodeComposite condBlock;
    moxComposerNodeComposite bodyBlock;
    moxComposerTransmitterReceiver<bool> cond;
};

#endif // MOXCOMPOSERNODECONTROLDOWHILE_P_H
