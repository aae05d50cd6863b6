#ifndef MOXFINDERSIDEVIEW_H
#define MOXFINDERSIDEVIEW_H

// The source list beside a file finder: the mounted drives, three standard places and the user's
// bookmarked directories (settings key "moxFinderBookmarks"). A click reports the entry's path.

#include <QTreeWidget>

class moxFinderSideViewPrivate;

class moxFinderSideView : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(int headerFontSize READ headerFontSize WRITE setHeaderFontSize)

public:
    explicit moxFinderSideView(QWidget *parent = nullptr);
    ~moxFinderSideView() override;

    int headerFontSize() const;
    // No preferred size: (-1, -1).
    QSize sizeHint() const override;

    // Rebuilds the whole tree from the volumes, places and stored bookmarks.
    void populate();
    // "label (root)", or "(root)" for a volume without a label.
    QString driveLabel(const QString &path);

signals:
    void changed(const QString &path);

public slots:
    // Selects the entries whose path is path, unselects the others.
    void setPath(const QString &path);
    // A directory only; an existing bookmark moves to the end.
    void addBookmark(const QString &path);
    void clearBookmarks();
    void setHeaderFontSize(int value);

private slots:
    void onItemCicked(QTreeWidgetItem *item, int column);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    Q_DISABLE_COPY(moxFinderSideView)
    moxFinderSideViewPrivate *d;
};

#endif
