/*
 * Mirrors the composer scene as a graph of execution steps, itself a graphics scene. A leaf
 * becomes one graph node, a composite a Begin and an End, and a control those two plus inner step
 * nodes. Dummy edges carry the nesting order and the control flow; regular edges carry the
 * dependencies drawn between scene nodes and take the place of dummy ones where they meet. An edge
 * is filed in several indexes at once, so changes go through fileEdge and unfileEdge. New items
 * wait in pending lists until synchronize, which layout calls first, puts them into the scene
 * under holders. Parents must be added before their children.
 */
#include "moxComposerGraph.h"
#include "moxComposerEvaluatorRunOrder_p.h"
#include "moxComposerGraphEdge.h"
#include "moxComposerGraphLayouter.h"
#include "moxComposerGraphNodeBegin.h"
#include "moxComposerGraphNodeEnd.h"
#include "moxComposerGraphNodeLeaf.h"
#include "moxComposerGraphNodeSelectBranch.h"
#include "moxComposerGraphNodeSetInputs.h"
#include "moxComposerGraphNodeSetOutputs.h"
#include "moxComposerGraphNodeSetVariables.h"
#include "moxComposerGraphNode_p.h"
#include "moxComposerGraph_p.h"
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerNodeControlDoWhile>
#include <moxComposer/moxComposerNodeControlFor>
#include <moxComposer/moxComposerNodeControlForEach>
#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerNodeControlMap>
#include <moxComposer/moxComposerNodeControlWhile>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerScenePort>

#include <moxLog/moxLog>

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QThread>
#include <QTimer>

