#ifndef MOXCOMPOSERSCENEEDGE_H
#define MOXCOMPOSERSCENEEDGE_H

// A curve from an output-side port to an input-side port, owned by the composite it lives in; it
// shows whether the transmitters it joins accepted each other.

#include <QGraphicsItem>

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
    void setSource(moxComposerScenePort *port);
    void setDestination(moxComposerScenePort *port);
    moxComposerSceneNode *parent() const;
    void setParent(moxComposerSceneNode *parent);

    // Registers the edge with its end nodes; false, changing nothing, when an end is missing or
    // both ends are the same port or belong to the same item. The flag has no effect.
    bool link(bool unused = false);
    bool unlink();

    // Recomputes the curve between the two ports (nothing while an end is missing or the edge is hidden).
    void adjust();
    void adjust(const QPointF &from, const QPointF &to);

    bool valid() const;
    bool invalid() const;
    void validate();
    void invalidate();
    void setConnected(bool connected);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    Q_DISABLE_COPY(moxComposerSceneEdge)
    moxComposerSceneEdgePrivate *d;
};

#endif // MOXCOMPOSERSCENEEDGE_H
