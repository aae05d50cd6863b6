#ifndef MOXFINDERVIEW_P_H
#define MOXFINDERVIEW_P_H

// What the finder's list and tree views share: the context menu with its "Bookmark" entry, the keys
// that walk directories, double-click filtering and the file drag.

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QString>

class QKeyEvent;

class moxFinderViewPrivate
{
public:
    // Builds the menu and its bookmark action as children of view.
    void setup(QAbstractItemView *view);

    // The model's path of the first selected index; empty without selection or file-system model.
    static QString selectedPath(const QAbstractItemView *view);

    // Runs the menu over a valid index at pos; without file bookmarking a selected file gets no
    // "Bookmark" entry, which is back on top for the next menu.
    void runContextMenu(QAbstractItemView *view, const QPoint &pos);

    enum class Key
    {
        NotHandled, // goes to the base view
        Consumed,   // taken without effect
        Moved       // the view's root moved to *path
    };
    // Ctrl+Up and Ctrl+Down.
    static Key handleKey(QAbstractItemView *view, QKeyEvent *event, QString *path);

    // True when the double-click at pos is over an index of a file-system model.
    static bool acceptsDoubleClick(const QAbstractItemView *view, const QPoint &pos);

    static void startDrag(QAbstractItemView *view, Qt::DropActions supportedActions);

    QMenu *menu = nullptr;
    QAction *bookmarkAction = nullptr;
    bool fileBookmarking = true;
};

#endif
