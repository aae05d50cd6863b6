/*
 * Holds the two actions that the left bar's accessors return.
 */
#ifndef KELVARAMAINWINDOWLEFTBAR_P_H
#define KELVARAMAINWINDOWLEFTBAR_P_H

class QAction;

class kelvaraMainWindowLeftBarPrivate
{
public:
    QAction *open = nullptr;
    QAction *save = nullptr;
};

#endif
