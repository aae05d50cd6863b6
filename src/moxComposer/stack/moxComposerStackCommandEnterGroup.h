/*
 * Undoable change of the current composite. Give it the group to enter and the composite shown
 * before it; undo returns to the latter. The setters only keep the pointers, and nothing changes
 * until redo.
 */
#ifndef MOXCOMPOSERSTACKCOMMANDENTERGROUP_H
#define MOXCOMPOSERSTACKCOMMANDENTERGROUP_H

// Makes a group the composite being edited; display only.

#include "moxComposerStackCommand.h"

class moxComposerSceneNodeComposite;
class moxComposerStackCommandEnterGroupPrivate;

class moxComposerStackCommandEnterGroup : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandEnterGroup(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandEnterGroup() override;

    void setNode(moxComposerSceneNodeComposite *node);
    void setFormer(moxComposerSceneNodeComposite *former);

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandEnterGroupPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDENTERGROUP_H
