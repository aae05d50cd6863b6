/*
 * Builds a panel of five plots over the previous year and one view that holds several charts, and
 * restyles it after a run. The plots live as long as the factory keeps them, while the charts
 * inside the sixth view come and go with the runs. clear() therefore empties the plots but removes
 * the charts from the factory, and updateView() rescales one plot before refreshing every cell.
 */
#include "kelvaraPortfolioView.h"
#include "kelvaraPortfolioView_p.h"

#include "kelvaraResultPanel_p.h"

#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlotCurve>

#include <qwt_interval.h>

using namespace kelvaraResultPanel;

namespace {

struct Table
{
    const char *name;
    const char *title;
};

const Table plotTable[5] = {
    {"ControlPathWealthUtility", "Wealth utility"},
    {"ControlPathWealth", "Wealth"},
    {"ControlPathCumulatedTotalEmission", "Cumulated total emission"},
    {"ControlPathCumulatedTotalProductionCapacity", "Cumulated total production capacity used"},
    {"ControlPathPowerPlantsProductionCapacity", "Total production capacity used"},
};

} // namespace

kelvaraPortfolioView::kelvaraPortfolioView(QWidget *parent)
    : QFrame(parent), d(new kelvaraPortfolioViewPrivate)
{
    for (int i = 0; i < 5; ++i) {
        kelvaraPlotView *view = createView<kelvaraPlotView>("kelvaraPlotView", plotTable[i].name);
        d->plots[i] = view;
        if (!view)
            continue;
        view->setTitle(QLatin1String(plotTable[i].title));
        previousYearAxis(view);
    }
    d->charts = createView<kelvaraMultipleViews>("kelvaraMultipleViews",
                                                 "ControlPathMeanTimePowerPlantsProductionCapacity");
    if (d->charts)
        d->charts->setTitle(QStringLiteral("Mean time power plants production capacity used"));

    d->grid = new kelvaraGridView;
    for (int i = 0; i < 5; ++i)
        d->cells[i] = addCell(d->grid, d->viewMap, d->plots[i]);
    d->cells[5] = addCell(d->grid, d->viewMap, d->charts);
    layOut(this, d->grid);
}

kelvaraPortfolioView::~kelvaraPortfolioView()
{
    delete d;
}

const QMap<QString, const moxAbstractView *> &kelvaraPortfolioView::views() const
{
    return d->viewMap;
}

kelvaraGridView *kelvaraPortfolioView::gridView() const
{
    return d->grid;
}

void kelvaraPortfolioView::clear()
{
    for (const QPointer<kelvaraPlotView> &plot : d->plots)
        clearView(plot);
    if (!d->charts)
        return;
    // The run's charts were made by the factory: removing them deletes them and frees their names.
    QStringList names;
    // The names are copied before clear() empties the panel, since afterwards its list could no
    // longer tell which charts to remove from the factory.
    for (moxAbstractView *chart : d->charts->views()) {
        if (chart)
            names.append(chart->objectName());
    }
    d->charts->clear();
    for (const QString &name : names)
        moxAbstractViewFactory::instance()->remove(name);
}

void kelvaraPortfolioView::updateView()
{
    // Index 4 is the last row of plotTable, the total production capacity used; reordering the
    // table would restyle another plot.
    if (kelvaraPlotView *plot = d->plots[4]) {
        // The axis starts at zero and ends at the highest curve: maxima of 3 and 7 give 0 to 7.
        // Starting from 0.0 keeps the upper end from going negative, and without curves it stays
        // 0.
        double maximum = 0.0;
        for (kelvaraPlotCurve *curve : plot->plotCurveList())
            maximum = qMax(maximum, curve->intervalAxisY().maxValue());
        plot->setAxisScaleY(0.0, maximum);
        plot->setLegendVisible(true);
        plot->setCurveStyle(kelvaraPlotCurve::Crosses);
        plot->updateZoom();
    }
    updateViewLayout();
}

void kelvaraPortfolioView::updateViewLayout()
{
    for (const QPointer<kelvaraViewLayout> &cell : d->cells)
        updateCell(cell);
}
