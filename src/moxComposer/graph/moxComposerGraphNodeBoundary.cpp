/*
 * Sorts a node by dynamic_cast once, in wrap(), and forwards begin() and end() to whichever
 * pointer that filled.
 */
#include "moxComposerGraphNodeBoundary_p.h"
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControl>
#include <moxComposer/moxComposerNodeRemote>

void moxComposerGraphNodeBoundaryPrivate::wrap(moxComposerNode *node)
{
    // The composite cast is tried only when the control cast fails, so a node that is both counts
    // as control. The remote cast is separate: a composite or control node can be remote as well.
    control = dynamic_cast<moxComposerNodeControl *>(node);
    if (!control)
        composite = dynamic_cast<moxComposerNodeComposite *>(node);
    remoteNode = dynamic_cast<moxComposerNodeRemote *>(node);
    remote = remoteNode != nullptr;
}

moxComposerNode *moxComposerGraphNodeBoundaryPrivate::wrapee() const
{
    if (control)
        return control;
    return composite;
}

bool moxComposerGraphNodeBoundaryPrivate::onController() const
{
    // isSlave() is asked anew on each call, while remote was settled in wrap().
    return remote && remoteNode && !remoteNode->isSlave();
}

void moxComposerGraphNodeBoundaryPrivate::begin()
{
    if (control)
        control->begin();
    else if (composite)
        composite->begin();
}

void moxComposerGraphNodeBoundaryPrivate::end()
{
    if (control)
        control->end();
    else if (composite)
        composite->end();
}