namespace {

// Holds graph items in the scene; draws nothing, takes no events.
class moxComposerGraphHolder : public QGraphicsItem
{
public:
    // The z value is the kind from kindOf: 1 for nodes, above the edge holders at 0, so nodes are
    // painted over the edges.
    explicit moxComposerGraphHolder(qreal z)
    {
        // With this flag Qt skips paint() for the holder but still draws its children, which is
        // why an empty bounding rectangle does here.
        setFlag(ItemHasNoContents);
        setZValue(z);
    }
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

// Draws up to holderSize edges in the order they joined, and deletes with it those it holds.
class moxComposerGraphEdgeHolder : public QGraphicsItem
{
public:
    moxComposerGraphEdgeHolder() { setZValue(0); }
    // The edges are not child items, so Qt would not delete them with the holder. An edge that is
    // to outlive the holder has to leave through remove() first.
    ~moxComposerGraphEdgeHolder() override
    {
        for (moxComposerGraphEdge *edge : qAsConst(m_edges))
            delete edge;
    }
    // The edges' extent, arrow heads included.
    QRectF boundingRect() const override
    {
        QRectF extent;
        for (moxComposerGraphEdge *edge : m_edges)
            extent |= edge->boundingRect();
        // An extent of 100 by 50 grows to 244 by 194. A holder without edges returns the null
        // rectangle as it is, since adjusting it would claim 144 by 144 of empty scene.
        return extent.isNull() ? extent : extent.adjusted(-72, -72, 72, 72);
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        // The edges paint with the holder's own painter, so their coordinates are the holder's.
        // These equal scene coordinates because the holder is left at the origin.
        for (moxComposerGraphEdge *edge : qAsConst(m_edges))
            edge->paint(painter, option, widget);
    }
    void add(moxComposerGraphEdge *edge)
    {
        m_edges.append(edge);
        // The back pointer lets hide() find the holder of an edge without a search, and a null one
        // tells it that the edge is still pending.
        edge->setHolder(this);
    }
    void remove(moxComposerGraphEdge *edge)
    {
        m_edges.removeOne(edge);
        edge->setHolder(nullptr);
    }
    int count() const { return m_edges.count(); }
    // After edges joined or left.
    void changed()
    {
        prepareGeometryChange();
        update();
    }

private:
    QVector<moxComposerGraphEdge *> m_edges;
};

// The result serves both as the index into open and as the z value of a new holder, so the two
// uses have to stay in step.
int kindOf(QGraphicsItem *item)
{
    return dynamic_cast<moxComposerGraphNode *>(item) ? 1 : 0;
}

// A null node gives false, so callers can pass the parent() of a root without a check.
bool isControl(moxComposerSceneNode *node)
{
    return dynamic_cast<moxComposerSceneNodeControl *>(node) != nullptr;
}

QString titleOf(moxComposerSceneNode *node)
{
    return node ? node->title() : QString();
}

QString titleOf(moxComposerGraphNode *node)
{
    return node ? node->title() : QString();
}

} // namespace

// ---- edges at a node

moxComposerGraphEdgeIndex::List &moxComposerGraphEdgeIndex::operator[](moxComposerGraphNode *node) const
{
    // The lists are kept in the node's private state, and m_member picks which of its lists this
    // index stands for, so a lookup needs no table. The node must be non-null and alive, and its
    // lists are gone once it is deleted.
    return node->d->*m_member;
}

// Null comes back for a null node alone; a node without edges gives a pointer to its empty list.
// The caller can change the list through it.
moxComposerGraphEdgeIndex::List *moxComposerGraphEdgeIndex::find(moxComposerGraphNode *node) const
{
    return node ? &(node->d->*m_member) : nullptr;
}

moxComposerGraphEdgeIndex::List moxComposerGraphEdgeIndex::value(moxComposerGraphNode *node) const
{
    return node ? node->d->*m_member : List();
}

// Empties the list but leaves it in the node, so the node can be filed again afterwards.
void moxComposerGraphEdgeIndex::remove(moxComposerGraphNode *node) const
{
    if (node)
        (node->d->*m_member).clear();
}

// ---- private part

moxComposerGraphPrivate::moxComposerGraphPrivate()
    : outEdges(&moxComposerGraphNodePrivate::outEdges), inEdges(&moxComposerGraphNodePrivate::inEdges),
      dummyOut(&moxComposerGraphNodePrivate::dummyOut), dummyIn(&moxComposerGraphNodePrivate::dummyIn)
{
}

// A leaf has one graph node, which is both its begin and its end. Other scene nodes file several,
// so the one of kind 5 is picked: a Case block, for instance, files its Set Inputs node before its
// Begin, and taking the first would give the wrong one. Null means that the node is null or has no
// such graph node.
moxComposerGraphNode *moxComposerGraphPrivate::begin(moxComposerSceneNode *node) const
{
    if (!node)
        return nullptr;
    if (dynamic_cast<moxComposerSceneNodeLeaf *>(node))
        return nodes.values(node).value(0);
    const QList<moxComposerGraphNode *> filed = nodes.values(node);
    for (moxComposerGraphNode *graphNode : filed) {
        if (graphNode->kind() == 5)
            return graphNode;
    }
    return nullptr;
}

// The counterpart of begin(), picking kind 6. For a leaf both return the same graph node, which
// callers such as reparentNode have to allow for.
moxComposerGraphNode *moxComposerGraphPrivate::end(moxComposerSceneNode *node) const
{
    if (!node)
        return nullptr;
    if (dynamic_cast<moxComposerSceneNodeLeaf *>(node))
        return nodes.values(node).value(0);
    const QList<moxComposerGraphNode *> filed = nodes.values(node);
    for (moxComposerGraphNode *graphNode : filed) {
        if (graphNode->kind() == 6)
            return graphNode;
    }
    return nullptr;
}

// Files the graph node and hangs it below its graph parent, but adds no edges; the caller wires
// it. A null parent is accepted, as for the root composite. The node joins the graphics scene at
// the next synchronize().
void moxComposerGraphPrivate::addNode(moxComposerSceneNode *node, moxComposerGraphNode *graphNode,
                                      moxComposerGraphNode *parent)
{
    nodes.insert(node, graphNode);
    if (parent)
        parent->addChild(graphNode);
    show(graphNode);
    moxComposerEvaluatorRunOrder::note(graphNode);
}

// Deletes graphNode, so the caller's pointer is dead afterwards. Callers are expected to have
// dropped its edges; those still there are dropped here with a warning.
void moxComposerGraphPrivate::remNode(moxComposerSceneNode *, moxComposerGraphNode *graphNode,
                                      moxComposerGraphNode *parent)
{
    if (parent)
        parent->removeChild(graphNode);
    // Edges the caller left behind would point to a deleted node.
    const QList<moxComposerGraphEdge *> left =
        outEdges.value(graphNode).toList() + inEdges.value(graphNode).toList();
    for (moxComposerGraphEdge *edge : left) {
        // An edge from the node to itself stands in both lists. On its second turn it has been
        // deleted already, so this test compares the pointer before anything reads the edge.
        if (!edges.contains(edge))
            continue;
        moxWarn() << "Removing an edge left at the removed graph node" << graphNode->title();
        // dropEdge does not touch dummyEdges, so the entry has to go before the edge is deleted.
        if (isDummy(edge))
            dummyEdges.remove(edge);
        dropEdge(edge);
    }
    hide(graphNode);
    // The edge lists live inside the node, so all of this has to happen before the delete.
    nodes.remove(graphNode);
    outEdges.remove(graphNode);
    inEdges.remove(graphNode);
    dummyOut.remove(graphNode);
    dummyIn.remove(graphNode);
    delete graphNode;
}

// The scene node given is the owner: the edge is filed under it in dummyEdges, and the removals
// find it by that key. The id goes to the source as the branch id of this successor. With either
// end missing it warns and returns null, so a control that lacks a block loses single edges
// instead of crashing.
moxComposerGraphEdge *moxComposerGraphPrivate::addDummyEdge(moxComposerGraphNode *from,
                                                            moxComposerGraphNode *to,
                                                            moxComposerSceneNode *node, int id)
{
    if (!from || !to) {
        moxWarn() << "No dummy edge for a missing graph node under" << titleOf(node);
        return nullptr;
    }
    auto *edge = new moxComposerGraphEdge;
    edge->setSource(from);
    edge->setDestination(to);
    edge->setId(id);
    from->addSuccessor(to, id);
    to->addPredecessor(from);
    dummyEdges.insert(node, edge);
    // The null key marks the edge as a dummy, which makes fileEdge enter it in dummyOut and
    // dummyIn too. Both ends have to be set by now.
    fileEdge(nullptr, edge);
    show(edge);
    return edge;
}

void moxComposerGraphPrivate::remDummyEdge(moxComposerGraphEdge *edge, moxComposerSceneNode *node)
{
    if (node && dummyEdges.key(edge) == node)
        dummyEdges.remove(edge);
    dropEdge(edge);
}

// Undoes both the filing and the links between the two nodes, then deletes the edge. Unfiling
// comes before the delete because it reads the edge's ends to find the lists and the pair count.
void moxComposerGraphPrivate::dropEdge(moxComposerGraphEdge *edge)
{
    hide(edge);
    unfileEdge(edge);
    if (edge->source())
        edge->source()->removeSuccessor(edge->destination());
    if (edge->destination())
        edge->destination()->removePredecessor(edge->source());
    delete edge;
}

void moxComposerGraphPrivate::removeDummyEdge(moxComposerSceneNode *node)
{
    moxComposerGraphNode *from = begin(node);
    moxComposerGraphNode *to = end(node);
    // Only an empty node has an edge from its begin to its end. The pair count tells at once that
    // there is none, without walking the dummy edges of a parent holding many nodes (each node
    // read into a large root would walk all those read before it).
    if (!from || !to || !exists(from, to))
        return;
    QList<moxComposerGraphEdge *> found;
    auto out = dummyOut.constFind(from);
    auto in = dummyIn.constFind(to);
    if (out == dummyOut.constEnd() || in == dummyIn.constEnd())
        return;
    // The shorter of the two lists is searched. With 500 dummy edges leaving the Begin and one
    // entering the End, a single edge is tested.
    if (out->count() <= in->count()) {
        for (moxComposerGraphEdge *edge : *out) {
            if (edge->destination() == to && dummyEdges.key(edge) == node)
                found.append(edge);
        }
    } else {
        for (moxComposerGraphEdge *edge : *in) {
            if (edge->source() == from && dummyEdges.key(edge) == node)
                found.append(edge);
        }
    }
    // The edges are gathered first because removing one changes the very list that was being
    // walked.
    for (moxComposerGraphEdge *edge : qAsConst(found))
        remDummyEdge(edge, node);
}

// Drops the dummy edges from the parent's Begin to the node and from the node to the parent's End.
// The owner test spares edges at the same nodes that are filed under another scene node, such as
// the wiring of a control.
void moxComposerGraphPrivate::removeParentDummyEdges(moxComposerSceneNode *parent, moxComposerSceneNode *node)
{
    moxComposerGraphNode *parentBegin = begin(parent);
    moxComposerGraphNode *parentEnd = end(parent);
    moxComposerGraphNode *nodeBegin = begin(node);
    moxComposerGraphNode *nodeEnd = end(node);
    QList<moxComposerGraphEdge *> found;
    if (nodeBegin) {
        for (moxComposerGraphEdge *edge : edgesAt(dummyIn, nodeBegin)) {
            if (edge->source() == parentBegin && dummyEdges.key(edge) == parent)
                found.append(edge);
        }
    }
    if (nodeEnd) {
        for (moxComposerGraphEdge *edge : edgesAt(dummyOut, nodeEnd)) {
            if (edge->destination() == parentEnd && dummyEdges.key(edge) == parent && !found.contains(edge))
                found.append(edge);
        }
    }
    for (moxComposerGraphEdge *edge : qAsConst(found))
        remDummyEdge(edge, parent);
}

// Tells whether the parent has no child other than the given node. It holds both before and after
// the scene item has left its parent: a child list of just the node gives true, as does an empty
// one, while the node and one sibling give false.
bool moxComposerGraphPrivate::emptyWithout(moxComposerSceneNode *parent, moxComposerSceneNode *node) const
{
    // Read from the item: a parent whose children form a cycle has no dummy edge left, and a
    // Case block files its own wiring under it too.
    auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(parent);
    if (!composite)
        return dummyEdges.count(parent) == 0;
    const moxComposerSceneNodeList left = composite->nodes();
    return left.isEmpty() || (left.count() == 1 && left.first() == node);
}

// Finds the two scene nodes whose graph nodes an edge should join. An end at a control's block is
// raised to the control unless the other end lies inside that block: from block B of control C to
// a leaf X beside C, the source becomes C. False means no dependency, either because an end is
// missing or because the edge joins a composite with its own child, whose order the dummy edges
// already give. On false, s and t are not to be used.
bool moxComposerGraphPrivate::ends(moxComposerSceneEdge *edge, moxComposerSceneNode *&s,
                                   moxComposerSceneNode *&t)
{
    s = edge && edge->source() ? edge->source()->node() : nullptr;
    t = edge && edge->destination() ? edge->destination()->node() : nullptr;
    if (!s || !t)
        return false;
    moxComposerSceneNode *s0 = s;
    moxComposerSceneNode *t0 = t;
    if (isControl(t->parent()) && s->parent() != t)
        t = t->parent();
    if (isControl(s->parent()) && t->parent() != s)
        s = s->parent();
    return s->parent() != t0 && t->parent() != s0;
}

bool moxComposerGraphPrivate::exists(moxComposerSceneEdge *edge) const
{
    if (!edge->source() || !edge->destination())
        return false;
    return exists(nodes.last(edge->source()->node()), nodes.last(edge->destination()->node()));
}

// Counts dummy and regular edges alike, and answers from the pair table without walking either
// node's edges.
bool moxComposerGraphPrivate::exists(moxComposerGraphNode *from, moxComposerGraphNode *to) const
{
    return pairs.value(qMakePair(from, to)) > 0;
}

// The edge needs both ends set, as they are the keys here. What is entered here unfileEdge has to
// take out again, so a new index needs a line in both.
void moxComposerGraphPrivate::fileEdge(moxComposerSceneEdge *key, moxComposerGraphEdge *edge)
{
    edges.insert(key, edge);
    outEdges[edge->source()].append(edge);
    inEdges[edge->destination()].append(edge);
    ++pairs[qMakePair(edge->source(), edge->destination())];
    if (!key) {
        dummyOut[edge->source()].append(edge);
        dummyIn[edge->destination()].append(edge);
    }
}

// Returns a copy, so a caller may drop edges while it loops over the result.
QList<moxComposerGraphEdge *> moxComposerGraphPrivate::edgesAt(const moxComposerGraphEdgeIndex &index,
                                                               moxComposerGraphNode *node)
{
    auto it = index.constFind(node);
    return it == index.constEnd() ? QList<moxComposerGraphEdge *>() : it->toList();
}

void moxComposerGraphPrivate::unfileEdge(moxComposerGraphEdge *edge)
{
    // An edge that is not filed ends the call here, so a second call for the same edge does not
    // lower the pair count twice.
    if (!edges.remove(edge))
        return;
    auto sharing = sharers.find(edge);
    if (sharing != sharers.end()) {
        // The scene edges that shared this graph edge must forget it too, or removeEdge would
        // later follow a pointer to a deleted edge.
        for (moxComposerSceneEdge *sceneEdge : qAsConst(*sharing))
            shared.remove(sceneEdge);
        sharers.remove(edge);
    }
    auto out = outEdges.find(edge->source());
    if (out != outEdges.end())
        out->removeOne(edge);
    auto in = inEdges.find(edge->destination());
    if (in != inEdges.end())
        in->removeOne(edge);
    auto dummyFrom = dummyOut.find(edge->source());
    if (dummyFrom != dummyOut.end() && dummyFrom->removeOne(edge) && dummyFrom->isEmpty())
        dummyOut.remove(edge->source());
    auto dummyTo = dummyIn.find(edge->destination());
    if (dummyTo != dummyIn.end() && dummyTo->removeOne(edge) && dummyTo->isEmpty())
        dummyIn.remove(edge->destination());
    auto pair = pairs.find(qMakePair(edge->source(), edge->destination()));
    // Two edges between the same nodes give a count of 2; taking one out leaves 1 and exists()
    // stays true. At 0 the entry goes, so the table does not grow with pairs that are no longer
    // joined.
    if (pair != pairs.end() && --*pair <= 0)
        pairs.remove(qMakePair(edge->source(), edge->destination()));
}

// Finds the edge between two nodes that stands for a scene edge, passing over dummy ones. The pair
// count rules out unjoined nodes first; after that the shorter of the two lists is searched.
moxComposerGraphEdge *moxComposerGraphPrivate::regularEdge(moxComposerGraphNode *from, moxComposerGraphNode *to) const
{
    if (!exists(from, to))
        return nullptr;
    const bool fewerOut = outCount(from) <= inCount(to);
    for (moxComposerGraphEdge *edge : fewerOut ? edgesAt(outEdges, from) : edgesAt(inEdges, to)) {
        if (edge->source() == from && edge->destination() == to && !isDummy(edge))
            return edge;
    }
    return nullptr;
}

// An item in left was hidden while still pending, so its entry in pending is still there and
// taking it out of left is enough. This also covers a new item that gets the address of one
// deleted while pending: the old entry then stands for the new item, and it is not listed twice.
void moxComposerGraphPrivate::show(QGraphicsItem *item)
{
    if (!left.remove(item))
        pending.append(item);
}

void moxComposerGraphPrivate::show(moxComposerGraphEdge *edge)
{
    if (!leftEdges.remove(edge))
        pendingEdges.append(edge);
}

// An edge without a holder is still in pendingEdges, where it is marked as left instead of being
// searched for. Otherwise it leaves its holder, and a holder emptied that way is deleted unless it
// is the one still being filled, open[0].
void moxComposerGraphPrivate::hide(moxComposerGraphEdge *edge)
{
    auto *holder = static_cast<moxComposerGraphEdgeHolder *>(edge->holder());
    if (!holder) {
        leftEdges.insert(edge);
        return;
    }
    holder->remove(edge);
    if (holder != open[0] && holder->count() == 0) {
        polish.beforeRemoval(graph);
        delete holder;
    } else {
        holder->changed();
    }
}

void moxComposerGraphPrivate::hide(QGraphicsItem *item)
{
    if (item->scene() == graph) {
        polish.beforeRemoval(graph);
        // Read before the removal, since removing an item from the scene detaches it from its
        // parent.
        QGraphicsItem *holder = item->parentItem();
        graph->removeItem(item);
        if (item->parentItem())
            item->setParentItem(nullptr);
        if (holder && holder != open[kindOf(item)] && holder->childItems().isEmpty())
            delete holder;
    } else {
        // The item is about to be deleted by the caller, so from here on this pointer serves for
        // comparison and must not be followed.
        left.insert(item);
    }
}

QGraphicsItem *moxComposerGraphPrivate::holderFor(QGraphicsItem *item)
{
    const int kind = kindOf(item);
    // A reference, so the assignment below replaces the open holder of this kind; later items then
    // go to the new one.
    QGraphicsItem *&holder = open[kind];
    if (!holder || holder->childItems().count() >= holderSize) {
        // The full one is deleted once emptied, as any other.
        holder = new moxComposerGraphHolder(kind);
        graph->addItem(holder);
    }
    return holder;
}

bool moxComposerGraphPrivate::isDummy(moxComposerGraphEdge *edge) const
{
    return dummyEdges.contains(edge);
}

int moxComposerGraphPrivate::inCount(moxComposerGraphNode *node) const
{
    auto it = inEdges.constFind(node);
    return it == inEdges.constEnd() ? 0 : it->count();
}

int moxComposerGraphPrivate::outCount(moxComposerGraphNode *node) const
{
    auto it = outEdges.constFind(node);
    return it == outEdges.constEnd() ? 0 : it->count();
}

// Without regular edges a leaf runs between its parent's Begin and End, so it gets a dummy edge
// from the one and to the other. addEdge takes them away again as dependencies arrive.
void moxComposerGraphPrivate::addLeaf(moxComposerSceneNode *node, moxComposerSceneNode *parent)
{
    auto *leaf = new moxComposerGraphNodeLeaf(node->wrapee(), node->title());
    addNode(node, leaf, begin(parent));
    // The edge of an empty parent goes (a Case block files its wiring under it as well).
    if (dummyEdges.count(parent) == 1 || exists(begin(parent), end(parent)))
        removeDummyEdge(parent);
    addDummyEdge(begin(parent), leaf, parent);
    addDummyEdge(leaf, end(parent), parent);
}

// Begin and End are both children of the parent's Begin; the End does not hang below its own
// Begin. The new composite is empty, so an edge it owns itself leads straight from Begin to End
// until a child is added.
void moxComposerGraphPrivate::addComposite(moxComposerSceneNode *node, moxComposerSceneNode *parent)
{
    auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node);
    const bool root = composite && composite->root();
    auto *first = new moxComposerGraphNodeBegin(node->wrapee(), QStringLiteral("Begin") + node->title());
    auto *last = new moxComposerGraphNodeEnd(node->wrapee(), QStringLiteral("End") + node->title());
    first->setEnd(last);
    last->setBegin(first);
    moxComposerGraphNode *parentBegin = root ? nullptr : begin(parent);
    addNode(node, first, parentBegin);
    addNode(node, last, parentBegin);
    addDummyEdge(first, last, node);
    // The root has no parent to be joined to, and the blocks of a control are joined to its step
    // nodes by addControl or wireCaseBlock.
    if (root || isControl(parent))
        return;
    removeDummyEdge(parent);
    addDummyEdge(begin(parent), first, parent);
    addDummyEdge(last, end(parent), parent);
}

