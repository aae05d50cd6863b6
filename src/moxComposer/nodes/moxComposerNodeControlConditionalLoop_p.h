#ifndef MOXCOMPOSERNODECONTROLCONDITIONALLOOP_P_H
#define MOXCOMPOSERNODECONTROLCONDITIONALLOOP_P_H

#include "moxComposerNodeComposite.h"
#include "moxComposerNodeProxy.h"
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterProxy>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterVariant>

// The parts the While and Do While nodes share: they differ only in the order of their blocks.
class moxComposerNodeControlConditionalLoopPrivate
{
public:
    moxComposerNodeControlConditionalLoopPrivate()
    {
        header.removeEmitter(0);
        header.removeReceiver(0);
        header.setAsHeader(true);
        footer.removeEmitter(0);
        footer.removeReceiver(0);
        footer.setAsFooter(true);

        condBlock.setTitleHint(QStringLiteral("Conditional"));
        condBlock.appendEmitter(&cond);
        condBlock.setOutputLabelHint(QStringLiteral("cond"), 0);
        bodyBlock.setTitleHint(QStringLiteral("Body"));
    }

    // An empty condition, or one that gives no boolean, leaves the loop.
    int selectBranch()
    {
        if (cond.isEmpty())
            return 1;
        bool *value = cond.data();
        return value && *value ? 0 : 1;
    }

    moxComposerNodeProxy header;
    moxComposerNodeProxy footer;
    moxComposerNodeComposite condBlock;
    moxComposerNodeComposite bodyBlock;
    moxComposerTransmitterReceiver<bool> cond;
};

#endif // MOXCOMPOSERNODECONTROLCONDITIONALLOOP_P_H
