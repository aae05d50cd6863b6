/*
 * Calls setInputs() on a control node as one step of the graph, then sets Done. The constructor's
 * cast decides whether there is anything to call.
 */
#include "moxComposerGraphNodeSetInputs.h"
#include "moxComposerGraphNodeSetInputs_p.h"
#include <moxComposer/moxComposerNodeControl>

moxComposerGraphNodeSetInputs::moxComposerGraphNodeSetInputs(moxComposerNode *node, const QString &title)
    : d(new moxComposerGraphNodeSetInputsPrivate)
{
    d->control = dynamic_cast<moxComposerNodeControl *>(node);
    setTitle(title);
}

moxComposerGraphNodeSetInputs::~moxComposerGraphNodeSetInputs()
{
    delete d;
}

moxComposerNode *moxComposerGraphNodeSetInputs::wrapee()
{
    return d->control;
}

int moxComposerGraphNodeSetInputs::kind()
{
    return 8;
}

void moxComposerGraphNodeSetInputs::eval()
{
    // Null when the node was not a control node; the status then stays unchanged.
    if (!d->control)
        return;
    d->control->setInputs();
    setStatus(Done);
}
