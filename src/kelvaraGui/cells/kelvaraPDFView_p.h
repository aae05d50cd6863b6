#ifndef KELVARAPDFVIEW_P_H
#define KELVARAPDFVIEW_P_H

#include <QMap>
#include <QPointer>
#include <QString>

class kelvaraGridView;
class kelvaraPlotView;
class kelvaraViewLayout;
class moxAbstractView;

class kelvaraPDFViewPrivate
{
public:
    kelvaraGridView *grid = nullptr;
    // The six distribution plots; the views belong to the view factory.
    QPointer<kelvaraPlotView> views[6];
    QPointer<kelvaraViewLayout> cells[6];
    QMap<QString, const moxAbstractView *> viewMap;
};

#endif
