/*
 * Undoable flattening of one group. setNode only stores the pointer, which must stay valid as long
 * as the command may run; redo flattens the group and undo returns it to its earlier position.
 */
#ifndef MOXCOMPOSERSTACKCOMMANDFLATTENGROUP_H
#define MOXCOMPOSERSTACKCOMMANDFLATTENGROUP_H

// Shows a group's content in place inside its parent; display only.

#include "moxComposerStackCommand.h"

class moxComposerSceneNodeComposite;
class moxComposerStackCommandFlattenGroupPrivate;

class moxComposerStackCommandFlattenGroup : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandFlattenGroup(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandFlattenGroup() override;

    void setNode(moxComposerSceneNodeComposite *node);

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandFlattenGroupPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDFLATTENGROUP_H
