/*
 * Redo picks a mode on its first run: a target directly inside the origin's parent, or directly
 * around it, takes one step, while other targets become a chain of child commands. The first
 * one-level run takes apart the edges at the node, moves it, then rebuilds the links, recording
 * its sub-commands in steps. Later redos replay that list forwards and undo runs it backwards, so
 * edges and ports are not chosen again. Scene, graph, origin node and target must be set first, or
 * redo and undo return at once.
 */
#include "moxComposerStackCommandReparentNode.h"
#include "moxComposerStackCommandCreateEdge.h"
#include "moxComposerStackCommandCreatePort.h"
#include "moxComposerStackCommandDestroyEdge.h"
#include "moxComposerStackCommandDestroyPort.h"
#include "moxComposerStackCommandReparentNode_p.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitter>
#include <moxComposer/scene/moxComposerSceneState_p.h>

#include <QDebug>
#include <QSet>

namespace {

// Prefix of the debug lines that redo() prints for an edge it does not reroute.
const char *const signature = "virtual void moxComposerStackCommandReparentNode::redo()";

// Decides the kind of a port made by redo(): Variant for a composite whose wrapped node has the
// type "remote", Proxy for others. A null composite or one without a wrapped node counts as not
// remote.
bool isRemote(moxComposerSceneNodeComposite *composite)
{
    return composite && composite->wrapee() && composite->wrapee()->type() == QLatin1String("remote");
}

// A port the composite's node gives it (a loop body's), not one added to it: it stays unused.
bool ownPort(moxComposerSceneNodeComposite *composite, moxComposerScenePort *port)
{
    moxComposerNode *node = composite->wrapee();
    if (!node)
        return false;
    // The composite's port number i is matched with transmitter i of its node, inputs with
    // receivers and outputs with emitters. A port in neither list has index -1, for which value()
    // gives null, so the answer is false.
    const int input = composite->inputPorts().indexOf(port);
    moxComposerTransmitter *t = input >= 0
                                    ? node->receivers().value(input, nullptr)
                                    : node->emitters().value(composite->outputPorts().indexOf(port), nullptr);
    return t && t->required();
}

// What a one-level move does with one edge of the node.
enum Case
{
    // The far end is a port of the target itself; the edges on both sides of that port are joined
    // into direct ones.
    AtTarget = 1,
    // The far end is a port of the composite being left; this case arises on a move up only.
    AtOriginParent = 2,
    // The far end stays behind in the origin's parent, or is that parent's own port on a move
    // down; a new composite port carries the link across the border.
    Sibling = 3,
    // The edge gets no destroy or create command, just a debug line in each of the two passes.
    Unhandled = 4
};

} // namespace

moxComposerSceneNodeComposite *moxComposerStackCommandReparentNodePrivate::enclosing(moxComposerSceneNode *node)
{
    if (!node)
        return nullptr;
    moxComposerSceneNode *parent = node->parent();
    // The parent of an embedded node is the control, so one more step up is needed to reach the
    // composite around it.
    if (node->embedded() && parent)
        parent = parent->parent();
    return dynamic_cast<moxComposerSceneNodeComposite *>(parent);
}

moxComposerSceneNodeComposite *moxComposerStackCommandReparentNodePrivate::ancestor(moxComposerSceneNodeComposite *from,
                                                                                      moxComposerSceneNodeComposite *to)
{
    // Climbs until the parent composite is from and returns the composite reached just before.
    // With C in B in A, from A and to C: the first pass goes up to B, the second finds A above B
    // and returns B. When from and to are the same the result is null, as the search starts above
    // to.
    while (to) {
        moxComposerSceneNode *q = to->parent();
        if (dynamic_cast<moxComposerSceneNodeControl *>(q))
            q = q->parent();
        auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(q);
        if (!composite)
            return nullptr;
        if (composite == from)
            return to;
        to = composite;
    }
    return nullptr;
}

moxComposerStackCommandReparentNode::moxComposerStackCommandReparentNode(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandReparentNodePrivate)
{
    setText(QStringLiteral("Reparent node"));
}

