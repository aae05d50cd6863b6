/*
 * Holds the logic that the finder's views forward to. Paths come from a QFileSystemModel found by
 * qobject_cast, so with another model the path, key and double-click functions decline, while
 * startDrag() works with any model. setup() creates the menu and its bookmark action once and they
 * are reused, which is why runContextMenu() has to put back what it takes out.
 */
#include "moxFinderView_p.h"

#include <QDir>
#include <QDrag>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

void moxFinderViewPrivate::setup(QAbstractItemView *view)
{
    menu = new QMenu(view);
    bookmarkAction = new QAction(QAbstractItemView::tr("Bookmark"), view);
    menu->addAction(bookmarkAction);
}

QString moxFinderViewPrivate::selectedPath(const QAbstractItemView *view)
{
    auto *model = qobject_cast<QFileSystemModel *>(view->model());
    if (!model || !view->selectionModel())
        return QString();
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return QString();
    return model->filePath(selected.first());
}

void moxFinderViewPrivate::runContextMenu(QAbstractItemView *view, const QPoint &pos)
{
    if (!view->indexAt(pos).isValid())
        return;
    const QPoint global = view->viewport()->mapToGlobal(pos);
    if (fileBookmarking) {
        menu->exec(global);
        return;
    }
    bool removed = false;
    // The path tested is that of the selection, not of the index under pos. A directory or an
    // empty path keeps the entry.
    const QString path = selectedPath(view);
    if (!path.isEmpty() && !QFileInfo(path).isDir()) {
        menu->removeAction(bookmarkAction);
        removed = true;
    }
    // exec() returns only when the menu has closed, so the action can be put back straight
    // afterwards.
    menu->exec(global);
    if (removed) {
        // insertAction() needs an action to go in front of. With added actions A and B the menu
        // returns to Bookmark, A, B.
        if (menu->actions().isEmpty())
            menu->addAction(bookmarkAction);
        else
            menu->insertAction(menu->actions().first(), bookmarkAction);
    }
}

moxFinderViewPrivate::Key moxFinderViewPrivate::handleKey(QAbstractItemView *view, QKeyEvent *event,
                                                          QString *path)
{
    auto *model = qobject_cast<QFileSystemModel *>(view->model());
    if (!model || !(event->modifiers() & Qt::ControlModifier))
        return Key::NotHandled;

    if (event->key() == Qt::Key_Up) {
        // The top level has no path of its own: it stands for the file-system root.
        QString current = model->filePath(view->rootIndex());
        if (current.isEmpty())
            current = QDir::rootPath();
        // /usr/lib becomes /usr. At the root the path stays the root, and Moved is still returned.
        QDir directory(current);
        directory.cdUp();
        *path = directory.absolutePath();
        view->setRootIndex(model->index(*path));
        event->accept();
        return Key::Moved;
    }

    if (event->key() == Qt::Key_Down) {
        const QModelIndexList selected =
            view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
        // Without a selection there is no directory to enter; the key is still kept from the base
        // view.
        if (selected.isEmpty())
            return Key::Consumed;
        const QFileInfo info = model->fileInfo(selected.first());
        if (!info.isDir())
            return Key::Consumed;
        view->setRootIndex(model->index(info.filePath()));
        *path = info.absoluteFilePath();
        event->accept();
        return Key::Moved;
    }
    return Key::NotHandled;
}

bool moxFinderViewPrivate::acceptsDoubleClick(const QAbstractItemView *view, const QPoint &pos)
{
    return qobject_cast<QFileSystemModel *>(view->model()) && view->indexAt(pos).isValid();
}

void moxFinderViewPrivate::startDrag(QAbstractItemView *view, Qt::DropActions supportedActions)
{
    if (!view->model() || !view->selectionModel())
        return;
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The model hands over a new object, which setMimeData() below passes on to the drag.
    QMimeData *data = view->model()->mimeData(selected);
    if (!data)
        return;
    auto *drag = new QDrag(view);
    // Data without a URL still travel, without a picture.
    if (data->hasUrls() && !data->urls().isEmpty()) {
        // Only the first URL supplies the picture, though all the selected entries travel. A 64 by
        // 64 pixmap puts the hot spot at (32, 32), so the cursor holds it by its centre.
        const QIcon icon = QFileIconProvider().icon(QFileInfo(data->urls().first().toLocalFile()));
        const QPixmap pixmap = icon.pixmap(64, 64, QIcon::Normal, QIcon::Off);
        drag->setPixmap(pixmap);
        drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    }
    drag->setMimeData(data);
    drag->exec(supportedActions);
}
