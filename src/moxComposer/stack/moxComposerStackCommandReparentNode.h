#ifndef MOXCOMPOSERSTACKCOMMANDREPARENTNODE_H
#define MOXCOMPOSERSTACKCOMMANDREPARENTNODE_H

// Moves a node into another composite of the composition and reroutes its edges through composite
// ports; a move of more than one level runs one-level moves up to the root and down to the target.

#include "moxComposerStackCommand.h"

#include <QPointF>

class moxComposerSceneNode;
class moxComposerStackCommandReparentNodePrivate;

class moxComposerStackCommandReparentNode : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandReparentNode(moxComposerStackCommand *parent = nullptr);
    // Frees its sub-commands too (they free no item).
    ~moxComposerStackCommandReparentNode() override;

    void setOriginNode(moxComposerSceneNode *node);
    void setTargetNode(moxComposerSceneNode *node);
    void setOriginPosition(const QPointF &position);
    void setTargetPosition(const QPointF &position);

    void undo() override;
    void redo() override;

private:
    friend class moxComposerStackCommandReparentNodePrivate;
    moxComposerStackCommandReparentNodePrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDREPARENTNODE_H