// Builds a control in three stages: its step nodes, its blocks, then the edges that make up the
// flow. Begin and End hang below the parent's Begin and the inner steps below the control's own, a
// split removeNode relies on. Apart from the Case wiring, the edges are owned by the control, so
// they can be dropped together.
void moxComposerGraphPrivate::addControl(moxComposerSceneNodeControl *node, moxComposerSceneNode *parent)
{
    moxComposerNode *k = node->wrapee();
    auto *bc = new moxComposerGraphNodeBegin(k, QStringLiteral("Begin Control"));
    auto *ec = new moxComposerGraphNodeEnd(k, QStringLiteral("End Control"));
    auto *so = new moxComposerGraphNodeSetOutputs(k, QStringLiteral("Set Outputs"));
    auto *sb = new moxComposerGraphNodeSelectBranch(k, QStringLiteral("Select Branch"));
    moxComposerGraphNode *parentBegin = begin(parent);
    addNode(node, bc, parentBegin);
    addNode(node, so, bc);
    addNode(node, ec, parentBegin);
    addNode(node, sb, bc);

    const bool loopWithVariables = dynamic_cast<moxComposerNodeControlFor *>(k) ||
                                   dynamic_cast<moxComposerNodeControlForEach *>(k) ||
                                   dynamic_cast<moxComposerNodeControlMap *>(k);
    const bool loopWithInputs =
        dynamic_cast<moxComposerNodeControlWhile *>(k) || dynamic_cast<moxComposerNodeControlDoWhile *>(k);
    const bool isIf = dynamic_cast<moxComposerNodeControlIf *>(k) != nullptr;
    const bool isCase = dynamic_cast<moxComposerNodeControlCase *>(k) != nullptr;
    moxComposerGraphNode *v = nullptr;
    moxComposerGraphNode *i0 = nullptr;
    moxComposerGraphNode *i1 = nullptr;
    if (loopWithVariables) {
        v = new moxComposerGraphNodeSetVariables(k, QStringLiteral("Set Variables"));
        addNode(node, v, bc);
    }
    if (loopWithVariables || loopWithInputs || isIf) {
        i0 = new moxComposerGraphNodeSetInputs(k, QStringLiteral("Set Inputs"));
        addNode(node, i0, bc);
    }
    if (isIf) {
        i1 = new moxComposerGraphNodeSetInputs(k, QStringLiteral("Set Inputs"));
        addNode(node, i1, bc);
    }

    const QList<moxComposerSceneNodeComposite *> blocks = node->blocks();
    // The blocks have to be in the graph before the wiring, which looks up their Begin and End.
    for (moxComposerSceneNodeComposite *block : blocks)
        addComposite(block, node);
    // A block number past the end gives a null block and so a null graph node; addDummyEdge then
    // warns and leaves that edge out.
    auto beginOf = [&](int i) { return begin(blocks.value(i)); };
    auto endOf = [&](int i) { return end(blocks.value(i)); };
    auto dummy = [&](moxComposerGraphNode *from, moxComposerGraphNode *to, int id = 0) {
        addDummyEdge(from, to, node, id);
    };

    // The flow is bc, i0, block 0, sb; id 0 goes on through block 1, so, block 2 and v back to
    // block 0, and id 1 leaves to ec. The end-loop flag goes on v, the step whose edge leads back.
    if (dynamic_cast<moxComposerNodeControlFor *>(k)) {
        dummy(bc, i0);
        dummy(i0, beginOf(0));
        dummy(endOf(0), sb);
        dummy(sb, beginOf(1), 0);
        dummy(sb, ec, 1);
        dummy(endOf(1), so);
        dummy(so, beginOf(2));
        dummy(endOf(2), v);
        dummy(v, beginOf(0));
        v->setEndLoop(true);
    } else if (loopWithVariables) {
        // Here sb comes before any block: id 0 runs v, block 0 and so, then returns to sb, and id
        // 1 leaves to ec. The edge back starts at so, which therefore has the flag.
        dummy(bc, i0);
        dummy(i0, sb);
        dummy(sb, v, 0);
        dummy(v, beginOf(0));
        dummy(sb, ec, 1);
        dummy(endOf(0), so);
        dummy(so, sb);
        so->setEndLoop(true);
    } else if (dynamic_cast<moxComposerNodeControlWhile *>(k)) {
        // Block 0 runs before each choice of sb: id 0 leads through block 1 and so back to block
        // 0, and id 1 to ec.
        dummy(bc, i0);
        dummy(i0, beginOf(0));
        dummy(endOf(0), sb);
        dummy(sb, beginOf(1), 0);
        dummy(sb, ec, 1);
        dummy(endOf(1), so);
        dummy(so, beginOf(0));
        so->setEndLoop(true);
    } else if (loopWithInputs) {
        // Both blocks run once before sb first chooses: i0, block 0, so, block 1, sb. Its id 0
        // leads back to block 0, so sb itself has the flag.
        dummy(bc, i0);
        dummy(i0, beginOf(0));
        dummy(endOf(0), so);
        dummy(so, beginOf(1));
        dummy(endOf(1), sb);
        dummy(sb, beginOf(0), 0);
        dummy(sb, ec, 1);
        sb->setEndLoop(true);
    } else if (isIf) {
        // The ids 0 and 1 lead to separate input steps and blocks, which meet again at so. Both
        // block ends have the end-loop flag although no edge leads back here.
        dummy(bc, sb);
        dummy(sb, i0, 0);
        dummy(sb, i1, 1);
        dummy(i0, beginOf(0));
        dummy(i1, beginOf(1));
        dummy(endOf(0), so);
        dummy(endOf(1), so);
        dummy(so, ec);
        if (endOf(0))
            endOf(0)->setEndLoop(true);
        if (endOf(1))
            endOf(1)->setEndLoop(true);
    } else if (isCase) {
        dummy(bc, sb);
        dummy(so, ec);
        // Every block the control already has is wired, each with its own branch id.
        for (int i = 0; i < blocks.count(); ++i)
            wireCaseBlock(node, blocks.at(i), i);
    } else {
        moxWarn() << "Unknown control node kind of" << node->title() << ": its blocks are not wired";
    }

    // Seen from the parent the control is one unit: it is entered at bc and left at ec, with the
    // same pair of dummy edges as a leaf.
    removeDummyEdge(parent);
    addDummyEdge(parentBegin, bc, parent);
    addDummyEdge(ec, end(parent), parent);
}

