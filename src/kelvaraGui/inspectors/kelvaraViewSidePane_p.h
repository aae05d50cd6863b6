/*
 * Stores the full-screen flag and the three actions of the side pane.
 */
#ifndef KELVARAVIEWSIDEPANE_P_H
#define KELVARAVIEWSIDEPANE_P_H

class QAction;

class kelvaraViewSidePanePrivate
{
public:
    bool fullScreen = false;
    QAction *fullScreenAction = nullptr;
    QAction *settingsAction = nullptr;
    QAction *exportAction = nullptr;
};

#endif