moxComposerStackCommandReparentNode::~moxComposerStackCommandReparentNode()
{
    // The null entry that marks the move in steps needs no check, since deleting a null pointer
    // does nothing.
    qDeleteAll(d->up);
    qDeleteAll(d->down);
    qDeleteAll(d->steps);
    delete d;
}

void moxComposerStackCommandReparentNode::setOriginNode(moxComposerSceneNode *node)
{
    // The parent is read now and not at redo(), so the node must already be in the composite it is
    // to leave. A parent that is not a composite gives null, and redo() and undo() then do
    // nothing.
    d->origin = node;
    d->originParent = node ? dynamic_cast<moxComposerSceneNodeComposite *>(node->parent()) : nullptr;
}

void moxComposerStackCommandReparentNode::setTargetNode(moxComposerSceneNode *node)
{
    // A node that is not a composite leaves the target null, which turns redo() and undo() into
    // no-ops.
    d->target = dynamic_cast<moxComposerSceneNodeComposite *>(node);
}

void moxComposerStackCommandReparentNode::setOriginPosition(const QPointF &position)
{
    d->originPosition = position;
}

void moxComposerStackCommandReparentNode::setTargetPosition(const QPointF &position)
{
    d->targetPosition = position;
}

namespace {

// The node's input or output edges; a control's header, footer and blocks count as the node.
moxComposerSceneEdgeList edgesOfParts(moxComposerSceneNode *node, bool input)
{
    moxComposerSceneEdgeList list = input ? node->inputEdges() : node->outputEdges();
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
        for (moxComposerSceneNodeComposite *block : control->blocks())
            list += input ? block->inputEdges() : block->outputEdges();
        if (input && control->header())
            list += control->header()->inputEdges();
        if (!input && control->footer())
            list += control->footer()->outputEdges();
    }
    return list;
}

// A port of the node itself or of one of its parts (a control's blocks, header and footer).
bool onNodeOrPart(moxComposerSceneNode *node, moxComposerScenePort *port)
{
    moxComposerSceneNode *at = port ? port->node() : nullptr;
    // Only direct parts count: a node inside a block has the block as its parent, not the control,
    // and is not matched.
    return at && (at == node || at->parent() == node);
}

// Takes the node's own edges out of from into to; back, they return to their places in to.
void carryEdges(moxComposerScene *scene, moxComposerGraph *graph, moxComposerSceneNode *node,
                moxComposerSceneNodeComposite *from,
                moxComposerSceneNodeComposite *to, QList<QPair<moxComposerSceneEdge *, int>> &carried, bool back)
{
    if (!back) {
        // Filled anew on each forward move, so a replay stores the places the edges have at that
        // time.
        carried.clear();
        // Found from the node's own edges, not from's whole list, which a group walks once per node.
        moxComposerSceneEdgeList candidates = edgesOfParts(node, false);
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node);
        if (control && control->header())
            candidates += control->header()->outputEdges();
        for (moxComposerSceneEdge *edge : qAsConst(candidates)) {
            // The candidates start at the node or a part of it, so checking the destination is
            // enough to keep just the edges with both ends there. Edges held by another composite
            // are left alone.
            if (edge->parent() != from || !onNodeOrPart(node, edge->destination()))
                continue;
            const int index = from->removeEdge(edge);
            if (index >= 0)
                carried.append({edge, index});
        }
    } else {
        for (const auto &c : qAsConst(carried))
            from->removeEdge(c.first);
    }
    for (int i = 0; i < carried.count(); ++i) {
        // Each stored index already reflects the removals before it: edges at places 2 and 5,
        // taken in that order, are stored with 2 and 4. Inserting in reverse, first at 4 and then
        // at 2, pushes the former back to 5 and restores both places; forward order would not.
        const auto &c = back ? carried.at(carried.count() - 1 - i) : carried.at(i);
        moxComposerSceneEdge *edge = c.first;
        // The graph lets go of the edge before its parent changes and gets it back at the end of
        // the pass, when list, parent and scene are settled.
        graph->removeEdge(edge);
        if (scene->holds(edge))
            scene->removeItem(edge);
        if (back)
            to->insertEdge(c.second, edge);
        else
            to->addEdge(edge);
        edge->setParent(to);
        // An edge enters the scene only if its composite is the current one or has visible
        // content; otherwise it just sits in the composite's list.
        if (to == scene->current() || moxComposerContentVisible(scene, to)) {
            scene->addItem(edge);
            moxComposerStackEdge(scene, to, edge);
        }
        edge->adjust();
        graph->addEdge(edge);
    }
}