// Wires one block as sb, inputs, block, so, with id as the branch id on the edge from sb. These
// edges and the inputs node are filed under the block and not the control, so removeBlock can take
// out a single block and renumberBlocks can find its branch edge.
void moxComposerGraphPrivate::wireCaseBlock(moxComposerSceneNodeControl *control, moxComposerSceneNode *block,
                                            int id)
{
    moxComposerGraphNode *bc = begin(control);
    moxComposerGraphNode *sb = nullptr;
    moxComposerGraphNode *so = nullptr;
    const QList<moxComposerGraphNode *> filed = nodes.values(control);
    for (moxComposerGraphNode *graphNode : filed) {
        if (graphNode->kind() == 0)
            sb = graphNode;
        else if (graphNode->kind() == 7)
            so = graphNode;
    }
    if (!bc || !sb || !so) {
        moxWarn() << "The control" << control->title() << "is not in the graph; its block is not wired";
        return;
    }
    auto *inputs = new moxComposerGraphNodeSetInputs(control->wrapee(), QStringLiteral("Set Inputs"));
    addNode(block, inputs, bc);
    // addControl has added its blocks by the time it calls this, whereas a block that comes
    // through addBlock is new to the graph.
    if (!begin(block))
        addComposite(block, control);
    addDummyEdge(sb, inputs, block, id);
    addDummyEdge(inputs, begin(block), block);
    addDummyEdge(end(block), so, block);
    if (end(block))
        end(block)->setEndLoop(true);
}

