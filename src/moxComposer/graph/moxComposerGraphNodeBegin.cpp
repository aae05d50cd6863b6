/*
 * Enters a composite: evaluation runs the private part's begin step, marks this node Done and
 * resets the children. The node is paired with an end node through setEnd(), which must come
 * before successors() is asked on a controller.
 */
#include "moxComposerGraphNodeBegin.h"
#include "moxComposerGraphNodeBegin_p.h"
#include "moxComposerGraphNodeEnd.h"

#include <moxLog/moxLog>

moxComposerGraphNodeBegin::moxComposerGraphNodeBegin(moxComposerNode *node, const QString &title)
    : d(new moxComposerGraphNodeBeginPrivate)
{
    d->wrap(node);
    setTitle(title);
}

moxComposerGraphNodeBegin::~moxComposerGraphNodeBegin()
{
    delete d;
}

moxComposerNode *moxComposerGraphNodeBegin::wrapee()
{
    return d->wrapee();
}

int moxComposerGraphNodeBegin::kind()
{
    return 5;
}

moxComposerGraphNodeList moxComposerGraphNodeBegin::successors()
{
    if (d->onController()) {
        moxDebug()
            << "we are running the begin statement of a remote node on a controller, successor is only "
               "the end statement";
        // Replaces the linked successors, so the walk skips the nodes inside and goes straight to
        // the partner.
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
    d->begin();
    setStatus(Done);
    // Children left Done by an earlier pass become Ready again, while this node stays Done.
    cleanChildren();
}