// Shows again what a block that did not fit them hid: the node and, for a flattened group, the
// content it shows in place (a control's blocks decide for themselves at its layout).
void showAgain(moxComposerSceneNode *node, int depth = 0)
{
    node->setVisible(true);
    auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node);
    // The node itself has been shown by now; the descent goes on only through a flattened group
    // that is not entered, and the depth limit ends it beyond 1000 levels.
    if (!composite || !composite->flattened() || composite->entered() || depth > 1000)
        return;
    for (moxComposerSceneNode *child : composite->nodes())
        showAgain(child, depth + 1);
    for (moxComposerSceneNote *note : composite->notes())
        note->setVisible(true);
    for (moxComposerSceneEdge *edge : composite->edges())
        edge->setVisible(true);
}

// The node's way through the composites and graph, shared by the move and the move back.
void moveNode(moxComposerScene *scene, moxComposerGraph *graph, moxComposerSceneNode *node,
              moxComposerSceneNodeComposite *from, moxComposerSceneNodeComposite *to, int &fromIndex, int toIndex,
              const QPointF &position, QList<QPair<moxComposerSceneEdge *, int>> &carried, bool back)
{
    graph->reparentNode(node, to);
    // Written through the reference, so the caller keeps the node's place in the composite it
    // leaves for the opposite move.
    fromIndex = from->removeNode(node);
    if (scene->holds(node))
        scene->removeItem(node);
    // On the first forward move toIndex is still -1, because only an undo records a place in the
    // target.
    to->insertNode(toIndex, node);
    node->setParent(to);
    node->setPos(position);
    // Hidden in a block it did not fit (with a flattened group's content); a block it goes into
    // decides again.
    showAgain(node);
    if (to == scene->current() || moxComposerContentVisible(scene, to)) {
        scene->addItem(node);
        // Content shown in place must lie above the item that represents its composite, so that
        // item is put beneath the node. For an embedded target that is not entered, this is the
        // control around it.
        if (to != scene->current()) {
            QGraphicsItem *below = to;
            if (to->embedded() && !to->entered())
                below = to->parent();
            // QGraphicsItem::stackBefore() works between siblings only, so an item that has a
            // parent item is left out.
            if (below && scene->holds(below) && !below->parentItem()) {
                scene->flushBatch();
                below->stackBefore(node);
            }
        }
    }
    // The edges follow once the node has its new parent and position, so they are adjusted to
    // where it now stands.
    carryEdges(scene, graph, node, from, to, carried, back);
}

} // namespace

