#include "moxComposerScene.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControlCase>
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerSceneNodeLeaf.h"
#include "moxComposerSceneNote.h"
#include "moxComposerScenePort.h"
#include "moxComposerSceneState_p.h"
#include "moxComposerScene_p.h"
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerStackCommandCopyNodes>
#include <moxComposer/moxComposerStackCommandCreateEdge>
#include <moxComposer/moxComposerStackCommandCreateGroup>
#include <moxComposer/moxComposerStackCommandCreateNode>
#include <moxComposer/moxComposerStackCommandCreateNote>
#include <moxComposer/moxComposerStackCommandDestroyEdge>
#include <moxComposer/moxComposerStackCommandDestroyGroup>
#include <moxComposer/moxComposerStackCommandDestroyNode>
#include <moxComposer/moxComposerStackCommandDestroyNote>
#include <moxComposer/moxComposerStackCommandEnterGroup>
#include <moxComposer/moxComposerStackCommandFlattenGroup>
#include <moxComposer/moxComposerStackCommandLeaveGroup>
#include <moxComposer/moxComposerStackCommandReparentNode>
#include <moxComposer/moxComposerStackCommandUnflattenGroup>
#include "moxComposerTransmitterConnection.h"
#include <moxComposer/moxComposerTransmitter>

#include <algorithm>

#include <QDebug>
#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QSet>
#include <QUrl>
#include <QVector>

namespace {

// The fewest node items a drag must move before it runs without the tree index.
const int bulkDrag = 256;

// An item with everything it holds: composites' and blocks' notes, nodes and edges.
void collect(QGraphicsItem *item, QSet<QGraphicsItem *> &seen, QList<QGraphicsItem *> &out)
{
    if (!item || seen.contains(item))
        return;
    seen.insert(item);
    out.append(item);
    // A control's blocks count as items of their own: an entered block the graphics scene took
    // off its control (its parent was not shown) is freed all the same.
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
        for (moxComposerSceneNodeComposite *block : control->blocks())
            collect(block, seen, out);
        return;
    }
    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        for (moxComposerSceneEdge *edge : composite->edges())
            collect(edge, seen, out);
        for (moxComposerSceneNote *note : composite->notes())
            collect(note, seen, out);
        for (moxComposerSceneNode *node : composite->nodes())
            collect(node, seen, out);
    }
}

bool hasAncestorIn(QGraphicsItem *item, const QSet<QGraphicsItem *> &set)
{
    for (QGraphicsItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (set.contains(p))
            return true;
    }
    return false;
}

// Items in the order their parent lists them.
template <typename T> void sortByParent(QList<T *> &items, const QList<T *> &order)
{
    QHash<T *, int> at;
    at.reserve(order.count());
    for (int i = 0; i < order.count(); ++i)
        at.insert(order.at(i), i);
    std::stable_sort(items.begin(), items.end(),
                     [&at](T *a, T *b) { return at.value(a, -1) < at.value(b, -1); });
}

// Items in the order their parents list them, parents in the order they first come: taken out so,
// each is found near the front of the lists that hold it (the composite's and the graphics
// scene's, which Qt searches from the front).
template <typename T, typename Order> void sortByParents(QList<T *> &items, Order order)
{
    QHash<moxComposerSceneNode *, int> parents;
    QHash<T *, int> at;
    for (T *item : qAsConst(items)) {
        moxComposerSceneNode *parent = item->parent();
        if (parents.contains(parent))
            continue;
        parents.insert(parent, parents.count());
        if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(parent)) {
            const QList<T *> listed = order(composite);
            for (int i = 0; i < listed.count(); ++i)
                at.insert(listed.at(i), i);
        }
    }
    std::stable_sort(items.begin(), items.end(), [&](T *a, T *b) {
        const int pa = parents.value(a->parent());
        const int pb = parents.value(b->parent());
        return pa != pb ? pa < pb : at.value(a, -1) < at.value(b, -1);
    });
}

// selectedNode for one selected node, selectionCleared for none or several.
void answerSelection(moxComposerScene *scene)
{
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    if (selected.count() == 1) {
        if (auto *node = dynamic_cast<moxComposerSceneNode *>(selected.first()))
            emit scene->selectedNode(node);
        return;
    }
    emit scene->selectionCleared();
}

const QList<QGraphicsItem *> itemsAtPoint(const QGraphicsScene *scene, const QPointF &point)
{
    return scene->items(QRectF(point, QSizeF(1, 1)), Qt::IntersectsItemBoundingRect, Qt::DescendingOrder,
                        QTransform());
}

} // namespace

moxComposerScene::moxComposerScene(QObject *parent) : QGraphicsScene(parent), d(new moxComposerScenePrivate)
{
    d->rootNode = new moxComposerNodeComposite;
    d->root = new moxComposerSceneNodeComposite;
    d->root->wrap(d->rootNode);
    d->root->setRoot(true);
    d->root->setTitle(QStringLiteral("Root"));
    d->current = d->root;
    connect(this, &QGraphicsScene::selectionChanged, this, &moxComposerScene::onSelectionChanged);
    connect(this, &QGraphicsScene::selectionChanged, this, [this]() {
        d->dragNodesValid = false;
        ++d->selectionChanges;
    });
}