// ---- graph

moxComposerGraph::moxComposerGraph(QObject *parent) : QGraphicsScene(parent), d(new moxComposerGraphPrivate)
{
    d->graph = this;
    // Items are not entered in Qt's search tree, so adding, moving and deleting many of them has
    // no tree to update; lookups by position scan the items instead.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    connect(this, &QGraphicsScene::selectionChanged, this, &moxComposerGraph::onSelectionChanged);
}

moxComposerGraph::~moxComposerGraph()
{
    // clear() works through d, so it has to run before d is deleted.
    clear();
    delete d;
}

// Adds the graph nodes of one scene node and joins them to its parent. The parent must be in the
// graph already, the root composite excepted; otherwise nothing is added. Children of a composite
// need calls of their own, but the blocks of a control come with it.
void moxComposerGraph::addNode(moxComposerSceneNode *node)
{
    if (!node)
        return;
    moxComposerSceneNode *parent = node->parent();
    auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node);
    const bool root = composite && composite->root();
    if (!root && (!d->begin(parent) || !d->end(parent))) {
        moxWarn() << "addNode: the parent of" << node->title() << "is not in the graph; nothing is added";
        return;
    }
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
        if (dynamic_cast<moxComposerNodeControl *>(node->wrapee()))
            d->addControl(control, parent);
        else
            moxWarn() << "addNode: the control item" << node->title() << "wraps no control node";
    } else if (composite) {
        d->addComposite(node, parent);
    } else if (dynamic_cast<moxComposerNodeLeaf *>(node->wrapee())) {
        d->addLeaf(node, parent);
    } else {
        moxWarn() << "addNode: the item" << node->title() << "wraps no leaf node; nothing is added";
    }
}

