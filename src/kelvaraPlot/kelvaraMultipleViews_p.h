/*
 * The container widget doubles as the store for shared state; grid and title stay null until the
 * kelvaraMultipleViews constructor creates them as its children.
 */
#ifndef KELVARAMULTIPLEVIEWS_P_H
#define KELVARAMULTIPLEVIEWS_P_H

#include <QColor>
#include <QList>
#include <QWidget>

class kelvaraMultipleViewsTitle;
class kelvaraPlotGrid;
class moxAbstractView;

class kelvaraMultipleViewsPrivate : public QWidget
{
public:
    kelvaraMultipleViewsPrivate() : QWidget(nullptr) {}

    kelvaraPlotGrid* grid = nullptr;
    kelvaraMultipleViewsTitle* title = nullptr;
    QColor background = Qt::white;
    QColor foreground = Qt::black;
    QColor border = Qt::lightGray;
    QList<moxAbstractView*> views;
};

#endif
