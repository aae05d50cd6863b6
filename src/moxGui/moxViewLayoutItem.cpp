/*
 * Implements a binary tree of panes: an item is either a leaf, with a proxy and a footer, or
 * split, with two child items in its splitter. Splitting moves a leaf's view into the first child,
 * closing a pane moves what its sibling holds up into the parent, and maximizing moves one view to
 * the root. A proxy that reports focus makes its item the layout's current one, which is how
 * unsplit knows the pane to remove. Replaced items go by deleteLater, as the call may come from
 * their own buttons.
 */
#include "moxViewLayoutItem.h"
#include "moxViewLayoutItem_p.h"

#include "moxViewLayout.h"
#include "moxViewLayoutItemProxy.h"

#include <moxCore/moxAbstractViewFactory>

#include <QDebug>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const char *const footerFocused = "moxViewLayoutItemFooterFocused";
const char *const footerUnfocused = "moxViewLayoutItemFooterUnfocused";
// The handle size the arrangements count with; the splitters are given the same width.
const int handleSize = 7;

QPushButton *footerButton(const QString &text)
{
    auto *button = new QPushButton(text);
    // Compact: the text and a small margin, not the style's wide default, so the name field has room.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(text) + 16);
    return button;
}

} // namespace

// Follows the first children down to an item with a proxy, that is, a leaf; the second child is
// tried only where there is no first.
moxViewLayoutItemProxy *moxViewLayoutItemPrivate::firstViewChild(moxViewLayoutItem *item)
{
    if (!item)
        return nullptr;
    if (item->d->proxy)
        return item->d->proxy;
    if (item->d->first)
        return firstViewChild(item->d->first);
    if (item->d->second)
        return firstViewChild(item->d->second);
    return nullptr;
}

void moxViewLayoutItemPrivate::attachProxy()
{
    proxy = new moxViewLayoutItemProxy(q);
    QObject::connect(proxy, &moxViewLayoutItemProxy::focusedIn, q, &moxViewLayoutItem::onFocusedIn);
    QObject::connect(proxy, &moxViewLayoutItemProxy::focusedOut, q, &moxViewLayoutItem::onFocusedOut);
    // This makes the splitter the proxy's parent. The proxy finds the name field through that
    // chain, from proxy to splitter to item.
    splitter->addWidget(proxy);
    // The new proxy is empty, and so is the name it shows.
    nameField->clear();
}

void moxViewLayoutItemPrivate::setFooterName(const char *name)
{
    footer->setObjectName(QLatin1String(name));
    // Changing the object name alone does not make a style sheet's rules for it apply, so the
    // style is removed and applied again.
    footer->style()->unpolish(footer);
    footer->style()->polish(footer);
    footer->update();
}

