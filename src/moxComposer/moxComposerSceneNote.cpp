/*
 * Shows a movable, selectable note whose text lives in a child text item, which does the editing.
 * One frame in the private object gives the bounds, the painted area and the wrapping width of the
 * text. The logical parent is a plain pointer, set apart from the graphics parent.
 */
#include "moxComposerSceneNote.h"
#include "moxComposerSceneNote_p.h"

#include <QGraphicsTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

moxComposerSceneNote::moxComposerSceneNote() : d(new moxComposerSceneNotePrivate)
{
    setFlags(ItemIsMovable | ItemIsSelectable);
    setZValue(-4000);
    d->text = new QGraphicsTextItem(QStringLiteral("Note"), this);
    d->text->setPos(d->rect.topLeft());
    d->text->setTextWidth(d->rect.width());
    d->text->setTextInteractionFlags(Qt::TextEditorInteraction);
}

moxComposerSceneNote::~moxComposerSceneNote()
{
    // The text item is a graphics child, so the base destructor deletes it.
    delete d;
}

QString moxComposerSceneNote::text() const
{
    return d->text->toPlainText();
}

void moxComposerSceneNote::setText(const QString &text)
{
    d->text->setPlainText(text);
}

void moxComposerSceneNote::setSize(const QSizeF &size)
{
    prepareGeometryChange();
    // From the default frame, 300 by 100 gives x from -100 to 200 and y from -100 to 0.
    d->rect.setHeight(size.height());
    d->rect.setWidth(size.width());
    d->text->setTextWidth(size.width());
}

moxComposerSceneNode *moxComposerSceneNote::parent() const
{
    return d->parent;
}

void moxComposerSceneNote::setParent(moxComposerSceneNode *parent)
{
    d->parent = parent;
}

QRectF moxComposerSceneNote::boundingRect() const
{
    return d->rect;
}

void moxComposerSceneNote::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->fillRect(d->rect, QColor(Qt::yellow).darker(200));
    painter->fillRect(mapRectFromItem(d->text, d->text->boundingRect()), Qt::yellow);
    if (isSelected()) {
        painter->setPen(QPen(Qt::magenta, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(d->rect);
    }
    painter->restore();
}
