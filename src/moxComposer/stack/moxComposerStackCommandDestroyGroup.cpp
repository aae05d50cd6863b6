/*
 * Dissolves a group in stages: its notes move to the parent, its nodes are moved there by reparent
 * commands, and edges still at its ports are removed by destroy-edge commands; then the group
 * itself goes. The first redo builds these commands and later redos replay them, while undo puts
 * the group back first and runs them backwards. setNode must come before the first redo, since it
 * takes the lists of nodes and notes that both directions work from.
 */
#include "moxComposerStackCommandDestroyGroup.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/scene/moxComposerSceneState_p.h>
#include "moxComposerStackCommandDestroyEdge.h"
#include "moxComposerStackCommandGroupState_p.h"
#include "moxComposerStackCommandReparentNode.h"

class moxComposerStackCommandDestroyGroupPrivate : public moxComposerStackCommandGroupState
{
public:
    // Edges left at the group's ports once its nodes are out.
    QList<moxComposerStackCommandDestroyEdge *> edges;
};

moxComposerStackCommandDestroyGroup::moxComposerStackCommandDestroyGroup(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandDestroyGroupPrivate)
{
    setText(QStringLiteral("Destroy group"));
}

moxComposerStackCommandDestroyGroup::~moxComposerStackCommandDestroyGroup()
{
    // The reparent commands are freed by the base struct's destructor, so only the edge commands
    // are deleted here.
    qDeleteAll(d->edges);
    delete d;
}

void moxComposerStackCommandDestroyGroup::setNode(moxComposerSceneNodeComposite *group)
{
    d->node = group;
    // Copies are kept because redo takes nodes and notes out of the group while it walks these
    // lists.
    d->nodes = group ? group->nodes() : moxComposerSceneNodeList();
    d->notes = group ? group->notes() : moxComposerSceneNoteList();
    d->parent = group ? dynamic_cast<moxComposerSceneNodeComposite *>(group->parent()) : nullptr;
}

void moxComposerStackCommandDestroyGroup::redo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->parent || !d->node)
        return;
    const moxComposerSceneBatch batch(s);
    moxComposerSceneNodeComposite *parent = d->parent;
    const bool shown = moxComposerContentVisible(s, parent);
    d->position = d->node->pos();
    for (moxComposerSceneNote *note : qAsConst(d->notes)) {
        d->node->removeNote(note);
        s->removeItem(note);
        parent->addNote(note);
        note->setParent(parent);
        if (shown)
            s->addItem(note);
    }
    // The commands are made once and kept: a later redo must repeat the same moves and remove the
    // same edges, in the same order.
    if (d->first) {
        d->first = false;
        for (moxComposerSceneNode *node : qAsConst(d->nodes)) {
            auto *c = new moxComposerStackCommandReparentNode;
            c->setFactory(factory());
            c->setScene(s);
            c->setGraph(g);
            c->setOriginNode(node);
            c->setOriginPosition(node->pos());
            c->setTargetPosition(node->pos());
            c->setTargetNode(parent);
            c->redo();
            d->reparents.append(c);
        }
        // A port that no inner edge uses keeps its outer edges: they go with the group.
        QList<moxComposerSceneEdge *> left = d->node->inputEdges();
        // An edge that leaves an output port and enters an input port of the same group is in both
        // lists; it must get one command, not two. With inputs a, b and outputs b, c, the list
        // becomes a, b, c.
        for (moxComposerSceneEdge *edge : d->node->outputEdges()) {
            if (!left.contains(edge))
                left.append(edge);
        }
        for (moxComposerSceneEdge *edge : qAsConst(left)) {
            auto *c = new moxComposerStackCommandDestroyEdge;
            c->setFactory(factory());
            c->setScene(s);
            c->setGraph(g);
            c->setEdge(edge);
            c->redo();
            d->edges.append(c);
        }
    } else {
        for (moxComposerStackCommandReparentNode *c : qAsConst(d->reparents))
            c->redo();
        for (moxComposerStackCommandDestroyEdge *c : qAsConst(d->edges))
            c->redo();
    }
    g->removeNode(d->node);
    g->requestLayout();
    // The index counts the nodes already poured into the parent. Undo inserts the group before it
    // moves them out again, so the number fits the same list.
    d->index = parent->removeNode(d->node);
    s->removeItem(d->node);
    // The parent's frame holds the group's content where it now stands, as create-group does.
    moxComposerLayoutParent(parent);
    s->modify(true);
    s->update();
}

void moxComposerStackCommandDestroyGroup::undo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->parent || !d->node)
        return;
    const moxComposerSceneBatch batch(s);
    moxComposerSceneNodeComposite *parent = d->parent;
    parent->insertNode(d->index, d->node);
    g->addNode(d->node);
    g->requestLayout();
    // Back where it stood, not re-centred on the nodes as they now lie.
    d->node->setPos(d->position);
    // The reverse of redo: the edges went last, so they return first, onto the group's ports, and
    // only then do the nodes move back inside.
    for (int i = d->edges.count() - 1; i >= 0; --i)
        d->edges.at(i)->undo();
    for (int i = d->reparents.count() - 1; i >= 0; --i)
        d->reparents.at(i)->undo();
    for (int i = d->notes.count() - 1; i >= 0; --i) {
        moxComposerSceneNote *note = d->notes.at(i);
        parent->removeNote(note);
        s->removeItem(note);
    }
    for (moxComposerSceneNote *note : qAsConst(d->notes)) {
        d->node->addNote(note);
        note->setParent(d->node);
    }
    // The parent's frame holds the group again.
    moxComposerLayoutParent(parent);
    if (moxComposerContentVisible(s, parent))
        s->addItem(d->node);
    s->update();
    s->modify(true);
}
