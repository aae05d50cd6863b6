/*
 * Sets up a sortable tree that files can be dragged from and asks for a custom context menu, then
 * keeps the first column in step with the width. The other members come from the macro, which
 * forwards to the private object.
 */
#include "moxFinderTreeView.h"
#include "moxFinderTreeView_p.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

moxFinderTreeView::moxFinderTreeView(QWidget *parent) : QTreeView(parent), d(new moxFinderTreeViewPrivate)
{
    setDragEnabled(true);
    setFrameStyle(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);

    // setup() creates bookmarkAction, so it has to run before the connect below uses that pointer
    // as the sender.
    d->setup(this);
    connect(d->bookmarkAction, &QAction::triggered, this, &moxFinderTreeView::onBookmarkContextMenuClicked);
    connect(this, &QWidget::customContextMenuRequested, this, &moxFinderTreeView::updateContextMenu);
}

MOX_FINDER_VIEW_MEMBERS(moxFinderTreeView, QTreeView)

int moxFinderTreeView::sizeHintForColumn(int column) const
{
    return column == 1 ? 400 : 100;
}

void moxFinderTreeView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // Integer division: a width of 801 gives column 0 400 pixels.
    setColumnWidth(0, width() / 2);
}