moxComposerScene::~moxComposerScene()
{
    disconnect(this, &QGraphicsScene::selectionChanged, this, &moxComposerScene::onSelectionChanged);
    QList<QGraphicsItem *> seeds;
    for (moxComposerSceneEdge *edge : d->root->edges())
        seeds.append(edge);
    for (moxComposerSceneNote *note : d->root->notes())
        seeds.append(note);
    for (moxComposerSceneNode *node : d->root->nodes())
        seeds.append(node);
    freeItems(seeds);
    delete d->root;

    // Blocks a Case node gave up are no longer freed by it.
    QList<moxComposerTransmitter *> inputs;
    QList<moxComposerNode *> blockNodes;
    QSet<moxComposerNode *> freed(d->keptSet);
    for (const moxComposerScenePrivate::Block &block : qAsConst(d->blocks)) {
        bool held = false;
        for (int i = 0; i < block.control->blockCount(); ++i)
            held = held || block.control->block(i) == block.node;
        if (!held && !freed.contains(block.node)) {
            freed.insert(block.node);
            blockNodes.append(block.node);
            if (block.input && !d->transmitterSet.contains(block.input))
                inputs.append(block.input);
        }
    }
    qDeleteAll(d->transmitters);
    qDeleteAll(inputs);
    qDeleteAll(blockNodes);
    qDeleteAll(d->kept);
    for (QGraphicsItem *holder : qAsConst(d->retired))
        delete holder;
    delete d->rootNode;
    delete d;
}

void moxComposerScene::retire(moxComposerScenePort *port)
{
    if (!port)
        return;
    // A holder of its own: one holder for all would renumber its children at each change.
    QGraphicsItem *&holder = d->retired[port];
    if (!holder)
        holder = new QGraphicsRectItem;
    port->setVisible(false);
    if (port->parentItem() != holder) {
        // Leaving the graphics scene: polished first, as every removal.
        if (port->scene() == this)
            d->polish.beforeRemoval(this);
        port->setParentItem(holder);
    }
}

void moxComposerScene::restore(moxComposerScenePort *port)
{
    if (!port)
        return;
    if (port->node() && port->parentItem() != port->node()) {
        port->setParentItem(port->node());
        if (port->scene() == this)
            d->polish.added();
    }
    port->setVisible(true);
}

void moxComposerScene::freeItems(const QList<QGraphicsItem *> &seeds)
{
    ++d->removals;
    // Each item deleted leaves the scene: polished first, that stays linear.
    d->polish.beforeRemoval(this);
    QSet<QGraphicsItem *> seen;
    seen.insert(d->root);
    QList<QGraphicsItem *> all;
    for (QGraphicsItem *item : seeds)
        collect(item, seen, all);
    for (QGraphicsItem *item : qAsConst(d->owned))
        collect(item, seen, all);
    // Blocks taken off their control (an undone "+", a destroyed block) go with their ports and content.
    for (const moxComposerScenePrivate::Block &block : qAsConst(d->blocks))
        collect(block.item, seen, all);
    seen.remove(d->root);
    if (all.isEmpty())
        return;

    for (QGraphicsItem *item : qAsConst(all)) {
        auto *node = dynamic_cast<moxComposerSceneNode *>(item);
        if (node && !node->embedded() && node->wrapee() && !d->keptSet.contains(node->wrapee())) {
            d->keptSet.insert(node->wrapee());
            d->kept.append(node->wrapee());
        }
        if (item == d->dragged)
            d->dragged = nullptr;
        if (item == d->dropTarget)
            d->dropTarget = nullptr;
    }
    QList<QGraphicsItem *> tops;
    for (QGraphicsItem *item : qAsConst(all)) {
        if (!hasAncestorIn(item, seen))
            tops.append(item);
    }
    qDeleteAll(tops);
    for (moxComposerScenePrivate::Block &block : d->blocks) {
        if (seen.contains(block.item))
            block.item = nullptr;
    }
    d->owned.clear();
    d->ownedSet.clear();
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
    d->current = composite ? composite : d->root;
}

void moxComposerScene::setCurrent(moxComposerSceneNode *node)
{
    if (!node) {
        d->current = d->root;
        return;
    }
    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
        d->current = composite;
        return;
    }
    qDebug().noquote() << "void moxComposerScene::setCurrent(moxComposerSceneNode*)"
                       << "Node should be a composite one";
}

void moxComposerScene::clear()
{
    if (d->stack && d->stack->refusesEdits())
        return;
    beginBatch();
    // Entered composites take out what they show; a block goes back on its control.
    for (int depth = 0; d->current && d->current != d->root && depth < 1000; ++depth) {
        moxComposerSceneNodeComposite *entered = d->current;
        removeItem(entered);
        take(entered);
        entered->leave();
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(entered->parent())) {
            if (entered->parentItem() != control)
                entered->setParentItem(control);
        }
        d->current = entered->former();
    }
    d->retiredCount += d->root->nodes().count() + d->root->notes().count() + d->root->edges().count();
    QList<QGraphicsItem *> retired;
    for (moxComposerSceneEdge *edge : d->root->edges())
        retired.append(edge);
    // The root first, so that the commands take out what the scene shows.
    d->current = d->root;
    const moxComposerSceneNodeList nodes = d->root->nodes();
    for (moxComposerSceneNode *node : nodes) {
        retired.append(node);
        moxComposerStackCommandDestroyNode command;
        command.setGraph(d->graph);
        command.setScene(this);
        command.setFactory(d->factory);
        command.setNode(node);
        command.redo();
    }
    const auto notes = d->root->notes();
    for (moxComposerSceneNote *note : notes) {
        retired.append(note);
        moxComposerStackCommandDestroyNote command;
        command.setGraph(d->graph);
        command.setScene(this);
        command.setFactory(d->factory);
        command.setNote(note);
        command.redo();
    }
    endBatch();
    d->current = d->root;
    d->copyBuffer.clear();
    d->highlighted.clear();
    if (d->stack)
        d->stack->clear();
    // Whoever shows the selection or keeps nodes lets the cleared ones go before their items are
    // deleted, whatever path the selection took: the display commands change it with the scene's
    // signals blocked, so a view may still show a node that nothing selects any more.
    d->selectionPending = false;
    answerSelection(this);
    emit cleared();
    freeItems(retired);
}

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
        if (first)
            moxComposerStackEdge(this, nullptr, edge);
    }
    emit modified(true);
}

