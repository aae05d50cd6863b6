/*
 * Holds the full-screen action, which the bottom bar owns as parent.
 */
#ifndef KELVARAMAINWINDOWBOTTOMBAR_P_H
#define KELVARAMAINWINDOWBOTTOMBAR_P_H

class QAction;

class kelvaraMainWindowBottomBarPrivate
{
public:
    QAction *fullScreen = nullptr;
};

#endif
