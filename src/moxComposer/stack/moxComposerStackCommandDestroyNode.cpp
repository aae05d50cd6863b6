/*
 * Removes a node together with its content by building a tree of commands. setNode walks the
 * content and makes one nested command per child node and note, recursively, while edge commands
 * are made only in the first redo, from the edges found at that moment. Redo takes out the edges,
 * then the content, then the node; undo puts back the node, the content, then the edges. Both do
 * nothing unless the node has a composite parent and a scene and graph are set.
 */
#include "moxComposerStackCommandDestroyNode.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/scene/moxComposerSceneState_p.h>
#include "moxComposerStackCommandDestroyEdge.h"
#include "moxComposerStackCommandDestroyNote.h"

#include <QList>
#include <QSet>

class moxComposerStackCommandDestroyNodePrivate
{
public:
    moxComposerSceneNode *node = nullptr;
    bool first = true;
    moxComposerSceneNodeComposite *parent = nullptr;
    // Nested node and note removals, owned, in the order redo runs them.
    QList<moxComposerStackCommand *> children;
    QList<moxComposerStackCommandDestroyEdge *> edges;
    int index = -1;
};

moxComposerStackCommandDestroyNode::moxComposerStackCommandDestroyNode(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandDestroyNodePrivate)
{
}

moxComposerStackCommandDestroyNode::~moxComposerStackCommandDestroyNode()
{
    qDeleteAll(d->children);
    qDeleteAll(d->edges);
    delete d;
}

void moxComposerStackCommandDestroyNode::setNode(moxComposerSceneNode *node)
{
    d->node = node;
    d->parent = node ? dynamic_cast<moxComposerSceneNodeComposite *>(node->parent()) : nullptr;
    qDeleteAll(d->children);
    d->children.clear();
    QList<moxComposerSceneNodeComposite *> holders;
    // A control is searched through its blocks, any other composite directly; a node that is
    // neither has no holders and so no nested commands.
    if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node))
        holders = control->blocks();
    else if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node))
        holders.append(composite);
    for (moxComposerSceneNodeComposite *holder : qAsConst(holders)) {
        for (moxComposerSceneNode *child : holder->nodes()) {
            auto *command = new moxComposerStackCommandDestroyNode;
            // The nested commands get their factory only here, so it must be set before setNode;
            // scene and graph are handed down again at each redo.
            command->setFactory(factory());
            command->setScene(scene());
            command->setGraph(graph());
            command->setNode(child);
            d->children.append(command);
        }
        for (moxComposerSceneNote *note : holder->notes()) {
            auto *command = new moxComposerStackCommandDestroyNote;
            command->setFactory(factory());
            command->setScene(scene());
            command->setGraph(graph());
            command->setNote(note);
            d->children.append(command);
        }
    }
    setText(QStringLiteral("Destroy node %1").arg(node ? node->title() : QString(), 0, QLatin1Char(' ')));
}

void moxComposerStackCommandDestroyNode::redo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->parent || !d->node)
        return;
    if (d->first) {
        s->registerItem(d->node);
        moxComposerSceneEdgeList edges = d->node->inputEdges();
        edges += d->node->outputEdges();
        // Edges at a control may be attached to its blocks, header or footer instead of the
        // control itself; left out, they would remain with an end on a removed part.
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(d->node)) {
            for (moxComposerSceneNodeComposite *block : control->blocks()) {
                edges += block->inputEdges();
                edges += block->outputEdges();
            }
            if (control->header())
                edges += control->header()->inputEdges();
            if (control->footer())
                edges += control->footer()->outputEdges();
        }
        QSet<moxComposerSceneEdge *> seen;
        for (moxComposerSceneEdge *edge : qAsConst(edges)) {
            // An edge met twice (both ends on this node) goes once.
            if (seen.contains(edge))
                continue;
            seen.insert(edge);
            auto *command = new moxComposerStackCommandDestroyEdge;
            d->edges.append(command);
            command->setFactory(factory());
            command->setScene(s);
            command->setGraph(g);
            command->setEdge(edge);
            // Run at once, so that each command records its index with the earlier edges already
            // gone, which is what the reverse undo counts on.
            command->redo();
        }
        d->first = false;
    } else {
        for (moxComposerStackCommandDestroyEdge *command : qAsConst(d->edges))
            command->redo();
    }
    for (moxComposerStackCommand *child : qAsConst(d->children)) {
        child->setScene(s);
        child->setGraph(g);
        child->redo();
    }
    g->removeNode(d->node);
    g->requestLayout();
    d->index = d->parent->removeNode(d->node);
    moxComposerLayoutParent(d->parent);
    if (moxComposerContentVisible(s, d->parent))
        s->removeItem(d->node);
    s->modify(true);
}

void moxComposerStackCommandDestroyNode::undo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->parent || !d->node)
        return;
    // The node returns before its content and edges, so that they go back into a node that has its
    // place again.
    d->parent->insertNode(d->index, d->node);
    g->addNode(d->node);
    if (moxComposerContentVisible(s, d->parent))
        s->addItem(d->node);
    // Backwards, because each index was taken after the earlier children had left. Nodes x, y both
    // leave from index 0; y goes back to 0, then x to 0, which gives x, y.
    for (int i = d->children.count() - 1; i >= 0; --i)
        d->children.at(i)->undo();
    moxComposerLayoutParent(d->parent);
    // Reverse order, so that each edge goes back to its place in its composite's list.
    for (int i = d->edges.count() - 1; i >= 0; --i)
        d->edges.at(i)->undo();
    g->requestLayout();
    s->modify(true);
}
