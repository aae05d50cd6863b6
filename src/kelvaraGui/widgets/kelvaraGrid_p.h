/*
 * Holds the grid's widgets in display order, beside the layout that places them.
 */
#ifndef KELVARAGRID_P_H
#define KELVARAGRID_P_H

#include <QList>

class QGridLayout;
class QWidget;

class kelvaraGridPrivate
{
public:
    QList<QWidget *> widgets;
    QGridLayout *layout = nullptr;
    QWidget *viewport = nullptr;
    int columns = 1;
};

#endif
