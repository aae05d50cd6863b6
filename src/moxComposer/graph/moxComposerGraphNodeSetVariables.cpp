/*
 * Calls setVariables() on a control node as one step of the graph. The constructor casts the node
 * once, and eval() sets Done only after the call has returned.
 */
#include "moxComposerGraphNodeSetVariables.h"
#include "moxComposerGraphNodeSetVariables_p.h"
#include <moxComposer/moxComposerNodeControl>

moxComposerGraphNodeSetVariables::moxComposerGraphNodeSetVariables(moxComposerNode *node,
                                                                   const QString &title)
    : d(new moxComposerGraphNodeSetVariablesPrivate)
{
    d->control = dynamic_cast<moxComposerNodeControl *>(node);
    setTitle(title);
}

moxComposerGraphNodeSetVariables::~moxComposerGraphNodeSetVariables()
{
    delete d;
}

moxComposerNode *moxComposerGraphNodeSetVariables::wrapee()
{
    return d->control;
}

int moxComposerGraphNodeSetVariables::kind()
{
    return 9;
}

void moxComposerGraphNodeSetVariables::eval()
{
    // The cast gave null for a node of another type; eval() then leaves the status alone.
    if (!d->control)
        return;
    d->control->setVariables();
    setStatus(Done);
}
