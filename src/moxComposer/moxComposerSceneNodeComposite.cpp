/*
 * Draws a composite as a box with ports and keeps the lists of what is inside it. The lists are
 * plain bookkeeping: adding or removing an entry sets no parent and does not touch the Qt scene,
 * so callers do that themselves. The box size comes from the ports when the composite stands alone
 * and from the enclosing control when it is embedded. After a resize, layout() has to run for
 * ports and edges to follow.
 */
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerNodeComposite.h"
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneNodeComposite_p.h"

#include <QPainter>

#include <cmath>

moxComposerSceneNodeComposite::moxComposerSceneNodeComposite() : d(new moxComposerSceneNodeCompositePrivate)
{
    setAcceptDrops(true);
    setTitle(QStringLiteral("Composite"));
}

moxComposerSceneNodeComposite::~moxComposerSceneNodeComposite()
{
    // Only the private data goes; the notes, nodes and edges in the lists are not deleted here.
    delete d;
}

void moxComposerSceneNodeComposite::wrap(moxComposerNode *node)
{
    if (!dynamic_cast<moxComposerNodeComposite *>(node))
        return;
    createPorts(node);
    moxComposerSceneNode::wrap(node);
}

void moxComposerSceneNodeComposite::layout()
{
    placePorts(d->rect, 15);
    // An embedded block keeps the size its control gave it. Otherwise the ports set the height,
    // with fractions cut off: a width of 150 and a needed height of 72.8 give 150 by 72. Without
    // ports the size stays.
    if (!embedded()) {
        const double height = portsHeight(15);
        if (height > 0) {
            prepareGeometryChange();
            d->rect.setSize(QSizeF(std::trunc(d->rect.width()), std::trunc(height)));
        }
    }
    adjustEdges();
    // adjustEdges() serves the edges at this item's own ports; the edges running inside it are
    // redrawn here.
    for (moxComposerSceneEdge *edge : qAsConst(d->edges))
        edge->adjust();
    update();
}

void moxComposerSceneNodeComposite::resize(double width, double height)
{
    resize(QSizeF(width, height));
}

void moxComposerSceneNodeComposite::resize(const QSizeF &size)
{
    // Qt must hear of the change before the rectangle does, since boundingRect() is derived from
    // it and the scene indexes items by that.
    prepareGeometryChange();
    d->rect.setSize(size);
}

bool moxComposerSceneNodeComposite::root() const
{
    return d->root;
}

void moxComposerSceneNodeComposite::setRoot(bool root)
{
    d->root = root;
}

void moxComposerSceneNodeComposite::addNote(moxComposerSceneNote *note)
{
    d->notes.append(note);
}

void moxComposerSceneNodeComposite::removeNote(moxComposerSceneNote *note)
{
    d->notes.removeAll(note);
}

void moxComposerSceneNodeComposite::addNode(moxComposerSceneNode *node)
{
    d->nodes.append(node);
}

void moxComposerSceneNodeComposite::removeNode(moxComposerSceneNode *node)
{
    d->nodes.removeAll(node);
}

void moxComposerSceneNodeComposite::addEdge(moxComposerSceneEdge *edge)
{
    d->edges.append(edge);
}

void moxComposerSceneNodeComposite::removeEdge(moxComposerSceneEdge *edge)
{
    d->edges.removeAll(edge);
}

moxComposerSceneNoteList moxComposerSceneNodeComposite::notes() const
{
    return d->notes;
}

moxComposerSceneNodeList moxComposerSceneNodeComposite::nodes() const
{
    return d->nodes;
}

moxComposerSceneEdgeList moxComposerSceneNodeComposite::edges() const
{
    return d->edges;
}

QRectF moxComposerSceneNodeComposite::rect() const
{
    return d->rect;
}

QRectF moxComposerSceneNodeComposite::boundingRect() const
{
    return d->rect.adjusted(-2, -2, 2, 2);
}

void moxComposerSceneNodeComposite::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintBox(painter, d->rect, embedded() ? QColor(60, 60, 60) : QColor(Qt::darkGray).darker(200));
}
