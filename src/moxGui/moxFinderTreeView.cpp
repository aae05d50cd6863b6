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

    d->setup(this);
    connect(d->bookmarkAction, &QAction::triggered, this, &moxFinderTreeView::onBookmarkContextMenuClicked);
    connect(this, &QWidget::customContextMenuRequested, this, &moxFinderTreeView::updateContextMenu);
}

moxFinderTreeView::~moxFinderTreeView()
{
    delete d;
}

void moxFinderTreeView::addContextMenuAction(QAction *action)
{
    d->menu->addAction(action);
}

QString moxFinderTreeView::selectedPath() const
{
    return moxFinderViewPrivate::selectedPath(this);
}

void moxFinderTreeView::allowFileBookmarking(bool allow)
{
    d->fileBookmarking = allow;
}

void moxFinderTreeView::updateContextMenu(const QPoint &pos)
{
    d->runContextMenu(this, pos);
}

void moxFinderTreeView::onBookmarkContextMenuClicked()
{
    const QString path = selectedPath();
    if (!path.isEmpty())
        emit bookmarked(path);
}

void moxFinderTreeView::keyPressEvent(QKeyEvent *event)
{
    QString path;
    switch (moxFinderViewPrivate::handleKey(this, event, &path)) {
    case moxFinderViewPrivate::Key::Moved:
        emit changed(path);
        break;
    case moxFinderViewPrivate::Key::Consumed:
        break;
    case moxFinderViewPrivate::Key::NotHandled:
        QTreeView::keyPressEvent(event);
        break;
    }
}

void moxFinderTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (moxFinderViewPrivate::acceptsDoubleClick(this, event->pos()))
        QTreeView::mouseDoubleClickEvent(event);
}

void moxFinderTreeView::startDrag(Qt::DropActions supportedActions)
{
    moxFinderViewPrivate::startDrag(this, supportedActions);
}

int moxFinderTreeView::sizeHintForColumn(int column) const
{
    return column == 1 ? 400 : 100;
}

void moxFinderTreeView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    setColumnWidth(0, width() / 2);
}
