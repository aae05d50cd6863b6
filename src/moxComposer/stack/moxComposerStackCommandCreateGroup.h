#ifndef MOXCOMPOSERSTACKCOMMANDCREATEGROUP_H
#define MOXCOMPOSERSTACKCOMMANDCREATEGROUP_H

// Wraps sibling nodes and notes into a new group, centred on the nodes; each node moves by a
// reparent sub-command.

#include <moxComposer/moxComposerSceneNodeList>
#include <moxComposer/moxComposerSceneNoteList>
#include "moxComposerStackCommand.h"

class moxComposerSceneNodeComposite;
class moxComposerStackCommandCreateGroupPrivate;

class moxComposerStackCommandCreateGroup : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandCreateGroup(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandCreateGroup() override;

    // The group item is made here, once the scene is set, so that it registers with the scene.
    void setNodes(const moxComposerSceneNodeList &nodes);
    // After setNodes: the notes of the same parent.
    void setNotes(const moxComposerSceneNoteList &notes);
    moxComposerSceneNodeComposite *group() const;

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandCreateGroupPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDCREATEGROUP_H
