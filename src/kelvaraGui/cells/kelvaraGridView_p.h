/*
 * Holds the grid view's state behind its d pointer, with cells as guarded pointers.
 */
#ifndef KELVARAGRIDVIEW_P_H
#define KELVARAGRIDVIEW_P_H

#include <QList>
#include <QPointer>

class kelvaraGrid;
class kelvaraViewLayout;

class kelvaraGridViewPrivate
{
public:
    kelvaraGrid *grid = nullptr;
    QList<QPointer<kelvaraViewLayout>> cells;
    bool oneWindowVisible = false;
};

#endif
