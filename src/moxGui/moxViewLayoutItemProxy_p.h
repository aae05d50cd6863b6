#ifndef MOXVIEWLAYOUTITEMPROXY_P_H
#define MOXVIEWLAYOUTITEMPROXY_P_H

#include <moxCore/moxAbstractView>

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class moxViewLayoutItemProxy;

class moxViewLayoutItemProxyPrivate
{
public:
    // Takes the shown widget out of the layout and forgets the view; the widget loses its parent when
    // keepParent is false.
    void release(bool keepParent);
    // Called when the shown view is deleted (the factory removes views without a signal of its own).
    void viewDestroyed();
    // The name field of the item that holds the proxy, if any.
    void setItemName(const QString &name);

    moxViewLayoutItemProxy *q = nullptr;
    // Both guarded: the view factory deletes a removed view, and with it, usually, its widget.
    QPointer<moxAbstractView> view;
    QPointer<QWidget> widget;
    QMetaObject::Connection focusedConnection;
    QMetaObject::Connection destroyedConnection;
};

#endif
