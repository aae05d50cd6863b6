#include "moxComposerStackCommandDestroyBlock.h"
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/scene/moxComposerSceneState_p.h>

class moxComposerStackCommandDestroyBlockPrivate
{
public:
    moxComposerSceneNodeComposite *block = nullptr;
    moxComposerSceneNodeControl *control = nullptr;
    int id = -1;
    // Every block's rectangle before the block went.
    QHash<moxComposerSceneNodeComposite *, QRectF> rects;
};

moxComposerStackCommandDestroyBlock::moxComposerStackCommandDestroyBlock(moxComposerStackCommand *parent)
    : moxComposerStackCommand(parent), d(new moxComposerStackCommandDestroyBlockPrivate)
{
    setText(QStringLiteral("Destroy block"));
}

moxComposerStackCommandDestroyBlock::~moxComposerStackCommandDestroyBlock()
{
    delete d;
}

void moxComposerStackCommandDestroyBlock::setNode(moxComposerSceneNodeComposite *block)
{
    d->block = block;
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
    if (!s || !g || !d->block || !d->control || d->id <= 0)
        return;
    auto *control = dynamic_cast<moxComposerNodeControlCase *>(d->control->wrapee());
    if (!control || control->block(d->id) != d->block->wrapee())
        return;
    // Not the block the user is in (or one holding it): nothing changes.
    for (moxComposerSceneNode *shown = s->current(); shown; shown = shown->parent()) {
        if (shown == d->block)
            return;
    }
    s->registerBlock(control, d->block);
    // Its content leaves the graph with it (undo puts both back).
    moxComposerGraphRemoveContent(g, d->block);
    g->removeBlock(d->block);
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
    if (!control || !node || d->control->blocks().contains(d->block))
        return;
    control->insertBlock(d->id, node);
    moxComposerInsertBlock(d->control, d->id, d->block, d->rects);
    moxComposerRetitleBlocks(d->control);
    moxComposerAttachBlock(s, d->block);
    g->addBlock(d->control, d->block);
    moxComposerGraphAddContent(g, d->block);
    g->requestLayout();
    s->modify(true);
}
