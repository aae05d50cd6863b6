/*
 * Builds a panel of one spot price plot and three calibration plots, and handles the two groups
 * separately. Index 0 is the spot plot and 1 to 3 the calibration plots in the table, the views
 * and the cells alike, and the clearing, updating and showing methods rely on that order. The
 * panel also hands out the prices of the spot curve and the curve names that belong to a view.
 */
#include "kelvaraSpotView.h"
#include "kelvaraSpotView_p.h"

#include "kelvaraResultPanel_p.h"

#include <kelvaraPlot/kelvaraPlotCurve>

using namespace kelvaraResultPanel;

namespace {

struct Table
{
    const char *name;
    const char *title;
    // Null in the first row, whose date axis gets no title; the constructor reads this field only
    // for the other rows.
    const char *axisTitleX;
};

const Table table[4] = {
    {"ElectricityMarketSpotPrice", "Electricity spot price", nullptr},
    {"ElectricityMarketCalibrationRentability", "Rentability", "Time"},
    {"ElectricityMarketCalibrationPrice", "Price", "Time"},
    {"ElectricityMarketCalibrationCDF", "CDF", "Residual"},
};

} // namespace

kelvaraSpotView::kelvaraSpotView(QWidget *parent) : QFrame(parent), d(new kelvaraSpotViewPrivate)
{
    for (int i = 0; i < 4; ++i) {
        kelvaraPlotView *view = createView<kelvaraPlotView>("kelvaraPlotView", table[i].name);
        d->views[i] = view;
        if (!view)
            continue;
        view->setTitle(QLatin1String(table[i].title));
        if (i == 0) {
            view->setAxisTitleY(QStringLiteral("Price"));
            previousYearAxis(view);
        } else {
            view->setAxisTitleX(QLatin1String(table[i].axisTitleX));
            view->setLegendVisible(true);
        }
    }
    d->grid = new kelvaraGridView;
    for (int i = 0; i < 4; ++i)
        d->cells[i] = addCell(d->grid, d->viewMap, d->views[i]);
    layOut(this, d->grid);
}

kelvaraSpotView::~kelvaraSpotView()
{
    delete d;
}

const QMap<QString, const moxAbstractView *> &kelvaraSpotView::views() const
{
    return d->viewMap;
}

kelvaraGridView *kelvaraSpotView::gridView() const
{
    return d->grid;
}

void kelvaraSpotView::clear()
{
    clearSpot();
    clearCalibration();
}

void kelvaraSpotView::clearSpot()
{
    clearView(d->views[0]);
}

void kelvaraSpotView::clearCalibration()
{
    for (int i = 1; i < 4; ++i)
        clearView(d->views[i]);
}

void kelvaraSpotView::updateSpotViewLayout()
{
    updateCell(d->cells[0]);
}

void kelvaraSpotView::updateCalibrationViewLayout()
{
    for (int i = 1; i < 4; ++i)
        updateCell(d->cells[i]);
}

void kelvaraSpotView::updateViewLayout()
{
    updateSpotViewLayout();
    updateCalibrationViewLayout();
}

// The flag must be set before the switch, which reads it. Showing clears it and brings all four
// cells back; hiding sets it and leaves only the spot cell, and the calibration cells then stay
// hidden even when the spot cell leaves full screen.
void kelvaraSpotView::showCalibration(bool show)
{
    d->grid->setOneWindowVisible(!show);
    if (d->cells[0])
        d->grid->switchFullScreenView(d->cells[0], !show);
}

// Returns the y values of the plot's curve in sample order, or an empty list if the plot or its
// curve does not exist.
QList<double> kelvaraSpotView::spotPlotViewPrices() const
{
    QList<double> prices;
    kelvaraPlotCurve *curve = d->views[0] ? d->views[0]->plotCurve() : nullptr;
    if (!curve)
        return prices;
    const int n = curve->dataSize();
    prices.reserve(n);
    for (int i = 0; i < n; ++i)
        prices.append(curve->sampleY(i));
    return prices;
}

// Picks the names by a part of the view name. Any type but Simple splits each curve into a year
// and a day/night one: the CDF view has two names for Simple and four otherwise. An unknown view
// gets an empty list.
QStringList kelvaraSpotView::defaultCurveNames(const QString &viewName, kelvaraSpotTab::SpotType type) const
{
    // "ElectricityMarketSpotPrice" holds "Price" too: the spot test comes first.
    const bool dayNight = type != kelvaraSpotTab::Simple;
    if (viewName.contains(QLatin1String("Spot")))
        return {QStringLiteral("Curve")};
    if (viewName.contains(QLatin1String("Rentability")) || viewName.contains(QLatin1String("Price"))) {
        if (dayNight)
            return {QStringLiteral("ObservedYear"), QStringLiteral("SimulatedYear"),
                    QStringLiteral("ObservedDayNight"), QStringLiteral("SimulatedDayNight")};
        return {QStringLiteral("Observed"), QStringLiteral("Simulated")};
    }
    if (viewName.contains(QLatin1String("CDF"))) {
        if (dayNight)
            return {QStringLiteral("ObservedYear"), QStringLiteral("TheoricYear"),
                    QStringLiteral("ObservedDayNight"), QStringLiteral("TheoricDayNight")};
        return {QStringLiteral("Observed"), QStringLiteral("Theoric")};
    }
    return QStringList();
}
