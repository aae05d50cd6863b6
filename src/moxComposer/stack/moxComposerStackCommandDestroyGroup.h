#ifndef MOXCOMPOSERSTACKCOMMANDDESTROYGROUP_H
#define MOXCOMPOSERSTACKCOMMANDDESTROYGROUP_H

// Pours a group's nodes and notes back into its parent and takes the group out; undo puts the
// group back where it was.

#include <moxComposer/moxComposerSceneNodeList>
#include <moxComposer/moxComposerSceneNoteList>
#include "moxComposerStackCommand.h"

class moxComposerSceneNodeComposite;
class moxComposerStackCommandDestroyGroupPrivate;

class moxComposerStackCommandDestroyGroup : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandDestroyGroup(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandDestroyGroup() override;

    void setNode(moxComposerSceneNodeComposite *group);

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandDestroyGroupPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDDESTROYGROUP_H
