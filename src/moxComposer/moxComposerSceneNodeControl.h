#ifndef MOXCOMPOSERSCENENODECONTROL_H
#define MOXCOMPOSERSCENENODECONTROL_H

// The scene item of a control-flow node: a header strip, one embedded composite per block and a
// footer strip, stacked from top to bottom; the strips' ports are the control's ports.

#include "moxComposerSceneNode.h"

#include <QList>

class moxComposerSceneNodeComposite;
class moxComposerSceneNodeLeaf;
class moxComposerSceneNodeControlPrivate;

class moxComposerSceneNodeControl : public moxComposerSceneNode
{
public:
    moxComposerSceneNodeControl();
    ~moxComposerSceneNodeControl() override;

    // Header, blocks in block order, footer; nothing for a node that is not a control.
    void wrap(moxComposerNode *node) override;
    void layout() override;
    void resize(double width, double height) override;

    QList<moxComposerSceneNodeComposite *> blocks() const;
    // The first block with that title, else null.
    moxComposerSceneNodeComposite *block(const QString &title) const;
    moxComposerSceneNodeLeaf *header() const;
    moxComposerSceneNodeLeaf *footer() const;
    void setHeader(moxComposerSceneNodeLeaf *header);
    void setFooter(moxComposerSceneNodeLeaf *footer);
    void addBlock(moxComposerSceneNodeComposite *block);
    void removeBlock(moxComposerSceneNodeComposite *block);
    // A block that is not this control's is ignored.
    void setBlockSize(moxComposerSceneNodeComposite *block, double x, double y, double width, double height);
    QRectF blockRect(moxComposerSceneNodeComposite *block) const;

    QRectF rect() const;
    // The frame grown by 2 on every side.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    moxComposerSceneNodeControlPrivate *d;
};

#endif // MOXCOMPOSERSCENENODECONTROL_H
