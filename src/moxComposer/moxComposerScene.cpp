/*
 * Keeps the items Qt shows in step with the composition and frees items and nodes when the scene
 * goes. The composition is a tree held in the composites' own lists, apart from Qt's parent items:
 * addItem and removeItem walk it, so the contents of a composite come and go as separate scene
 * items while a control's blocks travel as its child items. Lookups by point fall back to
 * d->current, which is the root when nothing else is set. The register functions, adopt and clear
 * record pointers without freeing them; the destructor gathers these records and the tree, then
 * deletes.
 */
#include "moxComposerScene.h"
#include "moxComposerGraph.h"
#include "moxComposerNode.h"
#include "moxComposerNodeComposite.h"
#include "moxComposerNodeControlCase.h"
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerSceneNodeLeaf.h"
#include "moxComposerSceneNote.h"
#include "moxComposerScenePort.h"
#include "moxComposerSceneState_p.h"
#include "moxComposerScene_p.h"
#include "moxComposerStack.h"
#include "moxComposerStackCommandDestroyNode.h"
#include "moxComposerStackCommandDestroyNote.h"
#include "moxComposerTransmitter.h"

#include <QDebug>
#include <QSet>

namespace {

// An item with everything it holds: composites' and blocks' notes, nodes and edges.
void collect(QGraphicsItem *item, QSet<QGraphicsItem *> &seen, QList<QGraphicsItem *> &out)
{
    // An item can be reached through the tree and again through the owned or retired lists. The
    // set lets it into the output once, so the destructor can delete from that list without
    // freeing anything twice.
    if (!item || seen.contains(item))
        return;
    seen.insert(item);
    out.append(item);
    QList<moxComposerSceneNodeComposite *> composites;
    // A control's blocks are walked just for their contents. The block items are child items of
    // the control, so Qt deletes them along with it.
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item))
        composites = control->blocks();
    else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item))
        composites.append(composite);
    for (moxComposerSceneNodeComposite *composite : qAsConst(composites)) {
        for (moxComposerSceneEdge *edge : composite->edges())
            collect(edge, seen, out);
        for (moxComposerSceneNote *note : composite->notes())
            collect(note, seen, out);
        for (moxComposerSceneNode *node : composite->nodes())
            collect(node, seen, out);
    }
}

// Follows Qt's parent items, not the parents in the composition, and leaves the item itself out of
// the test.
bool hasAncestorIn(QGraphicsItem *item, const QSet<QGraphicsItem *> &set)
{
    for (QGraphicsItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (set.contains(p))
            return true;
    }
    return false;
}

const QList<QGraphicsItem *> itemsAtPoint(const QGraphicsScene *scene, const QPointF &point)
{
    // The probe is a 1 by 1 square running right and down from the point, so (10, 10) reaches to
    // (11, 11). Bounding rectangles are tested, not shapes, and the topmost item comes first,
    // which lets the callers take their first match.
    return scene->items(QRectF(point, QSizeF(1, 1)), Qt::IntersectsItemBoundingRect, Qt::DescendingOrder,
                        QTransform());
}

} // namespace

moxComposerScene::moxComposerScene(QObject *parent) : QGraphicsScene(parent), d(new moxComposerScenePrivate)
{
    d->rootNode = new moxComposerNodeComposite;
    d->root = new moxComposerSceneNodeComposite;
    // wrap() takes the node's title hint as title, so the fixed title has to be set after it. The
    // root is not added to the Qt scene here, and addItem leaves it out too, showing just its
    // contents.
    d->root->wrap(d->rootNode);
    d->root->setRoot(true);
    d->root->setTitle(QStringLiteral("Root"));
    d->current = d->root;
    connect(this, &QGraphicsScene::selectionChanged, this, &moxComposerScene::onSelectionChanged);
}

