/*
 * State of the for-each node: its proxies, its body block, the ports that feed the body, and the
 * loop position behind them.
 */
#ifndef MOXCOMPOSERNODECONTROLFOREACH_P_H
#define MOXCOMPOSERNODECONTROLFOREACH_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterProxy.h"
#include "moxComposerTransmitterReceiver.h"
#include "moxComposerTransmitterVariant.h"

#include <moxContainer/moxAbstractContainerWrapper>

class moxComposerNodeControlForEachPrivate
{
public:
    moxComposerNodeProxy header;
    moxComposerNodeProxy footer;
    moxComposerNodeComposite bodyBlock;
    moxComposerTransmitterVariant headerContainer;
    moxComposerTransmitterProxy blockContainer;
    moxComposerTransmitterEmitter<long long> size;
    moxComposerTransmitterEmitter<long long> index;
    moxComposerTransmitterVariant item;
    long long counter = 0;
    // Before the first setInputs() this is -1, so selectBranch() finds 0 >= -1 and leaves.
    long long sizeValue = -1;
    // Refetched by setInputs() and not deleted by the node; null means there is nothing to
    // iterate.
    const moxAbstractContainerWrapper *container = nullptr;
};

#endif // MOXCOMPOSERNODECONTROLFOREACH_P_H
