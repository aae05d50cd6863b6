/*
 * Calls setOutputs() on a control node as one step of the graph. The pointer cast in the
 * constructor serves both wrapee() and eval().
 */
#include "moxComposerGraphNodeSetOutputs.h"
#include "moxComposerGraphNodeSetOutputs_p.h"
#include <moxComposer/moxComposerNodeControl>

moxComposerGraphNodeSetOutputs::moxComposerGraphNodeSetOutputs(moxComposerNode *node, const QString &title)
    : d(new moxComposerGraphNodeSetOutputsPrivate)
{
    d->control = dynamic_cast<moxComposerNodeControl *>(node);
    setTitle(title);
}

moxComposerGraphNodeSetOutputs::~moxComposerGraphNodeSetOutputs()
{
    delete d;
}

moxComposerNode *moxComposerGraphNodeSetOutputs::wrapee()
{
    return d->control;
}

int moxComposerGraphNodeSetOutputs::kind()
{
    return 7;
}

void moxComposerGraphNodeSetOutputs::eval()
{
    // For a node that is not a control node, nothing is called and Done is not set.
    if (!d->control)
        return;
    d->control->setOutputs();
    setStatus(Done);
}
