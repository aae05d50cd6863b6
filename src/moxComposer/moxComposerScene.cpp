#include "moxComposerScene.h"
#include "moxComposerGraph.h"
#include "moxComposerNode.h"
#include "moxComposerNodeComposite.h"
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerSceneNote.h"
#include "moxComposerScene_p.h"
#include "moxComposerTransmitter.h"

#include <QSet>

namespace {

// Every composite below and including the given one: child composites and control blocks.
void collectComposites(moxComposerSceneNodeComposite *composite, QList<moxComposerSceneNodeComposite *> &out)
{
    out.append(composite);
    for (moxComposerSceneNode *node : composite->nodes()) {
        if (auto *child = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            collectComposites(child, out);
        } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            for (moxComposerSceneNodeComposite *block : control->blocks())
                collectComposites(block, out);
        }
    }
}

void removeFromScene(QGraphicsScene *scene, QGraphicsItem *item)
{
    if (item->scene() == scene)
        scene->removeItem(item);
}

void removeTree(QGraphicsScene *scene, QGraphicsItem *item);

// The notes, nodes and edges of a composite or block; not the composite itself.
void removeContent(QGraphicsScene *scene, moxComposerSceneNodeComposite *composite)
{
    for (moxComposerSceneEdge *edge : composite->edges())
        removeFromScene(scene, edge);
    for (moxComposerSceneNote *note : composite->notes())
        removeFromScene(scene, note);
    for (moxComposerSceneNode *node : composite->nodes())
        removeTree(scene, node);
}

// Takes an item and what it holds out of the graphics scene, without freeing anything. Embedded
// parts stay child items of their control (removing a child item would detach it).
void removeTree(QGraphicsScene *scene, QGraphicsItem *item)
{
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
        for (moxComposerSceneNodeComposite *block : control->blocks())
            removeContent(scene, block);
    } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        removeContent(scene, composite);
    }
    if (!item->parentItem())
        removeFromScene(scene, item);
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
}

moxComposerScene::~moxComposerScene()
{
    // Everything reachable from the root or retired; embedded headers, blocks and footers go with
    // their control item and their node with the control node.
    QList<moxComposerSceneNodeComposite *> composites;
    collectComposites(d->root, composites);
    QList<QGraphicsItem *> tops;
    for (QGraphicsItem *item : qAsConst(d->retired)) {
        tops.append(item);
        if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item))
            collectComposites(composite, composites);
        else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item))
            for (moxComposerSceneNodeComposite *block : control->blocks())
                collectComposites(block, composites);
    }
    QList<moxComposerSceneEdge *> edges;
    QList<moxComposerSceneNote *> notes;
    QList<moxComposerSceneNode *> nodes;
    for (moxComposerSceneNodeComposite *c : qAsConst(composites)) {
        edges += c->edges();
        notes += c->notes();
        for (moxComposerSceneNode *node : c->nodes()) {
            if (!node->embedded())
                nodes.append(node);
        }
    }
    for (QGraphicsItem *item : qAsConst(tops)) {
        if (auto *edge = dynamic_cast<moxComposerSceneEdge *>(item))
            edges.append(edge);
        else if (auto *note = dynamic_cast<moxComposerSceneNote *>(item))
            notes.append(note);
        else if (auto *node = dynamic_cast<moxComposerSceneNode *>(item))
            nodes.append(node);
    }
    // A retired item may also sit in a retired composite's lists: free each once.
    QSet<QGraphicsItem *> freed;
    for (moxComposerSceneEdge *edge : qAsConst(edges)) {
        if (!freed.contains(edge)) {
            freed.insert(edge);
            delete edge;
        }
    }
    for (moxComposerSceneNote *note : qAsConst(notes)) {
        if (!freed.contains(note)) {
            freed.insert(note);
            delete note;
        }
    }
    QList<moxComposerNode *> wrapees;
    for (moxComposerSceneNode *node : qAsConst(nodes)) {
        if (freed.contains(node))
            continue;
        freed.insert(node);
        if (node->wrapee())
            wrapees.append(node->wrapee());
        delete node;
    }
    delete d->root;
    qDeleteAll(d->transmitters);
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

void moxComposerScene::clear()
{
    const auto edges = d->root->edges();
    const auto notes = d->root->notes();
    const auto nodes = d->root->nodes();
    for (moxComposerSceneEdge *edge : edges) {
        if (d->graph)
            d->graph->removeEdge(edge);
        d->root->removeEdge(edge);
        removeFromScene(this, edge);
        d->retired.append(edge);
    }
    for (moxComposerSceneNote *note : notes) {
        d->root->removeNote(note);
        removeFromScene(this, note);
        d->retired.append(note);
    }
    for (moxComposerSceneNode *node : nodes) {
        if (d->graph)
            d->graph->removeNode(node);
        d->root->removeNode(node);
        removeTree(this, node);
        d->retired.append(node);
    }
    d->current = d->root;
}

void moxComposerScene::setRoot(moxComposerSceneNodeComposite *root)
{
    if (!root)
        return;
    for (moxComposerSceneNote *note : root->notes())
        QGraphicsScene::addItem(note);
    double z = 0;
    bool first = true;
    for (moxComposerSceneNode *node : root->nodes()) {
        addItem(node);
        if (first)
            z = node->zValue();
        first = false;
    }
    for (moxComposerSceneEdge *edge : root->edges()) {
        QGraphicsScene::addItem(edge);
        edge->setZValue(z - 1);
    }
    emit modified(true);
}

void moxComposerScene::addItem(QGraphicsItem *item)
{
    if (!item)
        return;
    if (item->scene() != this)
        QGraphicsScene::addItem(item);
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
        for (moxComposerSceneNodeComposite *block : control->blocks()) {
            for (moxComposerSceneNote *note : block->notes())
                QGraphicsScene::addItem(note);
            for (moxComposerSceneNode *node : block->nodes())
                addItem(node);
            for (moxComposerSceneEdge *edge : block->edges())
                QGraphicsScene::addItem(edge);
        }
        control->layout();
    } else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
        // Items of a closed composite are not shown; the first form shows every level.
        for (moxComposerSceneNote *note : composite->notes())
            QGraphicsScene::addItem(note);
        for (moxComposerSceneNode *node : composite->nodes())
            addItem(node);
        for (moxComposerSceneEdge *edge : composite->edges())
            QGraphicsScene::addItem(edge);
    }
    emit modified(true);
}

void moxComposerScene::adopt(moxComposerTransmitter *transmitter)
{
    if (transmitter)
        d->transmitters.append(transmitter);
}

int moxComposerScene::retiredCount() const
{
    return d->retired.count();
}

void moxComposerScene::modify(bool modified)
{
    emit this->modified(modified);
}