// Takes a scene node's graph nodes and dummy edges out, and for a control its blocks as well. The
// node's parent() is still read here, so the call belongs before the scene item is detached.
void moxComposerGraph::removeNode(moxComposerSceneNode *node)
{
    if (!node)
        return;
    moxComposerSceneNode *parent = node->parent();
    moxTrace() << "removing node" << node->title();
    moxTrace() << "node parent is " << titleOf(parent);
    auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node);
    if (control) {
        // The control's own wiring goes first because it ends at the blocks' Begin and End. Left
        // in place, it would be met by remNode as forgotten edges, each with a warning.
        const QList<moxComposerGraphEdge *> dummies = d->dummyEdges.values(node);
        for (moxComposerGraphEdge *edge : dummies)
            d->remDummyEdge(edge, node);
        const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
        for (moxComposerSceneNodeComposite *block : blocks)
            removeNode(block);
    }
    if (parent && !isControl(parent)) {
        moxTrace() << " removing dummy edges of parent";
        d->removeParentDummyEdges(parent, node);
        // Without this edge an emptied parent would have no path from its Begin to its End, and a
        // walk would stop there. The test with exists() keeps a second one from being added.
        if (d->emptyWithout(parent, node) && !d->exists(d->begin(parent), d->end(parent))) {
            moxTrace() << " add back dummy edge of empty parent";
            d->addDummyEdge(d->begin(parent), d->end(parent), parent);
        }
    }
    if (dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
        const QList<moxComposerGraphEdge *> dummies = d->dummyEdges.values(node);
        for (moxComposerGraphEdge *edge : dummies)
            d->remDummyEdge(edge, node);
    }
    moxComposerGraphNode *nodeBegin = d->begin(node);
    moxComposerGraphNode *parentBegin = d->begin(parent);
    const QList<moxComposerGraphNode *> filed = d->nodes.values(node);
    // Inner step nodes first: their graph parent, the control's Begin, goes last.
    QList<moxComposerGraphNode *> ordered;
    for (moxComposerGraphNode *graphNode : filed) {
        if (control && graphNode == nodeBegin)
            continue;
        ordered.append(graphNode);
    }
    if (control && nodeBegin)
        ordered.append(nodeBegin);
    for (moxComposerGraphNode *graphNode : qAsConst(ordered)) {
        // Mirrors addControl: inner steps are children of the control's Begin, while Begin and End
        // themselves are children of the parent's Begin.
        const bool inner = control && graphNode->kind() != 5 && graphNode->kind() != 6;
        d->remNode(node, graphNode, inner ? nodeBegin : parentBegin);
    }
    d->nodes.removeKey(node);
}

void moxComposerGraph::addBlock(moxComposerSceneNodeControl *control)
{
    if (!control)
        return;
    if (!dynamic_cast<moxComposerNodeControlCase *>(control->wrapee())) {
        moxWarn() << "addGroup called on unsupported node" << control->title();
        return;
    }
    const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
    if (blocks.isEmpty())
        return;
    // The last block is taken as the new one, and its branch id is its index: the third block gets
    // 2.
    d->wireCaseBlock(control, blocks.last(), blocks.count() - 1);
}

void moxComposerGraph::addBlock(moxComposerSceneNodeControl *control, moxComposerSceneNode *block)
{
    if (!control || !block)
        return;
    if (!dynamic_cast<moxComposerNodeControlCase *>(control->wrapee())) {
        moxWarn() << "addGroup called on unsupported node" << control->title();
        return;
    }
    const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
    // The cast serves the pointer comparison alone; a block that is not one of the control's gives
    // -1 and is not wired.
    const int index = blocks.indexOf(static_cast<moxComposerSceneNodeComposite *>(block));
    if (index < 0)
        return;
    d->wireCaseBlock(control, block, index);
    // A block put in the middle shifts those behind it. With two blocks of ids 0 and 1, a new one
    // at index 1 gets id 1, and the former second block has to become 2.
    renumberBlocks(control);
}

// Sets the branch id of each block to its index in the control, to be called when blocks were
// inserted, removed or moved.
void moxComposerGraph::renumberBlocks(moxComposerSceneNodeControl *control)
{
    if (!control)
        return;
    moxComposerGraphNode *select = nullptr;
    for (moxComposerGraphNode *graphNode : d->nodes.values(control)) {
        if (graphNode->kind() == 0)
            select = graphNode;
    }
    if (!select)
        return;
    const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
    for (int i = 0; i < blocks.count(); ++i) {
        for (moxComposerGraphEdge *edge : d->dummyEdges.values(blocks.at(i))) {
            if (edge->source() != select)
                continue;
            // The id is stored with the successor link, so the link is taken out and added again
            // with the new one. The edge keeps its own copy, which has to match.
            select->removeSuccessor(edge->destination());
            select->addSuccessor(edge->destination(), i);
            edge->setId(i);
        }
    }
}

// Gathers many changes into one layout: the first request starts a zero timer, and further ones do
// nothing until it fires on the event loop's next pass.
void moxComposerGraph::requestLayout()
{
    if (d->layoutPending)
        return;
    d->layoutPending = true;
    QTimer::singleShot(0, this, &moxComposerGraph::flushLayout);
}

void moxComposerGraph::flushLayout()
{
    // The timer is not cancelled when layout() or clear() runs in between; both reset the flag, so
    // the late call ends here. A caller can also use this to get a waiting layout at once.
    if (!d->layoutPending)
        return;
    d->layoutPending = false;
    layout();
}

bool moxComposerGraph::layoutPending() const
{
    return d->layoutPending;
}

// Takes out one Case block: first its wiring, then the input step of kind 8, which is a child of
// the control's Begin, and last the block itself. The remaining blocks keep their ids until
// renumberBlocks is called.
void moxComposerGraph::removeBlock(moxComposerSceneNode *block)
{
    if (!block)
        return;
    const QList<moxComposerGraphEdge *> dummies = d->dummyEdges.values(block);
    for (moxComposerGraphEdge *edge : dummies)
        d->remDummyEdge(edge, block);
    moxComposerGraphNode *parentBegin = d->begin(block->parent());
    const QList<moxComposerGraphNode *> filed = d->nodes.values(block);
    for (moxComposerGraphNode *graphNode : filed) {
        if (graphNode->kind() == 8)
            d->remNode(block, graphNode, parentBegin);
    }
    removeNode(block);
}

