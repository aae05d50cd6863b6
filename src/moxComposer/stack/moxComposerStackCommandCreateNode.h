#ifndef MOXCOMPOSERSTACKCOMMANDCREATENODE_H
#define MOXCOMPOSERSTACKCOMMANDCREATENODE_H

// Creates a node of a factory type in a composite; the item is made once and reused.

#include "moxComposerStackCommand.h"
#include <QPointF>
#include <QString>

class moxComposerSceneNode;
class moxComposerSceneNodeComposite;
class moxComposerStackCommandCreateNodePrivate;

class moxComposerStackCommandCreateNode : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandCreateNode(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandCreateNode() override;

    void setParent(moxComposerSceneNodeComposite *parent);
    void setPosition(const QPointF &position);
    // Also sets the text "Create node <name>".
    void setName(const QString &name);
    void setType(const QString &type);
    // The item made by the first redo, else null.
    moxComposerSceneNode *node() const;

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandCreateNodePrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDCREATENODE_H