void moxComposerScene::addItem(QGraphicsItem *item)
{
    if (!item)
        return;
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
        // Blocks and their content are stacked against the control: no waiting here.
        flushBatch();
        const int batch = d->batch;
        d->batch = 0;
        if (item->scene() != this)
            place(item);
        for (moxComposerSceneNodeComposite *block : control->blocks()) {
            if (block->parentItem() != control)
                block->setParentItem(control);
            for (moxComposerSceneNote *note : block->notes()) {
                addItem(note);
                control->stackBefore(note);
            }
            moxComposerSceneNode *first = nullptr;
            for (moxComposerSceneNode *node : block->nodes()) {
                addItem(node);
                control->stackBefore(node);
                if (!first)
                    first = node;
            }
            for (moxComposerSceneEdge *edge : block->edges()) {
                addItem(edge);
                if (first)
                    moxComposerStackEdge(this, nullptr, edge);
            }
        }
        d->batch = batch;
        control->layout();
    } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        if (!composite->root() && !holds(item))
            place(item);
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
                    moxComposerStackEdge(this, nullptr, edge);
            }
            composite->layout();
        }
    } else if (!holds(item)) {
        place(item);
    }
    emit modified(true);
}

void moxComposerScene::removeItem(QGraphicsItem *item)
{
    if (!item)
        return;
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
        for (moxComposerSceneNodeComposite *block : control->blocks()) {
            for (moxComposerSceneNote *note : block->notes())
                removeItem(note);
            for (moxComposerSceneNode *node : block->nodes())
                removeItem(node);
            for (moxComposerSceneEdge *edge : block->edges())
                removeItem(edge);
        }
        if (holds(item))
            take(item);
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
        if (!composite->root() && holds(item) && !item->parentItem())
            take(item);
    } else if (holds(item) && !item->parentItem()) {
        take(item);
    }
    emit modified(true);
}

void moxComposerScene::place(QGraphicsItem *item)
{
    if (d->batch > 0) {
        if (!d->waiting.contains(item))
            d->waiting.append(item);
        return;
    }
    ++d->sceneChange;
    QGraphicsScene::addItem(item);
    --d->sceneChange;
    d->polish.added();
}

void moxComposerScene::take(QGraphicsItem *item)
{
    if (d->waiting.removeOne(item))
        return;
    if (item->scene() != this)
        return;
    d->polish.beforeRemoval(this);
    ++d->removals;
    ++d->sceneChange;
    QGraphicsScene::removeItem(item);
    --d->sceneChange;
}

namespace {

// Composites to lay out at the end of the batches that run (one edit at a time per thread).
struct LaterLayouts
{
    int depth = 0;
    QVector<moxComposerSceneNodeComposite *> order;
    QHash<moxComposerSceneNodeComposite *, bool> fit;
};

LaterLayouts &laterLayouts()
{
    static thread_local LaterLayouts later;
    return later;
}

} // namespace

void moxComposerScene::beginBatch()
{
    ++d->batch;
    ++laterLayouts().depth;
}

void moxComposerScene::endBatch()
{
    if (d->batch == 0)
        return;
    if (--d->batch == 0)
        flushBatch();
    LaterLayouts &later = laterLayouts();
    if (--later.depth > 0)
        return;
    // A layout may ask for more (a parent): those come after, once each.
    while (!later.order.isEmpty()) {
        const QVector<moxComposerSceneNodeComposite *> order = later.order;
        const QHash<moxComposerSceneNodeComposite *, bool> fit = later.fit;
        later.order.clear();
        later.fit.clear();
        for (moxComposerSceneNodeComposite *composite : order) {
            composite->layout();
            if (fit.value(composite))
                composite->obfuscate();
        }
    }
}

void moxComposerScene::layOut(moxComposerSceneNodeComposite *composite, bool fit)
{
    if (!composite)
        return;
    LaterLayouts &later = laterLayouts();
    if (later.depth == 0) {
        composite->layout();
        if (fit)
            composite->obfuscate();
        return;
    }
    auto it = later.fit.find(composite);
    if (it == later.fit.end()) {
        later.fit.insert(composite, fit);
        later.order.append(composite);
    } else if (fit) {
        *it = true;
    }
}

void moxComposerScene::flushBatch()
{
    if (d->waiting.isEmpty())
        return;
    const QList<QGraphicsItem *> waiting = d->waiting.toList();
    d->waiting.clear();
    for (QGraphicsItem *item : waiting) {
        // An item given a parent meanwhile comes with it.
        if (item->scene() != this && !item->parentItem()) {
            ++d->sceneChange;
            QGraphicsScene::addItem(item);
            --d->sceneChange;
            d->polish.added();
        }
    }
}

bool moxComposerScene::holds(QGraphicsItem *item) const
{
    return item && (item->scene() == this || d->waiting.contains(item));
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
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node->parent()))
            node = control;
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
    if (dynamic_cast<moxComposerSceneNodeLeaf *>(node))
        return dynamic_cast<moxComposerSceneNodeComposite *>(node->parent());
    if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node))
        return composite;
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
        if (moxComposerSceneNodeComposite *block = moxComposerBlockAt(control, point))
            return block;
        return dynamic_cast<moxComposerSceneNodeComposite *>(control->parent());
    }
    return nullptr;
}

