#ifndef MOXCOMPOSERSCENENODECONTROL_H
#define MOXCOMPOSERSCENENODECONTROL_H

// The scene item of a control-flow node: a header strip, one embedded composite per block and a
// footer strip, stacked from top to bottom, with a handle between neighbouring blocks; the strips'
// ports are the control's ports. Its bottom-right corner resizes it; moving it moves the blocks' content.

#include "moxComposerSceneNode.h"

#include <QList>

class moxComposerSceneNodeComposite;
class moxComposerSceneNodeHandle;
class moxComposerSceneNodeLeaf;
class moxComposerSceneNodeControlPrivate;

class moxComposerSceneNodeControl : public moxComposerSceneNode
{
public:
    // A 200 x 300 frame at the origin without parts.
    moxComposerSceneNodeControl();
    ~moxComposerSceneNodeControl() override;

    // Header, blocks in block order, footer; nothing for a node that is not a control.
    void wrap(moxComposerNode *node) override;
    void layout() override;
    // The frame keeps its top-left corner; no layout follows.
    void resize(double width, double height) override;

    QList<moxComposerSceneNodeComposite *> blocks() const;
    // The first block with that title, else null.
    moxComposerSceneNodeComposite *block(const QString &title) const;
    // The first block under a scene point, else null.
    moxComposerSceneNodeComposite *blockAt(const QPointF &scenePosition) const;
    QList<moxComposerSceneNodeHandle *> handles() const;
    moxComposerSceneNodeLeaf *header() const;
    moxComposerSceneNodeLeaf *footer() const;
    void setHeader(moxComposerSceneNodeLeaf *header);
    void setFooter(moxComposerSceneNodeLeaf *footer);
    // Flattens and embeds the block; a handle joins it to the block above.
    // Puts a block at a place among the blocks (the end when out of range); the blocks after it
    // stay where they are shown (an entered one stays entered).
    void insertBlock(int index, moxComposerSceneNodeComposite *block);
    void addBlock(moxComposerSceneNodeComposite *block);
    // Drops the block, its rectangle and its handles; one handle per pair of neighbours remains.
    void removeBlock(moxComposerSceneNodeComposite *block);

    // A block without a stored rectangle is ignored by the three. No layout.
    void setBlockSize(moxComposerSceneNodeComposite *block, double x, double y, double width, double height);
    // Grows the block by (dw, dh), then layout().
    void resizeBlock(moxComposerSceneNodeComposite *block, double dw, double dh);
    // Moves the top-left corner by (dx, dy), the bottom-right corner stays; then layout().
    void moveBlock(moxComposerSceneNodeComposite *block, double dx, double dy);
    // The stored rectangle in control coordinates; null for a block without one.
    QRectF blockRect(moxComposerSceneNodeComposite *block) const;

    QRectF rect() const;
    // The frame grown by 2 on every side.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // One handle between each pair of neighbouring blocks.
    void remakeHandles();

    moxComposerSceneNodeControlPrivate *d;
};

#endif // MOXCOMPOSERSCENENODECONTROL_H
