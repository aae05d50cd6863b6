/*
 * Builds the spot, density and portfolio panels and checks the plot views they register, their
 * titles, their place in the grid and how they react to clearing and restyling. The panels and the
 * tests meet in one shared view factory: a panel creates its views there under fixed names, and
 * the tests fetch them back by those names. Because the factory outlives each panel, cleanup()
 * empties it after every test function and data row. The last group of tests puts a foreign view
 * under one of those names first and checks that the panel copes without it.
 */
#include "../viewCells/gridViewFixture.h"

#include <kelvaraGui/kelvaraPDFView>
#include <kelvaraGui/kelvaraPortfolioView>
#include <kelvaraGui/kelvaraSpotView>
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraMultipleViews>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotView>
#include <moxCore/moxAbstractViewFactory>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_scale_div.h>

#include <memory>

namespace {

moxAbstractViewFactory *factory()
{
    return moxAbstractViewFactory::instance();
}

// Fetches a view by name and casts it to the wanted type. Null means either that the name is
// unknown or that the view has another type, so checking the result covers both.
template <class View> View *viewNamed(const QString &name)
{
    return qobject_cast<View *>(factory()->view(name));
}

// Reads the range the left axis really has, from the Qwt plot underneath. The static cast relies
// on the widget of a kelvaraPlotView being a QwtPlot.
QwtInterval axisY(kelvaraPlotView *view)
{
    return static_cast<QwtPlot *>(view->widget())->axisScaleDiv(QwtPlot::yLeft).interval();
}

// Lists, in grid order, which cells would be visible if the grid were shown. The panels here are
// not put on screen, and a plain isVisible() would then be false for every cell.
QList<bool> shownCells(kelvaraGridView *grid)
{
    QList<bool> shown;
    for (kelvaraViewLayout *cell : grid->viewLayouts())
        shown << cell->isVisibleTo(grid);
    return shown;
}

} // namespace

class tst_kelvaraPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void spotPanelViews();
    void pdfPanelViews();
    void portfolioPanelViews();
    void defaultCurveNames_data();
    void defaultCurveNames();
    void showCalibration();
    void spotPlotViewPrices();
    void portfolioRestyle_data();
    void portfolioRestyle();
    void portfolioClearRemovesTheCharts();
    void takenNames_data();
    void takenNames();
    void resourcePicture();
};

void tst_kelvaraPanels::initTestCase()
{
    // As the node factory does at start-up.
    QVERIFY(kelvaraPlotView::registered());
    QVERIFY(kelvaraChartView::registered());
    QVERIFY(kelvaraMultipleViews::registered());
    QVERIFY(kelvaraPlot3DView::registered());
}

// Every test builds its panels afresh; their views stay in the factory until removed here.
void tst_kelvaraPanels::cleanup()
{
    // A view left behind would keep its name taken, and the next panel would have to go without
    // that view, as takenNames() shows.
    for (const QString &name : factory()->viewNames())
        factory()->remove(name);
}

void tst_kelvaraPanels::spotPanelViews()
{
    kelvaraSpotView panel;
    // Written in alphabetical order because the keys of a QMap come out sorted. The lists of
    // titles and axis titles below follow the same order, index by index.
    const QStringList names = {"ElectricityMarketCalibrationCDF", "ElectricityMarketCalibrationPrice",
                               "ElectricityMarketCalibrationRentability", "ElectricityMarketSpotPrice"};
    QCOMPARE(panel.views().keys(), names);
    const QStringList titles = {"CDF", "Price", "Rentability", "Electricity spot price"};
    const QStringList axisTitlesX = {"Residual", "Time", "Time", ""};
    for (int i = 0; i < names.size(); ++i) {
        kelvaraPlotView *view = viewNamed<kelvaraPlotView>(names[i]);
        QVERIFY(view);
        QCOMPARE(panel.views().value(names[i]), view);
        QCOMPARE(view->title(), titles[i]);
        QCOMPARE(view->axisTitleX(), axisTitlesX[i]);
        // The three calibration plots show a legend and the spot price plot does not.
        QCOMPARE(view->isLegendVisible(), names[i] != "ElectricityMarketSpotPrice");
    }
    kelvaraPlotView *spot = viewNamed<kelvaraPlotView>("ElectricityMarketSpotPrice");
    QCOMPARE(spot->axisTitleY(), QString("Price"));
    // Grid order: the table's.
    QList<kelvaraViewLayout *> cells = panel.gridView()->viewLayouts();
    // Grid order differs from the key order above: the spot price comes last among the names but
    // takes the first cell, while the CDF is first by name and sits in the last cell.
    QCOMPARE(cells.size(), 4);
    QCOMPARE(cells[0]->view(), spot);
    QCOMPARE(cells[3]->view()->objectName(), QString("ElectricityMarketCalibrationCDF"));
}

