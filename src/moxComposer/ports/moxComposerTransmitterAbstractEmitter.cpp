/*
 * Decides when an output port counts as shared and closes walks that run towards the sources.
 */
#include "moxComposerTransmitterAbstractEmitter.h"

moxComposerTransmitterAbstractEmitter::moxComposerTransmitterAbstractEmitter(moxComposerNode *parent)
    : moxComposerTransmitter(parent)
{
}

moxComposerTransmitterAbstractEmitter::~moxComposerTransmitterAbstractEmitter() {}

bool moxComposerTransmitterAbstractEmitter::enableCopy()
{
    // A lone receiver gives false; a second one turns it true.
    return receiverCount() > 1;
}

moxComposerTransmitterLinkMap
moxComposerTransmitterAbstractEmitter::leftLinks(moxComposerTransmitter *,
                                                 moxComposerTransmitterLinkList list)
{
    return endOfPath(this, list);
}
