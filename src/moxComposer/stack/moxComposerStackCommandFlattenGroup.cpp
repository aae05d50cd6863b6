/*
 * Switches a group between flattened and normal display through the shared steps. The flatten step
 * stores the group's scene position and the unflatten step moves it back there, so undo depends on
 * an earlier redo. Without a node or scene, both do nothing.
 */
#include "moxComposerStackCommandFlattenGroup.h"
#include "moxComposerStackCommandGroupSteps_p.h"

class moxComposerStackCommandFlattenGroupPrivate
{
public:
    moxComposerSceneNodeComposite *node = nullptr;
};

moxComposerStackCommandFlattenGroup::moxComposerStackCommandFlattenGroup(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandFlattenGroupPrivate)
{
    setText(QStringLiteral("Flatten group"));
}

moxComposerStackCommandFlattenGroup::~moxComposerStackCommandFlattenGroup()
{
    delete d;
}

void moxComposerStackCommandFlattenGroup::setNode(moxComposerSceneNodeComposite *node)
{
    d->node = node;
}

void moxComposerStackCommandFlattenGroup::redo()
{
    if (d->node && scene())
        moxComposerFlattenSteps(scene(), d->node);
}

void moxComposerStackCommandFlattenGroup::undo()
{
    if (d->node && scene())
        moxComposerUnflattenSteps(scene(), d->node);
}
