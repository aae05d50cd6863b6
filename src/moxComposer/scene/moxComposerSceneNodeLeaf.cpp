/*
 * Draws a leaf node as a gradient box with ports and a title, and fits the box's height to the
 * ports. wrap() gives the node to the base class, creates the ports and calls layout(), which
 * places the ports, sizes the box and then turns to the parent and the edges. An embedded leaf has
 * no header band, rounded corners or outline, and its title stands at the right.
 */
#include "moxComposerSceneNodeLeaf.h"
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerNodeLeafData>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerNodeLeafView>
#include "moxComposerSceneNodeLeaf_p.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
const double headerBand = 15;
const double textMargin = 5;
const double cornerRadius = 5;

// The colour of the box tells the wrapee's kind.
QColor kindColour(moxComposerNode *node)
{
    if (dynamic_cast<moxComposerNodeLeafProcess *>(node))
        return Qt::red;
    if (dynamic_cast<moxComposerNodeLeafData *>(node))
        return Qt::blue;
    if (dynamic_cast<moxComposerNodeLeafView *>(node))
        return Qt::green;
    // A null node or a node of another class fails the casts above and ends here.
    return Qt::gray;
}

// Tests the classes in the same order as kindColour(), so both parts of the gradient agree on the
// kind.
QColor kindDarkColour(moxComposerNode *node)
{
    if (dynamic_cast<moxComposerNodeLeafProcess *>(node))
        return Qt::darkRed;
    if (dynamic_cast<moxComposerNodeLeafData *>(node))
        return Qt::darkBlue;
    if (dynamic_cast<moxComposerNodeLeafView *>(node))
        return Qt::darkGreen;
    return Qt::darkGray;
}
} // namespace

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
    const double header = embedded() ? 0 : headerBand;
    placePorts(d->rect, header);
    const double height = portsHeight(header);
    // Unchanged sizes leave the geometry alone: a drag lays out every moved node.
    const QSizeF size(std::trunc(d->rect.width()), height > 0 ? std::trunc(height) : 30);
    // When portsHeight() gives 0, a free leaf keeps its box and an embedded one takes a height of
    // 30. Fractions are cut off: 150.5 x 47.8 becomes 150 x 47.
    if ((height > 0 || embedded()) && size != d->rect.size()) {
        // Has to come before the rectangle changes, because the scene still finds the item by its
        // old bounds.
        prepareGeometryChange();
        d->rect.setSize(size);
    }
    relayoutParent();
    adjustEdges();
    // The colours come from the wrapee set at this moment, so wrap() has to come before the first
    // layout(); without a wrapee the fill would stay gray.
    if (!d->gradientSet) {
        d->gradient = QLinearGradient(d->rect.topLeft(), d->rect.bottomLeft());
        d->gradient.setColorAt(0, kindColour(wrapee()).lighter(150));
        // The dark colour is reached 10 px below the top, at 0.2 for a height of 50. The limits
        // keep the stop within 0 to 1 for a box lower than 10 and avoid a division by zero.
        d->gradient.setColorAt(d->rect.height() > 0 ? qMin(1.0, 10 / d->rect.height()) : 0,
                               kindDarkColour(wrapee()));
        d->gradient.setColorAt(1, kindDarkColour(wrapee()).darker(200));
        d->gradientSet = true;
    }
    update();
}

// The ports and edges stay where they are until the next layout(), which may replace the height by
// what the ports need.
void moxComposerSceneNodeLeaf::resize(double width, double height)
{
    prepareGeometryChange();
    d->rect.setSize(QSizeF(width, height));
}

QRectF moxComposerSceneNodeLeaf::rect() const
{
    return d->rect;
}

QLinearGradient moxComposerSceneNodeLeaf::gradient() const
{
    return d->gradient;
}

QRectF moxComposerSceneNodeLeaf::boundingRect() const
{
    return d->rect.adjusted(-2, -2, 2, 2);
}

void moxComposerSceneNodeLeaf::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double radius = embedded() ? 0 : cornerRadius;
    painter->save();
    if (isSelected()) {
        painter->setPen(QPen(QBrush(Qt::magenta), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(d->rect.adjusted(-1, -1, 1, 1), radius, radius);
    }
    painter->setPen(embedded() ? QPen(Qt::NoPen) : QPen(Qt::black, 1));
    painter->setBrush(d->gradient);
    painter->drawRoundedRect(d->rect, radius, radius);

    const QFontMetricsF metrics(painter->font());
    // A box 150 wide has bounds 154 wide, which leaves 154 - 2 - 20 = 132 for the title.
    const QString text =
        metrics.elidedText(title(), Qt::ElideMiddle, boundingRect().width() - 2 - 4 * textMargin);
    // An embedded title ends 10 px before the right edge, so its start depends on the width of the
    // elided text; a free one starts 10 px from the left.
    const double x = embedded() ? d->rect.right() - 2 * textMargin - metrics.horizontalAdvance(text)
                                : 2 * textMargin;
    paintTitle(painter, text, QPointF(x, metrics.xHeight() + 2 * textMargin), Qt::white);
    painter->restore();
}
