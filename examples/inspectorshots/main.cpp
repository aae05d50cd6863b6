// inspectorshots <directory> [plot] [surface] [charts]: writes plot-inspector.png, surface-inspector.png
// and charts-inspector.png, each a view with its inspector beside it (all three without names). Run plot
// and charts with QT_QPA_PLATFORM=offscreen; the surface needs an X server (xvfb-run -a).

#include <kelvaraGui/kelvaraChartViewInspectorSettings>
#include <kelvaraGui/kelvaraPlot3DViewInspectorSettings>
#include <kelvaraGui/kelvaraPlotViewInspectorSettings>
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>

#include <QApplication>
#include <QDir>
#include <QGLWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextStream>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Stands in for the GUI program's style sheet, which draws the row labels as flat text.
const char *const formStyle = "QPushButton#label { border: none; background: transparent; color: black;"
                              " text-align: left; padding-left: 2px; }";

// A window holding the view's widget and the inspector side by side.
struct Shot
{
    // Declared before layout, since members are initialized in this order and the layout is
    // constructed on the finished window, which then owns it.
    QWidget window;
    QHBoxLayout *layout;

    Shot() : layout(new QHBoxLayout(&window))
    {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        window.setStyleSheet(formStyle);
    }

    // Borrows the view's widget and takes over the inspector. Adding them to the layout makes both
    // children of window; the inspector stays and is deleted with it, while the view's widget is
    // released at the end.
    bool save(QWidget *view, kelvaraAbstractViewInspectorSettings *inspector, const QString &path)
    {
        // The stretch of 1 gives the spare width to the view; the inspector has a stretch of 0.
        layout->addWidget(view, 1);
        layout->addWidget(inspector);
        window.resize(1000, 640);
        window.show();
        // Each round renders the window and then delivers the events this has posted, so sizes and
        // contents that need more than one pass can settle before the final grab.
        for (int i = 0; i < 3; ++i) {
            window.grab();
            QCoreApplication::processEvents();
        }
        inspector->update();
        QImage image = window.grab().toImage();
        // A GL widget comes out blank from a widget grab: paint its frame buffer over it.
        if (QGLWidget *gl = qobject_cast<QGLWidget *>(view)) {
            // The block ends the painter before the image is saved. mapTo gives the view's
            // position in the window, so the frame lands exactly over the area it replaces.
            QPainter painter(&image);
            painter.drawImage(gl->mapTo(&window, QPoint(0, 0)), gl->grabFrameBuffer());
        }
        const bool ok = image.save(path, "PNG");
        QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << "\n";
        // The view's widget belongs to the view: it leaves the window before the window goes.
        view->hide();
        view->setParent(nullptr);
        return ok;
    }
};

// Keeps the views and curves alive after the function that made them returns. main must empty it
// before the QApplication goes, as a global would otherwise be destroyed only after main has
// ended.
std::vector<std::unique_ptr<QObject>> owned;

bool plotShot(const QString &path)
{
    kelvaraPlotView *view = new kelvaraPlotView;
    owned.emplace_back(view);
    view->setTitle("Spot price paths");
    view->setAxisTitleX("Time (h)");
    view->setAxisTitleY("Price (EUR/MWh)");
    for (int k = 0; k < 3; ++k) {
        QVector<QPointF> samples;
        // The 101 samples put x at 0, 0.1 and so on up to 10. k changes both height and phase: for
        // k = 1 and i = 0 the point is (0, 15 * sin(1.3)), about (0, 14.45).
        for (int i = 0; i <= 100; ++i)
            samples << QPointF(i / 10.0, (10 + 5 * k) * (std::sin(i / 10.0 + 1.3 * k) + 0.02 * i));
        kelvaraPlotCurve *curve = new kelvaraPlotCurve(QString("Path %1").arg(k + 1));
        owned.emplace_back(curve);
        curve->setData(samples);
        curve->setInterval(0, 10, -20, 30);
        *view << curve;
    }
    view->setLegendVisible(true);
    view->setGridVisible(true);
    view->updateAxes();

    kelvaraPlotViewInspectorSettings *inspector = new kelvaraPlotViewInspectorSettings;
    inspector->setView(view);
    Shot shot;
    return shot.save(view->widget(), inspector, path);
}

bool surfaceShot(const QString &path)
{
    // The view is given the addresses of these vectors, so they are static to outlast the call. A
    // second call would append to the old values; main makes at most one.
    static moxContainerVector<double> x, y, z;
    const int n = 30;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 makes the last sample hit the end of the range: i = 29 gives x = 1 and
        // y = 80. The factor 2.0 keeps the division in floating point.
        x.append(-1.0 + 2.0 * i / (n - 1));
        y.append(20.0 + 60.0 * i / (n - 1));
    }
    // z is filled row by row with x running fastest, so the value for x[j] and y[i] is at i * n +
    // j, 900 values in all.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            z.append(std::exp(0.8 * x.at(j)) * (1.0 + 0.01 * y.at(i)));

    Shot shot;
    kelvaraPlot3DView *view = new kelvaraPlot3DView(&shot.window);
    owned.emplace_back(view);
    view->setData(&x, &y, &z);
    view->setTitle("Value function");
    view->setAxisTitleX("Emission");
    view->setAxisTitleY("Spot");
    view->setAxisTitleZ("V");
    view->setLegendTitle("V");
    view->setLegendSize(12);

    kelvaraPlot3DViewInspectorSettings *inspector = new kelvaraPlot3DViewInspectorSettings;
    inspector->setView(view);
    return shot.save(view->widget(), inspector, path);
}

bool chartsShot(const QString &path)
{
    kelvaraMultipleViews *panel = new kelvaraMultipleViews;
    owned.emplace_back(panel);
    panel->setTitle("Production capacity used");
    panel->setNumberOfColumnsOfViews(2);
    const QStringList titles = {"Coal", "Gas", "Nuclear"};
    for (int k = 0; k < 3; ++k) {
        kelvaraChartView *chart = new kelvaraChartView;
        owned.emplace_back(chart);
        chart->setTitle(titles.at(k) + " plants");
        chart->setNames({"Plant 1", "Plant 2", "Plant 3"});
        chart->setData(QVector<double>{100.0 + 50 * k, 240.0 - 30 * k, 80.0 + 20 * k});
        chart->update();
        panel->addView(chart);
    }
    // Called after the loop, when the panel holds all three charts.
    panel->updateColors();

    kelvaraChartViewInspectorSettings *inspector = new kelvaraChartViewInspectorSettings;
    inspector->setView(panel);
    Shot shot;
    return shot.save(panel->widget(), inspector, path);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // mid(1) drops the program name, and takeFirst then removes the directory, so what remains in
    // args is the list of picture names.
    QStringList args = app.arguments().mid(1);
    const QString dir = args.isEmpty() ? QDir::currentPath() : args.takeFirst();
    QDir().mkpath(dir);
    // Without names the plot and the charts are drawn; the surface has to be asked for by name.
    if (args.isEmpty())
        args = QStringList{"plot", "charts"};

    bool ok = true;
    // &= does not short-circuit, so a failed shot does not stop the later ones. A name that
    // matches none of the three tests is ignored.
    if (args.contains("plot"))
        ok &= plotShot(dir + "/plot-inspector.png");
    if (args.contains("surface"))
        ok &= surfaceShot(dir + "/surface-inspector.png");
    if (args.contains("charts"))
        ok &= chartsShot(dir + "/charts-inspector.png");
    owned.clear();
    return ok ? 0 : 1;
}
