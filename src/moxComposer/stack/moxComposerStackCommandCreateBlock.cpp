/*
 * Adds a block to a case control in three places that must stay in step: the wrapped control, its
 * scene item and the graph. The first redo makes the block and keeps its item, wrapped node and
 * index; undo takes them out and records the block rectangles, and later redos put the same
 * objects back at the same index. The scene, the graph and setNode must be set before redo, or it
 * returns without a change.
 */
#include "moxComposerStackCommandCreateBlock.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/scene/moxComposerSceneState_p.h>

class moxComposerStackCommandCreateBlockPrivate
{
public:
    moxComposerSceneNodeControl *control = nullptr;
    moxComposerSceneNodeComposite *block = nullptr;
    moxComposerNodeComposite *node = nullptr;
    // Index of the block in the control, fixed by the first redo and used by each later undo and
    // redo.
    int id = -1;
    // Every block's rectangle before the block went.
    QHash<moxComposerSceneNodeComposite *, QRectF> rects;
};

moxComposerStackCommandCreateBlock::moxComposerStackCommandCreateBlock(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandCreateBlockPrivate)
{
    setText(QStringLiteral("Create block"));
}

moxComposerStackCommandCreateBlock::~moxComposerStackCommandCreateBlock()
{
    delete d;
}

void moxComposerStackCommandCreateBlock::setNode(moxComposerSceneNodeControl *control)
{
    d->control = control;
}

moxComposerSceneNodeComposite *moxComposerStackCommandCreateBlock::block() const
{
    return d->block;
}

void moxComposerStackCommandCreateBlock::redo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->control)
        return;
    auto *control = dynamic_cast<moxComposerNodeControlCase *>(d->control->wrapee());
    if (!control)
        return;
    // addBlock puts the new block last, so with two blocks before it blockCount becomes 3 and the
    // id is 2. Later redos insert the kept node at 2 again, and block() goes on returning the same
    // item.
    if (!d->block) {
        control->addBlock();
        d->id = control->blockCount() - 1;
        d->node = control->block(d->id);
        d->block = new moxComposerSceneNodeComposite;
        d->block->wrap(d->node);
        s->registerBlock(control, d->block);
    } else {
        control->insertBlock(d->id, d->node);
    }
    // The rectangles are empty on the first redo; after an undo they hold the layout saved there.
    moxComposerInsertBlock(d->control, d->id, d->block, d->rects);
    moxComposerRetitleBlocks(d->control);
    moxComposerAttachBlock(s, d->block);
    g->addBlock(d->control, d->block);
    moxComposerGraphAddContent(g, d->block);
    g->requestLayout();
    s->modify(true);
}

void moxComposerStackCommandCreateBlock::undo()
{
    moxComposerScene *s = scene();
    moxComposerGraph *g = graph();
    if (!s || !g || !d->control || !d->block)
        return;
    auto *control = dynamic_cast<moxComposerNodeControlCase *>(d->control->wrapee());
    if (!control)
        return;
    // Its content leaves the graph with it (undo puts both back).
    moxComposerGraphRemoveContent(g, d->block);
    g->removeBlock(d->block);
    control->removeBlock(d->id);
    // Must run before the next line, while the control still lists this block, or its own
    // rectangle would be lost.
    d->rects = moxComposerBlockRects(d->control);
    d->control->removeBlock(d->block);
    moxComposerDetachBlock(s, d->block);
    moxComposerRetitleBlocks(d->control);
    g->renumberBlocks(d->control);
    g->requestLayout();
    s->modify(true);
}
