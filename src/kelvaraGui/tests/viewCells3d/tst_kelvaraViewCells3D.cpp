/*
 * Tests the grid and the drawer with 3D surface views, and a panel whose views are also reached by
 * name through moxAbstractViewFactory. The export rows share one grid holding a 2D plot and a
 * surface, built by the first row that runs and freed in cleanupTestCase. Each row writes the grid
 * to a file and checks its format; the PNG row also looks at the pixels where the surface lies.
 */
#include "../viewCells/gridViewFixture.h"

#include "../../../kelvaraPlot/tests/fileSignature.h"

#include <kelvaraGui/kelvaraHJBView>
#include <kelvaraGui/kelvaraPlot3DViewInspectorSettings>
#include <kelvaraGui/kelvaraStack>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <qwt_plot.h>
#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractViewFactory>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <qwt_plot.h>

#include <memory>

namespace {

// z = x * y on a 6 x 5 grid.
struct Mesh
{
    // x has 6 values, y has 5 and z has 30, one for each pair.
    moxContainerVector<double> x, y, z;
    Mesh()
    {
        for (int j = 0; j < 6; ++j)
            x.append(j);
        for (int i = 0; i < 5; ++i)
            y.append(i);
        // x runs fastest, so the value for x = j and y = i is at index i * 6 + j. Index 15 is i =
        // 2, j = 3 and holds 6.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 6; ++j)
                z.append(j * i);
    }
};

// The number of distinct colours in the rectangle of the picture.
int colours(const QImage &image, const QRect &area)
{
    QSet<QRgb> seen;
    // Clipped to the picture so that pixel() is not called outside it. An area wholly outside
    // gives an empty rectangle and a count of 0.
    const QRect r = area & image.rect();
    // Steps of two read about a quarter of the pixels, so the result is a lower bound.
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

} // namespace

class tst_kelvaraViewCells3D : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plotThenSurfaceLeavesOneInspector();
    void gridExport_data();
    void gridExport();
    void hjbPanel();

    void cleanupTestCase();

private:
    // The grid is destroyed first, then the views.
    struct Exported
    {
        // Members are destroyed in reverse order. The mesh and the curve are handed to the views
        // by pointer, so they stand before them here.
        Mesh mesh;
        kelvaraPlotCurve curve{"c"};
        kelvaraPlotView plot;
        kelvaraPlot3DView surface{nullptr};
        AnsweredGridView grid;
    };
    std::unique_ptr<Exported> exported;
    QTemporaryDir dir;
};

void tst_kelvaraViewCells3D::cleanupTestCase()
{
    // Does nothing if gridExport has not run, for instance when a single other test was selected.
    exported.reset();
}

void tst_kelvaraViewCells3D::initTestCase()
{
    QVERIFY(dir.isValid());
}

// Going from a 2D to a 3D view must replace the inspector, not add a second page, and the width
// must follow the new inspector's hint.
void tst_kelvaraViewCells3D::plotThenSurfaceLeavesOneInspector()
{
    kelvaraPlotView plot;
    kelvaraPlot3DView surface(nullptr);
    kelvaraViewSettings drawer;
    drawer.updateView(&plot);
    drawer.updateView(&surface);
    QCOMPARE(drawer.stack()->count(), 1);
    kelvaraAbstractViewInspectorSettings *inspector = drawer.currentViewInspector();
    QVERIFY(qobject_cast<kelvaraPlot3DViewInspectorSettings *>(inspector));
    QCOMPARE(drawer.inspectorWidth(), 10.0 + inspector->sizeHint().width());
}

// exportView(path) takes no filter, so the suffix alone has to select the writer.
void tst_kelvaraViewCells3D::gridExport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("signature");
    QTest::newRow("PDF") << "views.pdf"
                         << "PDF";
    QTest::newRow("SVG") << "views.svg"
                         << "SVG";
    QTest::newRow("PostScript") << "views.ps"
                                << "PS";
    QTest::newRow("PNG") << "views.png"
                         << "PNG";
    QTest::newRow("JPEG") << "views.jpg"
                          << "JPEG";
    QTest::newRow("BMP") << "views.bmp"
                         << "BMP";
}

