/*
 * Shows a text note that a child text item lets the user edit in place, with a grip for resizing.
 * The private rectangle decides the geometry: setSize() and the grip drag change it and then give
 * the text item the new width to wrap at. A press in the grip starts a resize, each move advances
 * it from a stored scene position, and the release ends it. Moves outside a resize go to the base
 * class, which drags the note.
 */
#include "moxComposerSceneNote.h"
#include "moxComposerSceneRecords_p.h"
#include "moxComposerSceneNote_p.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {
const double gripSize = 12;
// The square that takes the press is larger than the painted triangle, so a press just beside the
// triangle still grips.
const double gripArea = 16;
} // namespace

moxComposerSceneNote::moxComposerSceneNote() : d(new moxComposerSceneNotePrivate)
{
    setFlags(ItemIsMovable | ItemIsSelectable);
    // Keeps notes behind items with a higher value, such as those left at the default of 0.
    setZValue(-4000);
    // The note is the text item's parent and deletes it; the private class only points to it.
    d->text = new QGraphicsTextItem(QStringLiteral("Note"), this);
    d->text->setPos(d->rect.topLeft());
    d->text->setTextWidth(d->rect.width());
    // A text item takes no input by default; these flags turn on the caret, selection and typing.
    d->text->setTextInteractionFlags(Qt::TextEditorInteraction);
}

moxComposerSceneNote::~moxComposerSceneNote()
{
    // Called before d is freed, while the note's own methods still work.
    moxComposerSceneRecordsItemGone(this);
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
    // The scene has to hear of the change while boundingRect() still returns the old rectangle.
    prepareGeometryChange();
    d->rect.setHeight(size.height());
    d->rect.setWidth(size.width());
    d->text->setTextWidth(size.width());
}

QRectF moxComposerSceneNote::rect() const
{
    return d->rect;
}

QGraphicsTextItem *moxComposerSceneNote::textItem() const
{
    return d->text;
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

void moxComposerSceneNote::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->save();
    painter->fillRect(option->rect, QColor(Qt::yellow).darker(200));
    // The text item's bounds are in its own coordinates, so they are mapped to the note's. Only
    // the part behind the text is bright.
    painter->fillRect(mapRectFromItem(d->text, d->text->boundingRect()), Qt::yellow);
    const QPointF corner = d->rect.bottomRight();
    // For the default rectangle, which ends at (100, 100), the corners are (100, 100), (88, 100)
    // and (100, 88).
    const QPointF grip[3] = {corner, corner - QPointF(gripSize, 0), corner - QPointF(0, gripSize)};
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(QStringLiteral("#ffff88")));
    painter->drawPolygon(grip, 3);
    if (isSelected()) {
        painter->setPen(QPen(QBrush(Qt::magenta), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect);
    }
    painter->restore();
}

void moxComposerSceneNote::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const QRectF grip(d->rect.bottomRight() - QPointF(gripArea, gripArea), QSizeF(gripArea, gripArea));
    if (event->button() == Qt::LeftButton && grip.contains(event->pos())) {
        d->resizeAnchor = event->scenePos();
        d->resizing = true;
        event->accept();
    }
    // The base class also sees a press in the grip, so that it selects the note like any other
    // press.
    QGraphicsItem::mousePressEvent(event);
}

void moxComposerSceneNote::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && d->resizing) {
        prepareGeometryChange();
        // Adds only the step since the last event, as the anchor follows below: scene x going from
        // 300 to 310 to 315 widens the note by 10, then by 5.
        d->rect.setBottomRight(d->rect.bottomRight() + (event->scenePos() - d->resizeAnchor));
        d->text->setTextWidth(d->rect.width());
        d->resizeAnchor = event->scenePos();
        event->accept();
        if (scene())
            scene()->update();
        // The base handler would move the note while it is being resized.
        return;
    }
    QGraphicsItem::mouseMoveEvent(event);
}

void moxComposerSceneNote::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && d->resizing) {
        d->resizeAnchor = QPointF();
        d->resizing = false;
        event->accept();
    }
    QGraphicsItem::mouseReleaseEvent(event);
}