void moxViewLayoutItemPrivate::promoteChildren(moxViewLayoutItem *item)
{
    moxViewLayoutItem *promotedFirst = item->d->first;
    moxViewLayoutItem *promotedSecond = item->d->second;
    promotedFirst->d->parent = q;
    promotedSecond->d->parent = q;
    splitter->setOrientation(item->d->splitter->orientation());
    // The item's destructor deletes what these two pointers name, so they are emptied to keep the
    // promoted children alive. The addWidget calls below take the children out of the item's
    // splitter before the deferred deletion runs.
    item->d->first = nullptr;
    item->d->second = nullptr;
    item->deleteLater();
    first = promotedFirst;
    second = promotedSecond;
    splitter->addWidget(promotedFirst);
    splitter->addWidget(promotedSecond);
    moxViewLayoutItemProxy *focus = firstViewChild(first);
    if (!focus)
        focus = firstViewChild(second);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void moxViewLayoutItemPrivate::takeView(moxViewLayoutItem *leaf)
{
    attachProxy();
    // setView takes the widget out of the leaf's proxy, so deleting the leaf later does not affect
    // the view.
    if (leaf->d->proxy)
        proxy->setView(leaf->d->proxy->view());
    proxy->setFocus(Qt::OtherFocusReason);
    leaf->deleteLater();
    footer->show();
}

void moxViewLayoutItemPrivate::setRootUpdates(bool enabled)
{
    root->setUpdatesEnabled(enabled);
}

moxViewLayoutItem::moxViewLayoutItem(moxViewLayoutItem *parent)
    : QFrame(parent), d(new moxViewLayoutItemPrivate)
{
    d->q = this;
    d->parent = parent;
    if (parent) {
        d->root = parent->d->root;
        d->layout = parent->d->layout;
    } else {
        d->root = this;
    }

    d->splitter = new QSplitter(this);
    d->splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->splitter->setHandleWidth(handleSize);
    d->horztButton = footerButton(tr("Horzt"));
    d->vertcButton = footerButton(tr("Vertc"));
    d->closeButton = footerButton(tr("Close"));
    d->maxmzButton = footerButton(tr("Maxmz"));
    d->nameField = new QLineEdit;
    d->nameField->setReadOnly(true);
    d->footer = new QFrame(this);
    d->footer->setObjectName(QLatin1String(footerUnfocused));
    // A pane may be narrower than the footer's buttons: the footer is then cut at the right.
    d->footer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *footerLayout = new QHBoxLayout(d->footer);
    footerLayout->setContentsMargins(2, 2, 2, 2);
    footerLayout->setSpacing(2);
    footerLayout->addWidget(d->nameField, 1);
    footerLayout->addWidget(d->horztButton);
    footerLayout->addWidget(d->vertcButton);
    footerLayout->addWidget(d->maxmzButton);
    footerLayout->addWidget(d->closeButton);

    auto *itemLayout = new QVBoxLayout(this);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    itemLayout->setSpacing(0);
    itemLayout->addWidget(d->splitter);
    itemLayout->addWidget(d->footer);
    setAcceptDrops(true);

    d->attachProxy();
    connect(d->closeButton, &QPushButton::clicked, this, &moxViewLayoutItem::close);
    connect(d->horztButton, &QPushButton::clicked, this, &moxViewLayoutItem::horzt);
    connect(d->vertcButton, &QPushButton::clicked, this, &moxViewLayoutItem::vertc);
    connect(d->maxmzButton, &QPushButton::clicked, this, &moxViewLayoutItem::maxmz);
    d->proxy->setFocus(Qt::OtherFocusReason);
}

moxViewLayoutItem::~moxViewLayoutItem()
{
    // Keeps another item's onFocusedIn from calling onFocusedOut on this one once d is deleted.
    if (d->layout && d->layout->current() == this)
        d->layout->setCurrent(nullptr);
    // Take the subtree down while this item is whole: the proxies release their view widgets, and
    // nothing below can reach a half-destroyed parent.
    delete d->first.data();
    delete d->second.data();
    if (d->proxy) {
        disconnect(d->proxy, nullptr, this, nullptr);
        delete d->proxy.data();
    }
    delete d;
}

moxViewLayoutItem *moxViewLayoutItem::parent() const
{
    return d->parent;
}

moxViewLayoutItem *moxViewLayoutItem::first() const
{
    return d->first;
}

moxViewLayoutItem *moxViewLayoutItem::second() const
{
    return d->second;
}

moxViewLayout *moxViewLayoutItem::layout() const
{
    return d->layout;
}

moxViewLayoutItemProxy *moxViewLayoutItem::proxy() const
{
    return d->proxy;
}

void moxViewLayoutItem::setLayout(moxViewLayout *layout)
{
    d->layout = layout;
}

void moxViewLayoutItem::setOrientation(Qt::Orientation orientation)
{
    d->splitter->setOrientation(orientation);
}

void moxViewLayoutItem::setSizes(const QList<int> &sizes)
{
    d->splitter->setSizes(sizes);
}

int moxViewLayoutItem::canvasHeight() const
{
    return d->splitter->sizes().value(0);
}

int moxViewLayoutItem::footerHeight() const
{
    return d->footer->height();
}

int moxViewLayoutItem::handleHeight() const
{
    return handleSize;
}

int moxViewLayoutItem::handleWidth() const
{
    return handleSize;
}

void moxViewLayoutItem::notify(moxAbstractView *view)
{
    if (d->root == this)
        emit focused(view);
}

// Makes the item an empty leaf again. The old children live on until the event loop deletes them;
// their proxies then give back, hidden, the views that no other proxy has taken meanwhile.
void moxViewLayoutItem::clear()
{
    if (d->proxy) {
        disconnect(d->proxy, nullptr, this, nullptr);
        // Deleting the proxy hides its view widget and gives it back without parent.
        delete d->proxy.data();
    }
    d->attachProxy();
    d->proxy->setFocus(Qt::OtherFocusReason);
    d->footer->show();
    setUpdatesEnabled(true);
    if (d->first)
        d->first->deleteLater();
    if (d->second)
        d->second->deleteLater();
    d->first = nullptr;
    d->second = nullptr;
}

// Does nothing on a split item or an empty leaf, so a view must be set first. That view ends up in
// the first child, and the second stays empty for a drop or setView.
void moxViewLayoutItem::split()
{
    if (!d->proxy || !d->proxy->view())
        return;
    const QSize size = this->size();
    auto *first = new moxViewLayoutItem(this);
    auto *second = new moxViewLayoutItem(this);
    d->first = first;
    d->second = second;
    d->splitter->addWidget(first);
    d->splitter->addWidget(second);
    // Both constructors ask for the focus, the second item's last, so it is requested again for
    // the first.
    first->d->proxy->setFocus(Qt::OtherFocusReason);
    first->d->proxy->setView(d->proxy->view());

    disconnect(d->proxy, nullptr, this, nullptr);
    delete d->proxy.data();
    d->footer->hide();
    // The layout would hand over the footer's space only later; resizing now lets a setSizes call
    // right after split work with the full area.
    d->splitter->resize(size);
}

// Removes the child that is the layout's current item. If the other child is a leaf, this item
// becomes a leaf with its view; if it is split, this item takes over its orientation and both its
// children, so the tree loses a level there. If neither child is current, the tree stays as it is.
void moxViewLayoutItem::unsplit()
{
    if (!d->first || !d->second)
        return;
    d->setRootUpdates(false);
    moxViewLayoutItem *current = d->layout ? d->layout->current() : nullptr;
    if (current && current == d->first) {
        moxViewLayoutItem *remaining = d->second;
        // Deferred, because this child's close() may still be running, and because moving the
        // focus below can call onFocusedOut on it as the current item.
        d->first->deleteLater();
        d->first = nullptr;
        if (remaining->d->first && remaining->d->second) {
            d->promoteChildren(remaining);
        } else {
            d->takeView(remaining);
            d->second = nullptr;
        }
    } else if (current && current == d->second) {
        moxViewLayoutItem *remaining = d->first;
        d->second->deleteLater();
        d->second = nullptr;
        if (remaining->d->first && remaining->d->second) {
            d->promoteChildren(remaining);
        } else {
            d->takeView(remaining);
            d->first = nullptr;
        }
    } else {
        qDebug() << Q_FUNC_INFO << "Unhandled case.";
    }
    d->setRootUpdates(true);
}

// The root of a split tree has no proxy, so it gets a new one for this view. Both subtrees are
// then scheduled for deletion, not deleted at once, since this item is in one of them and its
// maxmz() may still be running.
void moxViewLayoutItem::maximize()
{
    if (!d->proxy || d->root == this)
        return;
    moxViewLayoutItem *root = d->root;
    root->setUpdatesEnabled(false);
    root->d->attachProxy();
    root->d->proxy->setView(d->proxy->view());
    root->d->proxy->setFocus(Qt::OtherFocusReason);
    root->d->footer->show();
    root->setUpdatesEnabled(true);
    if (root->d->first)
        root->d->first->deleteLater();
    if (root->d->second)
        root->d->second->deleteLater();
    root->d->first = nullptr;
    root->d->second = nullptr;
}

void moxViewLayoutItem::close()
{
    // unsplit removes the current item, so this one is made current first; its button can be
    // clicked while another pane is current. The root has no parent, so closing it removes
    // nothing.
    onFocusedIn();
    if (d->parent)
        d->parent->unsplit();
}

void moxViewLayoutItem::horzt()
{
    onFocusedIn();
    setOrientation(Qt::Horizontal);
    split();
}

void moxViewLayoutItem::vertc()
{
    onFocusedIn();
    setOrientation(Qt::Vertical);
    split();
}

void moxViewLayoutItem::maxmz()
{
    onFocusedIn();
    maximize();
}

// Also runs when the shown view reports focus, as the proxy forwards that signal. The previous
// item is unmarked before this one is marked; if both are the same item, the footer still ends up
// focused.
void moxViewLayoutItem::onFocusedIn()
{
    if (d->layout) {
        if (moxViewLayoutItem *current = d->layout->current())
            current->onFocusedOut();
        d->layout->setCurrent(this);
    }
    d->setFooterName(footerFocused);
    if (d->proxy && d->proxy->view())
        d->root->notify(d->proxy->view());
}

// Changes only the footer: the layout keeps the item as current while the focus is elsewhere.
void moxViewLayoutItem::onFocusedOut()
{
    d->setFooterName(footerUnfocused);
}

void moxViewLayoutItem::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void moxViewLayoutItem::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void moxViewLayoutItem::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

// Only an empty leaf takes a drop. The text is looked up as a view name; for an unknown name or a
// view without widget the proxy stays empty and the drop is ignored. A view shown in another leaf
// moves here.
void moxViewLayoutItem::dropEvent(QDropEvent *event)
{
    if (!d->proxy || d->proxy->view()) {
        event->ignore();
        return;
    }
    moxAbstractView *view = moxAbstractViewFactory::instance()->view(event->mimeData()->text());
    d->proxy->setView(view);
    if (view && d->proxy->view() == view)
        event->acceptProposedAction();
    else
        event->ignore();
}
