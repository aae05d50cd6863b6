/*
 * Tests the 3D surface view through its public interface, its plot widget and the pixels it draws.
 * Small grids with known values check the mesh, scales, limits, text and isolines by number. Tests
 * that need a picture put the plot into a shown window, wait until it is exposed, then redraw and
 * count pixels by colour. Warnings are read back from a captured log, where each reading starts
 * after the previous one, so the order of calls and counts matters.
 */
#include <QtTest>

#include "../logCapture.h"

#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlot3DView_p.h>
#include <moxCore/moxAbstractViewFactory>

#include <QImage>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

moxContainerVector<double> values(const QVector<double>& v)
{
    moxContainerVector<double> result;
    for (double d : v)
        result.append(d);
    return result;
}

moxContainerVector<double> range(double from, double to, int count)
{
    moxContainerVector<double> result;
    // Needs a count of at least 2, because the span is divided by count - 1.
    for (int i = 0; i < count; ++i)
        result.append(from + (to - from) * i / (count - 1));
    return result;
}

// z[j + nx * i] = f(x[j], y[i]).
moxContainerVector<double> sample(const moxContainerVector<double>& x, const moxContainerVector<double>& y,
                                  const std::function<double(double, double)>& f)
{
    // x runs fastest, the order in which the view expects its values: on a grid 3 points wide,
    // z[4] belongs to x[1] and y[1].
    moxContainerVector<double> z;
    for (long long i = 0; i < y.count(); ++i)
        for (long long j = 0; j < x.count(); ++j)
            z.append(f(x.at(j), y.at(i)));
    return z;
}

// A shown window that holds the view's plot widget.
struct shownView
{
    QWidget window;
    kelvaraPlot3DView* view;

    shownView()
    {
        QVBoxLayout* layout = new QVBoxLayout(&window);
        view = new kelvaraPlot3DView(&window);
        layout->addWidget(view->widget());
        window.resize(480, 400);
        window.show();
    }
    // This body runs before the window member is destroyed, so the view goes while its window
    // still exists.
    ~shownView() { delete view; }
};

} // namespace

class tst_plot3dview : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void registration();
    void meshOfGrid();
    void sampledMesh_data();
    void sampledMesh();
    void meshBuiltOnce();
    void isolinesOfSampledSurface();
    void surfaceOfKnownFunction();
    void scalesMakeCube();
    void valueAxisLeavesOutTheBottomNumber_data();
    void valueAxisLeavesOutTheBottomNumber();
    void axisTitlesSurviveSetData();
    void flatSurfaceIsAPlane_data();
    void flatSurfaceIsAPlane();
    void nonFiniteValuesAreLeftOut_data();
    void nonFiniteValuesAreLeftOut();
    void appearance();
    void legendOrientation_data();
    void legendOrientation();
    void contentText();
    void clearKeepsData();
    void badData();
    void isolines();
    void exportFiles_data();
    void exportFiles();
    void failedSave_data();
    void failedSave();
    void hiddenPlotIsNotGrabbed();
    void legendTakesForegroundColour();
    void legendNumbersClearOfTics();
};

void tst_plot3dview::defaults()
{
    kelvaraPlot3DView view;
    QCOMPARE(view.identifier(), QString("kelvaraPlot3DView"));
    QCOMPARE(view.numberOfPointsX(), 0LL);
    QCOMPARE(view.numberOfPointsY(), 0LL);
    QCOMPARE(view.numberOfPointsZ(), 0LL);
    QVERIFY(!view.dataX() && !view.dataY() && !view.dataZ());
    QCOMPARE(view.content(), QString());
    QVERIFY(view.isLegendVisible());
    QVERIFY(view.isBoxVisible());
    QCOMPARE(view.backgroundColor(), QColor(Qt::white));
    QCOMPARE(view.foregroundColor(), QColor(Qt::black));
    QCOMPARE(view.titleSize(), 17);
    QCOMPARE(view.axisTitleSize(), 15);
    QCOMPARE(view.legendOrientation(), kelvaraPlot3DView::Vertical);

    Qwt3D::SurfacePlot* plot = qobject_cast<Qwt3D::SurfacePlot*>(view.widget());
    QVERIFY(plot);
    QVERIFY(plot->ortho());
    // Below the first form's 0.5, so that the emission and spot axis titles stay inside the view.
    QCOMPARE(plot->zoom(), 0.42);
    QCOMPARE(plot->plotStyle(), Qwt3D::FILLED);
    QVERIFY(plot->lightingEnabled());
    QCOMPARE(plot->xRotation(), 30.0);
    QCOMPARE(plot->yRotation(), 0.0);
    QCOMPARE(plot->zRotation(), 15.0);
    QCOMPARE(plot->coordinates()->axes[Qwt3D::Z1].labelFont().family(), QString("verdana"));

    const QMetaObject* meta = view.metaObject();
    // Counts only the methods the class itself adds to the meta-object, in their order of
    // declaration. Another signal, slot or invokable method in the view, or a swap of these two,
    // makes the check fail.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 2);
    QCOMPARE(QByteArray(meta->method(meta->methodOffset()).name()), QByteArray("update"));
    QCOMPARE(QByteArray(meta->method(meta->methodOffset() + 1).name()), QByteArray("onExport"));
}

void tst_plot3dview::registration()
{
    // The first call reports true and any repeat false, so this test relies on nothing in the
    // process having registered the view before it.
    QVERIFY(kelvaraPlot3DView::registered());
    QVERIFY(!kelvaraPlot3DView::registered());
    QVERIFY(moxAbstractViewFactory::instance()->implementations("kelvaraPlot3DView").contains("kelvaraPlot3DView"));
    moxAbstractView* view = moxAbstractViewFactory::instance()->create("kelvaraPlot3DView", "surface");
    QVERIFY(qobject_cast<kelvaraPlot3DView*>(view));
    QCOMPARE(view->identifier(), QString("kelvaraPlot3DView"));
    // The factory outlives this test, so the instance is taken out again under the name it was
    // created with.
    moxAbstractViewFactory::instance()->remove("surface");
}