moxComposerScene::~moxComposerScene()
{
    // Deleting a selected item changes the selection; the slot must not run while the items and d
    // are being torn down.
    disconnect(this, &QGraphicsScene::selectionChanged, this, &moxComposerScene::onSelectionChanged);
    QSet<QGraphicsItem *> seen;
    QList<QGraphicsItem *> all;
    collect(d->root, seen, all);
    all.removeOne(d->root);
    for (QGraphicsItem *item : qAsConst(d->owned))
        collect(item, seen, all);
    for (QGraphicsItem *item : qAsConst(d->retired))
        collect(item, seen, all);
    QSet<QGraphicsItem *> set(seen);
    // With the root out of the set, an item parented to it still counts as top-level below and is
    // deleted before the root is.
    set.remove(d->root);

    QList<moxComposerNode *> wrapees;
    QSet<moxComposerNode *> wrapeeSet;
    for (QGraphicsItem *item : qAsConst(all)) {
        auto *node = dynamic_cast<moxComposerSceneNode *>(item);
        // The nodes are gathered while their items are alive, since wrapee() cannot be asked
        // afterwards. Embedded parts are left out: a block's node belongs to its control node for
        // as long as that one holds it.
        if (node && !node->embedded() && node->wrapee() && !wrapeeSet.contains(node->wrapee())) {
            wrapeeSet.insert(node->wrapee());
            wrapees.append(node->wrapee());
        }
    }
    // Blocks a Case node gave up are no longer freed by it.
    QList<moxComposerTransmitter *> inputs;
    QList<moxComposerNode *> blockNodes;
    for (const moxComposerScenePrivate::Block &block : qAsConst(d->blocks)) {
        bool held = false;
        // Asks the control node which blocks it holds now, so this has to run before the nodes are
        // deleted. A block still held is left for the control to free.
        for (int i = 0; i < block.control->blockCount(); ++i)
            held = held || block.control->block(i) == block.node;
        if (!held && !wrapeeSet.contains(block.node)) {
            wrapeeSet.insert(block.node);
            blockNodes.append(block.node);
            // An adopted transmitter is already freed through d->transmitters, so the block's
            // input joins this list only when it is not one of those.
            if (block.input && !d->transmitterSet.contains(block.input))
                inputs.append(block.input);
        }
    }

    QList<QGraphicsItem *> tops;
    for (QGraphicsItem *item : qAsConst(all)) {
        // Qt deletes child items with their parent, so only items without a collected ancestor are
        // deleted directly; deleting a child as well would free it twice.
        if (!hasAncestorIn(item, set))
            tops.append(item);
    }
    // Items go first, then transmitters, then nodes, so that no item is left holding a pointer to
    // a freed node. The root item likewise goes before its own node.
    qDeleteAll(tops);
    delete d->root;
    qDeleteAll(d->transmitters);
    qDeleteAll(inputs);
    qDeleteAll(blockNodes);
    qDeleteAll(wrapees);
    delete d->rootNode;
    delete d;
}

void moxComposerScene::setFactory(moxComposerFactory *factory)
{
    d->factory = factory;
}

void moxComposerScene::setMachine(moxComposerMachine *machine)
{
    d->machine = machine;
}

void moxComposerScene::setStack(moxComposerStack *stack)
{
    d->stack = stack;
}

void moxComposerScene::setGraph(moxComposerGraph *graph)
{
    d->graph = graph;
    if (graph) {
        // The root has to be in the graph before the layout runs for it to be laid out. A null
        // graph just clears the pointer.
        graph->addNode(d->root);
        graph->layout();
    }
}

moxComposerFactory *moxComposerScene::factory() const
{
    return d->factory;
}

moxComposerMachine *moxComposerScene::machine() const
{
    return d->machine;
}

moxComposerStack *moxComposerScene::stack() const
{
    return d->stack;
}

moxComposerGraph *moxComposerScene::graph() const
{
    return d->graph;
}

moxComposerSceneNodeComposite *moxComposerScene::root() const
{
    return d->root;
}

moxComposerSceneNodeComposite *moxComposerScene::current() const
{
    return d->current;
}

void moxComposerScene::setCurrent(moxComposerSceneNodeComposite *composite)
{
    // Null means the root. This keeps d->current from becoming null, which matters because nodeAt
    // and parentAt return it as their fallback.
    d->current = composite ? composite : d->root;
}

void moxComposerScene::setCurrent(moxComposerSceneNode *node)
{
    if (!node) {
        d->current = d->root;
        return;
    }
    // A node that is not a composite leaves the current one as it was and only writes a debug
    // message.
    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
        d->current = composite;
        return;
    }
    qDebug().noquote() << "void moxComposerScene::setCurrent(moxComposerSceneNode*)"
                       << "Node should be a composite one";
}

