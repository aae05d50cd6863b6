/*
 * Holds the main window's widgets, actions and current project state; the widgets and actions
 * belong to Qt parents, not to this class.
 */
#ifndef KELVARAMAINWINDOW_P_H
#define KELVARAMAINWINDOW_P_H

#include <moxComposer/moxComposerWriter>

#include <QPoint>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class kelvaraMainWindow;
class kelvaraMainWindowBottomBar;
class kelvaraMainWindowLeftBar;
class kelvaraMainWindowRightBar;
class kelvaraMainWindowTitleBar;
class kelvaraTab;
class moxRecentFilesMenu;

class kelvaraMainWindowPrivate
{
public:
    kelvaraTab *tab = nullptr;
    kelvaraMainWindowTitleBar *titleBar = nullptr;
    kelvaraMainWindowLeftBar *leftBar = nullptr;
    kelvaraMainWindowBottomBar *bottomBar = nullptr;
    kelvaraMainWindowRightBar *rightBar = nullptr;
    /* The menu added last, thus Help once the window is built. */
    QMenu *menu = nullptr;
    QAction *openAction = nullptr;
    QAction *saveAction = nullptr;
    QAction *saveAsAction = nullptr;
    QAction *quitAction = nullptr;
    moxRecentFilesMenu *recentFiles = nullptr;
    /* Path as given to the last successful open or save. */
    QString projectPath;
    moxComposerWriter::Type storageType = moxComposerWriter::PlainText;
    /* From the frame's corner to the pointer during a drag, null otherwise. */
    QPoint dragOffset;
    kelvaraMainWindow *q = nullptr;
    QMenuBar *menuBar = nullptr;
};

#endif
