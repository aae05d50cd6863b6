// plotshots <directory>: writes plot.png, chart-pie.png, chart-pie3d.png, chart-bars.png,
// chart-labels.png and multiple.png, made through the view factory. Run with QT_QPA_PLATFORM=offscreen.

#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraExporter>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotHistogram>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxCore/moxAbstractViewFactory>

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QWidget>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Owns the curves and the histogram. The views only get raw pointers to them, so an entry must
// outlive the view that shows it. main empties the list itself, because a container at namespace
// scope would otherwise be destroyed after main has returned and the QApplication is gone.
std::vector<std::unique_ptr<QObject>> items;

// Samples scale * (sin(x + phase) + 0.2 x) at 101 points, x from 0 to 10. The pointer returned is
// borrowed: items owns the curve, so callers must not delete it.
kelvaraPlotCurve* curve(const QString& title, double phase, double scale)
{
    QVector<QPointF> samples;
    for (int i = 0; i <= 100; ++i) {
        const double x = i / 10.0;
        samples << QPointF(x, scale * (std::sin(x + phase) + 0.2 * x));
    }
    kelvaraPlotCurve* c = new kelvaraPlotCurve(title);
    c->setData(samples);
    // The interval holds every sample: the sine stays within -1 and 1 and 0.2 x climbs to 2, so y
    // lies between -scale and 3 * scale. A scale of 10 gives -10 to 30.
    c->setInterval(0, 10, -scale, scale * 3);
    items.emplace_back(c);
    return c;
}

// Needs kelvaraPlotView::registered() to have run, since the view is created from its type name.
kelvaraPlotView* plotView(const QString& title, int curves)
{
    auto* view = qobject_cast<kelvaraPlotView*>(moxAbstractViewFactory::instance()->create("kelvaraPlotView"));
    view->setTitle(title);
    view->setAxisTitleX("Time (h)");
    view->setAxisTitleY("Price (EUR/MWh)");
    // Each curve starts 1.3 radians further on and is 5 larger in scale: the third one (i = 2) has
    // phase 2.6 and scale 20, hence the interval -20 to 60.
    for (int i = 0; i < curves; ++i)
        *view << curve(QString("Path %1").arg(i + 1), i * 1.3, 10.0 + 5 * i);
    view->setGridVisible(true);
    view->setLegendVisible(true);
    view->updateAxes();
    return view;
}

kelvaraChartView* chartView(kelvaraChartView::Type type, kelvaraChartView::LegendType legend, const QString& title)
{
    auto* chart = qobject_cast<kelvaraChartView*>(moxAbstractViewFactory::instance()->create("kelvaraChartView"));
    chart->setTitle(title);
    chart->setNames({"Coal", "Gas", "Nuclear", "Hydro"});
    // Four values for the four names above, matched by position; change both lists together.
    chart->setData(QVector<double>{420.5, 310, 900, 123.456});
    chart->setType(type);
    chart->setLegendType(legend);
    chart->update();
    return chart;
}

bool save(QWidget* widget, const QString& path)
{
    widget->show();
    // The first paint settles sizes that depend on the text (the title band); lay out again after it.
    for (int i = 0; i < 3; ++i) {
        // The picture is thrown away; grab() is called for the painting it forces. processEvents()
        // then delivers the layout requests which that painting posted.
        widget->grab();
        QCoreApplication::processEvents();
    }
    const bool ok = kelvaraExporter::exportWidgetAsImage(path, widget, "PNG");
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << "\n";
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(dir);
    // The three types must be registered before the first create() call, which comes in
    // plotView().
    kelvaraPlotView::registered();
    kelvaraChartView::registered();
    kelvaraMultipleViews::registered();

    // Results are gathered with &=, which does not short-circuit, so a failed picture turns the
    // exit code to 1 but the remaining ones are still made.
    bool ok = true;
    kelvaraPlotView* plot = plotView("Spot price paths", 3);
    kelvaraPlotHistogram* histogram = new kelvaraPlotHistogram("Density");
    items.emplace_back(histogram);
    QVector<QwtIntervalSample> bins;
    // A bell over a floor of 2: bin 5 is the highest at 2 + 3 = 5, and bin 0 has 2 + 3 * exp(-25 /
    // 8), about 2.13. Bin i spans i to i + 1, so the ten bins cover the curves' range of 0 to 10.
    for (int i = 0; i < 10; ++i)
        bins << QwtIntervalSample(2 + 3 * std::exp(-(i - 5) * (i - 5) / 8.0), i, i + 1);
    histogram->setData(bins);
    histogram->setColor(QColor("#80c0a0"));
    *plot << histogram;
    plot->setLegendSize(plot->legendSize());
    plot->widget()->resize(800, 500);
    ok &= save(plot->widget(), dir + "/plot.png");
    ok &= plot->onRenderer(dir + "/plot-rendered.png");

    struct Chart { kelvaraChartView::Type type; kelvaraChartView::LegendType legend; const char* name; const char* title; };
    const Chart charts[] = {
        {kelvaraChartView::Pie, kelvaraChartView::List, "chart-pie.png", "Production capacity"},
        {kelvaraChartView::Pie3D, kelvaraChartView::List, "chart-pie3d.png", "Production capacity (3D)"},
        {kelvaraChartView::Bars, kelvaraChartView::List, "chart-bars.png", "Production capacity by plant"},
        {kelvaraChartView::Pie3D, kelvaraChartView::Labels, "chart-labels.png", "Capacity shares"},
    };
    for (const Chart& c : charts) {
        kelvaraChartView* chart = chartView(c.type, c.legend, c.title);
        chart->widget()->resize(700, 500);
        ok &= save(chart->widget(), dir + "/" + c.name);
    }

    auto* multiple =
        qobject_cast<kelvaraMultipleViews*>(moxAbstractViewFactory::instance()->create("kelvaraMultipleViews"));
    multiple->setTitle("Three simulated portfolios");
    multiple->setNumberOfColumnsOfViews(2);
    // The portfolios hold one, two and three curves in turn.
    for (int i = 0; i < 3; ++i)
        multiple->addView(plotView(QString("Portfolio %1").arg(i + 1), i + 1));
    multiple->widget()->resize(1000, 1000);
    ok &= save(multiple->widget(), dir + "/multiple.png");

    // Views first (they take their items off), then the items, while the application still exists.
    multiple->clear();
    moxAbstractViewFactory::instance()->clear();
    // app.exec() never runs here, so objects handed to deleteLater() would linger. They are
    // deleted now, before items.clear() takes away the curves.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    items.clear();
    return ok ? 0 : 1;
}
