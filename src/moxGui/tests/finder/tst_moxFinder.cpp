/*
 * Checks the finder: a single file system model shown by a list view and a tree view that follow
 * each other's directory. init() gives each test a fresh temporary tree and a shown finder, and
 * waits for the model, which lists directories in the background; cleanup() destroys both. The
 * tests drive the views with keys, clicks or signals emitted by hand, then read the views' root
 * indexes and the finder's signals. Many are data driven, with a column that names the view.
 */
#include "finderFixture.h"

#include <moxGui/moxFinder>
#include <moxGui/moxFinderListView>
#include <moxGui/moxFinderTreeView>

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QFileSystemModel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Runs trigger, which may open a context menu modally; records the open menu's entries and closes it.
QStringList menuEntries(const std::function<void()> &trigger, bool *opened)
{
    QStringList entries;
    *opened = false;
    // An open menu keeps trigger() inside its own event loop, so only a timer that fires in that
    // loop can read the menu and close it; without it the test would hang. If no menu opens,
    // trigger() returns and *opened stays false.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                entries << action->text();
            *opened = true;
            menu->close();
        }
    });
    closer.start();
    trigger();
    closer.stop();
    return entries;
}

// The events of a double-click as a window system sends them: QTest::mouseDClick sends only the third.
void doubleClick(QWidget *widget, QPoint at)
{
    // An item view accepts a double-click only on the item that was pressed before it; the third
    // event alone would count as a plain press.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// startDrag called as a mouse drag calls it.
class draggingListView : public moxFinderListView
{
public:
    using moxFinderListView::startDrag;
};

} // namespace

class tst_moxFinder : public QObject
{
    Q_OBJECT

private:
    // Made by init() and freed by cleanup() for each test. The model and both views belong to the
    // finder, so they are not deleted separately.
    finderFixture *tree = nullptr;
    moxFinder *finder = nullptr;
    QFileSystemModel *model = nullptr;
    moxFinderListView *list = nullptr;
    moxFinderTreeView *treeView = nullptr;

    // Turns the data column into a view: "list" gives the list view, any other name the tree view.
    QAbstractItemView *view(const QString &which) const
    {
        return which == "list" ? static_cast<QAbstractItemView *>(list) : treeView;
    }

    // Both views at path, once the model has listed it.
    bool showAt(const QString &path)
    {
        // The spy is in place before setPath(), so a listing that finishes quickly is not missed.
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        finder->setPath(path);
        const QModelIndex index = model->index(path);
        // A directory that is already listed, or has nothing more to fetch, may not be reported
        // again, and waiting for the signal would just time out.
        if (model->rowCount(index) > 0 || !model->canFetchMore(index))
            return true;
        return QTest::qWaitFor([&] { return loaded.contains(QVariantList{path}); });
    }

    // Works through the selection model, so the view need be neither visible nor laid out.
    void select(QAbstractItemView *on, const QString &path)
    {
        const QModelIndex index = model->index(path);
        on->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }

    // Centre of path's item, once the view has laid it out.
    QPoint centreOf(QAbstractItemView *on, const QString &path)
    {
        const QModelIndex index = model->index(path);
        // Views lay out their items late, so an empty rectangle may only mean not yet. If the wait
        // runs out, the result is (-1, -1), which callers can test for.
        if (!QTest::qWaitFor([&] { return on->visualRect(index).isValid(); }))
            return QPoint(-1, -1);
        return on->visualRect(index).center();
    }

private slots:
    void init()
    {
        tree = new finderFixture;
        QVERIFY(tree->ok);
        finder = new moxFinder;
        finder->resize(640, 480);
        // Found by type among the finder's children, as the tests have no other access to them.
        model = finder->findChild<QFileSystemModel *>();
        list = finder->findChild<moxFinderListView *>();
        treeView = finder->findChild<moxFinderTreeView *>();
        QVERIFY(model && list && treeView);
        finder->show();
        QVERIFY(QTest::qWaitForWindowExposed(finder));
        QVERIFY(showAt(tree->path()));
    }

