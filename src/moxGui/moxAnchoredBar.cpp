/*
 * Turns a drag on the bar's right end into a new maximum width for the parent widget. A press on
 * the grip notes the pointer and the parent's size, each move derives the width from these, and
 * the release ends the drag.
 */
#include "moxAnchoredBar.h"
#include "moxAnchoredBar_p.h"

#include <moxCore/moxGlobal>

#include <QMouseEvent>

moxAnchoredBar::moxAnchoredBar(QWidget *parent) : QToolBar(parent), d(new moxAnchoredBarPrivate)
{
    // Moves must arrive with no button down too, so that the cursor changes over the grip.
    setMouseTracking(true);
    setFixedHeight(23);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(moxReadFile(":moxGui/moxAnchoredBar.qss"));
}

moxAnchoredBar::~moxAnchoredBar()
{
    delete d;
}

bool moxAnchoredBar::isDragEnabled() const
{
    return d->dragEnabled;
}

QSize moxAnchoredBar::sizeHint() const
{
    return QSize(100, 23);
}

void moxAnchoredBar::setDragEnabled(bool enabled)
{
    d->dragEnabled = enabled;
}

bool moxAnchoredBar::event(QEvent *event)
{
    // QToolBar resets the cursor on every hover move outside its own move handle, which follows each
    // mouse move and would undo the grip's cursor.
    if (event->type() == QEvent::HoverMove)
        return QWidget::event(event);
    return QToolBar::event(event);
}

void moxAnchoredBar::mousePressEvent(QMouseEvent *event)
{
    QToolBar::mousePressEvent(event);
    QWidget *parent = parentWidget();
    // On a bar 200 wide, x 177 is still outside the grip and 178 is inside.
    if (!parent || event->pos().x() <= width() - GripWidth)
        return;
    d->parentHeight = parent->height();
    d->parentWidth = parent->width();
    d->pressPosition = event->pos();
    d->pressed = true;
}

void moxAnchoredBar::mouseMoveEvent(QMouseEvent *event)
{
    QToolBar::mouseMoveEvent(event);
    if (!d->dragEnabled)
        return;
    setCursor(event->pos().x() > width() - GripWidth ? Qt::SplitHCursor : Qt::ArrowCursor);
    QWidget *parent = parentWidget();
    // Pressed at x 190 in a parent 200 wide, a move to x 220 gives 230.
    if (d->pressed && parent)
        parent->setMaximumWidth(d->parentWidth + event->pos().x() - d->pressPosition.x());
}

void moxAnchoredBar::mouseReleaseEvent(QMouseEvent *event)
{
    QToolBar::mouseReleaseEvent(event);
    d->pressed = false;
    d->pressPosition = QPoint();
}
