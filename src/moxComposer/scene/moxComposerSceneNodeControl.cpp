/*
 * Builds, lays out and resizes the scene item of a control node: a header strip, a stack of blocks
 * and a footer strip, with a handle between neighbouring blocks. The shared state is the box in
 * d->rect and the stored block rectangles in d->blockRects; layout turns both into places and
 * sizes of the parts, and does nothing until header and footer are set. Most edits end in layout,
 * but resize and setBlockSize only store a size, so their caller must lay out afterwards. The
 * parts are graphics children and move with the control; the blocks' content is not, so the mouse
 * handlers shift it themselves.
 */
#include "moxComposerSceneNodeControl.h"
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControl>
#include <moxComposer/moxComposerNodeLeaf>
#include "moxComposerSceneEdge.h"
#include "moxComposerSceneEdgeIndex_p.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl_p.h"
#include <moxComposer/moxComposerSceneNodeEditor>
#include "moxComposerSceneNodeHandle.h"
#include "moxComposerSceneNodeLeaf.h"
#include "moxComposerSceneNote.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
// Side of the square in the bottom right corner where a left press starts a resize, in item
// coordinates.
const double gripArea = 16;

// Strips and blocks are parts of the control: graphics children, neither movable nor selectable.
void embed(moxComposerSceneNode *part, moxComposerSceneNodeControl *control)
{
    // With the control as parent item, the part's position is relative to the control's corner,
    // which is why layout places the header at (0, 0).
    part->setEmbedded(true);
    part->setParent(control);
    part->setParentItem(control);
    part->setFlag(QGraphicsItem::ItemIsMovable, false);
    part->setFlag(QGraphicsItem::ItemIsSelectable, false);
    part->layout();
}

// A file holds a frame's length with its margin of 4 and is read at float precision: the length
// it gives back.
double readBack(double length)
{
    // The rounding happens on the length plus 4, not on the length: 0.1 becomes 4.0999999 as a
    // float and comes back as about 0.0999999, while rounding 0.1 alone would give another value.
    return double(static_cast<float>(length + 4)) - 4;
}

// A position as the file gives it back.
QPointF readBack(const QPointF &position)
{
    return QPointF(static_cast<float>(position.x()), static_cast<float>(position.y()));
}
} // namespace

moxComposerSceneNodeControl::moxComposerSceneNodeControl() : d(new moxComposerSceneNodeControlPrivate) {}

// Both forget calls come before d is freed, while the control can still answer for its blocks. The
// parts, being graphics children, are deleted later still, by the QGraphicsItem destructor, when d
// is already gone.
moxComposerSceneNodeControl::~moxComposerSceneNodeControl()
{
    moxComposerSceneEdgeIndex::forgetControl(this);
    moxComposerSceneNodeEditor::forgetLoopNumber(this);
    delete d;
}

// A node that is not a control leaves the item untouched. Expects an item without blocks, since
// each one is appended. The layouts asked for by setHeader and addBlock return at once here
// because the footer is still missing; setFooter, coming last, triggers the first real one, with
// all the blocks known.
void moxComposerSceneNodeControl::wrap(moxComposerNode *node)
{
    auto *control = dynamic_cast<moxComposerNodeControl *>(node);
    if (!control)
        return;
    auto *header = new moxComposerSceneNodeLeaf;
    header->wrap(control->header());
    header->setParent(this);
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
    setFooter(footer);
    moxComposerSceneNode::wrap(node);
}

// Null is accepted and turns layout into a no-op until a header is set again.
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

// Null is ignored. Unlike insertBlock, this does not check whether the block is already listed.
// Appending creates one new neighbour pair at most, so one handle is added and the others stay
// valid.
void moxComposerSceneNodeControl::addBlock(moxComposerSceneNodeComposite *block)
{
    if (!block)
        return;
    d->blocks.append(block);
    block->flatten();
    embed(block, this);
    if (d->blocks.count() >= 2) {
        auto *handle = new moxComposerSceneNodeHandle(this);
        handle->setTopBlock(d->blocks.at(d->blocks.count() - 2));
        handle->setBotBlock(block);
        d->handles.append(handle);
    }
    moxComposerSceneEdgeIndex::blockAdded(this, block);
    layout();
}

