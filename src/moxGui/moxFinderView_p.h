/*
 * Splits a finder view into a thin widget class and a helper with the logic. The macro at the end
 * writes the view's overrides and slots, which pass the view itself to the helper, so the helper
 * keeps no pointer back, and its functions that use no menu state are static. The helper has no
 * signals: it returns a result and the macro's code emits. A Moved key becomes changed(path), and
 * the bookmark action becomes bookmarked(path) if a path is selected. A view has to call setup()
 * before its menu members are used.
 */
#ifndef MOXFINDERVIEW_P_H
#define MOXFINDERVIEW_P_H

// What the finder's list and tree views share: the context menu with its "Bookmark" entry, the keys
// that walk directories, double-click filtering and the file drag.

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QString>

// A forward declaration is enough for the pointer in handleKey(). A source file that expands the
// macro needs the full QMouseEvent as well, because the double-click body calls event->pos().
class QKeyEvent;

// State and logic for one view, deleted through d by the destructor that the macro defines. There
// is no virtual destructor, so d has to be declared as a pointer to the very class that was
// allocated, as moxFinderTreeView does with moxFinderTreeViewPrivate. The menu and the action are
// not deleted here: they are children of the view, and its base-class destructors remove them
// after d has gone.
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

    // Tells the macro's keyPressEvent() what is left to do. In a view rooted at /usr/lib, Ctrl+Up
    // gives Moved with *path set to /usr, and Ctrl+Down on a selected file gives Consumed. A plain
    // arrow key, or any key when the model is not a QFileSystemModel, gives NotHandled. *path is
    // written only together with Moved.
    enum class Key
    {
        NotHandled, // goes to the base view
        // Kept apart from NotHandled because passing Ctrl+Down on would let the base view act on
        // it.
        Consumed,   // taken without effect
        Moved       // the view's root moved to *path
    };
    // Ctrl+Up and Ctrl+Down.
    static Key handleKey(QAbstractItemView *view, QKeyEvent *event, QString *path);

    // True when the double-click at pos is over an index of a file-system model.
    static bool acceptsDoubleClick(const QAbstractItemView *view, const QPoint &pos);

    // Drags the selected indexes as the model's mime data and stays in QDrag::exec() until the
    // drag ends. Without a model, a selection or mime data, no drag starts. The model need not be
    // a QFileSystemModel: the picture is the file icon of the first URL, not something asked of
    // the model. The action that exec() returns is not used.
    static void startDrag(QAbstractItemView *view, Qt::DropActions supportedActions);

    // Null until setup(). addContextMenuAction() dereferences it, so setup() belongs in the view's
    // constructor. The same menu serves each request, and actions added to it stay.
    QMenu *menu = nullptr;
    // Its parent is the view, not the menu, so removeAction() merely detaches it, and its
    // triggered connection is still in place when it returns to the menu.
    QAction *bookmarkAction = nullptr;
    // Read each time the menu runs, so a change through allowFileBookmarking() shows from the next
    // menu on. It matters only for a selected file; a directory keeps the entry either way.
    bool fileBookmarking = true;
};

// Defines the members the list and tree views share with the same body; View derives from Base and
// holds d, a moxFinderViewPrivate. The constructor stays with each view.
#define MOX_FINDER_VIEW_MEMBERS(View, Base)                                                                  \
    View::~View()                                                                                            \
    {                                                                                                        \
        delete d;                                                                                            \
    }                                                                                                        \
                                                                                                             \
    void View::addContextMenuAction(QAction *action)                                                         \
    {                                                                                                        \
        d->menu->addAction(action);                                                                          \
    }                                                                                                        \
                                                                                                             \
    QString View::selectedPath() const                                                                       \
    {                                                                                                        \
        return moxFinderViewPrivate::selectedPath(this);                                                     \
    }                                                                                                        \
                                                                                                             \
    void View::allowFileBookmarking(bool allow)                                                              \
    {                                                                                                        \
        d->fileBookmarking = allow;                                                                          \
    }                                                                                                        \
                                                                                                             \
    void View::updateContextMenu(const QPoint &pos)                                                          \
    {                                                                                                        \
        d->runContextMenu(this, pos);                                                                        \
    }                                                                                                        \
                                                                                                             \
    void View::onBookmarkContextMenuClicked()                                                                \
    {                                                                                                        \
        const QString path = selectedPath();                                                                 \
        if (!path.isEmpty())                                                                                 \
            emit bookmarked(path);                                                                           \
    }                                                                                                        \
                                                                                                             \
    void View::keyPressEvent(QKeyEvent *event)                                                               \
    {                                                                                                        \
        QString path;                                                                                        \
        switch (moxFinderViewPrivate::handleKey(this, event, &path)) {                                       \
        case moxFinderViewPrivate::Key::Moved:                                                               \
            emit changed(path);                                                                              \
            break;                                                                                           \
        case moxFinderViewPrivate::Key::Consumed:                                                            \
            break;                                                                                           \
        case moxFinderViewPrivate::Key::NotHandled:                                                          \
            Base::keyPressEvent(event);                                                                      \
            break;                                                                                           \
        }                                                                                                    \
    }                                                                                                        \
                                                                                                             \
    void View::mouseDoubleClickEvent(QMouseEvent *event)                                                     \
    {                                                                                                        \
        if (moxFinderViewPrivate::acceptsDoubleClick(this, event->pos()))                                    \
            Base::mouseDoubleClickEvent(event);                                                              \
    }                                                                                                        \
                                                                                                             \
    void View::startDrag(Qt::DropActions supportedActions)                                                   \
    {                                                                                                        \
        moxFinderViewPrivate::startDrag(this, supportedActions);                                             \
    }

#endif
