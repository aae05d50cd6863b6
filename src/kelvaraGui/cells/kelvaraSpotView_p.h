#ifndef KELVARASPOTVIEW_P_H
#define KELVARASPOTVIEW_P_H

#include <QMap>
#include <QPointer>
#include <QString>

class kelvaraGridView;
class kelvaraPlotView;
class kelvaraViewLayout;
class moxAbstractView;

class kelvaraSpotViewPrivate
{
public:
    kelvaraGridView *grid = nullptr;
    // Spot price, rentability, price and CDF; the views belong to the view factory.
    QPointer<kelvaraPlotView> views[4];
    QPointer<kelvaraViewLayout> cells[4];
    QMap<QString, const moxAbstractView *> viewMap;
};

#endif