void tst_plot3dview::meshOfGrid()
{
    kelvaraPlot3DView view;
    const moxContainerVector<double> x = values({0, 1, 2});
    const moxContainerVector<double> y = values({0, 1});
    const moxContainerVector<double> z = values({0, 1, 2, 3, 4, 5});
    view.setData(&x, &y, &z);
    // The view's widget is an instance of the private class, which gives access to the mesh handed
    // to the plot.
    const kelvaraPlot3DViewPrivate* plot = static_cast<kelvaraPlot3DViewPrivate*>(view.widget());
    QCOMPARE(plot->meshNodes.size(), size_t(6));
    // With three columns, the cell at node k has the corners k, k + 1, k + 4 and k + 3. Node 2
    // ends its row and starts no cell, which leaves the cells at 0 and 1.
    QCOMPARE(plot->meshCells, Qwt3D::CellField({{0, 1, 4, 3}, {1, 2, 5, 4}}));
    QCOMPARE(plot->meshNodes[4].x, 1.0);
    QCOMPARE(plot->meshNodes[4].y, 1.0);
    QCOMPARE(plot->meshNodes[4].z, 4.0);
    QCOMPARE(view.numberOfPointsX(), 3LL);
    QCOMPARE(view.numberOfPointsY(), 2LL);
    QCOMPARE(view.numberOfPointsZ(), 6LL);
    // The view keeps copies: a source changed or gone after setData leaves what was drawn.
    QVERIFY(view.dataX() != &x && view.dataZ() != &z);
    QVERIFY(*view.dataX() == x);
    QVERIFY(*view.dataY() == y);
    QVERIFY(*view.dataZ() == z);
    {
        // This array is changed after the call and destroyed with its block, yet the view must
        // still return 7 and all six values.
        moxContainerVector<double> changing = values({7, 8, 9, 10, 11, 12});
        view.setData(&x, &y, &changing);
        changing.data()[0] = -1.0;
    }
    QCOMPARE(view.dataZ()->at(0), 7.0);
    QCOMPARE(view.dataZ()->count(), 6LL);
}

void tst_plot3dview::sampledMesh_data()
{
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("small grid whole") << 3 << 2 << 3 << 2;
    QTest::newRow("at the limit") << 100 << 100 << 100 << 100;
    // With 100 lines allowed, 101 points need every 2nd line: 0, 2 to 100 make 51. For 400 points
    // the step is 5: 0 to 395 make 80 lines, and the last point, 399, is added as the 81st. For
    // 800 the step is 9: 89 lines up to 792, and 799 as the 90th.
    QTest::newRow("one line over") << 101 << 7 << 51 << 7;
    QTest::newRow("400 x 400") << 400 << 400 << 81 << 81;
    QTest::newRow("800 x 2") << 800 << 2 << 90 << 2;
}

// Above meshLines points an axis is drawn through every k-th line (k smallest), the last one kept;
// the view's data, counts and content stay whole.
void tst_plot3dview::sampledMesh()
{
    QFETCH(int, nx);
    QFETCH(int, ny);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const moxContainerVector<double> x = range(0, 1, nx);
    const moxContainerVector<double> y = range(10, 20, ny);
    const moxContainerVector<double> z = sample(x, y, [](double u, double v) { return u * u + std::sin(v); });
    kelvaraPlot3DView view;
    view.setData(&x, &y, &z);
    const kelvaraPlot3DViewPrivate* plot = static_cast<kelvaraPlot3DViewPrivate*>(view.widget());
    QVERIFY(columns <= kelvaraPlot3DView::meshLines && rows <= kelvaraPlot3DView::meshLines);
    QCOMPARE(plot->meshNodes.size(), size_t(columns * rows));
    QCOMPARE(plot->meshCells.size(), size_t((columns - 1) * (rows - 1)));
    // Integer division rounded up: the smallest step that covers nx - 1 intervals with at most
    // meshLines - 1 of them. For 400 points and a limit of 100 this is (399 + 98) / 99 = 5.
    const int stepX = columns == nx ? 1 : (nx - 1 + kelvaraPlot3DView::meshLines - 2) / (kelvaraPlot3DView::meshLines - 1);
    const int stepY = rows == ny ? 1 : (ny - 1 + kelvaraPlot3DView::meshLines - 2) / (kelvaraPlot3DView::meshLines - 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            // The last column is tied to the last point, not to a multiple of the step: with 400
            // points, column 80 would be 80 * 5 = 400, one past the end.
            const int gx = j + 1 == columns ? nx - 1 : j * stepX;
            const int gy = i + 1 == rows ? ny - 1 : i * stepY;
            const Qwt3D::Triple& node = plot->meshNodes[size_t(i * columns + j)];
            QCOMPARE(node.x, x.at(gx));
            QCOMPARE(node.y, y.at(gy));
            // The mesh is numbered by its own columns, the data by the full width nx, so the two
            // indices differ as soon as lines are left out.
            QCOMPARE(node.z, z.at(gy * nx + gx));
        }
    // The first and the last line of each axis are drawn.
    QCOMPARE(plot->meshNodes.front().x, 0.0);
    QCOMPARE(plot->meshNodes.back().x, 1.0);
    QCOMPARE(plot->meshNodes.back().y, 20.0);
    for (const Qwt3D::Cell& cell : plot->meshCells)
        for (unsigned k : cell)
            QVERIFY(k < plot->meshNodes.size());
    QCOMPARE(view.numberOfPointsX(), (long long)nx);
    QCOMPARE(view.numberOfPointsY(), (long long)ny);
    QVERIFY(*view.dataZ() == z);
    // One leading line, three lines with the counts and one for each value, none of them reduced
    // to the drawn lines.
    QCOMPARE(view.content().count('\n'), 1 + 3 + nx + ny + nx * ny);
}

