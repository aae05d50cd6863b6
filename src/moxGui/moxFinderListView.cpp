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
    setContextMenuPolicy(Qt::CustomContextMenu);

    d->setup(this);
    connect(d->bookmarkAction, &QAction::triggered, this, &moxFinderListView::onBookmarkContextMenuClicked);
    connect(this, &QWidget::customContextMenuRequested, this, &moxFinderListView::updateContextMenu);
}

moxFinderListView::~moxFinderListView()
{
    delete d;
}

void moxFinderListView::addContextMenuAction(QAction *action)
{
    d->menu->addAction(action);
}

QString moxFinderListView::selectedPath() const
{
    return moxFinderViewPrivate::selectedPath(this);
}

void moxFinderListView::allowFileBookmarking(bool allow)
{
    d->fileBookmarking = allow;
}

void moxFinderListView::updateContextMenu(const QPoint &pos)
{
    d->runContextMenu(this, pos);
}

void moxFinderListView::onBookmarkContextMenuClicked()
{
    const QString path = selectedPath();
    if (!path.isEmpty())
        emit bookmarked(path);
}

void moxFinderListView::keyPressEvent(QKeyEvent *event)
{
    QString path;
    switch (moxFinderViewPrivate::handleKey(this, event, &path)) {
    case moxFinderViewPrivate::Key::Moved:
        emit changed(path);
        break;
    case moxFinderViewPrivate::Key::Consumed:
        break;
    case moxFinderViewPrivate::Key::NotHandled:
        QListView::keyPressEvent(event);
        break;
    }
}

void moxFinderListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (moxFinderViewPrivate::acceptsDoubleClick(this, event->pos()))
        QListView::mouseDoubleClickEvent(event);
}

void moxFinderListView::startDrag(Qt::DropActions supportedActions)
{
    moxFinderViewPrivate::startDrag(this, supportedActions);
}
