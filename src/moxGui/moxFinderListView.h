#ifndef MOXFINDERLISTVIEW_H
#define MOXFINDERLISTVIEW_H

// The file finder's list view: Ctrl+Up and Ctrl+Down walk directories, a context menu bookmarks the
// selection, and selected files drag out with their icon.

#include <QListView>

class moxFinderListViewPrivate;

class moxFinderListView : public QListView
{
    Q_OBJECT

public:
    explicit moxFinderListView(QWidget *parent = nullptr);
    ~moxFinderListView() override;

    // Appended to the context menu, below "Bookmark".
    void addContextMenuAction(QAction *action);
    // The model's path of the first selected index; empty without selection or file-system model.
    QString selectedPath() const;
    // When off, the context menu over a selected file has no "Bookmark" entry.
    void allowFileBookmarking(bool allow);

signals:
    void changed(const QString &path);
    void bookmarked(const QString &path);

protected slots:
    void updateContextMenu(const QPoint &pos);
    void onBookmarkContextMenuClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    Q_DISABLE_COPY(moxFinderListView)
    moxFinderListViewPrivate *d;
};

#endif
