/*
 * Holds the title bar's label and its three actions, children of the bar.
 */
#ifndef KELVARAMAINWINDOWTITLEBAR_P_H
#define KELVARAMAINWINDOWTITLEBAR_P_H

class QAction;
class QLabel;

class kelvaraMainWindowTitleBarPrivate
{
public:
    QLabel *title = nullptr;
    QAction *minimize = nullptr;
    QAction *maximize = nullptr;
    QAction *quit = nullptr;
};

#endif
