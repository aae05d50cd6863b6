/*
 * Builds a control as one item out of embedded parts: a header leaf, a footer leaf and a composite
 * for each block. wrap() creates the parts from the control node, embed() ties each to the
 * control, and layout() stacks them inside d->rect. Block rectangles are kept between layouts, so
 * that uneven heights set through setBlockSize() survive. resize() and setBlockSize() only store
 * values; the parts move at the next layout().
 */
#include "moxComposerSceneNodeControl.h"
#include "moxComposerNodeComposite.h"
#include "moxComposerNodeControl.h"
#include "moxComposerNodeLeaf.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl_p.h"
#include "moxComposerSceneNodeLeaf.h"

#include <QPainter>

moxComposerSceneNodeControl::moxComposerSceneNodeControl() : d(new moxComposerSceneNodeControlPrivate) {}

moxComposerSceneNodeControl::~moxComposerSceneNodeControl()
{
    delete d;
}

void moxComposerSceneNodeControl::wrap(moxComposerNode *node)
{
    // A node of another kind is ignored and creates no parts.
    auto *control = dynamic_cast<moxComposerNodeControl *>(node);
    if (!control)
        return;
    auto *header = new moxComposerSceneNodeLeaf;
    header->wrap(control->header());
    header->setParent(this);
    // The control's title shows on the header, so it is set after the header has wrapped its own
    // node.
    header->setTitle(control->titleHint());
    setHeader(header);
    for (int i = 0; i < control->blockCount(); ++i) {
        auto *block = new moxComposerSceneNodeComposite;
        block->wrap(control->block(i));
        block->setParent(this);
        addBlock(block);
    }
    auto *footer = new moxComposerSceneNodeLeaf;
    footer->wrap(control->footer());
    footer->setParent(this);
    footer->setTitle(QString());
    // Layout does nothing until header and footer both exist, so on a new control this call is the
    // first to place the blocks.
    setFooter(footer);
    moxComposerSceneNode::wrap(node);
}

// Makes a part follow the control: as a child item it moves and is deleted with it, and without
// its own move and select flags it cannot be dragged off. The embedded flag has to be set before
// layout(), or a composite would size itself by its ports.
static void embed(moxComposerSceneNode *part, moxComposerSceneNodeControl *control)
{
    part->setEmbedded(true);
    part->setParent(control);
    part->setParentItem(control);
    part->setFlag(QGraphicsItem::ItemIsMovable, false);
    part->setFlag(QGraphicsItem::ItemIsSelectable, false);
    part->layout();
}

void moxComposerSceneNodeControl::setHeader(moxComposerSceneNodeLeaf *header)
{
    d->header = header;
    if (header)
        embed(header, this);
    layout();
}

void moxComposerSceneNodeControl::setFooter(moxComposerSceneNodeLeaf *footer)
{
    d->footer = footer;
    if (footer)
        embed(footer, this);
    layout();
}

void moxComposerSceneNodeControl::addBlock(moxComposerSceneNodeComposite *block)
{
    if (!block)
        return;
    d->blocks.append(block);
    embed(block, this);
    layout();
}

void moxComposerSceneNodeControl::removeBlock(moxComposerSceneNodeComposite *block)
{
    d->blocks.removeAll(block);
    layout();
}

QList<moxComposerSceneNodeComposite *> moxComposerSceneNodeControl::blocks() const
{
    return d->blocks;
}

// Titles need not be unique: the first match in insertion order wins, and null means no match.
moxComposerSceneNodeComposite *moxComposerSceneNodeControl::block(const QString &title) const
{
    for (moxComposerSceneNodeComposite *block : qAsConst(d->blocks)) {
        if (block->title() == title)
            return block;
    }
    return nullptr;
}

moxComposerSceneNodeLeaf *moxComposerSceneNodeControl::header() const
{
    return d->header;
}

moxComposerSceneNodeLeaf *moxComposerSceneNodeControl::footer() const
{
    return d->footer;
}

void moxComposerSceneNodeControl::setBlockSize(moxComposerSceneNodeComposite *block, double x, double y,
                                               double width, double height)
{
    // Only a block that a layout has already placed has an entry; for others the call does
    // nothing.
    auto it = d->blockRects.find(block);
    if (it != d->blockRects.end())
        *it = QRectF(x, y, width, height);
}

QRectF moxComposerSceneNodeControl::blockRect(moxComposerSceneNodeComposite *block) const
{
    return d->blockRects.value(block);
}

// Header on top, footer at the bottom, the blocks share the height between them evenly until
// their stored rectangles differ.
void moxComposerSceneNodeControl::layout()
{
    if (!d->header || !d->footer)
        return;
    d->header->layout();
    d->footer->layout();
    const double headerHeight = d->header->rect().height();
    const double footerHeight = d->footer->rect().height();
    d->header->setPos(0, 0);
    d->header->resize(d->rect.width(), headerHeight);
    d->header->layout(); // its output ports follow the new right edge
    if (!d->blocks.isEmpty()) {
        // With a height of 200 and header and footer of 20 each, two blocks get 80 each, at y 20
        // and 100, and the footer starts at 180.
        const double share = (d->rect.height() - headerHeight - footerHeight) / d->blocks.count();
        // Equal stored heights (always so until a handle is dragged) give an even share again.
        bool even = true;
        double firstHeight = 0;
        bool first = true;
        for (auto it = d->blockRects.constBegin(); it != d->blockRects.constEnd(); ++it) {
            if (first)
                firstHeight = it->height();
            else if (!qFuzzyCompare(it->height() + 1, firstHeight + 1))
                even = false;
            first = false;
        }
        double y = headerHeight;
        for (moxComposerSceneNodeComposite *block : qAsConst(d->blocks)) {
            // Equal heights are replaced by the new share, so they follow a resized control. Once
            // they differ, as with 100 and 60, the stored rectangles stay, and only a block
            // without one gets its share.
            if (even || !d->blockRects.contains(block))
                d->blockRects.insert(block, QRectF(0, y, d->rect.width(), share));
            y += share;
            const QRectF r = d->blockRects.value(block);
            block->layout();
            block->setPos(r.topLeft());
            block->resize(r.size());
            // Laid out again because the ports have to move to the edges of the new size.
            block->layout();
        }
    }
    d->footer->setPos(0, d->rect.bottom() - footerHeight);
    d->footer->resize(d->rect.width(), footerHeight);
    d->footer->layout();
    update();
}

void moxComposerSceneNodeControl::resize(double width, double height)
{
    prepareGeometryChange();
    d->rect.setSize(QSizeF(width, height));
}

QRectF moxComposerSceneNodeControl::rect() const
{
    return d->rect;
}

QRectF moxComposerSceneNodeControl::boundingRect() const
{
    return d->rect.adjusted(-2, -2, 2, 2);
}

void moxComposerSceneNodeControl::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Only the outline is drawn, magenta when selected; the parts are child items and paint
    // themselves over it.
    painter->save();
    painter->setPen(QPen(isSelected() ? Qt::magenta : Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(d->rect);
    painter->restore();
}
