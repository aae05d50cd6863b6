/*
 * Hosts one widget in a frameless layout and remembers whether it owns it and where it came from.
 * setWidget() first releases the old widget according to those two facts, then records them for
 * the new one.
 */
#include "moxPopup.h"
#include "moxPopup_p.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

moxPopup::moxPopup(QWidget *parent) : QFrame(parent, Qt::Popup), d(new moxPopupPrivate)
{
    setAttribute(Qt::WA_WindowPropagation);
    if (!parent)
        setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

moxPopup::~moxPopup()
{
    delete d;
}

void moxPopup::setWidget(QWidget *widget, bool own)
{
    if (d->widget) {
        layout()->removeWidget(d->widget);
        if (d->owned) {
            d->widget->setParent(nullptr);
            delete d->widget;
        } else {
            d->widget->setParent(d->previousParent);
        }
    }
    d->widget = widget;
    d->owned = own;
    d->previousParent = nullptr;
    if (widget) {
        // Read before setParent() below, which would make the popup itself the parent.
        d->previousParent = widget->parentWidget();
        widget->setParent(this);
        layout()->addWidget(widget);
    }
}

QWidget *moxPopup::widget() const
{
    return d->widget;
}

bool moxPopup::isOwned() const
{
    return d->owned;
}

void moxPopup::show(QPoint coord)
{
    // Shown first, so that width() and height() below are those of the laid-out popup.
    QFrame::show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    int x = qMax(coord.x(), area.x());
    int y = qMax(coord.y(), area.y());
    // With an area from 0 to 1919 and a popup 200 wide, x is at most 1719.
    if (x > area.right() - width())
        x = area.right() - width();
    if (y > area.bottom() - height())
        y = area.bottom() - height();
    move(x, y);
}