    void cleanup()
    {
        // The finder goes first: its model watches directories that the fixture then removes.
        delete finder;
        finder = nullptr;
        delete tree;
        tree = nullptr;
    }

    void buildsOneModelForTwoViews()
    {
        QCOMPARE(list->model(), model);
        QCOMPARE(treeView->model(), model);
        // The model covers the whole file system; moving to a directory changes the views' root
        // index, not the model's root path.
        QCOMPARE(model->rootPath(), QDir::rootPath());
        // QDir::Hidden is not part of AllEntries, so .hidden stays out until it is asked for.
        QCOMPARE(model->filter(), QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(list->viewMode(), QListView::IconMode);
        QCOMPARE(list->gridSize(), QSize(128, 96));
        QVERIFY(treeView->isSortingEnabled());
        QCOMPARE(finder->findChild<QStackedWidget *>()->currentWidget(), list);
    }

    void ctrlUpMovesOneLevelUp_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        for (const char *which : {"list", "tree"}) {
            QTest::addRow("%s at the root stays", which) << which << "/"
                                                         << "/";
            QTest::addRow("%s in a subdirectory", which) << which << "sub"
                                                         << "";
        }
    }

    void ctrlUpMovesOneLevelUp()
    {
        // The fetched string hides the method of the same name, hence this->view() below.
        QFETCH(QString, view);
        QFETCH(QString, start);
        QFETCH(QString, expected);
        // "/" is used as it stands; other entries are relative to the fixture, and an empty one is
        // its top directory.
        const QString from = start == "/" ? start : tree->path(start);
        const QString to = expected == "/" ? expected : tree->path(expected);
        finder->setPath(from);
        QSignalSpy changed(finder, &moxFinder::changed);
        QTest::keyClick(this->view(view), Qt::Key_Up, Qt::ControlModifier);
        // The signal comes even at the root, where the path does not change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), to);
        QCOMPARE(model->filePath(this->view(view)->rootIndex()), to);
    }

