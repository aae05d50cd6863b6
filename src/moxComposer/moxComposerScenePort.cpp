/*
 * Draws a port as a small circle and tells which node it belongs to. The node passed in becomes
 * both the graphics parent, so the port moves with it, and the stored node that owner() starts
 * from. Label and loop number are plain state; the label shows up as the tooltip and the loop
 * number picks the fill.
 */
#include "moxComposerScenePort.h"
#include "moxComposerSceneNode.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerScenePort_p.h"

#include <QPainter>

moxComposerScenePort::moxComposerScenePort(Type type, moxComposerSceneNode *node)
    : QGraphicsItem(node), d(new moxComposerScenePortPrivate)
{
    d->type = type;
    d->node = node;
    setFlag(ItemIsSelectable);
    setZValue(1);
}

moxComposerScenePort::moxComposerScenePort(Type type, const QString &label, moxComposerSceneNode *node)
    : moxComposerScenePort(type, node)
{
    setLabel(label);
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
    // Looks one level up only: a node placed directly in a composite has no control as parent and
    // is its own owner.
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
}

QString moxComposerScenePort::label() const
{
    return d->label;
}

void moxComposerScenePort::setLabel(const QString &label)
{
    d->label = label;
    setToolTip(label);
}

QRectF moxComposerScenePort::boundingRect() const
{
    return QRectF(0, 0, 10, 10);
}

void moxComposerScenePort::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setPen(QPen(QColor(Qt::darkGray).darker(200).darker(200), 1));
    // Loop 1 or more gives a white port; 0 and negative numbers give light grey.
    painter->setBrush(d->loop > 0 ? QColor(Qt::white) : QColor(Qt::lightGray));
    painter->drawEllipse(QRectF(0, 0, 10, 10));
    painter->restore();
}