// The display list is built by setData alone: update() before and after the window is shown, and a
// move into another window, draw it without building it again. A 400 x 400 grid also stays below the
// mesh size at which Mesa's software renderer over-reads its display-list store (tests/README.md).
namespace {

// Pixels of the drawn frame whose red, green and blue differ: the lit surface, not the grey box.
int colouredPixels(Qwt3D::SurfacePlot* plot)
{
    // Draws at once, so that the frame buffer read next holds the current state rather than an
    // earlier frame.
    plot->updateGL();
    const QImage image = plot->grabFrameBuffer(false);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White, grey and black have nearly equal channels and fall below the limit of 40.
            if (std::abs(c.red() - c.blue()) > 40 || std::abs(c.green() - c.blue()) > 40)
                ++count;
        }
    return count;
}

} // namespace

void tst_plot3dview::meshBuiltOnce()
{
    const moxContainerVector<double> x = range(-1, 1, 400);
    const moxContainerVector<double> z = sample(x, x, [](double u, double v) { return std::exp(-2 * (u * u + v * v)); });
    kelvaraPlot3DView view(nullptr);
    view.setLegendVisible(false); // the surface alone is coloured
    view.setData(&x, &x, &z);
    const kelvaraPlot3DViewPrivate* plot = static_cast<kelvaraPlot3DViewPrivate*>(view.widget());
    // The build is counted before any window is shown, so it does not wait for the first drawing.
    QCOMPARE(plot->builds, 1);
    view.update();
    view.update();
    QCOMPARE(plot->builds, 1);

    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    layout->addWidget(view.widget());
    window.resize(480, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view.update();
    QCOMPARE(plot->builds, 1);

    // What is shown is the surface: coloured pixels besides the white background and the grey box.
    QVERIFY2(colouredPixels(const_cast<kelvaraPlot3DViewPrivate*>(plot)) > 2000,
             qPrintable(QString::number(colouredPixels(const_cast<kelvaraPlot3DViewPrivate*>(plot)))));

    // Moved into another shown window (as a view cell's full-screen button does), it still shows it.
    QWidget other;
    QVBoxLayout* otherLayout = new QVBoxLayout(&other);
    // Adding the plot to this layout gives it a new parent and window. Both the picture and the
    // build count have to survive that.
    otherLayout->addWidget(view.widget());
    other.resize(480, 400);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    view.update();
    QCOMPARE(plot->builds, 1);
    QVERIFY2(colouredPixels(const_cast<kelvaraPlot3DViewPrivate*>(plot)) > 2000,
             qPrintable(QString::number(colouredPixels(const_cast<kelvaraPlot3DViewPrivate*>(plot)))));

    // The same data again (a project opened once more) keep the list; new data build it once more.
    view.setData(&x, &x, &z);
    view.update();
    QCOMPARE(plot->builds, 1);
    QVERIFY(colouredPixels(const_cast<kelvaraPlot3DViewPrivate*>(plot)) > 2000);
    // A copy that differs from the current data in a single value is enough to force a new build.
    moxContainerVector<double> higher = z;
    higher[0] += 0.5;
    view.setData(&x, &x, &higher);
    view.update();
    QCOMPARE(plot->builds, 2);
    // Going back to earlier data builds a third time: only the data set last is compared, and no
    // older mesh is kept for reuse.
    view.setData(&x, &x, &z);
    QCOMPARE(plot->builds, 3);
    // The windows are declared after the view and so destroyed before it. As a child, the plot
    // would be destroyed along with its window while the view still refers to it, so it is
    // detached first.
    otherLayout->removeWidget(view.widget());
    view.widget()->setParent(nullptr);
    Q_UNUSED(layout);
}

// The isolines follow all of the data, not the sampled mesh: z = x^2 on 401 points, level 5e-5 crosses
// between x = 0.005 and 0.0075 at 0.007 (the sampled mesh, one line in 5, would put it at 0.004).
void tst_plot3dview::isolinesOfSampledSurface()
{
    const moxContainerVector<double> x = range(0, 1, 401);
    const moxContainerVector<double> y = range(0, 1, 3);
    const moxContainerVector<double> z = sample(x, y, [](double u, double) { return u * u; });
    kelvaraPlot3DView view;
    view.setData(&x, &y, &z);
    // 401 points are drawn through every 5th line, which leaves 81 columns. The check makes sure
    // the data really is sampled, since the rest would prove nothing on a full mesh.
    QVERIFY(static_cast<kelvaraPlot3DViewPrivate*>(view.widget())->meshNodes.size() < 401 * 3);
    QList<QVector<double>> first, second;
    // On the full data the heights at 0.005 and 0.0075 are 2.5e-5 and 5.625e-5. The level lies 2.5
    // / 3.125 = 0.8 of the way between them, and 0.005 + 0.8 * 0.0025 = 0.007.
    view.isolines(0, 1, 5e-5, first, second);
    QCOMPARE(first.size(), 1);
    for (double u : first[0])
        QVERIFY2(std::fabs(u - 0.007) < 1e-12, qPrintable(QString::number(u, 'g', 17)));
}

void tst_plot3dview::surfaceOfKnownFunction()
{
    // z = sin(x) cos(y) on [0, pi] x [-1, 1]: the surface spans the function's range.
    shownView shown;
    // The odd counts put a node at x = pi / 2 and y = 0, where the function reaches 1, so the hull
    // can be compared with the exact range. The minimum 0 is met along x = 0.
    const moxContainerVector<double> x = range(0, M_PI, 41);
    const moxContainerVector<double> y = range(-1, 1, 21);
    const moxContainerVector<double> z = sample(x, y, [](double u, double v) { return std::sin(u) * std::cos(v); });
    shown.view->setData(&x, &y, &z);
    shown.view->update();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    Qwt3D::SurfacePlot* plot = static_cast<Qwt3D::SurfacePlot*>(shown.view->widget());
    QVERIFY(plot->hasData());
    const Qwt3D::ParallelEpiped hull = plot->hull();
    QCOMPARE(hull.minVertex.x, 0.0);
    QCOMPARE(hull.maxVertex.x, M_PI);
    QCOMPARE(hull.minVertex.y, -1.0);
    QCOMPARE(hull.maxVertex.y, 1.0);
    QCOMPARE(hull.minVertex.z, 0.0);
    QCOMPARE(hull.maxVertex.z, 1.0);
    double start, stop;
    plot->coordinates()->axes[Qwt3D::Z1].limits(start, stop);
    QCOMPARE(start, 0.0);
    QCOMPARE(stop, 1.0);
}

void tst_plot3dview::scalesMakeCube()
{
    // Ranges 10, 2 and 5: scales (1, 5, 2), major tics 0.04, 0.2, 0.2.
    kelvaraPlot3DView view;
    const moxContainerVector<double> x = values({0, 10});
    const moxContainerVector<double> y = values({0, 2});
    const moxContainerVector<double> z = values({0, 5, 1, 2});
    view.setData(&x, &y, &z);
    Qwt3D::SurfacePlot* plot = static_cast<Qwt3D::SurfacePlot*>(view.widget());
    // Each scale is the largest range divided by the axis's own: 10 / 10, 10 / 2 and 10 / 5.
    QCOMPARE(plot->xScale(), 1.0);
    QCOMPARE(plot->yScale(), 5.0);
    QCOMPARE(plot->zScale(), 2.0);
    const double expected[12] = {0.04, 0.2, 0.2, 0.04, 0.04, 0.04, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2};
    for (int axis = 0; axis < 12; ++axis) {
        double major, minor;
        plot->coordinates()->axes[size_t(axis)].ticLength(major, minor);
        QVERIFY2(qFuzzyCompare(major, expected[axis]), qPrintable(QString("axis %1").arg(axis)));
        // Minor tics are half as long as the major ones on each of the twelve axes.
        QVERIFY(qFuzzyCompare(minor, expected[axis] / 2));
        // The emission (x) and spot (y) axes take two intervals: their numbers ran together with four.
        const bool z = axis == Qwt3D::Z1 || axis == Qwt3D::Z2 || axis == Qwt3D::Z3 || axis == Qwt3D::Z4;
        QCOMPARE(plot->coordinates()->axes[size_t(axis)].majors(), z ? 4 : 2);
    }

    // A flat surface gets a small z range: x keeps the largest range and the scales follow.
    const moxContainerVector<double> flat = values({1, 1, 1, 1});
    view.setData(&x, &y, &flat);
    QCOMPARE(plot->xScale(), 1.0);
    QCOMPARE(plot->yScale(), 5.0);
    // The constant 1 gets the limits 0.99 and 1.01, a range of 0.02, and 10 / 0.02 = 500.
    QVERIFY(qFuzzyCompare(plot->zScale(), 500.0));
}

void tst_plot3dview::valueAxisLeavesOutTheBottomNumber_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The indifference price from 20: its "20" stood over the spot axis's "150".
    QTest::newRow("at the bottom") << 20.0 << 40.0 << QString() << QString("25");
    QTest::newRow("flat surface") << 0.99 << 1.01 << QString() << QString("0.995");
    // A first number well above the bottom corner is kept.
    QTest::newRow("above the bottom") << 0.5 << 10.5 << QString("2") << QString("4");
}

