#include "moxComposerGraphEdge.h"
#include "moxComposerGraphEdge_p.h"
#include "moxComposerGraphNode.h"

#include <QPainter>

#include <cmath>

moxComposerGraphEdge::moxComposerGraphEdge() : d(new moxComposerGraphEdgePrivate)
{
    setZValue(0);
}

moxComposerGraphEdge::~moxComposerGraphEdge()
{
    delete d;
}

moxComposerGraphNode *moxComposerGraphEdge::source() const
{
    return d->source;
}

void moxComposerGraphEdge::setSource(moxComposerGraphNode *node)
{
    prepareGeometryChange();
    d->source = node;
}

moxComposerGraphNode *moxComposerGraphEdge::destination() const
{
    return d->destination;
}

void moxComposerGraphEdge::setDestination(moxComposerGraphNode *node)
{
    prepareGeometryChange();
    d->destination = node;
}

int moxComposerGraphEdge::id() const
{
    return d->id;
}

void moxComposerGraphEdge::setId(int id)
{
    d->id = id;
}

QColor moxComposerGraphEdge::color() const
{
    if (d->id == 0)
        return Qt::black;
    if (d->id == 1)
        return Qt::blue;
    return QColor(50, 50, (10 * d->id + 180) % 255, 255);
}

QRectF moxComposerGraphEdge::boundingRect() const
{
    if (!d->source || !d->destination)
        return QRectF();
    const QPointF a = d->source->sceneBoundingRect().center();
    const QPointF b = d->destination->sceneBoundingRect().center();
    return QRectF(QPointF(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
                  QPointF(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
}

void moxComposerGraphEdge::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!d->source || !d->destination)
        return;
    painter->setPen(color());
    drawArrow(painter, d->source->sceneBoundingRect().center(), d->destination->sceneBoundingRect().center(),
              10, 18);
}

void moxComposerGraphEdge::drawArrow(QPainter *painter, const QPointF &from, const QPointF &to, double width,
                                     double length)
{
    const double a = std::atan2(from.y() - to.y(), from.x() - to.x());
    const QPointF tip(to.x() + 4 * length * std::cos(a), to.y() + length * std::sin(a));
    const double b = std::atan2(from.y() - tip.y(), from.x() - tip.x());
    const QPointF base(tip.x() + width * std::cos(b), tip.y() + width * std::sin(b));
    const double c = b + M_PI / 2;
    const double h = width / 2;
    const QPointF side(h * std::cos(c), h * std::sin(c));
    const QPointF corners[3] = {tip, base + side, base - side};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawLine(from, base);
    painter->setPen(QPen(Qt::black));
    painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter->drawPolygon(corners, 3);
    painter->restore();
}
