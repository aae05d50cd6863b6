/*
 * Moves sibling nodes and notes into a new group and back. The scene must be set before setNodes,
 * which makes the group and its centre, and setNotes relies on the parent found there. Redo puts
 * the empty group in the parent and graph, then moves nodes in by reparent commands and notes by
 * hand; undo takes the notes out, then the nodes, then the group. Indexes and positions saved on
 * the way let the next call restore the order.
 */
#include "moxComposerStackCommandCreateGroup.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/scene/moxComposerSceneState_p.h>
#include "moxComposerStackCommandGroupState_p.h"
#include "moxComposerStackCommandReparentNode.h"

class moxComposerStackCommandCreateGroupPrivate : public moxComposerStackCommandGroupState
{
public:
    // Where the group stood when undone: a redo puts it back there.
    QPointF undonePosition;
    // False until the first undo, so the first redo leaves the group at its centred place.
    bool undone = false;
};

moxComposerStackCommandCreateGroup::moxComposerStackCommandCreateGroup(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandCreateGroupPrivate)
{
    setText(QStringLiteral("Create group"));
}

moxComposerStackCommandCreateGroup::~moxComposerStackCommandCreateGroup()
{
    delete d;
}

void moxComposerStackCommandCreateGroup::setNodes(const moxComposerSceneNodeList &nodes)
{
    // The first node decides the parent; nodes held elsewhere are skipped here and in redo. An
    // empty list gives a null parent, and redo then does nothing.
    d->parent = nodes.isEmpty() ? nullptr : dynamic_cast<moxComposerSceneNodeComposite *>(nodes.first()->parent());
    if (!d->node && d->parent && scene()) {
        d->node = new moxComposerSceneNodeComposite;
        d->node->wrap(new moxComposerNodeComposite);
        d->node->setParent(d->parent);
        scene()->registerItem(d->node);
    }
    // Starts null, which a union ignores. Nodes covering (0,0) to (100,50) and (200,100) to
    // (300,150) give an area of 300 by 150 with its centre at (150,75).
    QRectF area;
    for (moxComposerSceneNode *node : nodes) {
        if (node->parent() == d->parent)
            area |= node->sceneBoundingRect();
    }
    d->position = area.center();
    d->nodes = nodes;
}

void moxComposerStackCommandCreateGroup::setNotes(const moxComposerSceneNoteList &notes)
{
    if (!d->parent)
        return;
    for (moxComposerSceneNote *note : notes) {
        if (note->parent() == d->parent)
            d->notes.append(note);
    }
}

moxComposerSceneNodeComposite *moxComposerStackCommandCreateGroup::group() const
{
    return d->node;
}

void moxComposerStackCommandCreateGroup::redo()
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
    // Subtracting the rectangle's own centre puts the group's middle, not its origin, on the
    // target: for position (150,75) and a local centre of (60,40) the origin goes to (90,35).
    d->node->setPos(d->position - d->node->boundingRect().center());
    // The reparent commands are made and run once, then kept; later redos replay them in the same
    // order.
    if (d->first) {
        d->first = false;
        for (moxComposerSceneNode *node : qAsConst(d->nodes)) {
            if (node->parent() != parent)
                continue;
            auto *c = new moxComposerStackCommandReparentNode;
            c->setFactory(factory());
            c->setScene(s);
            c->setGraph(g);
            c->setOriginNode(node);
            // The node's own position: its bounding rectangle's corner lies 2 off.
            c->setOriginPosition(node->pos());
            c->setTargetPosition(node->pos());
            c->setTargetNode(d->node);
            c->redo();
            d->reparents.append(c);
        }
    } else {
        for (moxComposerStackCommandReparentNode *c : qAsConst(d->reparents))
            c->redo();
    }
    // Each index is taken just before its note leaves, so it counts in a list that is already
    // shorter. Grouping A and C out of A, B, C stores 0 for A and 1 for C.
    d->noteIndexes.clear();
    for (moxComposerSceneNote *note : qAsConst(d->notes)) {
        d->noteIndexes.append(parent->notes().lastIndexOf(note));
        parent->removeNote(note);
        s->removeItem(note);
        d->node->addNote(note);
        note->setParent(d->node);
    }
    // Comes after the nodes have moved in, so the saved place overrides the centred one set above.
    if (d->undone)
        d->node->setPos(d->undonePosition);
    // The parent's frame holds the group where it now stands.
    moxComposerLayoutParent(parent);
    if (moxComposerContentVisible(s, parent))
        s->addItem(d->node);
    s->modify(true);
    s->update();
}

void moxComposerStackCommandCreateGroup::undo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->parent || !d->node)
        return;
    const moxComposerSceneBatch batch(s);
    moxComposerSceneNodeComposite *parent = d->parent;
    // Read before anything leaves the group.
    d->undonePosition = d->node->pos();
    d->undone = true;
    // Backwards, to match the stored indexes: with B left, C goes in at 1 and then A at 0, which
    // gives A, B, C again.
    for (int i = d->notes.count() - 1; i >= 0; --i) {
        moxComposerSceneNote *note = d->notes.at(i);
        d->node->removeNote(note);
        parent->insertNote(d->noteIndexes.value(i, -1), note);
        note->setParent(parent);
        if (moxComposerContentVisible(s, parent))
            s->addItem(note);
    }
    // The last move is undone first, and the group stays in its parent until all of them are back.
    for (int i = d->reparents.count() - 1; i >= 0; --i)
        d->reparents.at(i)->undo();
    g->removeNode(d->node);
    g->requestLayout();
    d->index = parent->removeNode(d->node);
    s->removeItem(d->node);
    // The parent's frame no longer holds the group.
    moxComposerLayoutParent(parent);
    s->update();
    s->modify(true);
}
