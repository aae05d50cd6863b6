/*
 * Rebuilds a split layout so that the views of a list are shown together. Each button handler
 * collects the views first, returns with the layout untouched if there are none, then clears the
 * tree and grows it from the root. A leaf must show a view before it is split: the view goes to
 * the first child, and the second is free for the next one.
 */
#include "moxViewListControl.h"
#include "moxViewListControl_p.h"

#include "moxViewLayout.h"
#include "moxViewLayoutItem.h"
#include "moxViewLayoutItemProxy.h"
#include "moxViewList.h"

#include <moxCore/moxAbstractViewFactory>

#include <QHBoxLayout>
#include <QPair>
#include <QPushButton>
#include <QQueue>

QList<moxAbstractView *> moxViewListControlPrivate::views() const
{
    QList<moxAbstractView *> result;
    if (!list)
        return result;
    moxAbstractViewFactory *factory = moxAbstractViewFactory::instance();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        moxAbstractView *view = factory->view(item->text());
        // The text may be a title set by the list's updateTitles; the tool tip still holds the
        // name.
        if (!view)
            view = factory->view(item->toolTip());
        // A proxy ignores a view without widget, and a view repeated in a second pane would leave
        // the first one empty, so both are skipped.
        if (view && view->widget() && !result.contains(view))
            result << view;
    }
    return result;
}

moxViewListControl::moxViewListControl(QWidget *parent) : QFrame(parent), d(new moxViewListControlPrivate)
{
    d->horizontal = new QPushButton(tr("Horizontal"), this);
    d->vertical = new QPushButton(tr("Vertical"), this);
    d->grid = new QPushButton(tr("Grid"), this);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(d->horizontal);
    layout->addWidget(d->vertical);
    layout->addWidget(d->grid);
    connect(d->horizontal, &QPushButton::clicked, this, &moxViewListControl::onLayoutHorizontally);
    connect(d->vertical, &QPushButton::clicked, this, &moxViewListControl::onLayoutVertically);
    connect(d->grid, &QPushButton::clicked, this, &moxViewListControl::onLayoutGrid);
}

moxViewListControl::~moxViewListControl()
{
    delete d;
}

void moxViewListControl::setLayout(moxViewLayout *layout)
{
    d->layout = layout;
}

void moxViewListControl::setList(moxViewList *list)
{
    d->list = list;
}

void moxViewListControl::onLayoutHorizontally()
{
    const QList<moxAbstractView *> views = d->views();
    const int n = views.size();
    if (!d->layout || n == 0)
        return;
    moxViewLayoutItem *root = d->layout->root();
    d->layout->clear();
    d->layout->setCurrent(root);
    const int handle = root->handleWidth();
    // Between n panes lie n - 1 handles. With width 1000, 3 views and handles of 7 this is (1000 -
    // 14) / 3 = 328. The first split then gets 328 and 1000 - 7 - 328 = 665, and the remainder of
    // the division goes to the last pane.
    const int pane = (root->width() + (1 - n) * handle) / n;
    moxViewLayoutItem *item = root;
    for (int i = 1; i <= n && item && item->proxy(); ++i) {
        item->setOrientation(Qt::Horizontal);
        item->proxy()->setView(views.at(i - 1));
        if (i != n) {
            const int rest = item->width() - handle - pane;
            item->split();
            item->setSizes(QList<int>() << pane << rest);
        }
        item = item->second();
        d->layout->setCurrent(item);
    }
}

void moxViewListControl::onLayoutVertically()
{
    const QList<moxAbstractView *> views = d->views();
    const int n = views.size();
    if (!d->layout || n == 0)
        return;
    moxViewLayoutItem *root = d->layout->root();
    d->layout->clear();
    d->layout->setCurrent(root);
    const int handle = root->handleHeight();
    const int footer = root->footerHeight();
    // Here each pane also has a footer of its own. With height 1000, 3 views and footers of 30
    // this is (1000 - 14 - 90) / 3 = 298, so the first split gets 30 + 298 = 328 and 665.
    const int pane = (root->height() + (1 - n) * handle - n * footer) / n;
    moxViewLayoutItem *item = root;
    for (int i = 1; i <= n && item && item->proxy(); ++i) {
        item->setOrientation(Qt::Vertical);
        item->proxy()->setView(views.at(i - 1));
        if (i != n) {
            const int rest = item->height() - handle - pane - footer;
            item->split();
            item->setSizes(QList<int>() << footer + pane << rest);
        }
        item = item->second();
        d->layout->setCurrent(item);
    }
}

void moxViewListControl::onLayoutGrid()
{
    const QList<moxAbstractView *> views = d->views();
    const int n = views.size();
    if (!d->layout || n == 0)
        return;
    moxViewLayoutItem *root = d->layout->root();
    d->layout->clear();
    d->layout->setCurrent(root);
    root->proxy()->setView(views.at(0));

    typedef QPair<QPointer<moxViewLayoutItem>, Qt::Orientation> Pending;
    QQueue<Pending> queue;
    queue.enqueue(Pending(root, Qt::Horizontal));
    // Each turn splits the leaf that has waited longest and puts the next view in its second
    // child. With four views, the root is split into views 0 and 1 side by side, then view 2 goes
    // below view 0 and view 3 below view 1, giving two by two.
    for (int i = 1; i < n && !queue.isEmpty(); ++i) {
        const Pending next = queue.dequeue();
        moxViewLayoutItem *item = next.first;
        if (!item)
            continue;
        d->layout->setCurrent(item);
        item->setOrientation(next.second);
        item->split();
        if (!item->first() || !item->second())
            continue;
        item->second()->proxy()->setView(views.at(i));
        const Qt::Orientation other = next.second == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
        queue.enqueue(Pending(item->first(), other));
        queue.enqueue(Pending(item->second(), other));
    }
}