void tst_kelvaraPanels::pdfPanelViews()
{
    kelvaraPDFView panel;
    const QStringList names = {"PDFCumulatedCO2Emissions",
                               "PDFCumulatedElectricityProduction",
                               "PDFElectricitySpotPrice",
                               "PDFPenalityPaid",
                               "PDFUtility",
                               "PDFWealth"};
    // Again the sorted order of the map, not the order on screen. The first cell, checked below,
    // holds the spot price density, which is third here.
    QCOMPARE(panel.views().keys(), names);
    for (const QString &name : names) {
        kelvaraPlotView *view = viewNamed<kelvaraPlotView>(name);
        QVERIFY(view);
        QCOMPARE(view->objectName(), name);
        QCOMPARE(view->alphaCurveAreaColor(), 20);
    }
    QCOMPARE(viewNamed<kelvaraPlotView>("PDFWealth")->title(),
             QString("Wealth at the end of conformity period"));
    kelvaraGridView *grid = panel.gridView();
    const QList<kelvaraViewLayout *> cells = grid->viewLayouts();
    QCOMPARE(cells.size(), 6);
    QCOMPARE(cells[0]->view()->objectName(), QString("PDFElectricitySpotPrice"));
    // The cells fill two columns row by row. Cell 3 gives column 3 % 2 = 1 and row 3 / 2 = 1, and
    // cell 5 gives column 1 and row 2. The rectangle holds column, row and a span of one by one.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(placement(*grid, cells[i]), QRect(i % 2, i / 2, 1, 1));
}

void tst_kelvaraPanels::portfolioPanelViews()
{
    kelvaraPortfolioView panel;
    QCOMPARE(panel.views().size(), 6);
    // This view is a container for charts and not a plot, so it is fetched with another type than
    // its neighbours. It takes the last cell of the grid.
    kelvaraMultipleViews *charts =
        viewNamed<kelvaraMultipleViews>("ControlPathMeanTimePowerPlantsProductionCapacity");
    QVERIFY(charts);
    QCOMPARE(charts->title(), QString("Mean time power plants production capacity used"));
    QCOMPARE(viewNamed<kelvaraPlotView>("ControlPathPowerPlantsProductionCapacity")->title(),
             QString("Total production capacity used"));
    QCOMPARE(panel.gridView()->viewLayouts().last()->view(), charts);
}

// The type column is a number that the test casts to SpotType: 0 in the rows called simple, 1 in
// those called day/night.
void tst_kelvaraPanels::defaultCurveNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("curves");
    QTest::newRow("spot, day/night") << "ElectricityMarketSpotPrice" << 1 << QStringList({"Curve"});
    QTest::newRow("price, simple") << "ElectricityMarketCalibrationPrice" << 0
                                   << QStringList({"Observed", "Simulated"});
    // With day/night the pair of observed and simulated curves appears twice, first for the year
    // and then for day and night. The order of the names is part of what is checked.
    QTest::newRow("rentability, day/night")
        << "ElectricityMarketCalibrationRentability" << 1
        << QStringList({"ObservedYear", "SimulatedYear", "ObservedDayNight", "SimulatedDayNight"});
    QTest::newRow("CDF, simple") << "ElectricityMarketCalibrationCDF" << 0
                                 << QStringList({"Observed", "Theoric"});
    QTest::newRow("CDF, day/night") << "ElectricityMarketCalibrationCDF" << 1
                                    << QStringList({"ObservedYear", "TheoricYear", "ObservedDayNight",
                                                    "TheoricDayNight"});
    // A name the panel does not know gives an empty list.
    QTest::newRow("other") << "Other" << 0 << QStringList();
}

