#ifndef MOXVIEWLAYOUTITEM_P_H
#define MOXVIEWLAYOUTITEM_P_H

#include <QPointer>

class QFrame;
class QLineEdit;
class QPushButton;
class QSplitter;
class moxViewLayout;
class moxViewLayoutItem;
class moxViewLayoutItemProxy;

class moxViewLayoutItemPrivate
{
public:
    // The proxy of the first leaf in depth-first order, whether or not it shows a view.
    static moxViewLayoutItemProxy *firstViewChild(moxViewLayoutItem *item);

    // Creates a proxy, connects its focus signals and appends it to the splitter.
    void attachProxy();
    void setFooterName(const char *name);
    // Moves the children of item (split, about to be deleted) up into this item.
    void promoteChildren(moxViewLayoutItem *item);
    // Moves the view of leaf (about to be deleted) into a new proxy of this item.
    void takeView(moxViewLayoutItem *leaf);
    // Disables or enables painting of the whole tree.
    void setRootUpdates(bool enabled);

    moxViewLayoutItem *q = nullptr;
    // The root and the parent outlive the item (it is a widget inside them).
    moxViewLayoutItem *root = nullptr;
    moxViewLayoutItem *parent = nullptr;
    // Guarded: children scheduled for deletion may go before the item forgets them.
    QPointer<moxViewLayoutItem> first;
    QPointer<moxViewLayoutItem> second;
    QPointer<moxViewLayout> layout;
    QPointer<moxViewLayoutItemProxy> proxy;
    QSplitter *splitter = nullptr;
    QPushButton *closeButton = nullptr;
    QPushButton *horztButton = nullptr;
    QPushButton *vertcButton = nullptr;
    QPushButton *maxmzButton = nullptr;
    QLineEdit *nameField = nullptr;
    QFrame *footer = nullptr;
};

#endif
