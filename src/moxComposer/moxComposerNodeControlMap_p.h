/*
 * State for a node with one body block, an input and an output container, and a position with its
 * size. It has the for-each node's members plus a footer container, a newItem port and a second
 * container pointer.
 */
#ifndef MOXCOMPOSERNODECONTROLMAP_P_H
#define MOXCOMPOSERNODECONTROLMAP_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterProxy.h"
#include "moxComposerTransmitterReceiver.h"
#include "moxComposerTransmitterVariant.h"

#include <moxContainer/moxAbstractContainerWrapper>

// There is no destructor here, so deleting this object does not free containerOut; the owning node
// has to do that itself.
class moxComposerNodeControlMapPrivate
{
public:
    moxComposerNodeProxy header;
    moxComposerNodeProxy footer;
    moxComposerNodeComposite bodyBlock;
    moxComposerTransmitterVariant headerContainer;
    moxComposerTransmitterVariant footerContainer;
    moxComposerTransmitterProxy blockContainer;
    moxComposerTransmitterEmitter<long long> size;
    moxComposerTransmitterEmitter<long long> index;
    moxComposerTransmitterVariant item;
    moxComposerTransmitterVariant newItem;
    long long counter = 0;
    long long sizeValue = -1;
    moxAbstractContainerWrapper *containerIn = nullptr;
    // Owned by the node.
    moxAbstractContainerWrapper *containerOut = nullptr;
};

#endif // MOXCOMPOSERNODECONTROLMAP_P_H