void moxComposerScene::clear()
{
    // Counted before the commands run, while the lists are still full. Only direct children count:
    // a group holding five nodes adds one.
    d->retiredCount += d->root->nodes().count() + d->root->notes().count() + d->root->edges().count();
    for (moxComposerSceneEdge *edge : d->root->edges())
        d->retired.append(edge);
    // The root first, so that the commands take out what the scene shows.
    d->current = d->root;
    // The loop runs over a copy, so a command may take its node out of the root's list without
    // disturbing the iteration.
    const moxComposerSceneNodeList nodes = d->root->nodes();
    for (moxComposerSceneNode *node : nodes) {
        d->retired.append(node);
        moxComposerStackCommandDestroyNode command;
        command.setGraph(d->graph);
        command.setScene(this);
        command.setFactory(d->factory);
        command.setNode(node);
        // redo() is called directly on a local command that is not pushed on the undo stack, so
        // this removal cannot be undone. The entry in d->retired keeps the node reachable for the
        // destructor.
        command.redo();
    }
    const auto notes = d->root->notes();
    for (moxComposerSceneNote *note : notes) {
        d->retired.append(note);
        moxComposerStackCommandDestroyNote command;
        command.setGraph(d->graph);
        command.setScene(this);
        command.setFactory(d->factory);
        command.setNote(note);
        command.redo();
    }
    d->current = d->root;
    // Both lists hold plain pointers to items that may just have left the composition, so they are
    // emptied along with the undo history.
    d->copyBuffer.clear();
    d->highlighted.clear();
    if (d->stack)
        d->stack->clear();
}

// Adds the contents of the given composite to the scene, but not the composite item itself;
// d->root and d->current stay as they are. Null is ignored and emits nothing.
void moxComposerScene::setRoot(moxComposerSceneNodeComposite *root)
{
    if (!root)
        return;
    for (moxComposerSceneNote *note : root->notes())
        addItem(note);
    moxComposerSceneNode *first = nullptr;
    for (moxComposerSceneNode *node : root->nodes()) {
        addItem(node);
        if (!first)
            first = node;
    }
    for (moxComposerSceneEdge *edge : root->edges()) {
        addItem(edge);
        // Among siblings of equal Z value, later ones draw on top. Putting the edge under the
        // first node therefore puts it under the nodes newly added after that one too.
        if (first)
            edge->stackBefore(first);
    }
    emit modified(true);
}

// An item already in this scene skips the Qt call, but its contents are still walked, so children
// attached since then get in. Every nested call with an item emits modified(true) as well, so
// adding a group of three plain nodes signals four times.
void moxComposerScene::addItem(QGraphicsItem *item)
{
    if (!item)
        return;
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
        if (item->scene() != this)
            QGraphicsScene::addItem(item);
        for (moxComposerSceneNodeComposite *block : control->blocks()) {
            // The block enters the scene as a child item of the control and needs no addItem of
            // its own. Its notes, nodes and edges are added one by one.
            if (block->parentItem() != control)
                block->setParentItem(control);
            for (moxComposerSceneNote *note : block->notes()) {
                addItem(note);
                control->stackBefore(note);
            }
            moxComposerSceneNode *first = nullptr;
            for (moxComposerSceneNode *node : block->nodes()) {
                addItem(node);
                // Moves the control under the node, which would otherwise be covered if the
                // control had been stacked later.
                control->stackBefore(node);
                if (!first)
                    first = node;
            }
            for (moxComposerSceneEdge *edge : block->edges()) {
                addItem(edge);
                if (first)
                    edge->stackBefore(first);
            }
        }
        control->layout();
    } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        if (!composite->root() && item->scene() != this)
            QGraphicsScene::addItem(item);
        // A composite that does not show its content gets only its own box; the items inside stay
        // out of the scene.
        if (moxComposerShowsContent(composite)) {
            for (moxComposerSceneNote *note : composite->notes())
                addItem(note);
            moxComposerSceneNode *first = nullptr;
            for (moxComposerSceneNode *node : composite->nodes()) {
                addItem(node);
                if (!first)
                    first = node;
            }
            for (moxComposerSceneEdge *edge : composite->edges()) {
                addItem(edge);
                if (first)
                    edge->stackBefore(first);
            }
            composite->layout();
        }
    } else if (item->scene() != this) {
        QGraphicsScene::addItem(item);
    }
    emit modified(true);
}

void moxComposerScene::removeItem(QGraphicsItem *item)
{
    if (!item)
        return;
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
        // The contents of the blocks are scene items of their own, so taking out the control would
        // leave them behind. The blocks themselves follow as its child items.
        for (moxComposerSceneNodeComposite *block : control->blocks()) {
            for (moxComposerSceneNote *note : block->notes())
                removeItem(note);
            for (moxComposerSceneNode *node : block->nodes())
                removeItem(node);
            for (moxComposerSceneEdge *edge : block->edges())
                removeItem(edge);
        }
        if (item->scene() == this)
            QGraphicsScene::removeItem(item);
    } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        if (moxComposerShowsContent(composite)) {
            for (moxComposerSceneNote *note : composite->notes())
                removeItem(note);
            for (moxComposerSceneNode *node : composite->nodes())
                removeItem(node);
            for (moxComposerSceneEdge *edge : composite->edges())
                removeItem(edge);
        }
        // A block goes with its control: taking it out alone would detach it.
        if (!composite->root() && item->scene() == this && !item->parentItem())
            QGraphicsScene::removeItem(item);
    } else if (item->scene() == this && !item->parentItem()) {
        QGraphicsScene::removeItem(item);
    }
    emit modified(true);
}

