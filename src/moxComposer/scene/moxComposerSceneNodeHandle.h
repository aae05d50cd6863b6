#ifndef MOXCOMPOSERSCENENODEHANDLE_H
#define MOXCOMPOSERSCENENODEHANDLE_H

// The bar between two neighbouring blocks of a control; dragging it moves their boundary.
// A graphics child of the control, not a scene node.

#include <QGraphicsItem>

class moxComposerSceneNodeComposite;
class moxComposerSceneNodeControl;
class moxComposerSceneNodeHandlePrivate;

class moxComposerSceneNodeHandle : public QGraphicsItem
{
public:
    explicit moxComposerSceneNodeHandle(moxComposerSceneNodeControl *control);
    ~moxComposerSceneNodeHandle() override;

    moxComposerSceneNodeControl *control() const;
    // Each stores the block, then layout().
    void setTopBlock(moxComposerSceneNodeComposite *block);
    void setBotBlock(moxComposerSceneNodeComposite *block);
    moxComposerSceneNodeComposite *topBlock() const;
    moxComposerSceneNodeComposite *botBlock() const;
    // Centred on the top block's bottom edge; nothing without both blocks.
    void layout();

    QRectF rect() const;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Q_DISABLE_COPY(moxComposerSceneNodeHandle)
    moxComposerSceneNodeHandlePrivate *d;
};

#endif // MOXCOMPOSERSCENENODEHANDLE_H
