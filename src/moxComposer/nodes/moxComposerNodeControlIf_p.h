/*
 * Holds the If node's proxies, blocks and condition by value, so the pointers that header(),
 * footer() and block() give out stay valid only while the node lives.
 */
#ifndef MOXCOMPOSERNODECONTROLIF_P_H
#define MOXCOMPOSERNODECONTROLIF_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeControlIfPrivate
{
public:
    moxComposerNodeProxy header;
    moxComposerNodeProxy footer;
    moxComposerNodeComposite thenBlock;
    moxComposerNodeComposite elseBlock;
    moxComposerTransmitterVariant cond;
};

#endif // MOXCOMPOSERNODECONTROLIF_P_H
