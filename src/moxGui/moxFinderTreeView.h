#ifndef MOXFINDERTREEVIEW_H
#define MOXFINDERTREEVIEW_H

// The file finder's tree view: Ctrl+Up and Ctrl+Down walk directories, a context menu bookmarks the
// selection, and selected files drag out with their icon.

#include <QTreeView>

class moxFinderTreeViewPrivate;

class moxFinderTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit moxFinderTreeView(QWidget *parent = nullptr);
    ~moxFinderTreeView() override;

    // Appended to the context menu, below "Bookmark".
    void addContextMenuAction(QAction *action);
    // The model's path of the first selected index; empty without selection or file-system model.
    QString selectedPath() const;
    // When off, the context menu over a selected file has no "Bookmark" entry.
    void allowFileBookmarking(bool allow);

    // 400 for column 1, 100 for every other column.
    int sizeHintForColumn(int column) const override;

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
    // Column 0 takes half the width.
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY(moxFinderTreeView)
    moxFinderTreeViewPrivate *d;
};

#endif
