/*
 * Configures an icon grid and wires its context menu; the members declared in the header but not
 * written out here come from MOX_FINDER_VIEW_MEMBERS.
 */
#include "moxFinderListView.h"
#include "moxFinderListView_p.h"

#include <QKeyEvent>
#include <QMouseEvent>

moxFinderListView::moxFinderListView(QWidget *parent) : QListView(parent), d(new moxFinderListViewPrivate)
{
    setViewMode(QListView::IconMode);
    setWordWrap(true);
    setWrapping(true);
    setIconSize(QSize(64, 64));
    setResizeMode(QListView::Adjust);
    setGridSize(QSize(128, 96));
    setFrameStyle(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // With this policy Qt emits customContextMenuRequested, which updateContextMenu() is connected
    // to below.
    setContextMenuPolicy(Qt::CustomContextMenu);

    d->setup(this);
    connect(d->bookmarkAction, &QAction::triggered, this, &moxFinderListView::onBookmarkContextMenuClicked);
    connect(this, &QWidget::customContextMenuRequested, this, &moxFinderListView::updateContextMenu);
}

MOX_FINDER_VIEW_MEMBERS(moxFinderListView, QListView)