void moxComposerScene::registerItem(QGraphicsItem *item)
{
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
    d->blocks.append({control, block, block->wrapee(), block->wrapee()->receivers().value(0, nullptr)});
}

void moxComposerScene::adopt(moxComposerTransmitter *transmitter)
{
    if (transmitter && !d->transmitterSet.contains(transmitter)) {
        d->transmitterSet.insert(transmitter);
        d->transmitters.append(transmitter);
    }
}

bool moxComposerScene::adopted(moxComposerTransmitter *transmitter) const
{
    return transmitter && d->transmitterSet.contains(transmitter);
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

int moxComposerScene::keptCount() const
{
    return d->kept.count();
}

void moxComposerScene::releaseKept(int from)
{
    from = qBound(0, from, d->kept.count());
    const QList<moxComposerNode *> released = d->kept.mid(from);
    if (released.isEmpty())
        return;
    d->kept.erase(d->kept.begin() + from, d->kept.end());
    QSet<moxComposerNode *> releasedSet;
    for (moxComposerNode *node : released) {
        releasedSet.insert(node);
        d->keptSet.remove(node);
    }
    // As in the destructor: a block its released Case node gave up goes here, with its input.
    QList<moxComposerTransmitter *> inputs;
    QList<moxComposerNode *> blockNodes;
    QSet<moxComposerNode *> freed(releasedSet);
    for (auto it = d->blocks.begin(); it != d->blocks.end();) {
        if (!releasedSet.contains(it->control)) {
            ++it;
            continue;
        }
        bool held = false;
        for (int i = 0; i < it->control->blockCount(); ++i)
            held = held || it->control->block(i) == it->node;
        if (!held && !freed.contains(it->node) && !d->keptSet.contains(it->node)) {
            freed.insert(it->node);
            blockNodes.append(it->node);
            if (it->input && !d->transmitterSet.contains(it->input))
                inputs.append(it->input);
        }
        it = d->blocks.erase(it);
    }
    qDeleteAll(inputs);
    qDeleteAll(blockNodes);
    qDeleteAll(released);
}

void moxComposerScene::modify(bool modified)
{
    emit this->modified(modified);
}

void moxComposerScene::onSelectionChanged()
{
    // Each item an edit takes out or puts back while selected changes the selection, and reading
    // the selection costs as much as it holds: the edit's changes are answered once, later.
    if (d->sceneChange > 0 || d->batch > 0) {
        if (!d->selectionPending) {
            d->selectionPending = true;
            QMetaObject::invokeMethod(
                this,
                [this]() {
                    if (!d->selectionPending)
                        return;
                    d->selectionPending = false;
                    answerSelection(this);
                },
                Qt::QueuedConnection);
        }
        return;
    }
    answerSelection(this);
}

// ---- editing gestures

namespace {

moxComposerSceneNode *enclosingOf(moxComposerScenePort *port)
{
    moxComposerSceneNode *owner = port->owner();
    return owner ? owner->parent() : nullptr;
}

// Whether one of the node's enclosing composites (or the node itself) is in the set.
bool underSelected(moxComposerSceneNode *node, const QSet<QGraphicsItem *> &selected, bool self)
{
    if (self && node && selected.contains(node))
        return true;
    for (moxComposerSceneNode *p = node ? node->parent() : nullptr; p; p = p->parent()) {
        if (selected.contains(p))
            return true;
    }
    return false;
}

void setCursorOnView(QGraphicsScene *scene, Qt::CursorShape shape)
{
    const QList<QGraphicsView *> views = scene->views();
    if (!views.isEmpty() && views.first()->viewport())
        views.first()->viewport()->setCursor(shape);
}

} // namespace

bool moxComposerScene::contains(moxComposerSceneNode *node) const
{
    for (int depth = 0; node && depth < 1000; ++depth) {
        if (node == d->root)
            return true;
        moxComposerSceneNode *parent = node->parent();
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(parent)) {
            auto *block = dynamic_cast<moxComposerSceneNodeComposite *>(node);
            const bool strip = node == control->header() || node == control->footer();
            if (!strip && !(block && control->blocks().contains(block)))
                return false;
        } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(parent)) {
            if (!composite->nodes().contains(node))
                return false;
        } else {
            return false;
        }
        node = parent;
    }
    return false;
}

bool moxComposerScene::allowed(moxComposerScenePort *start, moxComposerScenePort *end)
{
    if (!start || !end || !start->node() || !end->node())
        return false;
    moxComposerSceneNode *source = start->node();
    moxComposerSceneNode *destination = end->node();
    moxComposerSceneNode *es = enclosingOf(start);
    moxComposerSceneNode *ed = enclosingOf(end);
    const bool sIn = start->type() == moxComposerScenePort::Input;
    const bool dIn = end->type() == moxComposerScenePort::Input;
    const bool sComposite = dynamic_cast<moxComposerSceneNodeComposite *>(source);
    const bool dComposite = dynamic_cast<moxComposerSceneNodeComposite *>(destination);
    if (sIn && !dIn)
        return false;
    if (!sIn && dIn && (source == ed || destination == es))
        return false;
    if (sIn && dIn && !sComposite)
        return false;
    if (!sIn && !dIn && !dComposite)
        return false;
    if (es != ed && source != ed && destination != es)
        return false;
    if (!sIn && !dIn && sComposite && dComposite && source == ed)
        return false;
    if (sIn && dIn && sComposite && dComposite && destination == es)
        return false;
    // Outputs feed inputs or the enclosing composite's own output; an input feeds an input only
    // from the enclosing composite's own input.
    if (!sIn && !dIn && destination != es)
        return false;
    if (sIn && dIn && source != ed)
        return false;
    // One edge per pair of ports: it is listed at the destination's node, or at the source's
    // when both are outputs.
    const moxComposerSceneEdgeList edges = dIn ? destination->inputEdges() : source->outputEdges();
    for (moxComposerSceneEdge *edge : edges) {
        if (edge->source() == start && edge->destination() == end)
            return false;
    }
    return true;
}

void moxComposerScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QGraphicsScene::dragEnterEvent(event);
}

void moxComposerScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QGraphicsScene::dragMoveEvent(event);
}

void moxComposerScene::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    QGraphicsScene::dragLeaveEvent(event);
}

void moxComposerScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    if (urls.isEmpty() || !d->stack) {
        QGraphicsScene::dropEvent(event);
        return;
    }
    const QUrl url = urls.first();
    const QPointF point = event->scenePos();
    if (url.scheme() == QLatin1String("note")) {
        auto *c = new moxComposerStackCommandCreateNote;
        c->setScene(this);
        c->setParent(parentAt(point));
        c->setPosition(point);
        d->stack->push(c);
    } else if (url.scheme() == QLatin1String("node")) {
        auto *c = new moxComposerStackCommandCreateNode;
        c->setFactory(d->factory);
        c->setScene(this);
        c->setGraph(d->graph);
        c->setParent(parentAt(point));
        c->setPosition(point);
        c->setType(url.path());
        // Only a plain text of its own names the node: Qt's text() would give the URL list.
        c->setName(data->hasFormat(QStringLiteral("text/plain")) ? data->text() : QString());
        d->stack->push(c);
    } else {
        QGraphicsScene::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void moxComposerScene::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (!control || !d->stack) {
        QGraphicsScene::keyPressEvent(event);
        return;
    }
    const QList<QGraphicsItem *> selected = selectedItems();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        const QSet<QGraphicsItem *> set(selected.begin(), selected.end());
        QList<moxComposerSceneNode *> nodes;
        QList<moxComposerSceneEdge *> edges;
        QList<moxComposerSceneNote *> notes;
        for (QGraphicsItem *item : selected) {
            if (auto *node = dynamic_cast<moxComposerSceneNode *>(item)) {
                // A node inside a selected composite goes with it.
                if (!underSelected(node, set, false))
                    nodes.append(node);
            } else if (auto *edge = dynamic_cast<moxComposerSceneEdge *>(item)) {
                // An edge at a selected node, strip, block or inside a selected composite goes with it.
                bool attached = false;
                for (moxComposerScenePort *port : {edge->source(), edge->destination()}) {
                    if (port && (underSelected(port->owner(), set, true) || underSelected(port->node(), set, true)))
                        attached = true;
                }
                if (!attached)
                    edges.append(edge);
            } else if (auto *note = dynamic_cast<moxComposerSceneNote *>(item)) {
                if (!underSelected(note->parent(), set, true))
                    notes.append(note);
            }
        }
        if (nodes.count() + edges.count() >= 2) {
            sortByParents(nodes, [](moxComposerSceneNodeComposite *c) { return c->nodes(); });
            sortByParents(edges, [](moxComposerSceneNodeComposite *c) { return c->edges(); });
            auto *compound = new moxComposerStackCommand;
            compound->setText(QStringLiteral("Destroy a set of nodes/edges"));
            for (moxComposerSceneNode *node : qAsConst(nodes)) {
                auto *c = new moxComposerStackCommandDestroyNode(compound);
                c->setScene(this);
                c->setGraph(d->graph);
                c->setNode(node);
            }
            for (moxComposerSceneEdge *edge : qAsConst(edges)) {
                auto *c = new moxComposerStackCommandDestroyEdge(compound);
                c->setScene(this);
                c->setGraph(d->graph);
                c->setEdge(edge);
            }
            d->stack->push(compound);
        } else if (nodes.count() == 1) {
            auto *c = new moxComposerStackCommandDestroyNode;
            c->setScene(this);
            c->setGraph(d->graph);
            c->setNode(nodes.first());
            d->stack->push(c);
        } else if (edges.count() == 1) {
            auto *c = new moxComposerStackCommandDestroyEdge;
            c->setScene(this);
            c->setGraph(d->graph);
            c->setEdge(edges.first());
            d->stack->push(c);
        }
        if (notes.count() >= 2) {
            auto *compound = new moxComposerStackCommand;
            compound->setText(QStringLiteral("Destroy a set of notes"));
            for (moxComposerSceneNote *note : qAsConst(notes)) {
                auto *c = new moxComposerStackCommandDestroyNote(compound);
                c->setScene(this);
                c->setNote(note);
            }
            d->stack->push(compound);
        } else if (notes.count() == 1) {
            auto *c = new moxComposerStackCommandDestroyNote;
            c->setScene(this);
            c->setNote(notes.first());
            d->stack->push(c);
        }
        return;
    }
    moxComposerSceneNodeList nodes;
    moxComposerSceneNoteList notes;
    for (QGraphicsItem *item : selected) {
        if (auto *node = dynamic_cast<moxComposerSceneNode *>(item))
            nodes.append(node);
        else if (auto *note = dynamic_cast<moxComposerSceneNote *>(item))
            notes.append(note);
    }
    // The graphics scene lists its selection in no fixed order: brothers go in their parent's
    // order, so that a group or a paste is the same on every run (and a chain is grouped along
    // the chain, with few ports open at a time).
    if (!nodes.isEmpty() && areBrothers(nodes, notes)) {
        if (auto *parent = dynamic_cast<moxComposerSceneNodeComposite *>(nodes.first()->parent())) {
            sortByParent(nodes, parent->nodes());
            sortByParent(notes, parent->notes());
        }
    }
    if (key == Qt::Key_G) {
        if (nodes.isEmpty() || !areBrothers(nodes, notes))
            return;
        auto *c = new moxComposerStackCommandCreateGroup;
        c->setScene(this);
        c->setGraph(d->graph);
        c->setFactory(d->factory);
        c->setNodes(nodes);
        c->setNotes(notes);
        d->stack->push(c);
        return;
    }
    if (key == Qt::Key_C) {
        d->copyBuffer = nodes;
        return;
    }
    if (key == Qt::Key_V) {
        // Only nodes still in the composition are pasted.
        moxComposerSceneNodeList live;
        for (moxComposerSceneNode *node : qAsConst(d->copyBuffer)) {
            if (contains(node))
                live.append(node);
        }
        if (live.isEmpty() || !areBrothers(live))
            return;
        auto *c = new moxComposerStackCommandCopyNodes;
        c->setScene(this);
        c->setGraph(d->graph);
        c->setFactory(d->factory);
        c->setNodes(live);
        d->stack->push(c);
        return;
    }
    if (key == Qt::Key_U && selected.count() == 1) {
        auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(selected.first());
        if (composite && !(composite->entered() && composite->flattened()) && !composite->root()) {
            auto *c = new moxComposerStackCommandDestroyGroup;
            c->setGraph(d->graph);
            c->setScene(this);
            c->setNode(composite);
            d->stack->push(c);
        }
        return;
    }
    QGraphicsScene::keyPressEvent(event);
}