void tst_plot3dview::valueAxisLeavesOutTheBottomNumber()
{
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(QString, first);
    QFETCH(QString, second);
    kelvaraValueScale scale;
    // Index 0 is the lowest number of the axis and index 1 the next. From 20 to 40 the lowest
    // would be 20, right in the corner, and comes back empty. From 0.5 to 10.5 it is 2, which lies
    // 1.5 of a range of 10 above the bottom and stays.
    QCOMPARE(scale.number(start, stop, 4, 0), first);
    QCOMPARE(scale.number(start, stop, 4, 1), second);
}

namespace {

// Pixels of clearly saturated colour (the surface's, not the white background or the grey and black
// box, axes and labels) in the frame buffer's left three quarters.
int saturatedPixels(Qwt3D::SurfacePlot* plot)
{
    plot->updateGL();
    const QImage image = plot->grabFrameBuffer(false);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() * 3 / 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int high = qMax(c.red(), qMax(c.green(), c.blue()));
            const int low = qMin(c.red(), qMin(c.green(), c.blue()));
            // The spread between the strongest and the weakest channel is 0 for any grey and 255
            // for a pure colour. The right quarter is not scanned, because the legend's coloured
            // bar would be counted there.
            if (high - low > 80)
                ++count;
        }
    return count;
}

} // namespace

void tst_plot3dview::flatSurfaceIsAPlane_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("indifference price") << 9.56183 << 9.56183 * 0.99 << 9.56183 * 1.01;
    // One percent of the magnitude is added on each side, so for a negative value the lower limit
    // is the one further from zero. Zero itself would give an empty range and gets -1 to 1
    // instead.
    QTest::newRow("negative") << -3.0 << -3.03 << -2.97;
    QTest::newRow("zero") << 0.0 << -1.0 << 1.0;
}