moxComposerSceneNode *moxComposerScene::nodeAt(const QPointF &point) const
{
    for (QGraphicsItem *item : itemsAtPoint(this, point)) {
        if (auto *node = dynamic_cast<moxComposerSceneNode *>(item))
            return node;
    }
    return nullptr;
}

moxComposerSceneNode *moxComposerScene::nodeAt(const QPointF &point, moxComposerSceneNode *excluded) const
{
    for (QGraphicsItem *item : itemsAtPoint(this, point)) {
        auto *node = dynamic_cast<moxComposerSceneNode *>(item);
        if (!node || node == d->current)
            continue;
        // Header, footer and blocks have the control as parent, so a hit on one of them counts as
        // a hit on the whole control. This comes before the comparison below, so that excluding a
        // control excludes its parts too.
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node->parent()))
            node = control;
        // Direct children of the excluded node are passed over along with it, and the search goes
        // on to the items beneath.
        if (node != excluded && (!excluded || node->parent() != excluded))
            return node;
    }
    return d->current;
}

moxComposerScenePort *moxComposerScene::portAt(const QPointF &point) const
{
    for (QGraphicsItem *item : itemsAtPoint(this, point)) {
        if (auto *port = dynamic_cast<moxComposerScenePort *>(item))
            return port;
    }
    return nullptr;
}

moxComposerSceneNodeComposite *moxComposerScene::parentAt(const QPointF &point) const
{
    moxComposerSceneNode *node = nodeAt(point);
    if (!node)
        return d->current;
    // A leaf cannot hold other nodes, so the point belongs to the composite the leaf lives in.
    if (dynamic_cast<moxComposerSceneNodeLeaf *>(node))
        return dynamic_cast<moxComposerSceneNodeComposite *>(node->parent());
    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node))
        return composite;
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
        // Inside a block the block is the parent; elsewhere on the control it is the composite
        // that holds the control.
        if (moxComposerSceneNodeComposite *block = moxComposerBlockAt(control, point))
            return block;
        return dynamic_cast<moxComposerSceneNodeComposite *>(control->parent());
    }
    return nullptr;
}

void moxComposerScene::registerItem(QGraphicsItem *item)
{
    // The root is refused because the destructor deletes it separately. The set answers lookups,
    // while the list keeps the order of registration.
    if (!item || item == d->root || d->ownedSet.contains(item))
        return;
    d->ownedSet.insert(item);
    d->owned.append(item);
}

bool moxComposerScene::isRegistered(QGraphicsItem *item) const
{
    return d->ownedSet.contains(item);
}

void moxComposerScene::registerBlock(moxComposerNodeControlCase *control, moxComposerSceneNodeComposite *block)
{
    if (!control || !block || !block->wrapee())
        return;
    for (const moxComposerScenePrivate::Block &known : qAsConst(d->blocks)) {
        if (known.item == block)
            return;
    }
    // The node and its first receiver, or null without receivers, are stored now because the
    // control node may give the block up later. The destructor then still knows what to free.
    d->blocks.append({control, block, block->wrapee(), block->wrapee()->receivers().value(0, nullptr)});
}

void moxComposerScene::adopt(moxComposerTransmitter *transmitter)
{
    if (transmitter && !d->transmitterSet.contains(transmitter)) {
        d->transmitterSet.insert(transmitter);
        d->transmitters.append(transmitter);
    }
}

moxComposerSceneNodeList moxComposerScene::copyBuffer() const
{
    return d->copyBuffer;
}

void moxComposerScene::setCopyBuffer(const moxComposerSceneNodeList &nodes)
{
    d->copyBuffer = nodes;
}

moxComposerSceneEdgeList moxComposerScene::highlightedEdges() const
{
    return d->highlighted;
}

void moxComposerScene::setHighlightedEdges(const moxComposerSceneEdgeList &edges)
{
    d->highlighted = edges;
}

int moxComposerScene::retiredCount() const
{
    return d->retiredCount;
}

void moxComposerScene::modify(bool modified)
{
    emit this->modified(modified);
}

void moxComposerScene::onSelectionChanged()
{
    const QList<QGraphicsItem *> selected = selectedItems();
    // A single selected note or edge emits nothing. No selection and a selection of several items
    // both emit selectionCleared.
    if (selected.count() == 1) {
        if (auto *node = dynamic_cast<moxComposerSceneNode *>(selected.first()))
            emit selectedNode(node);
        return;
    }
    emit selectionCleared();
}