// A block already listed is refused. With two blocks, index 1 puts the new one between them, while
// -1 or 2 appends it. An insertion before the end splits or shifts neighbour pairs, hence the full
// remake of the handles.
void moxComposerSceneNodeControl::insertBlock(int index, moxComposerSceneNodeComposite *block)
{
    if (!block || d->blocks.contains(block))
        return;
    if (index < 0 || index >= d->blocks.count()) {
        addBlock(block);
        return;
    }
    d->blocks.insert(index, block);
    block->flatten();
    embed(block, this);
    moxComposerSceneEdgeIndex::blockAdded(this, block);
    remakeHandles();
    layout();
}

// The removed block's rectangle goes, and the handles are made again for the remaining neighbours,
// so that no handle resizes a block that is no longer shown.
void moxComposerSceneNodeControl::removeBlock(moxComposerSceneNodeComposite *block)
{
    if (d->blocks.removeAll(block) == 0)
        return;
    // A mouse resize divides its height change by the number of stored rectangles, so an entry
    // left behind would make the remaining blocks grow too little.
    d->blockRects.remove(block);
    moxComposerSceneEdgeIndex::blockRemoved(this, block);
    remakeHandles();
    layout();
}

// Keeps one handle fewer than there are blocks, handle i sitting between blocks i and i + 1. The
// old handles are deleted, so pointers obtained from handles() must not be kept across a block
// insertion or removal.
void moxComposerSceneNodeControl::remakeHandles()
{
    qDeleteAll(d->handles);
    d->handles.clear();
    for (int i = 1; i < d->blocks.count(); ++i) {
        auto *handle = new moxComposerSceneNodeHandle(this);
        handle->setTopBlock(d->blocks.at(i - 1));
        handle->setBotBlock(d->blocks.at(i));
        d->handles.append(handle);
    }
}

QList<moxComposerSceneNodeComposite *> moxComposerSceneNodeControl::blocks() const
{
    return d->blocks;
}

moxComposerSceneNodeComposite *moxComposerSceneNodeControl::block(const QString &title) const
{
    // With equal titles the first block from the top wins.
    for (moxComposerSceneNodeComposite *block : qAsConst(d->blocks)) {
        if (block->title() == title)
            return block;
    }
    return nullptr;
}

moxComposerSceneNodeComposite *moxComposerSceneNodeControl::blockAt(const QPointF &scenePosition) const
{
    const QPointF p = mapFromScene(scenePosition);
    for (moxComposerSceneNodeComposite *block : qAsConst(d->blocks)) {
        // The bounding size is 4 more than the box each way but is laid from the block's corner,
        // so neighbours overlap a little: a box from y 25 to 155 answers up to 159, and there the
        // upper block wins.
        if (QRectF(block->pos(), block->boundingRect().size()).contains(p))
            return block;
    }
    return nullptr;
}

QList<moxComposerSceneNodeHandle *> moxComposerSceneNodeControl::handles() const
{
    return d->handles;
}

moxComposerSceneNodeLeaf *moxComposerSceneNodeControl::header() const
{
    return d->header;
}

moxComposerSceneNodeLeaf *moxComposerSceneNodeControl::footer() const
{
    return d->footer;
}

// Takes effect only for a block that layout has already given a rectangle, and needs a layout
// afterwards. If all stored heights are then equal, that layout replaces the rectangle with an
// even share.
void moxComposerSceneNodeControl::setBlockSize(moxComposerSceneNodeComposite *block, double x, double y,
                                               double width, double height)
{
    auto it = d->blockRects.find(block);
    if (it != d->blockRects.end())
        *it = QRectF(x, y, width, height);
}

// Changes this block alone; its neighbour has to be adjusted by a call of its own. A block without
// a stored rectangle is ignored.
void moxComposerSceneNodeControl::resizeBlock(moxComposerSceneNodeComposite *block, double dw, double dh)
{
    auto it = d->blockRects.find(block);
    if (it == d->blockRects.end())
        return;
    it->setWidth(it->width() + dw);
    it->setHeight(it->height() + dh);
    layout();
}

void moxComposerSceneNodeControl::moveBlock(moxComposerSceneNodeComposite *block, double dx, double dy)
{
    auto it = d->blockRects.find(block);
    if (it == d->blockRects.end())
        return;
    // setTopLeft moves only that corner and leaves the bottom right one in place, so the size
    // changes too: a block at y 155 with height 130, moved by 10, lies at 165 with height 120.
    // Growing the block above by the same 10 keeps the two adjoining.
    it->setTopLeft(it->topLeft() + QPointF(dx, dy));
    layout();
}