void moxComposerStackCommandReparentNode::redo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->origin || !d->originParent || !d->target)
        return;
    // Lives until redo() returns, so the child commands and recorded steps run within it.
    const moxComposerSceneBatch batch(s);
    using P = moxComposerStackCommandReparentNodePrivate;
    // The mode is chosen once and kept. On later calls, modes 2 and 3 go straight to the replay
    // further down and mode 1 to its children.
    if (d->mode == 0) {
        moxComposerSceneNodeComposite *og = P::enclosing(d->originParent);
        moxComposerSceneNodeComposite *tg = P::enclosing(d->target);
        // With B directly inside A: a node in A with target B gives mode 2, and a node in B with
        // target A gives mode 3. A target beside B, or further away, gives mode 1.
        if (d->originParent == tg) {
            d->mode = 2;
        } else if (d->target == og) {
            d->mode = 3;
        } else {
            d->mode = 1;
            bool firstMove = true;
            auto make = [this, &firstMove](int mode, moxComposerSceneNodeComposite *target) {
                auto *c = new moxComposerStackCommandReparentNode;
                c->setFactory(factory());
                c->setScene(scene());
                c->setGraph(graph());
                // Set beforehand, so the child's redo() skips the choice of mode and goes on to
                // its one-level move.
                c->d->mode = mode;
                c->setOriginNode(d->origin);
                c->setTargetNode(target);
                // Where the node stands, not its bounding rectangle's corner (which lies 2 off).
                c->setOriginPosition(firstMove ? d->originPosition : d->origin->pos());
                // The child sets the node to the position it already has, so the chain leaves its
                // coordinates unchanged.
                c->setTargetPosition(d->origin->pos());
                firstMove = false;
                // Run at once and not after the chain is built: the next child's setOriginNode()
                // reads the parent that this move gives the node.
                c->redo();
                return c;
            };
            moxComposerSceneNodeComposite *level = d->originParent;
            // The climb ends at the target or the root, not at the nearest common composite. For a
            // node in B and target C, both in A under root R, up gets moves to A and R.
            while (level && level != s->root() && level != d->target) {
                level = P::enclosing(level);
                if (level)
                    d->up.append(make(3, level));
            }
            // From where the climb ended, ancestor() names the next composite towards the target.
            // In the same example, down gets moves to A and then C; if the climb already met the
            // target, nothing is added.
            while (level && level != d->target) {
                level = P::ancestor(level, d->target);
                if (level)
                    d->down.append(make(2, level));
            }
            return;
        }
    } else if (d->mode == 1) {
        for (moxComposerStackCommandReparentNode *c : qAsConst(d->up))
            c->redo();
        for (moxComposerStackCommandReparentNode *c : qAsConst(d->down))
            c->redo();
        return;
    }

    moxComposerSceneNodeComposite *p = d->originParent;
    moxComposerSceneNodeComposite *t = d->target;
    moxComposerSceneNode *n = d->origin;
    if (!d->first) {
        // Repeats the same command objects in their first order, so later commands that refer to
        // the ports and edges made here keep meeting the same ones.
        for (moxComposerStackCommand *step : qAsConst(d->steps)) {
            if (step) {
                step->redo();
            } else {
                // Back where the undo found it (a display change may have moved it since).
                d->originPosition = n->pos();
                moveNode(s, g, n, p, t, d->originIndex, d->targetIndex, d->targetPosition, d->carried, false);
            }
        }
    } else {
        d->first = false;
        const bool down = d->mode == 2;
        // 1. The node's edges; a control's strips and blocks count as the node.
        moxComposerSceneEdgeList inList = edgesOfParts(n, true);
        moxComposerSceneEdgeList outList = edgesOfParts(n, false);
        // An edge inside the moved node (between two of its blocks) moves with it.
        QSet<moxComposerSceneEdge *> inner;
        for (moxComposerSceneEdge *e : qAsConst(inList)) {
            if (outList.contains(e))
                inner.insert(e);
        }
        QSet<moxComposerSceneEdge *> destroyedEdges;
        QSet<moxComposerScenePort *> destroyedPorts;
        auto destroyEdge = [&](moxComposerSceneEdge *edge) {
            // Two of the node's edges at one port both list the same edges beyond it, so an edge
            // can be asked for twice; the second call does nothing.
            if (destroyedEdges.contains(edge))
                return;
            destroyedEdges.insert(edge);
            auto *c = new moxComposerStackCommandDestroyEdge;
            c->setFactory(factory());
            c->setScene(s);
            c->setGraph(g);
            c->setEdge(edge);
            c->redo();
            d->steps.append(c);
        };
        auto destroyPort = [&](moxComposerSceneNodeComposite *k, moxComposerScenePort *port) {
            // A port stays while an edge still uses it, which is why callers destroy the edges
            // first. When several of the node's edges share a port, a later call can succeed where
            // an earlier one left it.
            if (destroyedPorts.contains(port) || k->inputDegree(port) + k->outputDegree(port) > 0 ||
                ownPort(k, port))
                return;
            destroyedPorts.insert(port);
            // The port's remaining edges go with it: none is destroyed a second time.
            const moxComposerSceneEdgeList around =
                k->inputEdges() + k->outputEdges() + k->edgesTo(port) + k->edgesFrom(port);
            for (moxComposerSceneEdge *e : around) {
                if (e->source() == port || e->destination() == port)
                    destroyedEdges.insert(e);
            }
            auto *c = new moxComposerStackCommandDestroyPort;
            c->setFactory(factory());
            c->setScene(s);
            c->setGraph(g);
            c->setNode(k);
            c->setPort(port);
            c->redo();
            d->steps.append(c);
        };
        auto createEdge = [&](moxComposerScenePort *from, moxComposerScenePort *to, moxComposerSceneNodeComposite *holder) {
            auto *c = new moxComposerStackCommandCreateEdge;
            c->setFactory(factory());
            c->setScene(s);
            c->setGraph(g);
            c->setSource(from);
            c->setDestination(to);
            c->setParent(holder);
            c->redo();
            d->steps.append(c);
        };
        auto createPort = [&](bool input) {
            // The port goes on the composite whose border the link now crosses: the target on a
            // move down, the composite being left on a move up.
            moxComposerSceneNodeComposite *k = down ? t : p;
            auto *c = new moxComposerStackCommandCreatePort;
            c->setFactory(factory());
            c->setScene(s);
            c->setGraph(g);
            c->setNode(k);
            c->setKind(isRemote(k) ? moxComposerTransmitter::Variant : moxComposerTransmitter::Proxy);
            // Follows the direction across that border. Moving down, an edge into the node enters
            // the target, so Input; moving up, it comes out of the old parent to reach the node,
            // so Output. For an edge out of the node both answers swap.
            c->setType(down == input ? moxComposerScenePort::Input : moxComposerScenePort::Output);
            c->redo();
            d->steps.append(c);
            // Read after redo(); when it is null, the rebuild skips both edges of that link.
            return c->port();
        };
        // What both passes need to know about one edge. Here port is the far end, seen from the
        // node, and the two ends are noted before the edge is taken apart.
        struct Item
        {
            moxComposerSceneEdge *edge;
            bool input;
            int kase;
            moxComposerScenePort *port;
            moxComposerScenePort *source;
            moxComposerScenePort *destination;
        };
        QList<Item> items;
        for (int pass = 0; pass < 2; ++pass) {
            const bool input = pass == 0;
            for (moxComposerSceneEdge *e : input ? inList : outList) {
                if (inner.contains(e))
                    continue;
                moxComposerScenePort *port = input ? e->source() : e->destination();
                moxComposerSceneNode *x = port ? port->node() : nullptr;
                int kase = Unhandled;
                // The order of the tests matters: p's own port counts as AtOriginParent on a move
                // up, but on a move down p still surrounds the target, so it falls through to
                // Sibling. A null port matches none of them and stays Unhandled.
                if (x == t)
                    kase = AtTarget;
                else if (x == p && !down)
                    kase = AtOriginParent;
                else if (x == p || P::enclosing(x) == p)
                    kase = Sibling;
                items.append({e, input, kase, port, e->source(), e->destination()});
            }
        }
        // The target's edges at each item's port, in list order, before anything is taken apart.
        QList<moxComposerSceneEdgeList> atPort;
        for (const Item &item : qAsConst(items)) {
            moxComposerSceneEdgeList at;
            // The target's list serves both cases: at its own port these are the edges inside it,
            // at the old parent's port the edges outside that parent.
            if (item.kase == AtTarget || item.kase == AtOriginParent)
                at = item.input ? t->edgesTo(item.port) : t->edgesFrom(item.port);
            atPort.append(at);
        }
        // 3. Take apart.
        for (int i = 0; i < items.count(); ++i) {
            const Item &item = items.at(i);
            switch (item.kase) {
            case AtTarget:
            case AtOriginParent: {
                moxComposerSceneNodeComposite *k = item.kase == AtTarget ? t : p;
                destroyEdge(item.edge);
                // For an edge into the node on a move up, the target's edges to the port stay, and
                // the rebuild adds direct edges from the same sources beside them. In the other
                // combinations they are destroyed, as direct edges replace them.
                if (item.kase == AtTarget || !item.input) {
                    for (moxComposerSceneEdge *q : atPort.at(i))
                        destroyEdge(q);
                }
                // Comes after the edges, since destroyPort() refuses a port that is still in use.
                destroyPort(k, item.port);
                break;
            }
            case Sibling:
                destroyEdge(item.edge);
                break;
            default:
                qDebug().noquote() << signature << (item.input ? "Unhandled case (input)" : "Unhandled case (output)");
                break;
            }
        }
        // 4. Move.
        d->steps.append(nullptr);
        // The null entry just recorded sits between taking apart and rebuilding, so undo moves the
        // node back after the new edges are gone and before the old ones return.
        moveNode(s, g, n, p, t, d->originIndex, d->targetIndex, d->targetPosition, d->carried, false);
        // 5. Rebuild.
        for (int i = 0; i < items.count(); ++i) {
            const Item &item = items.at(i);
            switch (item.kase) {
            case AtTarget:
            case AtOriginParent:
                // These edges may already have been destroyed as steps, yet their ends are read
                // here, so the destroy command must keep the edge objects and their ports. With
                // source S before the port and the node N behind it, S to port and port to N
                // become S to N.
                for (moxComposerSceneEdge *q : atPort.at(i)) {
                    if (item.input)
                        createEdge(q->source(), item.destination, t);
                    else
                        createEdge(item.source, q->destination(), t);
                }
                break;
            case Sibling: {
                // One link becomes two edges that meet at the new port, one held by each
                // composite. For an edge S to N this gives S to r in p and r to N in t. Each edge
                // gets a port of its own, even when two share a source.
                moxComposerScenePort *r = createPort(item.input);
                if (!r)
                    break;
                if (item.input) {
                    createEdge(item.source, r, p);
                    createEdge(r, item.destination, t);
                } else {
                    createEdge(item.source, r, t);
                    createEdge(r, item.destination, p);
                }
                break;
            }
            default:
                qDebug().noquote() << signature
                                   << (item.input ? "Unhandled case (input create)" : "Unhandled case (output create)");
                break;
            }
        }
    }
    // Reached after the first run and the replay alike; a move in mode 1 has returned before, as
    // its children do this for their own levels.
    moxComposerLayoutParent(p);
    moxComposerLayoutParent(t);
    g->requestLayout();
    s->modify(true);
    s->update();
}

