/*
 * Closes what the matching Begin opened: eval() calls the wrapped node's end() and then marks this
 * graph node done. The constructor sorts the node by the same casts as Begin, so both ends of a
 * pair built from one node wrap the same object.
 */
#include "moxComposerGraphNodeEnd.h"
#include "moxComposerGraphNodeBegin.h"
#include "moxComposerGraphNodeEnd_p.h"
#include "moxComposerNodeComposite.h"
#include "moxComposerNodeControl.h"

#include <moxLog/moxLog>

moxComposerGraphNodeEnd::moxComposerGraphNodeEnd(moxComposerNode *node, const QString &title)
    : d(new moxComposerGraphNodeEndPrivate)
{
    d->control = dynamic_cast<moxComposerNodeControl *>(node);
    if (!d->control)
        d->composite = dynamic_cast<moxComposerNodeComposite *>(node);
    d->remoteNode = dynamic_cast<moxComposerNodeRemote *>(node);
    d->remote = d->remoteNode != nullptr;
    setTitle(title);
}

moxComposerGraphNodeEnd::~moxComposerGraphNodeEnd()
{
    delete d;
}

moxComposerNode *moxComposerGraphNodeEnd::wrapee()
{
    if (d->control)
        return d->control;
    // Null when the constructor was given neither a control nor a composite node.
    return d->composite;
}

int moxComposerGraphNodeEnd::kind()
{
    return 6;
}

moxComposerGraphNodeList moxComposerGraphNodeEnd::predecessors()
{
    if (d->remote && d->onController()) {
        moxDebug()
            << "we are running the end statement of a remote node on a controller, predecessor is only "
               "the begin statement";
        // The stored pointer goes into the list unchecked, so setBegin() must have been called
        // first.
        return moxComposerGraphNodeList{d->partner};
    }
    return moxComposerGraphNode::predecessors();
}

void moxComposerGraphNodeEnd::setBegin(moxComposerGraphNodeBegin *node)
{
    d->partner = node;
}

moxComposerGraphNodeBegin *moxComposerGraphNodeEnd::begin() const
{
    return d->partner;
}

bool moxComposerGraphNodeEnd::remote() const
{
    return d->remote;
}

void moxComposerGraphNodeEnd::eval()
{
    if (d->control)
        d->control->end();
    else if (d->composite)
        d->composite->end();
    setStatus(Done);
}