void moxComposerScene::keyReleaseEvent(QKeyEvent *event)
{
    QGraphicsScene::keyReleaseEvent(event);
}

namespace {

// The end of a drag the scene moves itself.
void endSelfDrag(moxComposerScenePrivate *d)
{
    d->dragMoved.clear();
    d->dragMovedRead = false;
    d->dragMover = nullptr;
    d->dragStarted = false;
    d->pressed = false;
}

} // namespace

void moxComposerScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    d->dragNodesValid = false;
    // A drag whose release never reached the scene gives the index back here.
    if (d->dragUnindexed) {
        d->dragUnindexed = false;
        setItemIndexMethod(BspTreeIndex);
    }
    // A button pressed while another holds the mouse goes on with the same drag.
    const bool held = mouseGrabberItem();
    if (!held)
        endSelfDrag(d);
    QGraphicsScene::mousePressEvent(event);
    // Kept as the graphics scene keeps it for the item the mouse went to.
    if (mouseGrabberItem() && (event->buttons() & Qt::LeftButton)) {
        d->pressScenePos = event->scenePos();
        d->pressed = true;
    }
    moxComposerScenePort *port = portAt(event->scenePos());
    if (port && !d->temporaryEdge) {
        d->temporaryEdge = new moxComposerSceneEdge;
        d->temporaryEdge->setSource(port);
        addItem(d->temporaryEdge);
    }
}