void moxComposerStackCommandReparentNode::undo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->origin || !d->originParent || !d->target)
        return;
    const moxComposerSceneBatch batch(s);
    if (!d->up.isEmpty() || !d->down.isEmpty()) {
        // Exact reverse of redo(): the moves down are undone from the last, then the moves up.
        // Each child expects the node where its own redo() left it.
        for (int i = d->down.count() - 1; i >= 0; --i)
            d->down.at(i)->undo();
        for (int i = d->up.count() - 1; i >= 0; --i)
            d->up.at(i)->undo();
        return;
    }
    // No one-level move has run yet, so there is nothing to take back.
    if (d->first)
        return;
    moxComposerSceneNodeComposite *p = d->originParent;
    moxComposerSceneNodeComposite *t = d->target;
    for (int i = d->steps.count() - 1; i >= 0; --i) {
        if (moxComposerStackCommand *step = d->steps.at(i)) {
            step->undo();
        } else {
            int index = -1;
            // Position and place in the target are noted as undo finds them, so the next redo puts
            // the node back there even if it was shifted in between.
            d->targetPosition = d->origin->pos();
            // The same routine with the composites swapped and back set: the carried edges return
            // to their stored places, and index receives the node's place in the target.
            moveNode(s, g, d->origin, t, p, index, d->originIndex, d->originPosition, d->carried, true);
            d->targetIndex = index;
        }
    }
    moxComposerLayoutParent(t);
    moxComposerLayoutParent(p);
    g->requestLayout();
    s->modify(true);
    s->update();
}
