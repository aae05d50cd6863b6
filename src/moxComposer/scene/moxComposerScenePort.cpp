#include "moxComposerScenePort.h"
#include "moxComposerSceneNode.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerScenePort_p.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsTextItem>
#include <QPen>

namespace {
const double labelWidth = 50;

// Circle and label, children of the port; the outline colour depends on the constructor.
void build(moxComposerScenePort *port, moxComposerScenePortPrivate *d, const QColor &outline)
{
    d->circle = new QGraphicsEllipseItem(QRectF(0, 0, 10, 10), port);
    d->circle->setPen(QPen(QBrush(outline), 1, Qt::SolidLine));
    d->circle->setBrush(QColor(Qt::lightGray));
    d->labelItem = new QGraphicsTextItem(port);
    d->labelItem->setFont(QFont(QStringLiteral("Lucida Grande"), 9));
    d->labelItem->setDefaultTextColor(Qt::white);
}

void setPortFlags(moxComposerScenePort *port)
{
    port->setFlag(QGraphicsItem::ItemIsSelectable);
    port->setZValue(1);
}
} // namespace

moxComposerScenePort::moxComposerScenePort(Type type, moxComposerSceneNode *node)
    : QGraphicsItem(node), d(new moxComposerScenePortPrivate)
{
    d->type = type;
    d->node = node;
    build(this, d, QColor(Qt::darkGray).darker(200).darker(200));
    setPortFlags(this);
}

moxComposerScenePort::moxComposerScenePort(Type type, const QString &label, moxComposerSceneNode *node)
    : QGraphicsItem(node), d(new moxComposerScenePortPrivate)
{
    d->type = type;
    d->node = node;
    build(this, d, QColor(Qt::darkGray));
    setLabel(label);
    setPortFlags(this);
}

moxComposerScenePort::~moxComposerScenePort()
{
    delete d;
}

moxComposerScenePort::Type moxComposerScenePort::type()
{
    return d->type;
}

moxComposerSceneNode *moxComposerScenePort::node() const
{
    return d->node;
}

moxComposerSceneNode *moxComposerScenePort::owner() const
{
    if (d->node && dynamic_cast<moxComposerSceneNodeControl *>(d->node->parent()))
        return d->node->parent();
    return d->node;
}

int moxComposerScenePort::loop() const
{
    return d->loop;
}

void moxComposerScenePort::setLoop(int loop)
{
    d->loop = loop;
    if (loop >= 1)
        d->circle->setBrush(QColor(Qt::white));
}

QString moxComposerScenePort::label() const
{
    return d->label;
}

void moxComposerScenePort::setLabel(const QString &label)
{
    d->label = label;
    const QFontMetricsF metrics(d->labelItem->font());
    const bool input = d->type == Input;
    const QString shown = metrics.elidedText(label, input ? Qt::ElideRight : Qt::ElideLeft, labelWidth);
    d->labelItem->setPlainText(shown);
    const double h = metrics.height();
    if (input)
        d->labelItem->setPos(d->circle->boundingRect().width(), -h / 2);
    else
        d->labelItem->setPos(-7 - metrics.horizontalAdvance(shown), -h / 2);
    d->circle->setToolTip(label);
    d->labelItem->setToolTip(label);
}

QGraphicsEllipseItem *moxComposerScenePort::circle() const
{
    return d->circle;
}

QGraphicsTextItem *moxComposerScenePort::labelItem() const
{
    return d->labelItem;
}

QRectF moxComposerScenePort::boundingRect() const
{
    return QRectF(0, 0, 10, 10);
}

void moxComposerScenePort::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