    void ctrlDownEntersDirectoriesOnly_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("enters");
        for (const char *which : {"list", "tree"}) {
            QTest::addRow("%s on a file", which) << which << "file.txt" << false;
            QTest::addRow("%s on a directory", which) << which << "a.b" << true;
            QTest::addRow("%s without selection", which) << which << "" << false;
        }
    }

    void ctrlDownEntersDirectoriesOnly()
    {
        QFETCH(QString, view);
        QFETCH(QString, selected);
        QFETCH(bool, enters);
        QAbstractItemView *on = this->view(view);
        if (!selected.isEmpty())
            select(on, tree->path(selected));
        // Read from the view rather than assumed, as a view can take a current item on getting the
        // focus without one being selected.
        const QModelIndex current = on->currentIndex();
        QSignalSpy changed(finder, &moxFinder::changed);
        QTest::keyClick(on, Qt::Key_Down, Qt::ControlModifier);
        if (enters) {
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed.at(0).at(0).toString(), tree->path(selected));
            QCOMPARE(model->filePath(on->rootIndex()), tree->path(selected));
        } else {
            QCOMPARE(changed.count(), 0);
            QCOMPARE(model->filePath(on->rootIndex()), tree->path());
            // The base view would have moved the current index.
            QCOMPARE(on->currentIndex(), current);
        }
    }

    void doubleClickOnEmptySpaceEmitsNothing_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("list") << "list";
        QTest::newRow("tree") << "tree";
    }

    void doubleClickOnEmptySpaceEmitsNothing()
    {
        QFETCH(QString, view);
        // The tree has to be the visible page, or it gets no layout to click on.
        if (view == "tree")
            finder->switchToTreeView();
        QAbstractItemView *on = this->view(view);
        // Waits for the items to be laid out; before that every point would look empty.
        QVERIFY(centreOf(on, tree->path("sub")) != QPoint(-1, -1));
        const QPoint empty(on->viewport()->width() - 5, on->viewport()->height() - 5);
        QVERIFY(!on->indexAt(empty).isValid());
        QSignalSpy changed(finder, &moxFinder::changed);
        QSignalSpy files(finder, &moxFinder::fileDoubleClicked);
        QSignalSpy clicked(on, &QAbstractItemView::doubleClicked);
        doubleClick(on->viewport(), empty);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(files.count(), 0);
        QCOMPARE(clicked.count(), 0);
    }

    void doubleClickInTreeView_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("directory");
        // The dot makes sure that a directory is told by the model and not by a missing suffix.
        QTest::newRow("directory") << "a.b" << true;
        QTest::newRow("file") << "file.txt" << false;
    }

    void doubleClickInTreeView()
    {
        QFETCH(QString, entry);
        QFETCH(bool, directory);
        finder->switchToTreeView();
        const QPoint at = centreOf(treeView, tree->path(entry));
        QVERIFY(at != QPoint(-1, -1));
        QSignalSpy changed(finder, &moxFinder::changed);
        QSignalSpy files(finder, &moxFinder::fileDoubleClicked);
        doubleClick(treeView->viewport(), at);
        // A directory becomes the root of both views; a file leaves both where they were.
        const QString root = directory ? tree->path(entry) : tree->path();
        QCOMPARE(model->filePath(treeView->rootIndex()), root);
        QCOMPARE(model->filePath(list->rootIndex()), root);
        if (directory) {
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed.at(0).at(0).toString(), tree->path(entry));
            QCOMPARE(files.count(), 0);
        } else {
            QCOMPARE(changed.count(), 0);
            QCOMPARE(files.count(), 1);
            QCOMPARE(files.at(0).at(0).toString(), tree->path(entry));
        }
    }

    void viewChangeMovesOnlyTheOtherView_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("list") << "list";
        QTest::newRow("tree") << "tree";
    }

    void viewChangeMovesOnlyTheOtherView()
    {
        QFETCH(QString, view);
        QAbstractItemView *sender = this->view(view);
        QAbstractItemView *other = view == "list" ? this->view("tree") : this->view("list");
        QSignalSpy changed(finder, &moxFinder::changed);
        if (view == "list")
            emit list->changed(tree->path("sub"));
        else
            emit treeView->changed(tree->path("sub"));
        // Emitted by hand, the signal has not moved its sender, and the old root shows that the
        // finder leaves it alone. A single changed below means that moving the other view does not
        // echo back.
        QCOMPARE(model->filePath(sender->rootIndex()), tree->path());
        QCOMPARE(model->filePath(other->rootIndex()), tree->path("sub"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), tree->path("sub"));
    }

    void contextMenuWithoutFileBookmarking()
    {
        auto *open = new QAction("Open", finder);
        finder->addContextMenuAction(open);
        finder->allowFileBookmarking(false);
        bool opened = false;

        // The signal emitted below carries only a position, so the selection that a real click
        // would make is made here.
        select(list, tree->path("file.txt"));
        const QPoint overFile = centreOf(list, tree->path("file.txt"));
        // With file bookmarking off, a file gets just the added action, while a directory further
        // down still gets Bookmark before it.
        QCOMPARE(menuEntries([&] { emit list->customContextMenuRequested(overFile); }, &opened),
                 QStringList{"Open"});
        QVERIFY(opened);

        select(list, tree->path("sub"));
        const QPoint overDirectory = centreOf(list, tree->path("sub"));
        QCOMPARE(menuEntries([&] { emit list->customContextMenuRequested(overDirectory); }, &opened),
                 QStringList({"Bookmark", "Open"}));

        // Over no item there is no menu at all, although sub is still selected and an action was
        // added.
        const QPoint empty(list->viewport()->width() - 5, list->viewport()->height() - 5);
        QCOMPARE(menuEntries([&] { emit list->customContextMenuRequested(empty); }, &opened), QStringList());
        QVERIFY(!opened);
    }

    void contextMenuBookmarksFilesByDefault()
    {
        select(treeView, tree->path("file.txt"));
        finder->switchToTreeView();
        bool opened = false;
        const QPoint overFile = centreOf(treeView, tree->path("file.txt"));
        QCOMPARE(menuEntries([&] { emit treeView->customContextMenuRequested(overFile); }, &opened),
                 QStringList{"Bookmark"});

        QSignalSpy bookmarked(finder, &moxFinder::bookmarked);
        // The menu is closed but still a child of the view, so its first action, the Bookmark
        // entry just checked, can be triggered afterwards.
        treeView->findChild<QMenu *>()->actions().first()->trigger();
        QCOMPARE(bookmarked.count(), 1);
        QCOMPARE(bookmarked.at(0).at(0).toString(), tree->path("file.txt"));
    }

    void selectedPathFollowsTheVisibleView()
    {
        QCOMPARE(finder->selectedPath(), QString());
        select(list, tree->path("file.txt"));
        QCOMPARE(finder->selectedPath(), tree->path("file.txt"));
        // The views share the model but not the selection, so the file selected in the list does
        // not count once the tree is visible.
        finder->switchToTreeView();
        QCOMPARE(finder->selectedPath(), QString());
    }

    void shortcutsSwitchViews()
    {
        // Shortcuts work only in the active window.
        QApplication::setActiveWindow(finder);
        QVERIFY(QTest::qWaitForWindowActive(finder));
        auto *stack = finder->findChild<QStackedWidget *>();
        QTest::keyClick(list, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(stack->currentIndex(), 1);
        // Sent to the tree this time, since the list is hidden by now.
        QTest::keyClick(treeView, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(stack->currentIndex(), 0);
    }

    void hiddenFilesOnRequest()
    {
        const QModelIndex root = model->index(tree->path());
        // These are a.b, sub and file.txt; .hidden makes it four. The model may apply a filter
        // only once events run, so the later counts are retried.
        QCOMPARE(model->rowCount(root), 3);
        finder->onShowHiddenFiles(true);
        QTRY_COMPARE(model->rowCount(root), 4);
        finder->onShowHiddenFiles(false);
        QTRY_COMPARE(model->rowCount(root), 3);
    }

    void dragCarriesTheSelectedFiles()
    {
        draggingListView view;
        view.setModel(model);
        view.setRootIndex(model->index(tree->path()));

        // Nothing is selected yet, so no QDrag may be created.
        view.startDrag(Qt::CopyAction);
        QVERIFY(!view.findChild<QDrag *>());

        select(&view, tree->path("file.txt"));
        // The platform's drag loop, if it runs one, ends at Escape.
        QTimer escape;
        escape.setInterval(20);
        connect(&escape, &QTimer::timeout, [&] { QTest::keyClick(&view, Qt::Key_Escape); });
        escape.start();
        view.startDrag(Qt::CopyAction | Qt::MoveAction);
        escape.stop();
        // Deleted later by the drag manager, so still there.
        auto *drag = view.findChild<QDrag *>();
        QVERIFY(drag);
        QCOMPARE(drag->mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile(tree->path("file.txt"))});
        QVERIFY(!drag->pixmap().isNull());
        QVERIFY(drag->pixmap().width() <= 64 && drag->pixmap().height() <= 64);
        // The hot spot is the middle of the pixmap, whatever size it came out at within the limit
        // of 64.
        QCOMPARE(drag->hotSpot(), QPoint(drag->pixmap().width() / 2, drag->pixmap().height() / 2));
    }

    void treeColumns()
    {
        // The hints are fixed per column and do not depend on the names shown.
        QCOMPARE(treeView->sizeHintForColumn(0), 100);
        QCOMPARE(treeView->sizeHintForColumn(1), 400);
        QCOMPARE(treeView->sizeHintForColumn(2), 100);
        finder->switchToTreeView();
        // An odd width shows the rounding: half of 801 is 400.5, and column 0 gets 400.
        finder->resize(801, 300);
        QTRY_COMPARE(treeView->width(), 801);
        QCOMPARE(treeView->columnWidth(0), 400);
    }
};

QTEST_MAIN(tst_moxFinder)
#include "tst_moxFinder.moc"