void tst_kelvaraPanels::defaultCurveNames()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QStringList, curves);
    kelvaraSpotView panel;
    QCOMPARE(panel.defaultCurveNames(name, kelvaraSpotTab::SpotType(type)), curves);
}

void tst_kelvaraPanels::showCalibration()
{
    kelvaraSpotView panel;
    kelvaraGridView *grid = panel.gridView();
    panel.showCalibration(false);
    // Only the first cell, the spot price, is left when calibration is switched off.
    QCOMPARE(shownCells(grid), QList<bool>({true, false, false, false}));
    // The row stretches must follow the hidden cells: both are 0 with one plot left, and both are
    // 1 when the four plots share two rows evenly.
    QCOMPARE(rowStretches(*grid), QList<int>({0, 0}));
    panel.showCalibration(true);
    QCOMPARE(shownCells(grid), QList<bool>({true, true, true, true}));
    QCOMPARE(rowStretches(*grid), QList<int>({1, 1}));
}

void tst_kelvaraPanels::spotPlotViewPrices()
{
    kelvaraSpotView panel;
    // A panel with no curve yet gives an empty list.
    QVERIFY(panel.spotPlotViewPrices().isEmpty());
    kelvaraPlotCurve curve("Curve");
    curve.setData({QPointF(0, 40.5), QPointF(1, 38.0), QPointF(2, 51.25)});
    kelvaraPlotCurve second("Other");
    // A second curve on the same plot, there to show that the prices come from the first one only.
    // Its value 1 must not turn up in the result.
    second.setData({QPointF(0, 1)});
    *viewNamed<kelvaraPlotView>("ElectricityMarketSpotPrice") << &curve << &second;
    QCOMPARE(panel.spotPlotViewPrices(), QList<double>({40.5, 38.0, 51.25}));
    panel.clear();
    // Clearing the panel empties the price list too, although both curve objects still exist in
    // this function.
    QVERIFY(panel.spotPlotViewPrices().isEmpty());
}

void tst_kelvaraPanels::portfolioRestyle_data()
{
    QTest::addColumn<QList<double>>("upperBounds");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // The curves span 2.5 to 3.5 and 6 to 7. The expected axis starts at 0, not at the lowest
    // value, and ends at the largest upper bound, 7.
    QTest::newRow("3.5 and 7") << QList<double>({3.5, 7.0}) << 0.0 << 7.0;
    // With no upper bound above 0 the axis is expected to run from -0.5 to 0.5, the same as with
    // no curve at all.
    QTest::newRow("negative") << QList<double>({-2.0, -1.0}) << -0.5 << 0.5;
    QTest::newRow("no curve") << QList<double>() << -0.5 << 0.5;
}

void tst_kelvaraPanels::portfolioRestyle()
{
    QFETCH(QList<double>, upperBounds);
    QFETCH(double, min);
    QFETCH(double, max);
    kelvaraPortfolioView panel;
    kelvaraPlotView *capacity = viewNamed<kelvaraPlotView>("ControlPathPowerPlantsProductionCapacity");
    // The test owns the curves, and the plot gets plain pointers. Being declared after the panel,
    // they are destroyed before it.
    std::vector<std::unique_ptr<kelvaraPlotCurve>> curves;
    for (double upper : upperBounds) {
        curves.emplace_back(new kelvaraPlotCurve(QString::number(upper)));
        curves.back()->setData({QPointF(0, upper - 1), QPointF(1, upper)});
        // The interval repeats the extent of the data: x from 0 to 1, y from one below the upper
        // bound up to the bound itself.
        curves.back()->setInterval(0, 1, upper - 1, upper);
        *capacity << curves.back().get();
    }
    // Restyling has to follow the adding of curves, since the axis range is worked out from them.
    panel.updateView();
    QCOMPARE(axisY(capacity), QwtInterval(min, max));
    QVERIFY(capacity->isLegendVisible());
}

