/*
 * Ties one QFileSystemModel to two stacked views, so list and tree show the same files and a
 * filter change reaches both. A change reported by one view goes to setPath(), which moves the
 * other, and is then passed on as this widget's own signal. Double clicks from either view meet in
 * onIndexDoubleClicked(), which enters directories and reports files.
 */
#include "moxFinder.h"
#include "moxFinderListView.h"
#include "moxFinderTreeView.h"
#include "moxFinder_p.h"

#include <QAction>
#include <QDir>
#include <QFileSystemModel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QDir::Filters shownEntries = QDir::AllEntries | QDir::NoDotAndDotDot;
}

moxFinder::moxFinder(QWidget *parent) : QWidget(parent), d(new moxFinderPrivate)
{
    d->model = new QFileSystemModel(this);
    d->model->setFilter(shownEntries);
    d->model->setRootPath(QDir::rootPath());

    d->list = new moxFinderListView(this);
    d->list->setModel(d->model);
    d->list->setRootIndex(d->model->index(QDir::currentPath()));

    d->tree = new moxFinderTreeView(this);
    d->tree->setModel(d->model);
    d->tree->setRootIndex(d->model->index(QDir::currentPath()));

    d->stack = new QStackedWidget(this);
    // The order of adding fixes the page numbers, 0 for the list and 1 for the tree;
    // selectedPath() and the two switch slots rely on them.
    d->stack->addWidget(d->list);
    d->stack->addWidget(d->tree);
    d->stack->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->stack);

    connect(d->list, &QAbstractItemView::doubleClicked, this, &moxFinder::onIndexDoubleClicked);
    // Qt runs slots in the order they were connected, so the other view has already moved when
    // listeners of changed() are told.
    connect(d->list, &moxFinderListView::changed, this, &moxFinder::setPath);
    connect(d->list, &moxFinderListView::changed, this, &moxFinder::changed);
    connect(d->list, &moxFinderListView::bookmarked, this, &moxFinder::bookmarked);
    connect(d->tree, &QAbstractItemView::doubleClicked, this, &moxFinder::onIndexDoubleClicked);
    connect(d->tree, &moxFinderTreeView::changed, this, &moxFinder::setPath);
    connect(d->tree, &moxFinderTreeView::changed, this, &moxFinder::changed);
    connect(d->tree, &moxFinderTreeView::bookmarked, this, &moxFinder::bookmarked);

    // The action appears in no menu here; addAction() on the widget is what makes its shortcut
    // work.
    auto *listAction = new QAction(this);
    listAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_1));
    connect(listAction, &QAction::triggered, this, &moxFinder::switchToListView);
    addAction(listAction);
    auto *treeAction = new QAction(this);
    treeAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_2));
    connect(treeAction, &QAction::triggered, this, &moxFinder::switchToTreeView);
    addAction(treeAction);
}

moxFinder::~moxFinder()
{
    // Frees just the private record: the model, views and actions have this widget as parent or
    // ancestor, and Qt deletes them with it.
    delete d;
}

void moxFinder::addContextMenuAction(QAction *action)
{
    d->list->addContextMenuAction(action);
    d->tree->addContextMenuAction(action);
}

QString moxFinder::selectedPath() const
{
    switch (d->stack->currentIndex()) {
    case 0:
        return d->list->selectedPath();
    case 1:
        return d->tree->selectedPath();
    default:
        return QString();
    }
}

void moxFinder::allowFileBookmarking(bool allow)
{
    d->list->allowFileBookmarking(allow);
    d->tree->allowFileBookmarking(allow);
}

void moxFinder::setPath(const QString &path)
{
    const QModelIndex index = d->model->index(path);
    // sender() is the object whose signal is running this slot, and null on a plain call, so a
    // path from anywhere but the two views moves both.
    if (sender() != d->list)
        d->list->setRootIndex(index);
    if (sender() != d->tree)
        d->tree->setRootIndex(index);
}

void moxFinder::switchToListView()
{
    d->stack->setCurrentIndex(0);
}

void moxFinder::switchToTreeView()
{
    d->stack->setCurrentIndex(1);
}

void moxFinder::onShowHiddenFiles(bool show)
{
    d->model->setFilter(show ? shownEntries | QDir::Hidden : shownEntries);
}

void moxFinder::onIndexDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QFileInfo info = d->model->fileInfo(index);
    if (info.isDir()) {
        // A tree row can be double-clicked in any column, but only column 0 indexes have children
        // in this model; looking the path up again yields that one.
        const QModelIndex root = d->model->index(d->model->filePath(index));
        d->list->setRootIndex(root);
        d->tree->setRootIndex(root);
        // Emitted directly, since moving the views with setRootIndex() does not go through their
        // changed() signals.
        emit changed(info.absoluteFilePath());
    } else {
        emit fileDoubleClicked(info.absoluteFilePath());
    }
}
