/*
 * Declares an undoable command that holds one composite, given through setNode() before it runs,
 * and switches the scene out of it on redo and back into it on undo.
 */
#ifndef MOXCOMPOSERSTACKCOMMANDLEAVEGROUP_H
#define MOXCOMPOSERSTACKCOMMANDLEAVEGROUP_H

// Leaves an entered group for the composite current before; display only.

#include "moxComposerStackCommand.h"

class moxComposerSceneNodeComposite;
class moxComposerStackCommandLeaveGroupPrivate;

class moxComposerStackCommandLeaveGroup : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandLeaveGroup(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandLeaveGroup() override;

    void setNode(moxComposerSceneNodeComposite *node);

    void undo() override;
    void redo() override;

private:
    // Owned: created in the constructor, deleted in the destructor.
    moxComposerStackCommandLeaveGroupPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDLEAVEGROUP_H
