/*
 * Keeps a node's links, children and evaluation state, and draws it as a titled box. A link edit
 * changes this node's side only, moves on a counter shared by all nodes and marks the list as
 * changed; successors() and predecessors() then answer through cached(). Status, breakpoint and
 * end-loop flag are atomics that the accessors write with release and read with acquire order.
 * clean() brings the state back to its start, and cleanChildren() does so for the direct children.
 */
#include "moxComposerGraphNode.h"
#include "moxComposerGraphNode_p.h"

#include <moxLog/moxLog>

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

QAtomicInteger<quint64> links(0);

} // namespace

moxComposerGraphNode::moxComposerGraphNode(QGraphicsItem *parent)
    : QGraphicsObject(parent), d(new moxComposerGraphNodePrivate)
{
    setFlags(ItemIsSelectable | ItemIsMovable);
    // Above items left at Qt's default z value of 0.
    setZValue(1);
    setTitle(QStringLiteral("Graph node"));
}

moxComposerGraphNode::~moxComposerGraphNode()
{
    // Destruction counts as a link change, so a caller comparing linkGeneration() values notices
    // that node pointers gathered earlier may be stale.
    linksChanged();
    delete d;
}

QRectF moxComposerGraphNode::boundingRect() const
{
    return QRectF(0, 0, 125, 25);
}

moxComposerNode *moxComposerGraphNode::wrapee()
{
    return nullptr;
}

void moxComposerGraphNode::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(isSelected() ? Qt::red : Qt::black);
    // Done wins over a breakpoint: a finished node with a breakpoint is green, not yellow. Break
    // has no colour of its own.
    if (status() == Done)
        painter->setBrush(QBrush(Qt::green, Qt::SolidPattern));
    else if (breakpoint())
        painter->setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    else
        painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter->drawRect(boundingRect());
    painter->drawText(boundingRect(), Qt::AlignHCenter | Qt::AlignVCenter, title());
}

void moxComposerGraphNode::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    setBreakPoint(!breakpoint());
    // setBreakPoint() only stores the flag, so the repaint has to be asked for here.
    update();
    event->accept();
}

// The id is ignored here, and node does not learn of the link: its own side needs
// addPredecessor().
void moxComposerGraphNode::addSuccessor(moxComposerGraphNode *node, int)
{
    d->successors.append(node);
    linksChanged();
    // Raised after the append with release order, so a thread that acquires the 1 also sees the
    // new entry.
    d->successorsDirty.storeRelease(1);
}

void moxComposerGraphNode::removeSuccessor(moxComposerGraphNode *node)
{
    d->successors.removeOne(node);
    linksChanged();
    d->successorsDirty.storeRelease(1);
}

void moxComposerGraphNode::clean()
{
    d->status.storeRelaxed(Ready);
    // After setEndLoop(true) and then setEndLoop(false), endloop() is false, but this puts it back
    // to true because the mark is still 1.
    d->endLoop.storeRelaxed(d->initialEndLoop.loadRelaxed());
}

moxComposerGraphNodeList moxComposerGraphNode::successors()
{
    return d->cached(d->successors, d->successorsCopy, d->successorsDirty);
}

moxComposerGraphNodeList moxComposerGraphNode::predecessors()
{
    return d->cached(d->predecessors, d->predecessorsCopy, d->predecessorsDirty);
}

QString moxComposerGraphNode::title() const
{
    return d->title;
}

void moxComposerGraphNode::setTitle(const QString &title)
{
    d->title = title;
}

moxComposerGraphNode::Status moxComposerGraphNode::status() const
{
    return Status(d->status.loadAcquire());
}

void moxComposerGraphNode::setStatus(Status status)
{
    d->status.storeRelease(status);
}

bool moxComposerGraphNode::breakpoint() const
{
    return d->breakpoint.loadAcquire() != 0;
}

void moxComposerGraphNode::setBreakPoint(bool breakpoint)
{
    d->breakpoint.storeRelease(breakpoint ? 1 : 0);
}

bool moxComposerGraphNode::endloop() const
{
    return d->endLoop.loadAcquire() != 0;
}

void moxComposerGraphNode::setEndLoop(bool endloop)
{
    d->endLoop.storeRelease(endloop ? 1 : 0);
    if (endloop)
        d->initialEndLoop.storeRelease(1);
}

void moxComposerGraphNode::addPredecessor(moxComposerGraphNode *node)
{
    d->predecessors.append(node);
    linksChanged();
    d->predecessorsDirty.storeRelease(1);
}

void moxComposerGraphNode::removePredecessor(moxComposerGraphNode *node)
{
    d->predecessors.removeOne(node);
    linksChanged();
    d->predecessorsDirty.storeRelease(1);
}

void moxComposerGraphNode::addChild(moxComposerGraphNode *node)
{
    d->children.append(node);
}

void moxComposerGraphNode::removeChild(moxComposerGraphNode *node)
{
    d->children.removeOne(node);
}

moxComposerGraphNodeList moxComposerGraphNode::childs() const
{
    return d->children.toList();
}

void moxComposerGraphNode::eval()
{
    moxDebug() << "Using default implementation of"
               << "virtual void moxComposerGraphNode::eval()";
}

moxComposerGraphNode::QueueMark &moxComposerGraphNode::queueMark()
{
    return d->queueMark;
}

quint64 moxComposerGraphNode::linkGeneration()
{
    return links.loadAcquire();
}

void moxComposerGraphNode::linksChanged()
{
    links.fetchAndAddRelease(1);
}

void moxComposerGraphNode::cleanChildren()
{
    for (moxComposerGraphNode *child : d->children)
        child->clean();
}
