/*
 * Keeps the port and edge lists of a node item and supplies the steps from which a subclass builds
 * its layout(): createPorts fills the port lists from a node, portsHeight and placePorts size and
 * arrange them, relayoutParent lets the enclosing composite grow, and adjustEdges brings the edges
 * to the new places. Port lists are ordered, since a port's position ties it to a receiver or an
 * emitter, so an edit that shifts positions marks the edge indexes for a rebuild.
 */
#include "moxComposerSceneNode.h"
#include <moxComposer/moxComposerNode>
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneEdgeIndex_p.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneRecords_p.h"
#include "moxComposerSceneNode_p.h"
#include "moxComposerScenePort.h"

#include <QGraphicsScene>
#include <QPainter>

namespace {
const double portMargin = 10;
const double portSpacing = 10;
} // namespace

moxComposerSceneNode::moxComposerSceneNode() : d(new moxComposerSceneNodePrivate)
{
    setFlags(ItemIsMovable | ItemIsSelectable);
}

namespace {
quint64 s_destructions = 0;
} // namespace

moxComposerSceneNode::~moxComposerSceneNode()
{
    moxComposerSceneRecordsItemGone(this);
    ++s_destructions;
    delete d;
}

quint64 moxComposerSceneNode::destructions()
{
    return s_destructions;
}

void moxComposerSceneNode::wrap(moxComposerNode *node)
{
    d->wrapee = node;
    // A null node clears the wrapee but leaves the former title standing.
    if (node)
        d->title = node->titleHint();
}

moxComposerNode *moxComposerSceneNode::wrapee() const
{
    return d->wrapee;
}

void moxComposerSceneNode::setParent(moxComposerSceneNode *parent)
{
    d->parent = parent;
}

moxComposerSceneNode *moxComposerSceneNode::parent() const
{
    return d->parent;
}

void moxComposerSceneNode::addInputEdge(moxComposerSceneEdge *edge)
{
    d->inputEdges.append(edge);
}

void moxComposerSceneNode::addOutputEdge(moxComposerSceneEdge *edge)
{
    d->outputEdges.append(edge);
}

void moxComposerSceneNode::removeInputEdge(moxComposerSceneEdge *edge)
{
    d->inputEdges.removeAll(edge);
}

void moxComposerSceneNode::removeOutputEdge(moxComposerSceneEdge *edge)
{
    d->outputEdges.removeAll(edge);
}

// Returns a copy of the list, so a caller may remove edges from this node while going through the
// result.
moxComposerSceneEdgeList moxComposerSceneNode::inputEdges() const
{
    return d->inputEdges;
}

moxComposerSceneEdgeList moxComposerSceneNode::outputEdges() const
{
    return d->outputEdges;
}

void moxComposerSceneNode::addInputPort(moxComposerScenePort *port)
{
    d->inputPorts.append(port);
}

void moxComposerSceneNode::addOutputPort(moxComposerScenePort *port)
{
    d->outputPorts.append(port);
}

// Removing a port shifts the positions after it, so resolved transmitter pairs may change.
void moxComposerSceneNode::removeInputPort(moxComposerScenePort *port)
{
    // The index has to be read before the removal. With three ports, taking out index 1 leaves
    // two, and 1 < 2 tells that a port moved up; taking out index 2 leaves two as well, and 2 < 2
    // fails.
    const int at = d->inputPorts.indexOf(port);
    // Only ports after it change position; the last one leaves the resolved pairs as they are.
    if (d->inputPorts.removeAll(port) > 0 && at < d->inputPorts.count())
        moxComposerSceneEdgeIndex::invalidateAll();
}

void moxComposerSceneNode::removeOutputPort(moxComposerScenePort *port)
{
    const int at = d->outputPorts.indexOf(port);
    // Only ports after it change position; the last one leaves the resolved pairs as they are.
    if (d->outputPorts.removeAll(port) > 0 && at < d->outputPorts.count())
        moxComposerSceneEdgeIndex::invalidateAll();
}

// A port put before others shifts their positions: resolved pairs may change.
void moxComposerSceneNode::insertInputPort(int index, moxComposerScenePort *port)
{
    // An index equal to the count also ends up here: an appended port moves no other, so the edge
    // indexes stay valid.
    if (index < 0 || index >= d->inputPorts.count()) {
        d->inputPorts.append(port);
        return;
    }
    d->inputPorts.insert(index, port);
    moxComposerSceneEdgeIndex::invalidateAll();
}

