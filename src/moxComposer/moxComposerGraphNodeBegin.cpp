/*
 * Opens a control or composite node during graph evaluation: eval() calls the wrapped node's
 * begin(), and the paired End calls its end(). The pairing is set from outside, with setEnd() here
 * and setBegin() on the partner, since neither call sets the other side.
 */
#include "moxComposerGraphNodeBegin.h"
#include "moxComposerGraphNodeBegin_p.h"
#include "moxComposerGraphNodeEnd.h"
#include "moxComposerNodeComposite.h"
#include "moxComposerNodeControl.h"

#include <moxLog/moxLog>

moxComposerGraphNodeBegin::moxComposerGraphNodeBegin(moxComposerNode *node, const QString &title)
    : d(new moxComposerGraphNodeBeginPrivate)
{
    d->control = dynamic_cast<moxComposerNodeControl *>(node);
    // Control takes precedence. At most one of the two pointers is set, so eval() opens the node
    // once; both stay null for any other kind of node.
    if (!d->control)
        d->composite = dynamic_cast<moxComposerNodeComposite *>(node);
    d->remoteNode = dynamic_cast<moxComposerNodeRemote *>(node);
    d->remote = d->remoteNode != nullptr;
    setTitle(title);
}

moxComposerGraphNodeBegin::~moxComposerGraphNodeBegin()
{
    delete d;
}

moxComposerNode *moxComposerGraphNodeBegin::wrapee()
{
    if (d->control)
        return d->control;
    return d->composite;
}

int moxComposerGraphNodeBegin::kind()
{
    return 5;
}

moxComposerGraphNodeList moxComposerGraphNodeBegin::successors()
{
    if (d->remote && d->onController()) {
        moxDebug()
            << "we are running the begin statement of a remote node on a controller, successor is only "
               "the end statement";
        return moxComposerGraphNodeList{d->partner};
    }
    return moxComposerGraphNode::successors();
}

void moxComposerGraphNodeBegin::setEnd(moxComposerGraphNodeEnd *node)
{
    d->partner = node;
}

moxComposerGraphNodeEnd *moxComposerGraphNodeBegin::end() const
{
    return d->partner;
}

bool moxComposerGraphNodeBegin::remote() const
{
    return d->remote;
}

void moxComposerGraphNodeBegin::eval()
{
    if (d->control)
        d->control->begin();
    else if (d->composite)
        d->composite->begin();
    // Set after begin() returns, and also when nothing was wrapped.
    setStatus(Done);
    cleanChildren();
}
