/*
 * Wires up a loop over a container and keeps its count. The container goes from the header into
 * the body, next to the size, the index and the current item. A run begins with restart(); after
 * that selectBranch() tells whether an item is left and setItem() loads it, while the owning node
 * advances the counter.
 */
#ifndef MOXCOMPOSERNODECONTROLCONTAINERLOOP_P_H
#define MOXCOMPOSERNODECONTROLCONTAINERLOOP_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterProxy>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterVariant>

#include <moxContainer/moxAbstractContainerWrapper>

// The parts the For Each and Map nodes share: a container in at the header, its size, the index
// and the current item into the body.
class moxComposerNodeControlContainerLoopPrivate
{
public:
    moxComposerNodeControlContainerLoopPrivate()
    {
        header.removeEmitter(0);
        header.removeReceiver(0);
        header.appendReceiver(&headerContainer);
        header.setInputLabelHint(QStringLiteral("container"), 0);
        header.setAsHeader(true);
        footer.removeEmitter(0);
        footer.removeReceiver(0);
        footer.setAsFooter(true);

        bodyBlock.setTitleHint(QStringLiteral("Body"));
        bodyBlock.setInputLabelHint(QStringLiteral("container"), 0);
        bodyBlock.setInputLabelHint(QStringLiteral("size"), 1);
        bodyBlock.setInputLabelHint(QStringLiteral("index"), 2);
        bodyBlock.setInputLabelHint(QStringLiteral("item"), 3);
        // The order of these four calls fixes the port numbers, which have to agree with the
        // labels above.
        bodyBlock.appendReceiver(&blockContainer);
        bodyBlock.appendReceiver(&size);
        bodyBlock.appendReceiver(&index);
        bodyBlock.appendReceiver(&item);

        blockContainer.appendPrevious(&headerContainer);
        headerContainer.appendNext(&blockContainer);
        // The emitters get these addresses once; later code changes counter and sizeValue
        // directly, without another setData().
        index.setData(&counter);
        size.setData(&sizeValue);
    }

    // Restarts the count over the given container; none gives zero iterations.
    void restart(const moxAbstractContainerWrapper *container)
    {
        counter = 0;
        // A negative count is raised to 0, so it also gives no iterations.
        sizeValue = container ? qMax<long long>(container->count(), 0) : 0;
    }

    // 0 goes on and 1 leaves. With three items, counters 0, 1 and 2 give 0 and counter 3 gives 1;
    // an empty container gives 1 at the first test.
    int selectBranch() const { return counter >= sizeValue ? 1 : 0; }

    void setItem(const moxAbstractContainerWrapper *container)
    {
        // The counter is used as the position without a check, so selectBranch() must have given 0
        // first. Without a container the item becomes an invalid QVariant.
        item.setData(container ? container->at(counter) : QVariant());
    }

    // Members are destroyed in reverse order, so the ports below go before the nodes that list
    // them.
    moxComposerNodeProxy header;
    moxComposerNodeProxy footer;
    moxComposerNodeComposite bodyBlock;
    moxComposerTransmitterVariant headerContainer;
    moxComposerTransmitterProxy blockContainer;
    moxComposerTransmitterEmitter<long long> size;
    moxComposerTransmitterEmitter<long long> index;
    moxComposerTransmitterVariant item;
    long long counter = 0;
    // Below any counter, so selectBranch() gives 1 until restart() has run.
    long long sizeValue = -1;
};

#endif // MOXCOMPOSERNODECONTROLCONTAINERLOOP_P_H