// Moves the graph nodes to the new parent and renews the dummy edges on both sides. The old parent
// is read from the item, so this must be called before the scene node moves. The node's regular
// edges are not touched.
void moxComposerGraph::reparentNode(moxComposerSceneNode *node, moxComposerSceneNode *parent)
{
    if (!node)
        return;
    moxComposerSceneNode *former = node->parent();
    moxComposerGraphNode *nodeBegin = d->begin(node);
    moxComposerGraphNode *nodeEnd = d->end(node);
    moxComposerGraphNode *formerBegin = d->begin(former);
    moxComposerGraphNode *newBegin = d->begin(parent);
    // All lookups are checked before the first change, so a failed call leaves the graph as it
    // was.
    if (!nodeBegin || !nodeEnd || !formerBegin || !d->end(former) || !newBegin || !d->end(parent)) {
        moxWarn() << "reparentNode: " << node->title() << "or one of its parents is not in the graph";
        return;
    }
    formerBegin->removeChild(nodeBegin);
    newBegin->addChild(nodeBegin);
    // A leaf's begin and end are the same graph node, which must be moved once, not twice.
    if (nodeEnd != nodeBegin) {
        formerBegin->removeChild(nodeEnd);
        newBegin->addChild(nodeEnd);
    }
    d->removeParentDummyEdges(former, node);
    if (d->emptyWithout(former, node) && !d->exists(formerBegin, d->end(former)))
        d->addDummyEdge(formerBegin, d->end(former), former);
    if (d->dummyEdges.count(parent) == 1 || d->exists(newBegin, d->end(parent)))
        d->removeDummyEdge(parent);
    d->addDummyEdge(newBegin, nodeBegin, parent);
    d->addDummyEdge(nodeEnd, d->end(parent), parent);
}

// Makes the target wait for the source with an edge from the source's End to the target's Begin. A
// scene edge that is already filed or shared is ignored.
void moxComposerGraph::addEdge(moxComposerSceneEdge *edge)
{
    if (!edge || !edge->source() || !edge->destination())
        return;
    moxComposerSceneNode *s = edge->source()->node();
    moxComposerSceneNode *t = edge->destination()->node();
    if (!s || !t)
        return;
    if (d->nodes.count(s) == 0 && !isControl(s->parent()))
        return;
    if (d->nodes.count(t) == 0 && !isControl(t->parent()))
        return;
    // Filed already (directly or beside another scene edge of the same pair).
    if (d->edges.count(edge) > 0 || d->shared.contains(edge))
        return;
    if (!moxComposerGraphPrivate::ends(edge, s, t))
        return;
    moxTrace() << " add regular edge" << s->title() << t->title();
    moxComposerGraphNode *from = d->end(s);
    moxComposerGraphNode *to = d->begin(t);
    if (!from || !to) {
        moxWarn() << "addEdge: no graph node for" << s->title() << "or" << t->title();
        return;
    }
    // The new edge replaces the nesting edges at its two ends. With A and B in P, the graph holds
    // Begin to A, A to End, Begin to B and B to End; adding A to B drops A to End and Begin to B,
    // leaving the chain Begin, A, B, End.
    QList<moxComposerGraphEdge *> dummies;
    for (moxComposerGraphEdge *graphEdge : moxComposerGraphPrivate::edgesAt(d->dummyOut, from))
        dummies.append(graphEdge);
    for (moxComposerGraphEdge *graphEdge : moxComposerGraphPrivate::edgesAt(d->dummyIn, to)) {
        if (!dummies.contains(graphEdge))
            dummies.append(graphEdge);
    }
    for (moxComposerGraphEdge *graphEdge : qAsConst(dummies)) {
        moxTrace() << " remove dummy edge because of addEdge" << titleOf(graphEdge->source())
                   << titleOf(graphEdge->destination());
        d->remDummyEdge(graphEdge, d->dummyEdges.key(graphEdge));
    }
    // Several scene edges between the same two nodes share one graph edge. The first is its key in
    // edges; later ones are listed in sharers and point back to it through shared, and both tables
    // have to change together.
    if (moxComposerGraphEdge *standing = d->regularEdge(from, to)) {
        d->sharers[standing].append(edge);
        d->shared.insert(edge, standing);
        return;
    }
    if (d->exists(from, to))
        return;
    auto *graphEdge = new moxComposerGraphEdge;
    graphEdge->setSource(from);
    graphEdge->setDestination(to);
    from->addSuccessor(to, 0);
    to->addPredecessor(from);
    d->fileEdge(edge, graphEdge);
    d->show(graphEdge);
}

// Removes a scene edge; the graph edge goes with the last scene edge that stands for it. The ends
// are read through the scene edge's ports, so they must still be attached when this is called.
void moxComposerGraph::removeEdge(moxComposerSceneEdge *edge)
{
    if (!edge)
        return;
    // Another scene edge still stands for the graph edge: the dependency stays.
    if (moxComposerGraphEdge *standing = d->shared.value(edge)) {
        auto others = d->sharers.find(standing);
        if (others != d->sharers.end()) {
            others->removeOne(edge);
            if (others->isEmpty())
                d->sharers.remove(standing);
        }
        d->shared.remove(edge);
        return;
    }
    if (d->edges.count(edge) == 0)
        return;
    const QList<moxComposerGraphEdge *> filed = d->edges.values(edge);
    bool kept = false;
    for (moxComposerGraphEdge *graphEdge : filed) {
        auto others = d->sharers.find(graphEdge);
        if (others != d->sharers.end() && !others->isEmpty()) {
            // The next sharer takes over as key. With e1 filed and e2 and e3 sharing, removing e1
            // makes e2 the key and leaves e3 as sharer; the graph edge is not touched.
            moxComposerSceneEdge *next = others->takeFirst();
            d->shared.remove(next);
            if (others->isEmpty())
                d->sharers.remove(graphEdge);
            d->edges.rekey(graphEdge, next);
            kept = true;
            continue;
        }
        d->dropEdge(graphEdge);
    }
    if (kept)
        return;
    moxComposerSceneNode *s = nullptr;
    moxComposerSceneNode *t = nullptr;
    if (!moxComposerGraphPrivate::ends(edge, s, t))
        return;
    // The ends the edge joined get back the dummy edges to their parent that addEdge took away.
    moxComposerGraphNode *to = d->begin(t);
    // Counts dummy and regular edges together: a node with another predecessor is still reached
    // through that one and needs no edge from its parent.
    if (to && d->inCount(to) == 0)
        d->addDummyEdge(d->begin(t->parent()), to, t->parent());
    moxComposerGraphNode *from = d->end(s);
    if (from && d->outCount(from) == 0)
        d->addDummyEdge(from, d->end(s->parent()), s->parent());
}

