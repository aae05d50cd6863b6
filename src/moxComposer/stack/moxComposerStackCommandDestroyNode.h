#ifndef MOXCOMPOSERSTACKCOMMANDDESTROYNODE_H
#define MOXCOMPOSERSTACKCOMMANDDESTROYNODE_H

// Takes a node, its edges and its content out of the composition; undo puts each back in place.

#include "moxComposerStackCommand.h"

class moxComposerSceneNode;
class moxComposerStackCommandDestroyNodePrivate;

class moxComposerStackCommandDestroyNode : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandDestroyNode(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandDestroyNode() override;

    // Collects the sub-commands of a composite's or a control's content; sets the text.
    void setNode(moxComposerSceneNode *node);

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandDestroyNodePrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDDESTROYNODE_H
