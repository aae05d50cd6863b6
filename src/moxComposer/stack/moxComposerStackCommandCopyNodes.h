#ifndef MOXCOMPOSERSTACKCOMMANDCOPYNODES_H
#define MOXCOMPOSERSTACKCOMMANDCOPYNODES_H

// Pastes copies of sibling nodes into the current composite through the composition format; the
// first redo pastes, later undos and redos take out and put back the same pasted items.

#include <moxComposer/moxComposerSceneNodeList>
#include "moxComposerStackCommand.h"

class moxComposerStackCommandCopyNodesPrivate;

class moxComposerStackCommandCopyNodes : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandCopyNodes(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandCopyNodes() override;

    void setNodes(const moxComposerSceneNodeList &nodes);
    // The nodes the first redo pasted.
    moxComposerSceneNodeList pasted() const;

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandCopyNodesPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDCOPYNODES_H