// A constant surface is drawn as a plane in a box of a small z range around its value.
void tst_plot3dview::flatSurfaceIsAPlane()
{
    QFETCH(double, value);
    QFETCH(double, low);
    QFETCH(double, high);
    shownView shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    // The console solver's small grid: emission 0 to 40, spot 10 to 100.
    const moxContainerVector<double> x = range(0, 40, 5);
    const moxContainerVector<double> y = range(10, 100, 4);
    const moxContainerVector<double> z = sample(x, y, [value](double, double) { return value; });
    // The legend is switched off so that its colours cannot pass for the surface.
    shown.view->setLegendVisible(false);
    shown.view->setData(&x, &y, &z);
    shown.view->update();
    Qwt3D::SurfacePlot* plot = static_cast<Qwt3D::SurfacePlot*>(shown.view->widget());
    double start, stop;
    plot->coordinates()->axes[Qwt3D::Z1].limits(start, stop);
    // qFuzzyCompare works relative to the size of its arguments and is of little use near zero.
    // Adding 10 to both sides keeps them well away from it for all rows of the table.
    QVERIFY2(qFuzzyCompare(start + 10, low + 10) && qFuzzyCompare(stop + 10, high + 10),
             qPrintable(QString("z axis from %1 to %2").arg(start).arg(stop)));
    QVERIFY(qFuzzyCompare(plot->hull().minVertex.z + 10, low + 10));
    QVERIFY(qFuzzyCompare(plot->hull().maxVertex.z + 10, high + 10));
    // The box is a cube: z, of the smallest range, has the largest scale.
    QVERIFY(plot->zScale() > plot->xScale() && plot->zScale() > plot->yScale());
    // The limits alone would also be right for an empty box; the pixel count shows that the plane
    // itself was drawn.
    const int coloured = saturatedPixels(plot);
    QVERIFY2(coloured > 2000, qPrintable(QString("%1 pixels of the surface's colour").arg(coloured)));
}

void tst_plot3dview::nonFiniteValuesAreLeftOut_data()
{
    QTest::addColumn<QVector<int>>("infinite");
    QTest::addColumn<QVector<int>>("notANumber");
    QTest::addColumn<QString>("warning");
    QTest::newRow("one infinite value") << QVector<int>{19} << QVector<int>{}
                                        << "kelvaraPlot3DView::setData: 1 of the 20 values are not finite; the "
                                           "surface leaves out their cells, its limits are those of the finite "
                                           "values";
    // In rows of five values, the indices 4, 9, 14 and 19 form the last column. Together with the
    // NaN at index 0 they make the five values the warning counts.
    QTest::newRow("a column infinite, a NaN")
        << QVector<int>{4, 9, 14, 19} << QVector<int>{0}
        << "kelvaraPlot3DView::setData: 5 of the 20 values are not finite; the surface leaves out their cells, "
           "its limits are those of the finite values";
    QVector<int> all;
    for (int k = 0; k < 20; ++k)
        all << k;
    // Without one finite value there are no limits to take from the data, so this case has a
    // warning of its own and expects empty axes.
    QTest::newRow("none finite") << all << QVector<int>{}
                                 << "kelvaraPlot3DView::setData: no value of the 5 x 4 grid is finite; the view "
                                    "shows empty axes";
}

// The console solver's small grid with +inf (an overflowing initial condition) or NaN among its values: the
// view is drawn, legend and all, from the finite values only, without hanging in the legend's scale.
void tst_plot3dview::nonFiniteValuesAreLeftOut()
{
    QFETCH(QVector<int>, infinite);
    QFETCH(QVector<int>, notANumber);
    QFETCH(QString, warning);
    shownView shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const moxContainerVector<double> x = range(0, 40, 5);
    const moxContainerVector<double> y = range(10, 100, 4);
    moxContainerVector<double> z = sample(x, y, [](double u, double v) { return u + v / 100; });
    // The limits start crossed. They stay so only if no finite value is met, and low > high
    // further down picks out that case.
    double low = HUGE_VAL;
    double high = -HUGE_VAL;
    for (long long k = 0; k < z.count(); ++k) {
        if (infinite.contains(int(k)))
            z[k] = HUGE_VAL;
        else if (notANumber.contains(int(k)))
            z[k] = std::nan("");
        else {
            low = std::min(low, z.at(k));
            high = std::max(high, z.at(k));
        }
    }
    logCapture log;
    shown.view->setData(&x, &y, &z);
    shown.view->update();
    const QStringList lines = log.take();
    // Exactly one warning is expected for the whole array, not one for each bad value. The lines
    // are taken as text because the wording is checked as well.
    QCOMPARE(lines.filter(QRegularExpression("^WARN")).size(), 1);
    QVERIFY2(lines.join('\n').contains(warning), qPrintable(lines.join('\n')));
    Qwt3D::SurfacePlot* plot = static_cast<Qwt3D::SurfacePlot*>(shown.view->widget());
    // Drawing is part of the test: a legend scale built from an infinite limit might never finish,
    // and reaching the next line shows that it did.
    const QImage picture = plot->grabFrameBuffer();
    QVERIFY(!picture.isNull());
    double start, stop;
    plot->coordinates()->axes[Qwt3D::Z1].limits(start, stop);
    QVERIFY2(std::isfinite(start) && std::isfinite(stop), qPrintable(QString("%1 %2").arg(start).arg(stop)));
    if (low > high) {
        // Empty axes: the box over the grid's x and y, z from 0 to 1.
        QVERIFY(!plot->hasData());
        QCOMPARE(start, 0.0);
        QCOMPARE(stop, 1.0);
        plot->coordinates()->axes[Qwt3D::X1].limits(start, stop);
        QCOMPARE(start, 0.0);
        QCOMPARE(stop, 40.0);
        return;
    }
    // The hull has to match the limits gathered in the loop above, so neither the infinite values
    // nor the NaN may have entered it.
    QCOMPARE(plot->hull().minVertex.z, low);
    QCOMPARE(plot->hull().maxVertex.z, high);
    // Every value is kept for export and the inspectors.
    QCOMPARE(shown.view->dataZ()->at(infinite.first()), HUGE_VAL);
}

void tst_plot3dview::axisTitlesSurviveSetData()
{
    kelvaraPlot3DView view;
    view.setAxisTitleX("Emission");
    view.setAxisTitleY("Spot");
    view.setAxisTitleZ("Value");
    const moxContainerVector<double> x = values({0, 1});
    const moxContainerVector<double> z = values({0, 1, 2, 4});
    // The titles are set before the data on purpose: setting up the axes for new data must neither
    // clear them nor change their size.
    view.setData(&x, &x, &z);
    QCOMPARE(view.axisTitleX(), QString("Emission"));
    QCOMPARE(view.axisTitleY(), QString("Spot"));
    QCOMPARE(view.axisTitleZ(), QString("Value"));
    QCOMPARE(view.axisTitleSize(), 15);
}

