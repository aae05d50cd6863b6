#ifndef MOXCOMPOSERSCENENODECOMPOSITE_H
#define MOXCOMPOSERSCENENODECOMPOSITE_H

// The scene item of a node that holds others (a group, the root, a control's block): its child
// notes, node items and the edges inside it, in insertion order. Collapsed it is a box with ports;
// flattened or entered it frames its children; as a block it shows them only when they fit.

#include "moxComposerSceneEdgeList.h"
#include "moxComposerSceneNode.h"
#include "moxComposerSceneNodeList.h"
#include "moxComposerSceneNoteList.h"

class moxComposerScenePort;
class moxComposerSceneNote;
class moxComposerSceneNodeCompositePrivate;

class moxComposerSceneNodeComposite : public moxComposerSceneNode
{
public:
    moxComposerSceneNodeComposite();
    ~moxComposerSceneNodeComposite() override;

    // Only a composite node is wrapped: its ports, then the base wrap; no tool tip, no layout.
    void wrap(moxComposerNode *node) override;
    void layout() override;
    // The box keeps its top-left corner; no layout follows.
    void resize(double width, double height) override;
    void resize(const QSizeF &size);

    bool root() const;
    void setRoot(bool root);
    // The current composite before this one was entered.
    void setFormer(moxComposerSceneNodeComposite *former);
    moxComposerSceneNodeComposite *former() const;

    // Lists never lay out or repaint; adding keeps duplicates, removing a note takes every
    // occurrence. A node or edge is held once: removing it gives the index it had, or -1.
    void addNote(moxComposerSceneNote *note);
    void removeNote(moxComposerSceneNote *note);
    void addNode(moxComposerSceneNode *node);
    int removeNode(moxComposerSceneNode *node);
    void addEdge(moxComposerSceneEdge *edge);
    int removeEdge(moxComposerSceneEdge *edge);
    // Put an item at a place of its list (the end when out of range): undo puts items back there.
    void insertNote(int index, moxComposerSceneNote *note);
    void insertNode(int index, moxComposerSceneNode *node);
    void insertEdge(int index, moxComposerSceneEdge *edge);
    moxComposerSceneNoteList notes() const;
    moxComposerSceneNodeList nodes() const;
    moxComposerSceneEdgeList edges() const;
    // Child edges ending at, or starting from, the port.
    int inputDegree(moxComposerScenePort *port) const;
    int outputDegree(moxComposerScenePort *port) const;
    // The child edges ending at, or starting from, the port, in list order.
    moxComposerSceneEdgeList edgesTo(moxComposerScenePort *port) const;
    moxComposerSceneEdgeList edgesFrom(moxComposerScenePort *port) const;

    bool entered() const;
    // True when flattened or root.
    bool flattened() const;
    bool revealed() const;
    bool obfuscated() const;
    // Whether the content of this composite is on screen.
    bool visible() const;
    void enter();
    void leave();
    void flatten();
    void unflatten();
    void reveal();
    void unreveal();
    // Centres the children on the centre of the saved place; a null position moves nothing.
    void resetPos(const QPointF &position, const QRectF &rectangle);
    void setUnrevealPos(const QPointF &position);
    QPointF unrevealPos() const;
    void setUnrevealRect(const QRectF &rectangle);
    QRectF unrevealRect() const;
    // For a block: shows the children when all of them fit inside it, else hides them.
    void obfuscate();
    // The extent of the unreveal place and the children, in scene coordinates.
    void boundingBox(double &xMin, double &xMax, double &yMin, double &yMax) const;

    QRectF rect() const;
    // The box grown by 2 on every side.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // Cluster jobs are not taken yet: every drag is refused.
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    // The flags a revealed composite takes.
    void finishReveal();

    moxComposerSceneNodeCompositePrivate *d;
    friend class moxComposerSceneEdgeIndex;
    friend void moxComposerSceneNodeCompositeEdgeMoved(moxComposerSceneEdge *edge);
    friend void moxComposerSceneNodeCompositeEdgeGone(moxComposerSceneEdge *edge);
};

#endif // MOXCOMPOSERSCENENODECOMPOSITE_H
