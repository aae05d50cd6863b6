/*
 * Turns a wrapped node into a coloured box that is sized to its ports. wrap() creates the ports
 * and then runs layout(), which places them in the current frame, takes over the height they need
 * and makes the edges follow. The frame in the private object is shared by layout, bounds and
 * painting.
 */
#include "moxComposerSceneNodeLeaf.h"
#include "moxComposerNode.h"
#include "moxComposerNodeLeafData.h"
#include "moxComposerNodeLeafProcess.h"
#include "moxComposerNodeLeafView.h"
#include "moxComposerSceneNodeLeaf_p.h"

#include <QPainter>

#include <cmath>

moxComposerSceneNodeLeaf::moxComposerSceneNodeLeaf() : d(new moxComposerSceneNodeLeafPrivate) {}

moxComposerSceneNodeLeaf::~moxComposerSceneNodeLeaf()
{
    delete d;
}

void moxComposerSceneNodeLeaf::wrap(moxComposerNode *node)
{
    if (!node)
        return;
    moxComposerSceneNode::wrap(node);
    setToolTip(node->type());
    createPorts(node);
    layout();
}

void moxComposerSceneNodeLeaf::layout()
{
    // An embedded leaf has no header strip, so its ports are laid out from 0 instead of 15.
    const double header = embedded() ? 0 : 15;
    placePorts(d->rect, header);
    const double height = portsHeight(header);
    if (height > 0) {
        prepareGeometryChange();
        d->rect.setSize(QSizeF(std::trunc(d->rect.width()), std::trunc(height)));
    } else if (embedded()) {
        // With no port height to go by, an embedded leaf becomes 30 high, while a free one keeps
        // its height.
        prepareGeometryChange();
        d->rect.setSize(QSizeF(std::trunc(d->rect.width()), 30));
    }
    adjustEdges();
    update();
}

void moxComposerSceneNodeLeaf::resize(double width, double height)
{
    prepareGeometryChange();
    d->rect.setSize(QSizeF(width, height));
}

QRectF moxComposerSceneNodeLeaf::rect() const
{
    return d->rect;
}

QRectF moxComposerSceneNodeLeaf::boundingRect() const
{
    return d->rect.adjusted(-2, -2, 2, 2);
}

void moxComposerSceneNodeLeaf::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QColor fill(Qt::darkGray);
    if (dynamic_cast<moxComposerNodeLeafProcess *>(wrapee()))
        fill = Qt::darkRed;
    else if (dynamic_cast<moxComposerNodeLeafData *>(wrapee()))
        fill = Qt::darkBlue;
    else if (dynamic_cast<moxComposerNodeLeafView *>(wrapee()))
        fill = Qt::darkGreen;
    paintBox(painter, d->rect, fill);
}
