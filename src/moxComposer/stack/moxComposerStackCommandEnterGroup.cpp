/*
 * Switches the scene to a group as its current composite and back again, through the shared enter
 * and leave steps. The group and the composite it replaces are set beforehand; without a group or
 * a scene, redo and undo do nothing.
 */
#include "moxComposerStackCommandEnterGroup.h"
#include "moxComposerStackCommandGroupSteps_p.h"

class moxComposerStackCommandEnterGroupPrivate
{
public:
    moxComposerSceneNodeComposite *node = nullptr;
    // May be null: then no composite is taken off or put back, and undo leaves the scene without a
    // current one.
    moxComposerSceneNodeComposite *former = nullptr;
};

moxComposerStackCommandEnterGroup::moxComposerStackCommandEnterGroup(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandEnterGroupPrivate)
{
    setText(QStringLiteral("Enter group"));
}

moxComposerStackCommandEnterGroup::~moxComposerStackCommandEnterGroup()
{
    delete d;
}

void moxComposerStackCommandEnterGroup::setNode(moxComposerSceneNodeComposite *node)
{
    d->node = node;
}

void moxComposerStackCommandEnterGroup::setFormer(moxComposerSceneNodeComposite *former)
{
    d->former = former;
}

void moxComposerStackCommandEnterGroup::redo()
{
    if (!d->node || !scene())
        return;
    d->node->setFormer(d->former);
    moxComposerEnterSteps(scene(), d->node, d->former);
}

void moxComposerStackCommandEnterGroup::undo()
{
    if (!d->node || !scene())
        return;
    moxComposerLeaveSteps(scene(), d->node, d->former);
}
