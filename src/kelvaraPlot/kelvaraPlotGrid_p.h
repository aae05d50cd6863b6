/*
 * Keeps the state behind a kelvaraPlotGrid, which starts as an empty one-column grid in black on
 * white, without layout or viewport.
 */
#ifndef KELVARAPLOTGRID_P_H
#define KELVARAPLOTGRID_P_H

#include <QColor>
#include <QList>

class QGridLayout;
class QWidget;

class kelvaraPlotGridPrivate
{
public:
    QList<QWidget*> widgets;
    QGridLayout* layout = nullptr;
    QWidget* viewport = nullptr;
    int columns = 1;
    QColor background = Qt::white;
    QColor foreground = Qt::black;
};

#endif