void moxComposerSceneNode::insertOutputPort(int index, moxComposerScenePort *port)
{
    if (index < 0 || index >= d->outputPorts.count()) {
        d->outputPorts.append(port);
        return;
    }
    d->outputPorts.insert(index, port);
    moxComposerSceneEdgeIndex::invalidateAll();
}

moxComposerScenePortList moxComposerSceneNode::inputPorts() const
{
    return d->inputPorts;
}

moxComposerScenePortList moxComposerSceneNode::outputPorts() const
{
    return d->outputPorts;
}

QString moxComposerSceneNode::title() const
{
    return d->title;
}

void moxComposerSceneNode::setTitle(const QString &title)
{
    d->title = title;
}

bool moxComposerSceneNode::embedded() const
{
    return d->embedded;
}

void moxComposerSceneNode::setEmbedded(bool embedded)
{
    d->embedded = embedded;
}

// Appends to the ports already there and never clears them, so a second call adds a second set.
// Labels go by the place in the list rather than by i, which keeps them matched to the port's
// final position.
void moxComposerSceneNode::createPorts(moxComposerNode *node)
{
    for (int i = 0; i < node->receivers().count(); ++i) {
        auto *port = new moxComposerScenePort(moxComposerScenePort::Input, this);
        d->inputPorts.append(port);
        port->setLabel(node->inputLabelHint(d->inputPorts.count() - 1));
    }
    for (int i = 0; i < node->emitters().count(); ++i) {
        auto *port = new moxComposerScenePort(moxComposerScenePort::Output, this);
        d->outputPorts.append(port);
        port->setLabel(node->outputLabelHint(d->outputPorts.count() - 1));
    }
}

void moxComposerSceneNode::placePorts(const QRectF &rect, double header)
{
    for (int i = 0; i < d->inputPorts.count(); ++i) {
        moxComposerScenePort *port = d->inputPorts.at(i);
        const double h = port->boundingRect().height();
        // With ports 10 high and a header of 15, the first lies at y = 25 and the next at y = 45.
        // Each offset is worked out from the port's own height, so the spacing is even only among
        // ports of equal height.
        port->setPos(portMargin, i * h + i * portSpacing + portMargin + header);
    }
    for (int i = 0; i < d->outputPorts.count(); ++i) {
        moxComposerScenePort *port = d->outputPorts.at(i);
        const QRectF r = port->boundingRect();
        port->setPos(rect.right() - portMargin - r.width(),
                     i * r.height() + i * portSpacing + portMargin + header);
    }
}

// Measures the longer side and takes its first port's height for all. Three ports 10 high under a
// header of 15 need 30 + 20 + 20 + 15 = 85.
double moxComposerSceneNode::portsHeight(double header) const
{
    const moxComposerScenePortList &side =
        d->inputPorts.count() >= d->outputPorts.count() ? d->inputPorts : d->outputPorts;
    const int n = side.count();
    if (n == 0)
        return 0;
    const double h = side.first()->boundingRect().height();
    return n * h + 2 * portMargin + (n - 1) * portSpacing + header;
}

// A composite's layout() calls this in turn, so growth climbs the tree until it meets a root, a
// closed group or a parent that is not a composite.
void moxComposerSceneNode::relayoutParent()
{
    auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(d->parent);
    if (!composite || composite->root())
        return;
    if (composite->entered() || (composite->flattened() && !composite->embedded()))
        composite->layout();
}

QRectF moxComposerSceneNode::adjustEdges()
{
    QRectF area;
    for (moxComposerSceneEdge *edge : qAsConst(d->inputEdges)) {
        edge->adjust();
        area |= edge->boundingRect();
    }
    for (moxComposerSceneEdge *edge : qAsConst(d->outputEdges)) {
        edge->adjust();
        area |= edge->boundingRect();
    }
    // The edges' rectangles go to the scene unmapped, which relies on edges having scene
    // coordinates as their own.
    if (!area.isEmpty() && scene())
        scene()->update(area);
    return area;
}

// Draws the text as it is given, so eliding is up to the caller. The coloured copy comes last to
// lie over the two dark ones, and the painter keeps that colour as its pen.
void moxComposerSceneNode::paintTitle(QPainter *painter, const QString &text, const QPointF &position,
                                      const QColor &colour)
{
    painter->setPen(QColor(Qt::gray).darker(200).darker(200));
    painter->drawText(position + QPointF(0, -1), text);
    painter->setPen(QColor(Qt::gray).darker(200));
    painter->drawText(position + QPointF(0, 1), text);
    painter->setPen(colour);
    painter->drawText(position, text);
}