void tst_plot3dview::appearance()
{
    kelvaraPlot3DView view;
    view.setTitle("Value function");
    QCOMPARE(view.title(), QString("Value function"));
    QCOMPARE(view.widget()->toolTip(), QString("Value function"));
    view.setTitleSize(12);
    QCOMPARE(view.titleSize(), 12);
    view.setAxisTitleSize(9);
    QCOMPARE(view.axisTitleSize(), 9);
    view.setLegendTitle("u");
    QCOMPARE(view.legendTitle(), QString("u"));
    view.setLegendSize(11);
    QCOMPARE(view.legendSize(), 11);
    view.setLegendVisible(false);
    QVERIFY(!view.isLegendVisible());
    view.setBoxVisible(false);
    QVERIFY(!view.isBoxVisible());
    view.setBoxVisible(true);
    QVERIFY(view.isBoxVisible());

    view.setBackgroundColor(QColor(0, 0, 255, 10));
    // The view returns the colour as given, with its alpha of 10, while the plot receives it with
    // full opacity, as the two checks below show.
    QCOMPARE(view.backgroundColor(), QColor(0, 0, 255, 10));
    Qwt3D::SurfacePlot* plot = static_cast<Qwt3D::SurfacePlot*>(view.widget());
    QCOMPARE(plot->backgroundRGBAColor().b, 1.0);
    QCOMPARE(plot->backgroundRGBAColor().a, 1.0);
    view.setForegroundColor(Qt::red);
    QCOMPARE(view.foregroundColor(), QColor(Qt::red));
    // One axis stands for the others here; its numbers must have taken the foreground colour.
    QCOMPARE(plot->coordinates()->axes[Qwt3D::X1].numberColor().r, 1.0);

    view.setAxisScaleZ(-1, 3);
    double start, stop;
    plot->coordinates()->axes[Qwt3D::Z1].limits(start, stop);
    QCOMPARE(start, -1.0);
    QCOMPARE(stop, 3.0);
    // No result is compared here. The calls only have to go through, to the logarithmic scale and
    // back, with a negative lower limit in place.
    view.setAxisScaleZ(kelvaraPlot3DView::Logarithmic);
    view.setAxisScaleZ(kelvaraPlot3DView::Linear);
}

void tst_plot3dview::legendOrientation_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("expected");
    QTest::newRow("vertical") << 0 << 0;
    QTest::newRow("horizontal") << 1 << 1;
    // A number other than 0 and 1 is accepted and read back as horizontal.
    QTest::newRow("other value") << 7 << 1;
}

void tst_plot3dview::legendOrientation()
{
    QFETCH(int, given);
    QFETCH(int, expected);
    kelvaraPlot3DView view;
    view.setLegendOrientation(kelvaraPlot3DView::LegendOrientation(given));
    QCOMPARE(int(view.legendOrientation()), expected);
}

void tst_plot3dview::contentText()
{
    kelvaraPlot3DView view;
    const moxContainerVector<double> x = values({0, 1});
    // A single y value spans no cell, so there is no surface to draw, but the text still lists all
    // the values. Each axis contributes its count followed by its values, with twelve decimals.
    const moxContainerVector<double> y = values({5});
    const moxContainerVector<double> z = values({0.5, 0.25});
    view.setData(&x, &y, &z);
    QCOMPARE(view.content(), QString("1\n2\n0.000000000000\n1.000000000000\n1\n5.000000000000\n2\n"
                                     "0.500000000000\n0.250000000000\n"));

    // z = x + 10 y on a 3 x 2 grid, values in storage order.
    const moxContainerVector<double> gx = values({0, 1, 2});
    const moxContainerVector<double> gy = values({0, 1});
    const moxContainerVector<double> gz = sample(gx, gy, [](double u, double v) { return u + 10 * v; });
    view.setData(&gx, &gy, &gz);
    const QStringList lines = view.content().split('\n');
    QCOMPARE(lines.mid(0, 7), QStringList({"1", "3", "0.000000000000", "1.000000000000", "2.000000000000", "2",
                                           "0.000000000000"}));
    // The heights follow with x running fastest: 0, 1, 2 for y = 0, then 10, 11, 12 for y = 1. The
    // empty last entry comes from the line break that ends the text.
    QCOMPARE(lines.mid(8), QStringList({"6", "0.000000000000", "1.000000000000", "2.000000000000",
                                        "10.000000000000", "11.000000000000", "12.000000000000", ""}));

    const moxContainerVector<double> empty;
    view.setData(&empty, &gy, &gz);
    // An x without values empties the text, even though y and z have values and the view held a
    // valid grid before.
    QCOMPARE(view.content(), QString());
}

void tst_plot3dview::clearKeepsData()
{
    shownView shown;
    const moxContainerVector<double> x = values({0, 1, 2});
    const moxContainerVector<double> z = sample(x, x, [](double u, double v) { return u * v; });
    shown.view->setData(&x, &x, &z);
    const QString before = shown.view->content();
    // Clearing concerns the drawing: the text and the stored values must come through unchanged.
    shown.view->clear();
    QCOMPARE(shown.view->content(), before);
    QVERIFY(*shown.view->dataZ() == z);
}

void tst_plot3dview::badData()
{
    logCapture log;
    kelvaraPlot3DView view;
    const moxContainerVector<double> x = values({0, 1, 2});
    const moxContainerVector<double> y = values({0, 1});
    // Five values, where a grid of 3 x 2 needs six.
    const moxContainerVector<double> shortZ = values({0, 1, 2, 3, 4});
    view.setData(&x, &y, &shortZ);
    QCOMPARE(log.warnings(), 1);
    // A null pointer is reported like a wrong count, with one warning, and the view stays as empty
    // as it was created.
    view.setData(&x, nullptr, &shortZ);
    QCOMPARE(log.warnings(), 1);
    QCOMPARE(view.numberOfPointsX(), 0LL);
    QVERIFY(!view.dataX());
    QCOMPARE(view.content(), QString());
}

