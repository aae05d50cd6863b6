#ifndef KELVARAPORTFOLIOVIEW_P_H
#define KELVARAPORTFOLIOVIEW_P_H

#include <QMap>
#include <QPointer>
#include <QString>

class kelvaraGridView;
class kelvaraMultipleViews;
class kelvaraPlotView;
class kelvaraViewLayout;
class moxAbstractView;

class kelvaraPortfolioViewPrivate
{
public:
    kelvaraGridView *grid = nullptr;
    // The five control-path plots; the views belong to the view factory.
    QPointer<kelvaraPlotView> plots[5];
    QPointer<kelvaraMultipleViews> charts;
    QPointer<kelvaraViewLayout> cells[6];
    QMap<QString, const moxAbstractView *> viewMap;
};

#endif
