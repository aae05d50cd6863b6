#ifndef MOXCOMPOSERSCENENODELEAF_H
#define MOXCOMPOSERSCENENODELEAF_H

// The scene item of a leaf node: a rounded box with one input port per receiver on its left and one
// output port per emitter on its right. A control item also uses two, embedded, as header and footer.

#include "moxComposerSceneNode.h"

#include <QLinearGradient>

class moxComposerSceneNodeLeafPrivate;

class moxComposerSceneNodeLeaf : public moxComposerSceneNode
{
public:
    moxComposerSceneNodeLeaf();
    ~moxComposerSceneNodeLeaf() override;

    // Tool tip from the type string, ports from the transmitters, then layout().
    void wrap(moxComposerNode *node) override;
    void layout() override;
    // The box keeps its top-left corner; no layout follows.
    void resize(double width, double height) override;

    QRectF rect() const;
    // The fill, chosen by the wrapee's class at the first layout and kept.
    QLinearGradient gradient() const;
    // The box grown by 2 on every side.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    moxComposerSceneNodeLeafPrivate *d;
};

#endif // MOXCOMPOSERSCENENODELEAF_H
