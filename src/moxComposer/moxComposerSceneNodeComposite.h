#ifndef MOXCOMPOSERSCENENODECOMPOSITE_H
#define MOXCOMPOSERSCENENODECOMPOSITE_H

// The scene item of a node that holds others (a group, the root, a control's block): its child
// notes, node items and the edges inside it, in insertion order.

#include "moxComposerSceneEdgeList.h"
#include "moxComposerSceneNode.h"
#include "moxComposerSceneNodeList.h"
#include "moxComposerSceneNoteList.h"

class moxComposerSceneNote;
class moxComposerSceneNodeCompositePrivate;

class moxComposerSceneNodeComposite : public moxComposerSceneNode
{
public:
    moxComposerSceneNodeComposite();
    ~moxComposerSceneNodeComposite() override;

    // Only a composite node is wrapped: its ports, then the base wrap; no layout.
    void wrap(moxComposerNode *node) override;
    void layout() override;
    void resize(double width, double height) override;
    void resize(const QSizeF &size);

    bool root() const;
    void setRoot(bool root);

    void addNote(moxComposerSceneNote *note);
    void removeNote(moxComposerSceneNote *note);
    void addNode(moxComposerSceneNode *node);
    void removeNode(moxComposerSceneNode *node);
    void addEdge(moxComposerSceneEdge *edge);
    void removeEdge(moxComposerSceneEdge *edge);
    moxComposerSceneNoteList notes() const;
    moxComposerSceneNodeList nodes() const;
    moxComposerSceneEdgeList edges() const;

    QRectF rect() const;
    // The box grown by 2 on every side.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    moxComposerSceneNodeCompositePrivate *d;
};

#endif // MOXCOMPOSERSCENENODECOMPOSITE_H
