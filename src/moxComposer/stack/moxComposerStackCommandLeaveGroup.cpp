/*
 * Runs the leave steps for one composite on redo and the enter steps on undo, passing the node's
 * former() to both. The former() value is read afresh at each call and not stored here. Without a
 * node or a scene, either call returns with nothing done.
 */
#include "moxComposerStackCommandLeaveGroup.h"
#include "moxComposerStackCommandGroupSteps_p.h"

class moxComposerStackCommandLeaveGroupPrivate
{
public:
    moxComposerSceneNodeComposite *node = nullptr;
};

moxComposerStackCommandLeaveGroup::moxComposerStackCommandLeaveGroup(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandLeaveGroupPrivate)
{
    setText(QStringLiteral("Leave group"));
}

moxComposerStackCommandLeaveGroup::~moxComposerStackCommandLeaveGroup()
{
    delete d;
}

void moxComposerStackCommandLeaveGroup::setNode(moxComposerSceneNodeComposite *node)
{
    d->node = node;
}

void moxComposerStackCommandLeaveGroup::redo()
{
    if (!d->node || !scene())
        return;
    moxComposerLeaveSteps(scene(), d->node, d->node->former());
}

void moxComposerStackCommandLeaveGroup::undo()
{
    if (!d->node || !scene())
        return;
    moxComposerEnterSteps(scene(), d->node, d->node->former());
}
