#ifndef MOXCOMPOSERGRAPHEDGE_H
#define MOXCOMPOSERGRAPHEDGE_H

// An edge of the execution graph, drawn as an arrow coloured by its branch id.

#include <QGraphicsItem>

class moxComposerGraphNode;
class moxComposerGraphEdgePrivate;

class moxComposerGraphEdge : public QGraphicsItem
{
public:
    moxComposerGraphEdge();
    ~moxComposerGraphEdge() override;

    moxComposerGraphNode *source() const;
    void setSource(moxComposerGraphNode *node);
    moxComposerGraphNode *destination() const;
    void setDestination(moxComposerGraphNode *node);
    int id() const;
    void setId(int id);
    // Black for 0, blue for 1, (50, 50, (10 id + 180) mod 255) above.
    QColor color() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void drawArrow(QPainter *painter, const QPointF &from, const QPointF &to, double width, double length);

private:
    Q_DISABLE_COPY(moxComposerGraphEdge)
    moxComposerGraphEdgePrivate *d;
};

#endif // MOXCOMPOSERGRAPHEDGE_H
