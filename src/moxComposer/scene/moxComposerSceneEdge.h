#ifndef MOXCOMPOSERSCENEEDGE_H
#define MOXCOMPOSERSCENEEDGE_H

// A curve from an output-side port to an input-side port, owned by the composite it lives in; it
// shows whether the transmitters it joins accepted each other. A top-level item: its coordinates
// are scene coordinates.

#include <QGraphicsItem>
#include <QPainterPath>

class moxComposerSceneNode;
class moxComposerScenePort;
class moxComposerSceneEdgePrivate;

class moxComposerSceneEdge : public QGraphicsItem
{
public:
    moxComposerSceneEdge();
    ~moxComposerSceneEdge() override;

    moxComposerScenePort *source() const;
    moxComposerScenePort *destination() const;
    // Each stores the end, then adjust().
    void setSource(moxComposerScenePort *port);
    void setDestination(moxComposerScenePort *port);
    moxComposerSceneNode *parent() const;
    void setParent(moxComposerSceneNode *parent);

    // Registers the edge with its end nodes; false, changing nothing, when an end is missing or
    // both ends are the same port or belong to the same item. The flag has no effect.
    bool link(bool unused = false);
    // False, changing nothing, when an end is missing.
    bool unlink();

    // Recomputes the curve between the two ports (nothing while an end is missing or the edge is hidden).
    void adjust();
    // A cubic curve between two scene points, stroked 3 wide and kept.
    void adjust(const QPointF &from, const QPointF &to);
    // The stored outline of the curve.
    QPainterPath path() const;

    bool valid() const;
    bool invalid() const;
    // Whether a validity was ever set.
    bool marked() const;
    // Neither repaints.
    void validate();
    void invalidate();
    // Neither valid nor marked again, as made (an undo gives an edge back as it was).
    void unmark();
    bool highlighted() const;
    // Highlights the edge as part of the selection, and repaints it.
    void setConnected(bool connected);

    QRectF boundingRect() const override;
    // The outline stroked again 10 wide, for picking.
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    Q_DISABLE_COPY(moxComposerSceneEdge)
    moxComposerSceneEdgePrivate *d;
};

#endif // MOXCOMPOSERSCENEEDGE_H
