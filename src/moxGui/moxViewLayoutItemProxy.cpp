#include "moxViewLayoutItemProxy.h"
#include "moxViewLayoutItemProxy_p.h"

#include "moxViewLayoutItem.h"
#include "moxViewLayoutItem_p.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

void moxViewLayoutItemProxyPrivate::release(bool keepParent)
{
    QObject::disconnect(focusedConnection);
    QObject::disconnect(destroyedConnection);
    if (widget && widget->parentWidget() == q) {
        // Drop the focus first: hiding a widget that holds it moves it on to the next one.
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == widget || widget->isAncestorOf(focus)))
            focus->clearFocus();
        q->layout()->removeWidget(widget);
        widget->hide();
        if (!keepParent)
            widget->setParent(nullptr);
    }
    view = nullptr;
    widget = nullptr;
}

void moxViewLayoutItemProxyPrivate::viewDestroyed()
{
    // A widget that outlives its view stays a hidden child of the proxy and goes with it.
    release(true);
    setItemName(QString());
}

void moxViewLayoutItemProxyPrivate::setItemName(const QString &name)
{
    QWidget *splitter = q->parentWidget();
    if (auto *item = qobject_cast<moxViewLayoutItem *>(splitter ? splitter->parentWidget() : nullptr)) {
        item->d->nameField->setText(name);
        // A narrow field shows the start of the name.
        item->d->nameField->setCursorPosition(0);
    }
}

moxViewLayoutItemProxy::moxViewLayoutItemProxy(QWidget *parent)
    : QFrame(parent), d(new moxViewLayoutItemProxyPrivate)
{
    d->q = this;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

moxViewLayoutItemProxy::~moxViewLayoutItemProxy()
{
    d->release(false);
    delete d;
}

moxAbstractView *moxViewLayoutItemProxy::view() const
{
    return d->view;
}

void moxViewLayoutItemProxy::setView(moxAbstractView *view)
{
    if (!view)
        return;
    QWidget *widget = view->widget();
    if (!widget)
        return;
    auto *other = qobject_cast<moxViewLayoutItemProxy *>(widget->parentWidget());
    if (other == this)
        return;
    if (other) {
        other->d->release(true);
        other->d->setItemName(QString());
    }
    // A proxy shows one view: one shown already is released as on destruction.
    if (d->widget)
        d->release(false);

    layout()->addWidget(widget);
    widget->show();
    d->view = view;
    d->widget = widget;
    d->focusedConnection = connect(view, &moxAbstractView::focused, this, &moxViewLayoutItemProxy::focusedIn);
    d->destroyedConnection = connect(view, &QObject::destroyed, this, [this] { d->viewDestroyed(); });
    d->setItemName(view->objectName());
}

void moxViewLayoutItemProxy::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    emit focusedIn();
}

void moxViewLayoutItemProxy::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    emit focusedOut();
}
