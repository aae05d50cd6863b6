/*
 * Closes a wrapped node: eval() calls its end() and then marks this graph node Done. The
 * constructor does the wrapping, and setBegin() links the matching Begin later. That link also
 * serves as the sole predecessor when a remote node is evaluated on the controller.
 */
#include "moxComposerGraphNodeEnd.h"
#include "moxComposerGraphNodeBegin.h"
#include "moxComposerGraphNodeEnd_p.h"

#include <moxLog/moxLog>

moxComposerGraphNodeEnd::moxComposerGraphNodeEnd(moxComposerNode *node, const QString &title)
    : d(new moxComposerGraphNodeEndPrivate)
{
    d->wrap(node);
    setTitle(title);
}

moxComposerGraphNodeEnd::~moxComposerGraphNodeEnd()
{
    delete d;
}

moxComposerNode *moxComposerGraphNodeEnd::wrapee()
{
    return d->wrapee();
}

int moxComposerGraphNodeEnd::kind()
{
    return 6;
}

moxComposerGraphNodeList moxComposerGraphNodeEnd::predecessors()
{
    if (d->onController()) {
        moxDebug()
            << "we are running the end statement of a remote node on a controller, predecessor is only "
               "the begin statement";
        // setBegin() must have run by now, because partner goes into the list as it is.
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
    // With nothing wrapped, end() does nothing and the status still becomes Done.
    d->end();
    setStatus(Done);
}
