/*
 * Joins two ports with an edge and can take it out again. Redo finds the holding composite if none
 * was set, makes the edge once, links it, puts it in the composite, the visible scene and the
 * graph, and last connects the transmitters. Undo starts with the transmitters and then takes the
 * edge out of each place, keeping the edge and its index for the next redo. Both ports must be set
 * before redo.
 */
#include "moxComposerStackCommandCreateEdge.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/scene/moxComposerSceneEdgeMarks_p.h>
#include <moxComposer/scene/moxComposerSceneState_p.h>
#include <moxComposer/moxComposerTransmitterConnection>

#include <QDebug>

class moxComposerStackCommandCreateEdgePrivate
{
public:
    moxComposerScenePort *source = nullptr;
    moxComposerScenePort *destination = nullptr;
    moxComposerSceneEdge *edge = nullptr;
    moxComposerSceneNodeComposite *parent = nullptr;
    // Place in the parent's edge list, as removeEdge returned it on undo; -1 until then.
    int index = -1;
    // The marks of the edges the redo's link or unlink changed, as they were.
    moxComposerSceneEdgeMarks marks;
};

moxComposerStackCommandCreateEdge::moxComposerStackCommandCreateEdge()
    : moxComposerStackCommand(nullptr), d(new moxComposerStackCommandCreateEdgePrivate)
{
    setText(QStringLiteral("Create edge"));
}

// The scene owns the edge once made.
moxComposerStackCommandCreateEdge::~moxComposerStackCommandCreateEdge()
{
    delete d;
}

void moxComposerStackCommandCreateEdge::setSource(moxComposerScenePort *port)
{
    d->source = port;
}

void moxComposerStackCommandCreateEdge::setDestination(moxComposerScenePort *port)
{
    d->destination = port;
}

void moxComposerStackCommandCreateEdge::setParent(moxComposerSceneNodeComposite *parent)
{
    d->parent = parent;
}

void moxComposerStackCommandCreateEdge::setParent()
{
    // A parent already set is kept, so a caller's choice wins over the search.
    if (!d->source || !d->destination || d->parent)
        return;
    moxComposerSceneNode *s = d->source->node();
    moxComposerSceneNode *t = d->destination->node();
    if (!s || !t)
        return;
    // The search compares the two nodes, their parents and their grandparents. For a source in
    // composite A and a destination in block B, itself in A, ps is A, pt is B and gt is A, so the
    // gt == ps case picks A. If the source is the destination's parent, s == pt picks the source
    // itself.
    moxComposerSceneNode *ps = s->parent();
    moxComposerSceneNode *pt = t->parent();
    moxComposerSceneNode *gs = ps ? ps->parent() : nullptr;
    moxComposerSceneNode *gt = pt ? pt->parent() : nullptr;
    moxComposerSceneNode *holder = nullptr;
    // The null tests matter: without them two nodes with no parent would count as siblings, since
    // null equals null.
    if (ps && ps == pt)
        holder = ps;
    else if (s == pt)
        holder = s;
    else if (t == ps)
        holder = t;
    else if (gs && gs == pt)
        holder = gs;
    else if (gt && gt == ps)
        holder = gt;
    else if (gs && gs == t)
        holder = t;
    else if (gt && gt == s)
        holder = s;
    else if (gs && gs == gt)
        holder = gt;
    if (!holder) {
        qDebug().noquote() << "void moxComposerStackCommandCreateEdge::setParent()"
                           << "Unhandled case";
        return;
    }
    // A holder that is not a composite leaves the parent null, and redo then returns before it
    // makes an edge.
    d->parent = dynamic_cast<moxComposerSceneNodeComposite *>(holder);
}

moxComposerSceneNodeComposite *moxComposerStackCommandCreateEdge::parent() const
{
    return d->parent;
}

moxComposerSceneEdge *moxComposerStackCommandCreateEdge::edge() const
{
    return d->edge;
}

void moxComposerStackCommandCreateEdge::redo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g)
        return;
    if (!d->parent)
        setParent();
    if (!d->parent || !d->source || !d->destination)
        return;
    if (!d->edge) {
        d->edge = new moxComposerSceneEdge;
        d->edge->setParent(d->parent);
        d->edge->setSource(d->source);
        d->edge->setDestination(d->destination);
        s->registerItem(d->edge);
    }
    // Runs on each redo, not just the first, because undo unlinks the edge.
    d->edge->link(false);
    d->parent->insertEdge(d->index, d->edge);
    if (moxComposerContentVisible(s, d->parent)) {
        s->addItem(d->edge);
        moxComposerStackEdge(s, d->parent, d->edge);
    }
    d->edge->adjust();
    s->modify(true);
    g->addEdge(d->edge);
    // A named object, so it lives until redo returns and the connection below runs while it
    // records into the marks. A temporary would end on this line.
    const moxComposerSceneEdgeMarks::Recording recording(&d->marks);
    moxComposerTransmitterConnection(s->root(), d->parent, d->edge, true);
}

void moxComposerStackCommandCreateEdge::undo()
{
    moxComposerScene *s = scene();
    if (!s || !d->parent || !d->edge)
        return;
    // Disconnects while the edge is still linked and in its parent. The marks are restored after
    // this, so they have the last word over what the disconnection changes.
    moxComposerTransmitterDisconnection(s->root(), d->parent, d->edge, true);
    d->marks.restore();
    d->edge->unlink();
    d->index = d->parent->removeEdge(d->edge);
    if (graph())
        graph()->removeEdge(d->edge);
    if (moxComposerContentVisible(s, d->parent))
        s->removeItem(d->edge);
    s->modify(true);
}