// Gives a null rectangle for a block that has none stored, such as before the first full layout.
QRectF moxComposerSceneNodeControl::blockRect(moxComposerSceneNodeComposite *block) const
{
    return d->blockRects.value(block);
}

void moxComposerSceneNodeControl::layout()
{
    if (!d->header || !d->footer)
        return;
    d->header->layout();
    d->footer->layout();
    const double headerHeight = d->header->rect().height();
    const double footerHeight = d->footer->rect().height();
    const double width = d->rect.width();
    d->header->setPos(0, 0);
    d->header->resize(width, headerHeight);
    d->header->layout(); // its output ports follow the new right edge
    if (!d->blocks.isEmpty()) {
        // What the strips leave is divided equally: a box 300 high with strips of 25 and 15 and
        // two blocks gives 130 each, at y 25 and 155.
        const double share = (d->rect.height() - headerHeight - footerHeight) / d->blocks.count();
        // Equal stored heights (always so until a handle is dragged) give an even share again.
        bool even = true;
        // Blocks without a rectangle are skipped, so a newly added one does not count as uneven:
        // in the 300 high box a third block brings all three to about 86.7. Exact comparison works
        // because an even share stores the same float in every block.
        bool first = true;
        double firstHeight = 0;
        for (moxComposerSceneNodeComposite *block : qAsConst(d->blocks)) {
            auto it = d->blockRects.constFind(block);
            if (it == d->blockRects.constEnd())
                continue;
            if (first)
                firstHeight = it->height();
            else if (it->height() != firstHeight)
                even = false;
            first = false;
        }
        double y = headerHeight;
        for (moxComposerSceneNodeComposite *block : qAsConst(d->blocks)) {
            // Float precision, as a composition file holds it, so a save reads back equal.
            if (even || !d->blockRects.contains(block))
                d->blockRects.insert(block, QRectF(0, static_cast<float>(y), static_cast<float>(width),
                                                   static_cast<float>(share)));
            y += share;
            const QRectF r = d->blockRects.value(block);
            block->layout();
            block->setPos(r.topLeft());
            block->resize(r.size());
            // An entered block takes its new place as the one it goes back to, and its frame is
            // laid around that place, as an enter made now would lay it.
            if (block->entered()) {
                // Stored rectangles are in the control's coordinates, the unreveal place in the
                // scene's.
                const QPointF place = mapToScene(r.topLeft());
                block->setUnrevealRect(block->boundingRect().translated(place));
                block->setUnrevealPos(place);
            }
            // Whether the children fit depends on the block's place and size, so this must follow
            // setPos and resize. The layout after it is needed because resize does none.
            block->obfuscate();
            block->layout();
        }
    }
    // Handles come after the blocks they separate, which have their final places by now.
    for (moxComposerSceneNodeHandle *handle : qAsConst(d->handles))
        handle->layout();
    d->footer->setPos(0, d->rect.bottom() - footerHeight);
    d->footer->resize(width, footerHeight);
    d->footer->layout();
    relayoutParent();
    update();
}

// The geometry change must be announced before the rectangle changes, or the scene would keep a
// stale bounding rectangle. The parts keep their old sizes until layout is called.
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
    // The margin leaves room for the outline, which paint starts 1 outside the top left corner.
    return d->rect.adjusted(-2, -2, 2, 2);
}

