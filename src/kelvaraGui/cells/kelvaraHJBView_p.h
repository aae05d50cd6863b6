#ifndef KELVARAHJBVIEW_P_H
#define KELVARAHJBVIEW_P_H

#include <QMap>
#include <QPointer>
#include <QString>

class kelvaraGridView;
class kelvaraPlot3DView;
class kelvaraPlotView;
class kelvaraViewLayout;
class moxAbstractView;

class kelvaraHJBViewPrivate
{
public:
    kelvaraGridView *grid = nullptr;
    // The three surfaces and the isolines plot; the views belong to the view factory.
    QPointer<kelvaraPlot3DView> surfaces[3];
    QPointer<kelvaraPlotView> isolines;
    QPointer<kelvaraViewLayout> cells[4];
    QMap<QString, const moxAbstractView *> viewMap;
};

#endif
