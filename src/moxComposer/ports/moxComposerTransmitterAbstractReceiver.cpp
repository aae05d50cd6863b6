/*
 * Closes walks that run towards the targets at an input port.
 */
#include "moxComposerTransmitterAbstractReceiver.h"

moxComposerTransmitterAbstractReceiver::moxComposerTransmitterAbstractReceiver(moxComposerNode *parent)
    : moxComposerTransmitter(parent)
{
}

moxComposerTransmitterAbstractReceiver::~moxComposerTransmitterAbstractReceiver() {}

moxComposerTransmitterLinkMap
moxComposerTransmitterAbstractReceiver::rightLinks(moxComposerTransmitter *,
                                                   moxComposerTransmitterLinkList list)
{
    // The whole path is filed under this port; an empty list gives an empty map.
    return endOfPath(this, list);
}