namespace {

bool movableAncestorSelected(const QGraphicsItem *item)
{
    for (const QGraphicsItem *p = item->parentItem(); p; p = p->parentItem()) {
        if ((p->flags() & QGraphicsItem::ItemIsMovable) && p->isSelected())
            return true;
    }
    return false;
}

bool ignoresTransformations(const QGraphicsItem *item)
{
    for (const QGraphicsItem *p = item; p; p = p->parentItem()) {
        if (p->flags() & QGraphicsItem::ItemIgnoresTransformations)
            return true;
    }
    return false;
}

// A selected leaf or composite keeps the graphics item's own mouse handling, which moves the
// selection; a control (its resizing corner) does not.
bool selfMovable(QGraphicsItem *grabber)
{
    return grabber && grabber->isSelected() && (grabber->flags() & QGraphicsItem::ItemIsMovable) &&
           dynamic_cast<moxComposerSceneNode *>(grabber) && !dynamic_cast<moxComposerSceneNodeControl *>(grabber);
}

// The selected node items of a drag, read again once the selection or the node items changed; a
// drag that moves a large share of the scene goes on without the tree index.
void readDragNodes(moxComposerScene *scene, moxComposerScenePrivate *d, bool moving)
{
    if (d->dragNodesValid && d->dragNodesRead == moxComposerSceneNode::destructions() &&
        d->dragRemovals == d->removals)
        return;
    d->dragNodes.clear();
    // The selection comes in the order of its hash, all over memory; in the order of their
    // addresses (mostly that of their creation) the items, their ports and edges are read in a
    // few sweeps, where that scattered order misses the caches at every item of a large drag.
    QList<QGraphicsItem *> selected = scene->selectedItems();
    std::sort(selected.begin(), selected.end(), std::less<QGraphicsItem *>());
    for (QGraphicsItem *item : qAsConst(selected)) {
        if (auto *node = dynamic_cast<moxComposerSceneNode *>(item))
            d->dragNodes.append(node);
    }
    d->dragNodesRead = moxComposerSceneNode::destructions();
    d->dragRemovals = d->removals;
    d->dragNodesValid = true;
    // A quarter of what the scene holds, or more: the index would cost more than it saves. What
    // the scene keeps for undo and redo stands outside it.
    bool bulk = false;
    if (moving && d->dragNodes.count() >= bulkDrag &&
        (!d->dragStarted || scene->itemIndexMethod() == QGraphicsScene::BspTreeIndex)) {
        int standing = 0;
        for (QGraphicsItem *item : qAsConst(d->owned)) {
            if (item->scene() == scene)
                ++standing;
        }
        bulk = 4 * d->dragNodes.count() >= standing;
    }
    if (moving && bulk && scene->itemIndexMethod() == QGraphicsScene::BspTreeIndex) {
        d->dragUnindexed = true;
        scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    }
    if (moving && !d->dragStarted) {
        d->dragStarted = true;
        QGraphicsItem *grabber = scene->mouseGrabberItem();
        if (bulk && d->pressed && selfMovable(grabber))
            d->dragMover = grabber;
    }
    if (!d->dragMover)
        return;
    // Items the drag knew keep the place they started from; one selected since starts from the
    // origin, as with the graphics scene's own move.
    QHash<QGraphicsItem *, QPointF> known;
    const bool first = !d->dragMovedRead;
    d->dragMovedRead = true;
    for (const moxComposerScenePrivate::Moved &moved : qAsConst(d->dragMoved))
        known.insert(moved.item, moved.initial);
    d->dragMoved.clear();
    for (QGraphicsItem *item : qAsConst(selected)) {
        if (!(item->flags() & QGraphicsItem::ItemIsMovable) || movableAncestorSelected(item))
            continue;
        // Only the graphics scene maps the mouse for an item drawn regardless of the view's scale.
        if (first && ignoresTransformations(item)) {
            d->dragMoved.clear();
            d->dragMover = nullptr;
            return;
        }
        d->dragMoved.append({item, first ? item->pos() : known.value(item)});
    }
}

// One step of a drag the scene moves itself: every item goes where it stood at the first step
// plus the mouse's way since the press, mapped into its parent as the graphics scene maps it.
void moveSelection(moxComposerScenePrivate *d, QGraphicsSceneMouseEvent *event)
{
    event->setButtonDownScenePos(Qt::LeftButton, d->pressScenePos);
    if (d->dragMover->flags() & QGraphicsItem::ItemIsMovable) {
        const QPointF at = event->scenePos();
        const QPointF down = d->pressScenePos;
        for (const moxComposerScenePrivate::Moved &moved : qAsConst(d->dragMoved)) {
            QGraphicsItem *item = moved.item;
            // What left the selection (hidden, or taken out while the scene's signals were
            // blocked) stays where it is, as the graphics scene reads its selection at each step;
            // the item that has the mouse moves all the same.
            if ((item != d->dragMover && !item->isSelected()) || !(item->flags() & QGraphicsItem::ItemIsMovable) ||
                movableAncestorSelected(item))
                continue;
            const QPointF current = item->mapToParent(item->mapFromScene(at));
            const QPointF from = item->mapToParent(item->mapFromScene(down));
            item->setPos(moved.initial + current - from);
            if (item->flags() & QGraphicsItem::ItemIsSelectable)
                item->setSelected(true);
        }
    }
    event->accept();
}

} // namespace

void moxComposerScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Before the graphics scene moves the selection (a movable item has the mouse).
    bool moved = false;
    if ((event->buttons() & Qt::LeftButton) && !d->temporaryEdge && mouseGrabberItem() &&
        (mouseGrabberItem()->flags() & QGraphicsItem::ItemIsMovable)) {
        readDragNodes(this, d, true);
        if (d->dragMover && d->dragMover == mouseGrabberItem()) {
            moveSelection(d, event);
            moved = true;
        }
    }
    if (!moved)
        QGraphicsScene::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF point = event->scenePos();
    if (!d->temporaryEdge) {
        if (d->dragOrigin.isNull()) {
            d->dragged = nodeAt(point);
            if (d->dragged && dynamic_cast<moxComposerSceneNodeControl *>(d->dragged->parent()))
                d->dragged = d->dragged->parent();
            // The default handling has already moved the item by this first step: the origin is
            // where it stood when the button went down.
            if (d->dragged) {
                d->dragOrigin = d->dragged->pos();
                if (d->dragged->isSelected() && (d->dragged->flags() & QGraphicsItem::ItemIsMovable))
                    d->dragOrigin -= point - event->buttonDownScenePos(Qt::LeftButton);
            }
            else
                setCursorOnView(this, Qt::ArrowCursor);
        } else if (d->dragged) {
            moxComposerSceneNode *candidate = nodeAt(point, d->dragged);
            moxComposerSceneNodeComposite *target = nullptr;
            bool known = true;
            if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(candidate)) {
                if (d->dragged->parent() != composite && !dynamic_cast<moxComposerSceneNodeControl *>(composite->parent()))
                    target = composite;
            } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(candidate)) {
                moxComposerSceneNodeComposite *block = control->blockAt(point);
                if (block && d->dragged->parent() != block)
                    target = block;
            } else if (candidate) {
                known = false;
            }
            // A composite inside the dragged node would take the node into itself.
            if (target && (target == d->dragged || underSelected(target, {d->dragged}, true)))
                target = nullptr;
            if (known) {
                d->dropTarget = target;
                setCursorOnView(this, target ? Qt::PointingHandCursor : Qt::ArrowCursor);
            }
        }
    }
    readDragNodes(this, d, false);
    for (moxComposerSceneNode *node : qAsConst(d->dragNodes)) {
        if (node->scene() == this)
            node->layout();
    }
    update();
    if (d->temporaryEdge && d->temporaryEdge->source()) {
        moxComposerScenePort *source = d->temporaryEdge->source();
        d->temporaryEdge->adjust(source->mapToScene(source->boundingRect().center()), point);
        update(d->temporaryEdge->boundingRect());
        event->accept();
    }
}

void moxComposerScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    // The node items the drag laid out, while they are still the selection's.
    moxComposerSceneNodeList released;
    const bool dragRead = d->dragNodesValid && d->dragNodesRead == moxComposerSceneNode::destructions();
    const quint64 selectionChanges = d->selectionChanges;
    if (dragRead)
        released = d->dragNodes;
    d->dragNodesValid = false;
    d->dragNodes.clear();
    if (!mouseGrabberItem())
        endSelfDrag(d);
    if (d->dragUnindexed) {
        d->dragUnindexed = false;
        // The scene's rectangle grows with the moved items once the loop turns; the tree index
        // would first sort every item to measure them, the plain list measures them as they
        // stand. The new tree takes the rectangle from the signal, as at any growth.
        sceneRect();
        setItemIndexMethod(BspTreeIndex);
        emit sceneRectChanged(sceneRect());
    }
    for (moxComposerSceneEdge *edge : qAsConst(d->highlighted))
        edge->setConnected(false);
    d->highlighted.clear();
    if (d->dropTarget && d->dropTarget != d->dragged && d->stack) {
        d->dropPosition = d->dragged->pos();
        auto *c = new moxComposerStackCommandReparentNode;
        c->setFactory(d->factory);
        c->setScene(this);
        c->setGraph(d->graph);
        c->setOriginNode(d->dragged);
        c->setTargetNode(d->dropTarget);
        c->setOriginPosition(d->dragOrigin);
        c->setTargetPosition(d->dropPosition);
        d->stack->push(c);
        d->dragged = nullptr;
        d->dropTarget = nullptr;
        setCursorOnView(this, Qt::ArrowCursor);
    } else if (d->dropTarget == d->dragged) {
        setCursorOnView(this, Qt::ArrowCursor);
    }
    d->dropTarget = nullptr;
    d->dragOrigin = QPointF();
    d->dropPosition = QPointF();
    if (d->temporaryEdge) {
        moxComposerSceneEdge *edge = d->temporaryEdge;
        d->temporaryEdge = nullptr;
        moxComposerScenePort *start = edge->source();
        moxComposerScenePort *end = portAt(event->scenePos());
        edge->setDestination(end);
        const bool linked = edge->link(false);
        if (linked)
            edge->unlink();
        removeItem(edge);
        delete edge;
        if (linked && allowed(start, end) && d->stack) {
            auto *c = new moxComposerStackCommandCreateEdge;
            c->setGraph(d->graph);
            c->setScene(this);
            c->setSource(start);
            c->setDestination(end);
            d->stack->push(c);
        }
        return;
    }
    // A command pushed above may have changed the selection: then it is read again.
    if (!dragRead || d->dragNodesRead != moxComposerSceneNode::destructions() ||
        d->selectionChanges != selectionChanges) {
        released.clear();
        for (QGraphicsItem *item : selectedItems()) {
            if (auto *node = dynamic_cast<moxComposerSceneNode *>(item))
                released.append(node);
        }
    }
    for (moxComposerSceneNode *node : qAsConst(released)) {
        moxComposerSceneEdgeList edges;
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            if (control->header())
                edges += control->header()->inputEdges();
            if (control->footer())
                edges += control->footer()->outputEdges();
            for (moxComposerSceneNodeComposite *block : control->blocks()) {
                edges += block->edges();
                edges += block->inputEdges();
                edges += block->outputEdges();
            }
        } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            edges += composite->edges();
        }
        edges += node->inputEdges();
        edges += node->outputEdges();
        for (moxComposerSceneEdge *edge : qAsConst(edges)) {
            d->highlighted.append(edge);
            edge->setConnected(true);
        }
    }
}

void moxComposerScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseDoubleClickEvent(event);
    auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(nodeAt(event->scenePos()));
    if (!composite || composite->root() || !d->stack)
        return;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool block = dynamic_cast<moxComposerSceneNodeControl *>(composite->parent());
    const bool entered = composite->entered();
    const bool flattened = composite->flattened();
    moxComposerStackCommand *c = nullptr;
    if (block) {
        if (control)
            return;
        if (!entered) {
            auto *enter = new moxComposerStackCommandEnterGroup;
            enter->setFormer(d->current);
            enter->setNode(composite);
            c = enter;
        } else {
            auto *leave = new moxComposerStackCommandLeaveGroup;
            leave->setNode(composite);
            c = leave;
        }
    } else if (control) {
        if (entered)
            return;
        if (!flattened) {
            auto *flatten = new moxComposerStackCommandFlattenGroup;
            flatten->setNode(composite);
            c = flatten;
        } else {
            auto *unflatten = new moxComposerStackCommandUnflattenGroup;
            unflatten->setNode(composite);
            c = unflatten;
        }
    } else if (!entered && !flattened) {
        auto *enter = new moxComposerStackCommandEnterGroup;
        enter->setFormer(d->current);
        enter->setNode(composite);
        c = enter;
    } else if (entered && !flattened) {
        auto *leave = new moxComposerStackCommandLeaveGroup;
        leave->setNode(composite);
        c = leave;
    }
    if (c) {
        c->setScene(this);
        d->stack->push(c);
    }
}
