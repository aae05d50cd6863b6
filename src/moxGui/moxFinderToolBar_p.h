#ifndef MOXFINDERTOOLBAR_P_H
#define MOXFINDERTOOLBAR_P_H

#include <QStringList>

class QToolButton;

class moxFinderToolBarPrivate
{
public:
    QToolButton *back = nullptr;
    QToolButton *forward = nullptr;
    QToolButton *list = nullptr;
    QToolButton *tree = nullptr;
    QToolButton *hidden = nullptr;

    // Most recent first; current indexes it, -1 before the first path.
    QStringList history;
    int current = -1;
};

#endif
