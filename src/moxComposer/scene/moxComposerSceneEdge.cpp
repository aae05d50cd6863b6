/*
 * Draws one connection as a stroked curve and passes changes of its ends on to the composite
 * bookkeeping, the edge index and the end nodes. Setting an end stores it, tells the composite and
 * the index, then recomputes the outline; validity marks arrive separately and affect only the
 * fill colour. Moves that keep the curve's form are collected as a pending shift, which path()
 * applies when the outline is next needed.
 */
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneEdgeIndex_p.h"
#include "moxComposerSceneEdgeMarks_p.h"
#include "moxComposerSceneEdge_p.h"
#include "moxComposerSceneNode.h"
#include "moxComposerSceneNodeComposite_p.h"
#include "moxComposerScenePort.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

moxComposerSceneEdge::moxComposerSceneEdge() : d(new moxComposerSceneEdgePrivate)
{
    setFlag(ItemIsSelectable);
    setZValue(0);
}

// The index uses this pointer as a key and later reads the edge through it, so its entries have to
// go before the edge does.
moxComposerSceneEdge::~moxComposerSceneEdge()
{
    moxComposerSceneEdgeIndex::forgetEdge(this);
    moxComposerSceneNodeCompositeEdgeGone(this);
    moxComposerSceneRecordsItemGone(this);
    delete d;
}

moxComposerScenePort *moxComposerSceneEdge::source() const
{
    return d->source;
}

moxComposerScenePort *moxComposerSceneEdge::destination() const
{
    return d->destination;
}

void moxComposerSceneEdge::setSource(moxComposerScenePort *port)
{
    // Stored before the index is told, because edgeChanged works out the new transmitter pair from
    // the edge's current ends.
    d->source = port;
    moxComposerSceneNodeCompositeEdgeMoved(this);
    moxComposerSceneEdgeIndex::edgeChanged(this);
    adjust();
}

void moxComposerSceneEdge::setDestination(moxComposerScenePort *port)
{
    d->destination = port;
    moxComposerSceneNodeCompositeEdgeMoved(this);
    moxComposerSceneEdgeIndex::edgeChanged(this);
    adjust();
}

moxComposerSceneNode *moxComposerSceneEdge::parent() const
{
    return d->parent;
}

void moxComposerSceneEdge::setParent(moxComposerSceneNode *parent)
{
    d->parent = parent;
}

bool moxComposerSceneEdge::link(bool)
{
    if (!d->source || !d->destination || d->source == d->destination ||
        d->source->node() == d->destination->node())
        return false;
    // A source of type Input, such as a composite's own input feeding its inside, is registered
    // with no node here, yet the link still succeeds.
    if (d->source->type() == moxComposerScenePort::Output && d->source->node())
        d->source->node()->addOutputEdge(this);
    if (d->destination->type() == moxComposerScenePort::Input && d->destination->node())
        d->destination->node()->addInputEdge(this);
    return true;
}

bool moxComposerSceneEdge::unlink()
{
    if (!d->source || !d->destination)
        return false;
    if (d->source->type() == moxComposerScenePort::Output && d->source->node())
        d->source->node()->removeOutputEdge(this);
    if (d->destination->type() == moxComposerScenePort::Input && d->destination->node())
        d->destination->node()->removeInputEdge(this);
    return true;
}

void moxComposerSceneEdge::adjust()
{
    if (!d->source || !d->destination || !isVisible())
        return;
    adjust(d->source->mapToScene(d->source->boundingRect().center()),
           d->destination->mapToScene(d->destination->boundingRect().center()));
}

void moxComposerSceneEdge::adjust(const QPointF &from, const QPointF &to)
{
    // A drag adjusts an edge from both of its nodes; the second time nothing has moved.
    if (d->drawn && from == d->from && to == d->to)
        return;
    // Both ends moved alike (a drag of both nodes): the same outline, moved.
    const QPointF shift = from - d->from;
    // Change of the vector between the ends, zero when both moved alike. From (0,0)-(100,40) to
    // (5,0)-(105,40) it is (0,0), so only the shift grows, by (5,0); the tolerance absorbs
    // rounding.
    const QPointF along = (to - from) - (d->to - d->from);
    if (d->drawn && std::abs(along.x()) < 1e-9 && std::abs(along.y()) < 1e-9) {
        prepareGeometryChange();
        d->shift += shift;
        d->bounds.translate(shift);
        d->from = from;
        d->to = to;
        update();
        return;
    }
    d->drawn = true;
    d->from = from;
    d->to = to;
    prepareGeometryChange();
    // A quarter of the horizontal distance. For (0,0) to (100,40) dx is 25 and the control points
    // are (75,0) and (25,40), so the curve leaves and arrives horizontally.
    const double dx = ((from + to) / 2 - from).x() / 2;
    QPainterPath curve(from);
    curve.cubicTo(QPointF(to.x() - dx, from.y()), QPointF(from.x() + dx, to.y()), to);
    QPainterPathStroker stroker;
    stroker.setWidth(3);
    stroker.setCapStyle(Qt::RoundCap);
    d->path = stroker.createStroke(curve);
    // The new outline already lies at its place; a leftover shift would make path() move it a
    // second time.
    d->shift = QPointF();
    d->bounds = d->path.boundingRect();
    update();
}

QPainterPath moxComposerSceneEdge::path() const
{
    if (!d->shift.isNull()) {
        d->path.translate(d->shift);
        d->shift = QPointF();
    }
    return d->path;
}

bool moxComposerSceneEdge::marked() const
{
    return d->marked;
}

bool moxComposerSceneEdge::highlighted() const
{
    return d->highlighted;
}

bool moxComposerSceneEdge::valid() const
{
    return d->valid;
}

// Also true after unmark(), so test marked() to tell a refusal from no answer.
bool moxComposerSceneEdge::invalid() const
{
    return !d->valid;
}

void moxComposerSceneEdge::validate()
{
    // Called before the fields change, while the old marks can still be read.
    moxComposerSceneEdgeMarks::aboutToChange(this);
    d->valid = true;
    d->marked = true;
}

void moxComposerSceneEdge::invalidate()
{
    moxComposerSceneEdgeMarks::aboutToChange(this);
    d->valid = false;
    d->marked = true;
}

void moxComposerSceneEdge::unmark()
{
    moxComposerSceneEdgeMarks::aboutToChange(this);
    d->valid = false;
    d->marked = false;
}

void moxComposerSceneEdge::setConnected(bool connected)
{
    d->highlighted = connected;
    update();
}

QRectF moxComposerSceneEdge::boundingRect() const
{
    return d->bounds;
}

QPainterPath moxComposerSceneEdge::shape() const
{
    // The outline lies 1.5 from the curve and this stroke reaches 5 beyond it, giving a band about
    // 13 wide.
    QPainterPathStroker stroker;
    stroker.setWidth(10);
    return stroker.createStroke(path());
}

void moxComposerSceneEdge::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Unmarked is tested before valid, because unmark() leaves valid false and the edge would
    // otherwise show red.
    QColor fill = d->highlighted ? QColor(Qt::yellow)
                  : !d->marked   ? QColor(Qt::gray)
                  : d->valid     ? QColor(Qt::green)
                                 : QColor(Qt::red);
    // Selection wins over every other state.
    if (isSelected())
        fill = Qt::magenta;
    painter->save();
    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    painter->setBrush(fill);
    painter->drawPath(path());
    painter->restore();
}
