/*
 * Calls the unflatten steps on redo and the flatten steps on undo for the composite given to
 * setNode(). Both need a node and a scene and do nothing without them. No display state is saved
 * here, so undo relies on the two step functions reversing each other.
 */
#include "moxComposerStackCommandUnflattenGroup.h"
#include "moxComposerStackCommandGroupSteps_p.h"

class moxComposerStackCommandUnflattenGroupPrivate
{
public:
    moxComposerSceneNodeComposite *node = nullptr;
};

moxComposerStackCommandUnflattenGroup::moxComposerStackCommandUnflattenGroup(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandUnflattenGroupPrivate)
{
    setText(QStringLiteral("Unflatten group"));
}

moxComposerStackCommandUnflattenGroup::~moxComposerStackCommandUnflattenGroup()
{
    delete d;
}

void moxComposerStackCommandUnflattenGroup::setNode(moxComposerSceneNodeComposite *node)
{
    d->node = node;
}

void moxComposerStackCommandUnflattenGroup::redo()
{
    if (d->node && scene())
        moxComposerUnflattenSteps(scene(), d->node);
}

void moxComposerStackCommandUnflattenGroup::undo()
{
    if (d->node && scene())
        moxComposerFlattenSteps(scene(), d->node);
}
