/*
 * Removes a block from a case control and can put it back. The first redo collects a destroy
 * command for each edge that reaches the block's ports from outside; each redo runs these, then
 * takes the block out of the graph, the control's item and the wrapped control. Undo rebuilds in
 * the other direction and brings the edges back last. Both setNode and setId are needed, and they
 * must name the same block.
 */
#include "moxComposerStackCommandDestroyBlock.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/scene/moxComposerSceneState_p.h>
#include "moxComposerStackCommandDestroyEdge.h"

#include <QSet>

class moxComposerStackCommandDestroyBlockPrivate
{
public:
    moxComposerSceneNodeComposite *block = nullptr;
    moxComposerSceneNodeControl *control = nullptr;
    int id = -1;
    // Every block's rectangle before the block went.
    QHash<moxComposerSceneNodeComposite *, QRectF> rects;
    // The edges at the block's ports from outside it (owned), which no file could hold without it.
    QList<moxComposerStackCommandDestroyEdge *> edges;
    bool first = true;
};

moxComposerStackCommandDestroyBlock::moxComposerStackCommandDestroyBlock(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandDestroyBlockPrivate)
{
    setText(QStringLiteral("Destroy block"));
}

moxComposerStackCommandDestroyBlock::~moxComposerStackCommandDestroyBlock()
{
    // The edge commands belong to this one, and the list that holds them lives in d, so they go
    // first.
    qDeleteAll(d->edges);
    delete d;
}

void moxComposerStackCommandDestroyBlock::setNode(moxComposerSceneNodeComposite *block)
{
    d->block = block;
    // The control is read from the block's parent at this moment; a null block or a parent of
    // another type gives null, and redo then does nothing.
    d->control = block ? dynamic_cast<moxComposerSceneNodeControl *>(block->parent()) : nullptr;
}

void moxComposerStackCommandDestroyBlock::setId(int id)
{
    d->id = id;
}

void moxComposerStackCommandDestroyBlock::redo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    // An id of 0 is refused like a negative one, so the control's first block can't be destroyed.
    if (!s || !g || !d->block || !d->control || d->id <= 0)
        return;
    auto *control = dynamic_cast<moxComposerNodeControlCase *>(d->control->wrapee());
    // Guards against an id that points at another block, for example after the order has changed.
    if (!control || control->block(d->id) != d->block->wrapee())
        return;
    // Not the block the user is in (or one holding it): nothing changes.
    for (moxComposerSceneNode *shown = s->current(); shown; shown = shown->parent()) {
        if (shown == d->block)
            return;
    }
    // Reached only when the checks above pass, so a refused redo leaves the edges to be collected
    // later.
    if (d->first) {
        d->first = false;
        const moxComposerSceneEdgeList inner = d->block->edges();
        QSet<moxComposerSceneEdge *> seen;
        for (moxComposerSceneEdge *edge : d->block->inputEdges() + d->block->outputEdges()) {
            // Edges the block holds itself are left out, and an edge found at both an input and an
            // output is taken once. With input edges e1, e2, output edges e2, e3 and e3 held
            // inside, commands are made for e1 and e2.
            if (inner.contains(edge) || seen.contains(edge))
                continue;
            seen.insert(edge);
            auto *command = new moxComposerStackCommandDestroyEdge;
            command->setFactory(factory());
            command->setScene(s);
            command->setGraph(g);
            command->setEdge(edge);
            d->edges.append(command);
        }
    }
    for (moxComposerStackCommandDestroyEdge *command : qAsConst(d->edges))
        command->redo();
    s->registerBlock(control, d->block);
    // Its content leaves the graph with it (undo puts both back).
    moxComposerGraphRemoveContent(g, d->block);
    g->removeBlock(d->block);
    // Saved while the control still lists the block, so undo has its rectangle too.
    d->rects = moxComposerBlockRects(d->control);
    d->control->removeBlock(d->block);
    control->removeBlock(d->id);
    moxComposerDetachBlock(s, d->block);
    moxComposerRetitleBlocks(d->control);
    g->renumberBlocks(d->control);
    g->requestLayout();
    s->modify(true);
}

void moxComposerStackCommandDestroyBlock::undo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->block || !d->control || d->id <= 0)
        return;
    auto *control = dynamic_cast<moxComposerNodeControlCase *>(d->control->wrapee());
    auto *node = dynamic_cast<moxComposerNodeComposite *>(d->block->wrapee());
    // After a redo that was refused, the block is still in the control; this test keeps undo from
    // inserting it twice.
    if (!control || !node || d->control->blocks().contains(d->block))
        return;
    // The wrapped control gets its block back before the scene item and the graph do.
    control->insertBlock(d->id, node);
    moxComposerInsertBlock(d->control, d->id, d->block, d->rects);
    moxComposerRetitleBlocks(d->control);
    moxComposerAttachBlock(s, d->block);
    g->addBlock(d->control, d->block);
    moxComposerGraphAddContent(g, d->block);
    // Last and in reverse order, since an edge can only return once the block with its ports is in
    // place.
    for (int i = d->edges.count() - 1; i >= 0; --i)
        d->edges.at(i)->undo();
    g->requestLayout();
    s->modify(true);
}