void moxComposerSceneNodeControl::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (isSelected()) {
        painter->setPen(QPen(QBrush(Qt::magenta), 2, Qt::SolidLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(d->rect.adjusted(-2, -2, 2, 2));
    }
    if (d->header) {
        const QRectF r = d->header->rect().translated(d->header->pos());
        painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    }
    painter->setPen(QPen(QBrush(Qt::white), 1, Qt::DashLine));
    // Stops before the last block, whose lower edge meets the footer and its solid line.
    for (int i = 0; i + 1 < d->blocks.count(); ++i) {
        moxComposerSceneNodeComposite *block = d->blocks.at(i);
        const QRectF r = block->rect().translated(block->pos());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    }
    if (d->footer) {
        const QRectF r = d->footer->rect().translated(d->footer->pos());
        painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
        painter->drawLine(r.topLeft() - QPointF(0, 1), r.topRight() - QPointF(0, 1));
    }
    painter->setPen(QPen(QBrush(Qt::black), 0.5, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(d->rect.topLeft() - QPointF(1, 1), d->rect.bottomRight()));
    painter->restore();
}

void moxComposerSceneNodeControl::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // For a box of 200 by 300 the grip covers x 184 to 200 and y 284 to 300.
    const QRectF grip(d->rect.right() - gripArea, d->rect.bottom() - gripArea, gripArea, gripArea);
    if (event->button() == Qt::LeftButton && grip.contains(event->pos())) {
        d->resizeOrigin = event->scenePos();
        d->resizing = true;
        event->accept();
    }
    // The base handler runs for a grip press as well, so that it still selects the control.
    QGraphicsItem::mousePressEvent(event);
}

void moxComposerSceneNodeControl::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    prepareGeometryChange();
    if (event->buttons() != Qt::NoButton && d->resizing) {
        // The change since the previous event, not since the press, as resizeOrigin moves along
        // below. Scene coordinates keep it independent of the item.
        const QPointF delta = event->scenePos() - d->resizeOrigin;
        // Kept as the file gives it back, so that a save reads back equal.
        d->rect.setSize(
            QSizeF(readBack(d->rect.width() + delta.x()), readBack(d->rect.height() + delta.y())));
        const int stored = d->blockRects.count();
        const QRectF *previous = nullptr;
        for (moxComposerSceneNodeComposite *block : qAsConst(d->blocks)) {
            auto it = d->blockRects.find(block);
            if (it == d->blockRects.end())
                continue;
            // Each block takes an equal part of the change and starts where the one above ends.
            // With blocks at 25 and 165, heights 140 and 120, a pull of 20 gives heights 150 and
            // 130 and tops 25 and 175. Heights that were equal stay equal, so layout still shares
            // evenly.
            const double height = readBack(it->height() + (stored > 0 ? delta.y() / stored : 0));
            const double y = previous ? static_cast<float>(previous->bottom()) : it->y();
            *it = QRectF(it->x(), y, d->rect.width(), height);
            previous = &*it;
        }
        d->resizeOrigin = event->scenePos();
        layout();
        const int n = d->blocks.count();
        for (int j = 0; j < n; ++j) {
            moxComposerSceneNodeComposite *block = d->blocks.at(j);
            // Block j has moved down by the growth of the j blocks above it, and its content
            // follows: with three blocks and a pull of 30 the shifts are 0, 10 and 20. Edges are
            // adjusted once the nodes they join have moved.
            const QPointF down(0, j * delta.y() / n);
            for (moxComposerSceneNode *node : block->nodes())
                node->setPos(readBack(node->pos() + down));
            for (moxComposerSceneNote *note : block->notes())
                note->setPos(readBack(note->pos() + down));
            for (moxComposerSceneEdge *edge : block->edges())
                edge->adjust();
        }
        event->accept();
        return;
    }
    // The blocks' content is not made of graphics children: move it, nested content included.
    if ((event->buttons() & Qt::LeftButton) && (flags() & ItemIsMovable)) {
        const QPointF delta = event->pos() - event->lastPos();
        // Holds the composites whose content is still to be moved. The blocks themselves are not
        // shifted, here or in a nested control, because they follow their control as graphics
        // children.
        QList<moxComposerSceneNodeComposite *> stack = d->blocks;
        while (!stack.isEmpty()) {
            moxComposerSceneNodeComposite *composite = stack.takeLast();
            for (moxComposerSceneNode *node : composite->nodes()) {
                node->moveBy(delta.x(), delta.y());
                if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node))
                    stack += control->blocks();
                else if (auto *child = dynamic_cast<moxComposerSceneNodeComposite *>(node))
                    stack.append(child);
            }
            for (moxComposerSceneNote *note : composite->notes())
                note->moveBy(delta.x(), delta.y());
            for (moxComposerSceneEdge *edge : composite->edges())
                edge->adjust();
        }
    }
    // Moves the control itself, under the same left button and movable condition as the content
    // above. A resize returns earlier, otherwise it would drag the control too.
    QGraphicsItem::mouseMoveEvent(event);
}

void moxComposerSceneNodeControl::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Only the end of a resize is handled here; the sizes were already stored and laid out during
    // the moves.
    if (event->button() == Qt::LeftButton && d->resizing) {
        d->resizeOrigin = QPointF(0, 0);
        d->resizing = false;
        event->accept();
    }
    QGraphicsItem::mouseReleaseEvent(event);
}
