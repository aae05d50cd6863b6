#ifndef KELVARARESULTPANEL_P_H
#define KELVARARESULTPANEL_P_H

// What the four result panels share: views made by the view factory, one cell per view in the grid,
// the previous calendar year as date axis.

#include "kelvaraGridView.h"
#include "kelvaraViewLayout.h"

#include <kelvaraPlot/kelvaraPlotView>
#include <moxCore/moxAbstractViewFactory>

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>

namespace kelvaraResultPanel {

// The factory's view of that type and name, or null with a debug line (type not registered, name taken).
template <class View> View *createView(const char *type, const char *name)
{
    moxAbstractView *view =
        moxAbstractViewFactory::instance()->create(QLatin1String(type), QLatin1String(name));
    View *typed = qobject_cast<View *>(view);
    if (!typed)
        qDebug().noquote() << "Unable to create the view" << name << "of type" << type
                           << "(type not registered or name taken): its cell is left out";
    return typed;
}

// A cell showing the view, entered in the map and added to the grid; null for a null view.
inline kelvaraViewLayout *addCell(kelvaraGridView *grid, QMap<QString, const moxAbstractView *> &views,
                                  moxAbstractView *view)
{
    if (!view)
        return nullptr;
    kelvaraViewLayout *cell = new kelvaraViewLayout(nullptr);
    cell->setView(view);
    views.insert(view->objectName(), cell->view());
    grid->addViewLayout(cell);
    return cell;
}

// The grid in the panel's layout, its signal passed on and the export request connected to it.
template <class Panel> void layOut(Panel *panel, kelvaraGridView *grid)
{
    QVBoxLayout *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid);
    QObject::connect(grid, &kelvaraGridView::showAreaData, panel, &Panel::showAreaData);
    QObject::connect(panel, &Panel::exportGraphs, grid, QOverload<>::of(&kelvaraGridView::exportView));
}

// 1 January to 31 December of the previous year, local time, with date labels.
inline void previousYearAxis(kelvaraPlotView *view)
{
    if (!view)
        return;
    const int year = QDate::currentDate().year() - 1;
    const double start = double(QDateTime(QDate(year, 1, 1), QTime(0, 0)).toSecsSinceEpoch());
    const double end = double(QDateTime(QDate(year, 12, 31), QTime(0, 0)).toSecsSinceEpoch());
    view->setAxisScaleX(start, end);
    view->setAxisScaleDrawDateX();
}

template <class View> void clearView(const QPointer<View> &view)
{
    if (view)
        view->clear();
}

inline void updateCell(const QPointer<kelvaraViewLayout> &cell)
{
    if (cell)
        cell->updateView();
}

} // namespace kelvaraResultPanel

#endif