// One grid for all rows: a 2D plot and a surface side by side.
void tst_kelvaraViewCells3D::gridExport()
{
    QFETCH(QString, name);
    QFETCH(QString, signature);
    // Later rows reuse the grid, which also shows that one export leaves it fit for the next.
    if (!exported) {
        exported.reset(new Exported);
        exported->curve.setData({QPointF(0, 0), QPointF(1, 1), QPointF(2, 4)});
        exported->curve.setInterval(0, 2, 0, 4);
        exported->plot << &exported->curve;
        exported->plot.setTitle("Plot");
        exported->surface.setTitle("Surface");
        exported->surface.setData(&exported->mesh.x, &exported->mesh.y, &exported->mesh.z);
        // The casts give the list one element type, as the two views have different classes.
        for (moxAbstractView *view : {static_cast<moxAbstractView *>(&exported->plot),
                                      static_cast<moxAbstractView *>(&exported->surface)}) {
            kelvaraViewLayout *cell = new kelvaraViewLayout;
            cell->setView(view);
            exported->grid.addViewLayout(cell);
        }
        exported->grid.resize(800, 400);
        exported->grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&exported->grid));
        // Goes on processing events after the window is exposed, giving the surface time to be
        // drawn before the first export.
        QTest::qWait(200);
    }
    AnsweredGridView *grid = &exported->grid;
    kelvaraPlot3DView &surface = exported->surface;
    const QString path = dir.filePath(name);
    QVERIFY(grid->exportView(path));
    QCOMPARE(fileSignature(path), signature);
    if (signature == "SVG")
        QVERIFY(fileHead(path, 1 << 20).contains("<svg"));
    if (signature == "PNG") {
        const QImage image(path);
        // The picture has the size of the viewport, so widget positions in the viewport can be
        // used as pixel positions below.
        QCOMPARE(image.size(), grid->grid()->viewport()->size());
        QWidget *surfaceWidget = surface.widget();
        const QRect area(surfaceWidget->mapTo(grid->grid()->viewport(), QPoint()), surfaceWidget->size());
        // Blank would be one colour: the surface, its box and its legend give many.
        QVERIFY2(colours(image, area) > 20, qPrintable(QString::number(colours(image, area))));
    }
}

// The mesh and the curve are declared outside the inner block, so they outlive the panel that
// shows them.
void tst_kelvaraViewCells3D::hjbPanel()
{
    QVERIFY(kelvaraPlotView::registered());
    QVERIFY(kelvaraPlot3DView::registered());
    Mesh mesh;
    kelvaraPlotCurve isoline("level");
    isoline.setData({QPointF(0, 0), QPointF(1, 1)});
    {
        kelvaraHJBView panel;
        // The comparison depends on order, so a new name has to go into its alphabetical place.
        const QStringList names = {"HJBIndifferencePriceSurface", "HJBInitialValueFunctionSurface",
                                   "HJBIsolines", "HJBValueFunctionSurface"};
        QCOMPARE(panel.views().keys(), names);
        QCOMPARE(panel.gridView()->viewLayouts().size(), 4);
        kelvaraPlot3DView *value = qobject_cast<kelvaraPlot3DView *>(
            moxAbstractViewFactory::instance()->view("HJBValueFunctionSurface"));
        QVERIFY(value);
        QCOMPARE(value->title(), QString("Value function"));
        QCOMPARE(value->axisTitleX(), QString("Emission"));
        QCOMPARE(value->axisTitleY(), QString("Spot"));
        // Panel and factory must return the same object, so data set through one shows in the
        // other.
        QCOMPARE(panel.views().value("HJBValueFunctionSurface"), value);
        value->setData(&mesh.x, &mesh.y, &mesh.z);
        kelvaraPlotView *isolines =
            qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->view("HJBIsolines"));
        QVERIFY(isolines);
        QCOMPARE(isolines->title(), QString("Isolines"));
        // Few enough emission labels to stay apart ("100,000120,000" ran together).
        QwtPlot *plot = isolines->widget() ? isolines->widget()->findChild<QwtPlot *>() : nullptr;
        // findChild looks at descendants only, so the case where the widget is itself the plot is
        // tried separately.
        if (!plot)
            plot = qobject_cast<QwtPlot *>(isolines->widget());
        QVERIFY(plot);
        QCOMPARE(plot->axisMaxMajor(QwtPlot::xBottom), 4);
        *isolines << &isoline;
        // Clearing detaches the curves but keeps the surface's data.
        panel.clear();
        QVERIFY(isolines->plotCurveList().isEmpty());
        QVERIFY(value->dataZ() && *value->dataZ() == mesh.z);
        panel.updateViewLayout();
    }
    // The factory outlives the panel, so its views are removed by name, after the panel's block
    // has ended.
    for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
        moxAbstractViewFactory::instance()->remove(name);
}

QTEST_MAIN(tst_kelvaraViewCells3D)
#include "tst_kelvaraViewCells3D.moc"