void tst_plot3dview::isolines()
{
    kelvaraPlot3DView view;
    // Both lists start with an entry, so finding them empty proves that the call clears its
    // results even for a view without data.
    QList<QVector<double>> first = {{1.0}};
    QList<QVector<double>> second = {{1.0}};
    view.isolines(0, 1, 0.5, first, second);
    QVERIFY(first.isEmpty() && second.isEmpty());

    // z = x on {0, 1, 2}^2, level 0.5 of z in (y, x).
    const moxContainerVector<double> x = values({0, 1, 2});
    const moxContainerVector<double> z = sample(x, x, [](double u, double) { return u; });
    view.setData(&x, &x, &z);
    view.isolines(1, 0, 0.5, first, second);
    // The first list holds the y and the second the x coordinates, in the order of the axes asked
    // for; points belong together by index.
    QCOMPARE(first, QList<QVector<double>>({{0, 1, 2}}));
    QCOMPARE(second, QList<QVector<double>>({{0.5, 0.5, 0.5}}));

    // The level lies above the surface's maximum of 2, so the lines found by the previous call
    // have to disappear from the lists.
    view.isolines(1, 0, 3.0, first, second);
    QVERIFY(first.isEmpty() && second.isEmpty());

    // A closed level curve of a paraboloid: one polyline that ends where it starts.
    const moxContainerVector<double> axis = range(-2, 2, 21);
    const moxContainerVector<double> bowl = sample(axis, axis, [](double u, double v) { return u * u + v * v; });
    view.setData(&axis, &axis, &bowl);
    view.isolines(0, 1, 1.7, first, second);
    QCOMPARE(first.size(), 1);
    QCOMPARE(second.size(), 1);
    QCOMPARE(first[0].size(), second[0].size());
    QCOMPARE(first[0].first(), first[0].last());
    QCOMPARE(second[0].first(), second[0].last());
}

void tst_plot3dview::exportFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("png") << "surface.png" << QByteArray("\x89PNG");
    QTest::newRow("bmp") << "surface.bmp" << QByteArray("BM");
    QTest::newRow("pdf") << "surface.pdf" << QByteArray("%PDF");
    QTest::newRow("ps") << "surface.ps" << QByteArray("%!PS");
}

void tst_plot3dview::exportFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, signature);
    shownView shown;
    const moxContainerVector<double> x = range(-1, 1, 15);
    const moxContainerVector<double> z = sample(x, x, [](double u, double v) { return std::exp(-2 * (u * u + v * v)); });
    shown.view->setTitle("Bump");
    shown.view->setData(&x, &x, &z);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    // Brings the plot up to date in its exposed window before it is saved; a plot that is not
    // shown is turned down.
    shown.view->update();

    QTemporaryDir dir;
    const QString path = dir.path() + "/" + name;
    QVERIFY(shown.view->save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Reads just as many bytes as the signature has, so the file type is judged by content and not
    // by its suffix.
    QCOMPARE(file.read(signature.size()), signature);

    if (name.endsWith(".png")) {
        // Not blank: the white background, the coloured surface and the dark axes.
        const QImage image(path);
        QCOMPARE(image.size(), shown.view->widget()->size());
        QSet<QRgb> colours;
        int white = 0;
        // A step of 2 in both directions visits about a quarter of the pixels.
        for (int row = 0; row < image.height(); row += 2)
            for (int column = 0; column < image.width(); column += 2) {
                const QRgb pixel = image.pixel(column, row);
                colours.insert(pixel);
                white += pixel == qRgb(255, 255, 255) ? 1 : 0;
            }
        // Lighting and the colour scale give the surface many shades; a frame with only background
        // and axes would have far fewer.
        QVERIFY2(colours.size() > 50, qPrintable(QString("%1 colours").arg(colours.size())));
        QVERIFY(white > 0);
        // The bound is the number of pixels visited, so at least some of them must be something
        // other than background.
        QVERIFY(white < image.width() * image.height() / 4);
    }
}

void tst_plot3dview::failedSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder png") << "missing/surface.png";
    QTest::newRow("missing folder pdf") << "missing/surface.pdf";
    // The format is chosen by the suffix, so a name without one, or with one that is not known,
    // fails even in a folder that exists.
    QTest::newRow("no suffix") << "surface";
    QTest::newRow("unknown suffix") << "surface.xyz";
}

void tst_plot3dview::failedSave()
{
    QFETCH(QString, name);
    logCapture log;
    shownView shown;
    const moxContainerVector<double> x = values({0, 1});
    const moxContainerVector<double> z = values({0, 1, 1, 2});
    shown.view->setData(&x, &x, &z);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QTemporaryDir dir;
    QVERIFY(!shown.view->save(dir.path() + "/" + name));
    // A failed save is reported exactly once, whichever stage it fails at, and leaves no file
    // behind.
    QCOMPARE(log.warnings(), 1);
    QVERIFY(!QFile::exists(dir.path() + "/" + name));
}

void tst_plot3dview::hiddenPlotIsNotGrabbed()
{
    logCapture log;
    kelvaraPlot3DView view;
    const moxContainerVector<double> x = values({0, 1});
    const moxContainerVector<double> z = values({0, 1, 1, 2});
    view.setData(&x, &x, &z);
    QTemporaryDir dir;
    // The plot was never shown, so there is no frame to read. Saving must refuse with one warning
    // instead of writing an empty picture.
    QVERIFY(!view.save(dir.path() + "/hidden.png"));
    QCOMPARE(log.warnings(), 1);
    QVERIFY(!QFile::exists(dir.path() + "/hidden.png"));
}

namespace {

// Pixels of the frame buffer's right quarter (where the colour legend sits) close to white.
int whitePixelsOnTheRight(Qwt3D::SurfacePlot* plot)
{
    // Redraws first, so changes made to the view just before the call are in the frame that is
    // counted.
    plot->updateGL();
    const QImage image = plot->grabFrameBuffer(false);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() * 3 / 4; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                ++count;
        }
    return count;
}

} // namespace

