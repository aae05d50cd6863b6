#ifndef MOXFINDER_H
#define MOXFINDER_H

// A file browser: one file-system model shown as an icon list or as a sorted tree, one at a time.
// It reports directory changes, bookmarks and double-clicked files; hosts wire the navigation widgets.

#include <QModelIndex>
#include <QWidget>

class QAction;
class moxFinderPrivate;

class moxFinder : public QWidget
{
    Q_OBJECT

public:
    explicit moxFinder(QWidget *parent = nullptr);
    ~moxFinder() override;

    // Added to the context menus of both views, below "Bookmark".
    void addContextMenuAction(QAction *action);
    // The selection of the visible view; empty when nothing is selected.
    QString selectedPath() const;
    void allowFileBookmarking(bool allow);

signals:
    void changed(const QString &path);
    void bookmarked(const QString &path);
    void fileDoubleClicked(const QString &filename);

public slots:
    // Moves each view to path, except the view whose own change is being handled.
    void setPath(const QString &path);
    void switchToListView();
    void switchToTreeView();
    void onShowHiddenFiles(bool show);

protected slots:
    void onIndexDoubleClicked(const QModelIndex &index);

private:
    Q_DISABLE_COPY(moxFinder)
    moxFinderPrivate *d;
};

#endif