// The Begin of the root composite gets no edge from a parent, while the nodes added below it get a
// predecessor when they are wired. The first node without predecessors is therefore taken as the
// root.
moxComposerGraphNode *moxComposerGraph::root() const
{
    return d->nodes.firstValue([](moxComposerGraphNode *node) { return node->predecessors().isEmpty(); });
}

moxComposerGraphNodeList moxComposerGraph::nodes() const
{
    return d->nodes.values();
}

moxComposerGraphEdgeList moxComposerGraph::edges() const
{
    return d->edges.values();
}

void moxComposerGraph::clear()
{
    // Nothing is left to lay out.
    d->layoutPending = false;
    // The indexes are emptied before the items are deleted, so a removal requested for an item
    // during its deletion finds nothing filed and returns.
    d->dummyEdges.clear();
    d->edges.clear();
    d->nodes.clear();
    d->outEdges.clear();
    d->inEdges.clear();
    d->dummyOut.clear();
    d->dummyIn.clear();
    d->pairs.clear();
    d->sharers.clear();
    d->shared.clear();
    // Edges before nodes; then the scene's own clear, which drops its index once rather than
    // item by item.
    QList<QGraphicsItem *> pendingNodes;
    // Pending items are not in the scene, so its own clear would not delete them. Those also in
    // left were deleted when they were removed, and their pointers may only be compared.
    const QVector<QGraphicsItem *> pending = d->pending;
    const QSet<QGraphicsItem *> left = d->left;
    d->pending.clear();
    d->left.clear();
    const QVector<moxComposerGraphEdge *> pendingEdges = d->pendingEdges;
    const QSet<moxComposerGraphEdge *> leftEdges = d->leftEdges;
    d->pendingEdges.clear();
    d->leftEdges.clear();
    for (moxComposerGraphEdge *edge : pendingEdges) {
        if (!leftEdges.contains(edge))
            delete edge;
    }
    for (QGraphicsItem *item : pending) {
        if (left.contains(item))
            continue;
        if (dynamic_cast<moxComposerGraphNode *>(item))
            pendingNodes.append(item);
        else
            delete item;
    }
    qDeleteAll(pendingNodes);
    // Items added since the event loop last ran wait in the scene's polish list, which each
    // deletion searches from the start: polished first, the clear stays linear.
    if (thread() == QThread::currentThread())
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    // Deletes the holders, and with them the nodes as child items and the edges through the edge
    // holder's destructor.
    QGraphicsScene::clear();
    // Both pointed to holders that are now deleted; the next synchronize() creates new ones.
    d->open[0] = nullptr;
    d->open[1] = nullptr;
}

// Brings what was added since the last call into the scene, under holders. The lists are copied
// and emptied first, so items shown from now on wait for the next call.
void moxComposerGraph::synchronize()
{
    const QVector<QGraphicsItem *> pending = d->pending;
    const QSet<QGraphicsItem *> left = d->left;
    d->pending.clear();
    d->left.clear();
    bool added = false;
    for (QGraphicsItem *item : pending) {
        // Tested before anything reads the item, because an item in left has already been deleted.
        if (left.contains(item))
            continue;
        item->setParentItem(d->holderFor(item));
        added = true;
    }
    const QVector<moxComposerGraphEdge *> pendingEdges = d->pendingEdges;
    const QSet<moxComposerGraphEdge *> leftEdges = d->leftEdges;
    d->pendingEdges.clear();
    d->leftEdges.clear();
    // The holder that received edges and has not been told yet. It is told once, when it is full
    // or the loop ends: with 90 edges in a holder that takes 100, 30 new ones put 10 there and 20
    // in a second holder, and changed() runs twice instead of 30 times.
    moxComposerGraphEdgeHolder *filling = nullptr;
    for (moxComposerGraphEdge *edge : pendingEdges) {
        if (leftEdges.contains(edge))
            continue;
        auto *holder = static_cast<moxComposerGraphEdgeHolder *>(d->open[0]);
        if (!holder || holder->count() >= moxComposerGraphPrivate::holderSize) {
            if (filling)
                filling->changed();
            filling = nullptr;
            holder = new moxComposerGraphEdgeHolder;
            addItem(holder);
            d->open[0] = holder;
        }
        filling = holder;
        holder->add(edge);
        added = true;
    }
    if (filling)
        filling->changed();
    if (added)
        d->polish.added();
}

// Lays the graph out at once and settles a waiting request, whose timer then finds the flag reset.
// Pending items are put into the scene before the layouter starts.
void moxComposerGraph::layout()
{
    d->layoutPending = false;
    synchronize();
    moxComposerGraphLayouter layouter;
    layouter.setGraph(this);
    layouter.layout();
    update();
}

QString moxComposerGraph::toString() const
{
    QStringList lines;
    const QList<moxComposerGraphEdge *> allEdges = d->edges.values();
    for (moxComposerGraphEdge *edge : allEdges)
        lines << titleOf(edge->source()) + QStringLiteral(" -> ") + titleOf(edge->destination());
    return lines.join(QLatin1Char('\n'));
}

// Only unfiles; the graph node is not deleted. It takes out the whole key, so for the Begin of a
// composite the End leaves the index as well.
void moxComposerGraph::removeNode(moxComposerGraphNode *node)
{
    if (!d->nodes.contains(node))
        return;
    d->nodes.removeKey(d->nodes.key(node));
}

// Unfiles the edge without deleting it and leaves the successor and predecessor links of its nodes
// as they are; dropEdge is the one that does all three.
void moxComposerGraph::removeEdge(moxComposerGraphEdge *edge)
{
    d->unfileEdge(edge);
}

moxComposerSceneNode *moxComposerGraph::sceneNode(moxComposerGraphNode *node) const
{
    return d->nodes.key(node);
}

moxComposerGraphNodeList moxComposerGraph::graphNodes(moxComposerSceneNode *node) const
{
    return d->nodes.values(node);
}

// Passes a selection in the graph on to the scene node behind it. An empty or multiple selection,
// or a selected item that is no graph node, changes nothing, and nothing is deselected here.
void moxComposerGraph::onSelectionChanged()
{
    const QList<QGraphicsItem *> selected = selectedItems();
    if (selected.count() != 1)
        return;
    auto *node = dynamic_cast<moxComposerGraphNode *>(selected.first());
    if (!node)
        return;
    if (moxComposerSceneNode *sceneNode = d->nodes.key(node))
        sceneNode->setSelected(true);
}
