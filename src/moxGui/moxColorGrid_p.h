/*
 * Keeps the grid's settings, list pointer, highlighted cell and last reported colours, and works
 * out cell spacing and list length.
 */
#ifndef MOXCOLORGRID_P_H
#define MOXCOLORGRID_P_H

#include "moxColorGrid.h"

#include <QPixmap>
#include <QPoint>

class moxColorGridPrivate
{
public:
    /* One pixel beyond the cell size: 13 at the default of 12. */
    int step() const { return cellSize + 1; }
    int count() const { return scheme ? scheme->size() : 0; }

    int cellSize = 12;
    int widthInCells = 32;
    bool autoSize = false;
    int row = -1;
    int column = -1;
    int index = -1;
    QPixmap image;
    bool pickByDrag = true;
    moxColorGrid::ClickMode clickMode = moxColorGrid::PickOnPress;
    QPoint lastPosition;
    QColor highlighted;
    QColor picked;
    QList<QColor> *scheme = nullptr;
};

#endif
