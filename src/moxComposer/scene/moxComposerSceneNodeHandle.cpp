/*
 * Turns a vertical drag on the bar between two blocks into a shift of their common boundary. The
 * handle stores only pointers to the control and the two blocks; the control changes the blocks'
 * geometry, and layout() puts the bar back on the top block's lower edge. Both blocks have to be
 * set before the bar takes a place or answers a drag.
 */
#include "moxComposerSceneNodeHandle.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerSceneNodeHandle_p.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

moxComposerSceneNodeHandle::moxComposerSceneNodeHandle(moxComposerSceneNodeControl *control)
    : QGraphicsItem(control), d(new moxComposerSceneNodeHandlePrivate)
{
    d->control = control;
    // The default press handler ignores a press on an item that is neither movable nor selectable,
    // and without an accepted press no move events would arrive.
    setFlag(ItemIsMovable);
}

moxComposerSceneNodeHandle::~moxComposerSceneNodeHandle()
{
    delete d;
}

moxComposerSceneNodeControl *moxComposerSceneNodeHandle::control() const
{
    return d->control;
}

void moxComposerSceneNodeHandle::setTopBlock(moxComposerSceneNodeComposite *block)
{
    d->topBlock = block;
    layout();
}

void moxComposerSceneNodeHandle::setBotBlock(moxComposerSceneNodeComposite *block)
{
    d->botBlock = block;
    layout();
}

moxComposerSceneNodeComposite *moxComposerSceneNodeHandle::topBlock() const
{
    return d->topBlock;
}

moxComposerSceneNodeComposite *moxComposerSceneNodeHandle::botBlock() const
{
    return d->botBlock;
}

void moxComposerSceneNodeHandle::layout()
{
    if (!d->topBlock || !d->botBlock)
        return;
    const QRectF top = d->topBlock->boundingRect();
    setPos(top.width() / 2, d->topBlock->pos().y() + top.bottom() - 2);
}

QRectF moxComposerSceneNodeHandle::rect() const
{
    return d->rect;
}

QRectF moxComposerSceneNodeHandle::boundingRect() const
{
    return d->rect;
}

void moxComposerSceneNodeHandle::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setPen(QColor(Qt::lightGray));
    painter->setBrush(QColor(60, 60, 60));
    painter->drawRoundedRect(d->rect, 3, 3);
    painter->restore();
}

// The boundary follows the mouse; nothing keeps a block from a zero or negative height.
void moxComposerSceneNodeHandle::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!d->control || !d->topBlock || !d->botBlock)
        return;
    // Only the vertical step since the last event counts. The base handler is not called, so the
    // movable flag does not shift the bar by itself.
    const double dy = event->pos().y() - event->lastPos().y();
    // With block heights of 100 and 80, a step of 10 asks for 110 and 70: the sum stays 180.
    d->control->resizeBlock(d->topBlock, 0, dy);
    d->control->moveBlock(d->botBlock, 0, dy);
    d->control->layout();
}