// On a dark background the legend's title and scale numbers are drawn in the foreground colour.
void tst_plot3dview::legendTakesForegroundColour()
{
    shownView shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const moxContainerVector<double> x = range(0, 1, 5);
    const moxContainerVector<double> z = sample(x, x, [](double a, double b) { return a + b; });
    shown.view->setData(&x, &x, &z);
    // The box and its axes would be drawn in white too; hiding them leaves the legend as the
    // source of white pixels on this side.
    shown.view->setBoxVisible(false);
    shown.view->setBackgroundColor(Qt::black);
    shown.view->setForegroundColor(Qt::white);
    shown.view->setLegendTitle("Legend title");
    shown.view->update();
    Qwt3D::SurfacePlot* plot = static_cast<Qwt3D::SurfacePlot*>(shown.view->widget());

    // The same frame is counted without and with the legend. The difference belongs to the legend
    // alone, and on a black background only its title, numbers and lines can be near white.
    shown.view->setLegendVisible(false);
    const int without = whitePixelsOnTheRight(plot);
    shown.view->setLegendVisible(true);
    const int with = whitePixelsOnTheRight(plot);
    QVERIFY2(with > without + 50, qPrintable(QString("%1 white pixels with the legend, %2 without")
                                                 .arg(with)
                                                 .arg(without)));
}

// The legend's numbers stand apart from its tics: left of the colour bar, empty columns part each tic
// from the last digit of its number in the rows around it (drawn against the tic, a digit ran into it).
void tst_plot3dview::legendNumbersClearOfTics()
{
    shownView shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const moxContainerVector<double> x = range(0, 1, 5);
    const moxContainerVector<double> z = sample(x, x, [](double a, double b) { return 10 * (a + b); });
    shown.view->setData(&x, &x, &z);
    shown.view->setBoxVisible(false);
    shown.view->setBackgroundColor(Qt::black);
    shown.view->setForegroundColor(Qt::white);
    shown.view->update();
    Qwt3D::SurfacePlot* plot = static_cast<Qwt3D::SurfacePlot*>(shown.view->widget());
    plot->updateGL();
    const QImage image = plot->grabFrameBuffer(false);
    // Marks the colour bar and the surface: a pixel counts as coloured when red or green is more
    // than 60 away from blue.
    auto coloured = [&](int px, int py) {
        const QColor c = image.pixelColor(px, py);
        return std::abs(c.red() - c.blue()) > 60 || std::abs(c.green() - c.blue()) > 60;
    };
    // Tics and digits are white on black, so ink is what is bright without being coloured.
    auto ink = [&](int px, int py) { return !coloured(px, py) && qGray(image.pixel(px, py)) > 100; };
    // The bar's left edge: the column where most rows' rightmost coloured run begins.
    QMap<int, int> edges;
    // Each row is scanned from the right edge leftwards. The edge moves along while the pixels are
    // coloured, and the first other pixel behind them ends the run, so a surface further left is
    // not reached.
    for (int y = 0; y < image.height(); ++y) {
        int edge = -1;
        for (int px = image.width() - 1; px > image.width() * 3 / 4; --px)
            if (coloured(px, y))
                edge = px;
            else if (edge >= 0)
                break;
        if (edge >= 0)
            ++edges[edge];
    }
    // Single rows can start elsewhere, so the column named by the most rows is taken. Keys come in
    // ascending order and only a larger count replaces the choice, so the leftmost column wins a
    // tie.
    int bar = -1;
    for (auto it = edges.cbegin(); it != edges.cend(); ++it)
        if (bar < 0 || it.value() > edges.value(bar))
            bar = it.key();
    QVERIFY(bar > 0);
    // Two columns are tested, because a tic may end one pixel short of the bar.
    auto tic = [&](int py) { return ink(bar - 1, py) || ink(bar - 2, py); };
    int tics = 0;
    int narrowest = 1000;
    // Starts and ends six rows from the border, since the search below looks at rows y - 6 to y +
    // 6.
    for (int y = 6; y + 6 < image.height(); ++y) {
        // Only the topmost row of a tic is taken, so one that is two pixels thick is still counted
        // once.
        if (!tic(y) || tic(y - 1))
            continue;
        int ticLeft = bar - 1;
        // Steps over a possible gap beside the bar first; the next loop then follows the ink to
        // the tic's left end.
        while (!ink(ticLeft, y))
            --ticLeft;
        while (ink(ticLeft - 1, y))
            --ticLeft;
        int digitRight = -1;
        for (int row = y - 6; row <= y + 6; ++row) {
            // Rows crossed by a tic are left out, or the tic's own pixels would be taken for a
            // digit.
            if (tic(row))
                continue;
            // Looks at most 39 columns to the left of the bar and stops at the first ink, the
            // right edge of a digit in that row. The largest such column over all rows is the one
            // nearest to the tic.
            for (int px = bar - 1; px > bar - 40; --px)
                if (ink(px, row)) {
                    digitRight = std::max(digitRight, px);
                    break;
                }
        }
        // No ink in reach means that this tic carries no number, so there is no gap to measure.
        if (digitRight < 0)
            continue;
        ++tics;
        // Counts the columns strictly between the two: a tic that ends at column 392 and a digit
        // that ends at 388 leave 392 - 388 - 1 = 3.
        narrowest = std::min(narrowest, ticLeft - digitRight - 1);
    }
    // Without this check a picture in which no numbered tic was found would pass, as the narrowest
    // gap would still be at its starting value of 1000.
    QVERIFY(tics >= 3);
    QVERIFY2(narrowest >= 2,
             qPrintable(QString("%1 empty columns between a tic and its number").arg(narrowest)));
}

// The tests create widgets and show windows, so they need the full widget application that this
// macro sets up.
QTEST_MAIN(tst_plot3dview)
#include "tst_plot3dview.moc"