// Fills the chart container twice, as two runs in a row would, and checks that clear() removes the
// charts from both the container and the factory.
void tst_kelvaraPanels::portfolioClearRemovesTheCharts()
{
    kelvaraPortfolioView panel;
    kelvaraMultipleViews *charts =
        viewNamed<kelvaraMultipleViews>("ControlPathMeanTimePowerPlantsProductionCapacity");
    QStringList firstRun;
    for (int run = 0; run < 2; ++run) {
        QStringList names;
        for (int i = 0; i < 2; ++i) {
            // No name is given, so the factory chooses one. The second round must get the same
            // names as the first, which shows that clear() has freed them.
            moxAbstractView *chart = factory()->create("kelvaraChartView");
            QVERIFY(chart);
            charts->addView(chart);
            names << chart->objectName();
        }
        panel.updateView();
        if (run == 0)
            firstRun = names;
        else
            QCOMPARE(names, firstRun);
        panel.clear();
        QVERIFY(charts->views().isEmpty());
        // The lookup goes by the names saved earlier, so no chart pointer is used after clear().
        for (const QString &name : names)
            QVERIFY(!factory()->view(name));
    }
}

void tst_kelvaraPanels::takenNames_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("taken");
    QTest::newRow("spot price") << "spot"
                                << "ElectricityMarketSpotPrice";
    QTest::newRow("calibration price") << "spot"
                                       << "ElectricityMarketCalibrationPrice";
    QTest::newRow("capacity") << "portfolio"
                              << "ControlPathPowerPlantsProductionCapacity";
    QTest::newRow("charts") << "portfolio"
                            << "ControlPathMeanTimePowerPlantsProductionCapacity";
    QTest::newRow("wealth") << "pdf"
                            << "PDFWealth";
}

// The view of another owner stays as it was; the panel leaves its cell out.
void tst_kelvaraPanels::takenNames()
{
    QFETCH(QString, panel);
    QFETCH(QString, taken);
    // The name has to be occupied before the panel is built, because the panel creates its views
    // while it is constructed.
    moxAbstractView *other = factory()->create("kelvaraChartView", taken);
    QVERIFY(other);
    // Has to be set up before the panel is built. It keeps the expected message out of the log,
    // and Qt Test also fails the test if that message does not come.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unable to create the view " + taken + " .*"));
    kelvaraGridView *grid = nullptr;
    const QMap<QString, const moxAbstractView *> *views = nullptr;
    // Keeps whichever panel is built alive past its branch, because grid and views below point
    // into it.
    std::unique_ptr<QWidget> built;
    if (panel == "spot") {
        kelvaraSpotView *spot = new kelvaraSpotView;
        built.reset(spot);
        // These calls would each reach the view that could not be created, so they check that the
        // panel works with a gap in its set.
        spot->clear();
        spot->showCalibration(false);
        spot->showCalibration(true);
        QVERIFY(spot->spotPlotViewPrices().isEmpty());
        spot->updateViewLayout();
        grid = spot->gridView();
        views = &spot->views();
        // One cell fewer than the usual four. The other two panels go from six cells to five in
        // the same way.
        QCOMPARE(grid->viewLayouts().size(), 3);
    } else if (panel == "portfolio") {
        kelvaraPortfolioView *portfolio = new kelvaraPortfolioView;
        built.reset(portfolio);
        portfolio->updateView();
        portfolio->clear();
        grid = portfolio->gridView();
        views = &portfolio->views();
        QCOMPARE(grid->viewLayouts().size(), 5);
    } else {
        kelvaraPDFView *pdf = new kelvaraPDFView;
        built.reset(pdf);
        pdf->clear();
        pdf->updateViewLayout();
        grid = pdf->gridView();
        views = &pdf->views();
        QCOMPARE(grid->viewLayouts().size(), 5);
    }
    QVERIFY(!views->contains(taken));
    for (kelvaraViewLayout *cell : grid->viewLayouts())
        QVERIFY(cell->view() != other);
    // The factory must still hand out the first owner's view, which the panel has neither replaced
    // nor removed.
    QCOMPARE(factory()->view(taken), other);
}

void tst_kelvaraPanels::resourcePicture()
{
    // The image is null when the picture is not built into the resources under this path or cannot
    // be decoded.
    QVERIFY(!QImage(":kelvaraGui/pixmaps/settings_icon.png").isNull());
}

QTEST_MAIN(tst_kelvaraPanels)
#include "tst_kelvaraPanels.moc"
