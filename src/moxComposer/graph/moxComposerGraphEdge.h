#ifndef MOXCOMPOSERGRAPHEDGE_H
#define MOXCOMPOSERGRAPHEDGE_H

// An edge of the execution graph, drawn as an arrow coloured by its branch id. Edges are no
// graphics items of their own: the graph's scene draws them in batches (see holder()).

#include <QColor>
#include <QRectF>

#include <cstddef>

class QGraphicsItem;
class QPainter;
class QPointF;
class QStyleOptionGraphicsItem;
class QWidget;
class moxComposerGraphNode;

class moxComposerGraphEdge
{
public:
    moxComposerGraphEdge() = default;

    // Edges come from blocks of their own, and a deleted edge's place goes to the next edge only:
    // a graph deletes and makes edges by the thousand, and places freed among other blocks would
    // scatter what is allocated after (the value copies of a first run) over the whole heap.
    static void *operator new(std::size_t size);
    static void operator delete(void *pointer, std::size_t size);

    moxComposerGraphNode *source() const;
    void setSource(moxComposerGraphNode *node);
    moxComposerGraphNode *destination() const;
    void setDestination(moxComposerGraphNode *node);
    int id() const;
    void setId(int id);
    // Black for 0, blue for 1, (50, 50, (10 id + 180) mod 255) above.
    QColor color() const;

    // The item of the graph's scene that draws this edge; null while the edge is not shown.
    QGraphicsItem *holder() const;
    void setHolder(QGraphicsItem *holder);

    // In scene coordinates: from the centre of the source to that of the destination.
    QRectF boundingRect() const;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    void drawArrow(QPainter *painter, const QPointF &from, const QPointF &to, double width, double length);

private:
    Q_DISABLE_COPY(moxComposerGraphEdge)
    // A graph holds two edges or more per node: the state is kept in place, without a private
    // part of its own.
    moxComposerGraphNode *m_source = nullptr;
    moxComposerGraphNode *m_destination = nullptr;
    QGraphicsItem *m_holder = nullptr;
    int m_id = 0;
};

#endif // MOXCOMPOSERGRAPHEDGE_H
