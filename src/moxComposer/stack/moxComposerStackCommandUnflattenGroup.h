/*
 * Declares an undoable command that keeps one composite, given through setNode() before it runs,
 * and folds it on redo and unfolds it on undo.
 */
#ifndef MOXCOMPOSERSTACKCOMMANDUNFLATTENGROUP_H
#define MOXCOMPOSERSTACKCOMMANDUNFLATTENGROUP_H

// Folds a flattened group again; display only.

#include "moxComposerStackCommand.h"

class moxComposerSceneNodeComposite;
class moxComposerStackCommandUnflattenGroupPrivate;

class moxComposerStackCommandUnflattenGroup : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandUnflattenGroup(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandUnflattenGroup() override;

    void setNode(moxComposerSceneNodeComposite *node);

    void undo() override;
    void redo() override;

private:
    // Owned: created in the constructor, deleted in the destructor.
    moxComposerStackCommandUnflattenGroupPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDUNFLATTENGROUP_H
