// panelshots <directory>: writes spot-panel.png, portfolio-panel.png, pdf-panel.png and hjb-panel.png,
// each result panel with a little data and the drawer of one cell open. The HJB panel's surfaces need
// an X server: run it under xvfb-run -a.

#include <kelvaraGui/kelvaraGridView>
#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraSpotView>
#include <kelvaraGui/kelvaraStack>
#include <kelvaraGui/kelvaraViewLayout>
#include <kelvaraGui/kelvaraViewSettings>
#include <kelvaraGui/kelvaraViewSidePane>
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraExporter>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractViewFactory>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QWindow>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Fills four result panels with computed curves and surfaces and writes each to an image with one
// drawer open. The data does not pass through the panel objects: addCurve and the surface loop
// find the plots by name in the shared view factory, so main registers the view types and builds a
// panel before filling its plots. shoot then shows the panel, opens the drawer and grabs the
// result. The pauses in between process events, because animations and repaints stand still
// without them.
void wait(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Owns the curves, while the plots are only handed bare pointers, so an entry must stay here as
// long as its plot may draw it.
std::vector<std::unique_ptr<kelvaraPlotCurve>> curves;

// Gives null when there is no such view or when it is not a View, so callers test the result.
template <class View> View *named(const char *name)
{
    return qobject_cast<View *>(moxAbstractViewFactory::instance()->view(QLatin1String(name)));
}

// A curve of n samples of f over [x0, x1] shown by the plot.
template <class F>
void addCurve(const char *plot, const QString &title, double x0, double x1, F f, int n = 60)
{
    kelvaraPlotView *view = named<kelvaraPlotView>(plot);
    // A name that is not found adds nothing and prints nothing; a misspelt plot name shows up only
    // as a missing curve.
    if (!view)
        return;
    QVector<QPointF> samples;
    // The start values lie far outside the data, so the first sample replaces both. n must be at
    // least 2, since the step divides by n - 1.
    double low = 1e300, high = -1e300;
    for (int i = 0; i < n; ++i) {
        const double x = x0 + (x1 - x0) * i / (n - 1);
        const double y = f(x);
        samples << QPointF(x, y);
        low = qMin(low, y);
        high = qMax(high, y);
    }
    curves.emplace_back(new kelvaraPlotCurve(title));
    curves.back()->setData(samples);
    // The vertical range is that of the samples: 40 + 3 * x over 0 to 10 gives 40 to 70.
    curves.back()->setInterval(x0, x1, low, high);
    *view << curves.back().get();
    view->updateAxes();
    view->update();
}

// Opens the drawer of the grid's cell and waits until it has slid open.
void openDrawer(kelvaraGridView *grid, int cell)
{
    // cell must be a valid index into viewLayouts(), as at() does not extend the list.
    kelvaraViewSettings *drawer = grid->viewLayouts().at(cell)->settings();
    drawer->sidePane()->settingsAction()->trigger();
    wait(1300);
}

bool shoot(QWidget *panel, kelvaraGridView *grid, int cell, const QString &path, int height = 700)
{
    panel->resize(1200, height);
    panel->show();
    // The window handle is null until the native window exists, hence the test before isExposed.
    // The loop gives up after 100 waits of 50 ms, about 5 seconds, and the shot is then taken
    // anyway.
    for (int i = 0; i < 100 && !(panel->windowHandle() && panel->windowHandle()->isExposed()); ++i)
        wait(50);
    openDrawer(grid, cell);
    wait(300);
    const bool ok = kelvaraExporter::grab(panel).save(path);
    qDebug().noquote() << (ok ? "Wrote" : "Could not write") << path;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Checked after QApplication is built, which removes the options it knows from argc and argv.
    if (argc < 2) {
        qDebug().noquote() << "Usage: panelshots <directory>";
        return 1;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // A folder that is not there yet is made, as the other demos do.
    if (!QDir().mkpath(dir)) {
        qDebug().noquote() << "panelshots: cannot create the folder" << dir;
        return 1;
    }
    kelvaraPlotView::registered();
    kelvaraChartView::registered();
    kelvaraMultipleViews::registered();
    kelvaraPlot3DView::registered();

    // Midnight, local time, on 1 January of last year, in seconds since the epoch. The time curves
    // use seconds on the x axis, and day converts them.
    const double year =
        double(QDateTime(QDate(QDate::currentDate().year() - 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch());
    const double day = 86400.0;
    bool ok = true;

    kelvaraSpotView spot;
    addCurve(
        "ElectricityMarketSpotPrice", "Curve", year, year + 364 * day,
        [&](double t) {
            // Dividing by 58 days gives a period of 2 * pi * 58, about 364 days, so the large wave
            // runs once over the curve; the small one repeats about every 6.3 days. With 365
            // samples over 364 days there is one sample a day.
            return 45 + 10 * std::sin((t - year) / day / 58.0) + 4 * std::sin((t - year) / day);
        },
        365);
    addCurve("ElectricityMarketCalibrationPrice", "Observed", 0, 10, [](double x) { return 40 + 3 * x; });
    addCurve("ElectricityMarketCalibrationPrice", "Simulated", 0, 10, [](double x) { return 41 + 2.8 * x; });
    addCurve("ElectricityMarketCalibrationRentability", "Observed", 0, 10,
             [](double x) { return std::sin(x); });
    addCurve("ElectricityMarketCalibrationCDF", "Observed", 0, 10,
             [](double x) { return 1 - std::exp(-x / 2); });
    addCurve("ElectricityMarketCalibrationCDF", "Theoric", 0, 10,
             [](double x) { return 1 - std::exp(-x / 2.2); });
    spot.updateViewLayout();
    ok &= shoot(&spot, spot.gridView(), 0, dir + "/spot-panel.png");

    kelvaraPortfolioView portfolio;
    addCurve("ControlPathWealth", "Wealth", year, year + 364 * day,
             [&](double t) { return (t - year) / day * 2.5; });
    // (1 + sin) / 2 stays between 0 and 1, so this curve lies between 0 and 3.5 and the next one
    // between 0 and 7.
    addCurve(
        "ControlPathPowerPlantsProductionCapacity", "Coal", year, year + 364 * day,
        [&](double t) { return 3.5 * (1 + std::sin((t - year) / day / 30)) / 2; }, 40);
    addCurve(
        "ControlPathPowerPlantsProductionCapacity", "Gas", year, year + 364 * day,
        [&](double t) { return 7.0 * (1 + std::cos((t - year) / day / 30)) / 2; }, 40);
    portfolio.updateView();
    ok &= shoot(&portfolio, portfolio.gridView(), 4, dir + "/portfolio-panel.png", 1000);

    kelvaraPDFView pdf;
    // The peak is 1 at x = 50; the curve is a bell shape that is not scaled to an area of 1.
    addCurve("PDFElectricitySpotPrice", "Density", 20, 80,
             [](double x) { return std::exp(-(x - 50) * (x - 50) / 120); });
    addCurve("PDFWealth", "Density", 0, 100, [](double x) { return std::exp(-(x - 40) * (x - 40) / 300); });
    pdf.updateViewLayout();
    ok &= shoot(&pdf, pdf.gridView(), 1, dir + "/pdf-panel.png", 1000);

    kelvaraHJBView hjb;
    moxContainerVector<double> x, y, z;
    for (int j = 0; j < 20; ++j)
        x.append(j * 2.0);
    for (int i = 0; i < 15; ++i)
        y.append(10 + i * 6.0);
    // x runs fastest, 20 values for each of the 15 y values, so z gets 300 entries. The first is
    // exp(0) + 0.002 * 10 = 1.02.
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 20; ++j)
            z.append(std::exp(0.01 * x[j]) + 0.002 * y[i]);
    for (const char *name :
         {"HJBInitialValueFunctionSurface", "HJBValueFunctionSurface", "HJBIndifferencePriceSurface"}) {
        if (kelvaraPlot3DView *surface = named<kelvaraPlot3DView>(name)) {
            surface->setData(&x, &y, &z);
            surface->update();
        }
    }
    // Covers the same x range as the surfaces, whose last x is 19 * 2 = 38; the line falls from
    // 100 to 24.
    addCurve("HJBIsolines", "Level 1.2", 0, 38, [](double e) { return 100 - 2 * e; });
    hjb.updateViewLayout();
    ok &= shoot(&hjb, hjb.gridView(), 1, dir + "/hjb-panel.png");

    // The curves go before the application; the panels' views stay with the view factory.
    curves.clear();
    return ok ? 0 : 1;
}
