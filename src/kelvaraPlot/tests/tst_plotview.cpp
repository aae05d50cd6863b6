/*
 * Exercises the plot view through its public calls and compares the result with the state of the
 * Qwt plot it wraps, the text it returns and the files it writes. Qt Test runs the slots in
 * declaration order, feeding a slot the rows of its _data partner where there is one. Most tests
 * build their own view, attach curves or histograms with the << operator, change a setting, and
 * read the outcome back through the two small helpers below. Attached objects stay owned by the
 * test, so lifetimes and detaching matter throughout. The rendering tests also share one temporary
 * directory.
 */
#include <kelvaraPlot/kelvaraColorMap>
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotHistogram>
#include <kelvaraPlot/kelvaraPlotRenderer>
#include <kelvaraPlot/kelvaraPlotView>
#include <kelvaraPlot/kelvaraTimeScaleDraw>
#include <kelvaraPlot/kelvaraTimeScaleEngine>
#include <moxCore/moxAbstractViewFactory>

#include "fileSignature.h"
#include "logCapture.h"

#include <QImageReader>
#include <QImageWriter>
#include <QtTest>
#include <cmath>
#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_scale_div.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_histogram.h>
#include <qwt_plot_zoomer.h>
#include <qwt_scale_engine.h>
#include <qwt_text.h>

namespace {

// The cast yields null once the plot widget has been deleted, or if it isn't a QwtPlot. Most
// callers dereference the result directly, so they need a view whose widget is alive.
QwtPlot* plotOf(kelvaraPlotView& view)
{
    return qobject_cast<QwtPlot*>(view.widget());
}

// Reads the scale division the plot last computed. A range passed to QwtPlot::setAxisScale shows
// up here after the plot has run updateAxes or replot, so a test must trigger one of them first.
QwtInterval axis(kelvaraPlotView& view, int id)
{
    return plotOf(view)->axisScaleDiv(id).interval();
}

// Builds a curve on the heap and hands it to the caller, who must delete it. The bounding interval
// is worked out here and set explicitly next to the samples, so that updateAxes on the view has
// ranges to unite.
kelvaraPlotCurve* makeCurve(const QString& title, const QVector<QPointF>& samples)
{
    kelvaraPlotCurve* curve = new kelvaraPlotCurve(title);
    curve->setData(samples);
    // These start values form reversed ranges, 0 to -1, and are what an empty sample list passes
    // on to setInterval.
    double xmin = 0, xmax = -1, ymin = 0, ymax = -1;
    for (int i = 0; i < samples.size(); ++i) {
        const QPointF& p = samples.at(i);
        // The first sample replaces the start values outright, so 0 and -1 can't leak into the
        // bounds. Samples (-5, -3) and (4, 0) give x from -5 to 4 and y from -3 to 0.
        xmin = i ? qMin(xmin, p.x()) : p.x();
        xmax = i ? qMax(xmax, p.x()) : p.x();
        ymin = i ? qMin(ymin, p.y()) : p.y();
        ymax = i ? qMax(ymax, p.y()) : p.y();
    }
    curve->setInterval(xmin, xmax, ymin, ymax);
    return curve;
}

} // namespace

// Test object whose private slots are the test cases. A slot named like another with _data
// appended supplies that test's rows, so the two names must be changed together.
class tst_plotview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void createdThroughTheFactory();
    void newViewDefaults();
    void axisScaleRule_data();
    void axisScaleRule();
    void scaleEngines();
    void dateAxisTicksOnWholeUnits_data();
    void dateAxisTicksOnWholeUnits();
    void updateAxesUnitesVisibleCurves();
    void updateAxesWithoutWidthKeepsScales_data();
    void updateAxesWithoutWidthKeepsScales();
    void curvesTakeFreePanelColours();
    void legendRules();
    void legendEntriesToggleItems();
    void alphaIsClamped_data();
    void alphaIsClamped();
    void colours();
    void contentText();
    void plotCurveLookup();
    void clearDetachesEverything();
    void destructionTakesItemsOffThePlot();
    void widgetDeletedBeforeTheView();
    void deletedCurveLeavesTheList();
    void rendersEveryOfferedFormat_data();
    void rendersEveryOfferedFormat();
    void failedRenderReportsFailure_data();
    void failedRenderReportsFailure();
    void rendererWithoutViewWritesNothing();
    void filterSuffixRule_data();
    void filterSuffixRule();
    void exportOfHiddenPlotDoesNothing();
    void dateLabels_data();
    void dateLabels();

private:
    // Shared by the tests that write files, and removed with its content when the test object is
    // destroyed. File names must therefore not collide between tests.
    QTemporaryDir dir;
};

void tst_plotview::initTestCase()
{
    // The first call has to return true and the second false, so the result depends on call order.
    // An earlier call anywhere in this program would make the first line fail.
    QVERIFY(kelvaraPlotView::registered());
    QVERIFY(!kelvaraPlotView::registered());
}

void tst_plotview::createdThroughTheFactory()
{
    moxAbstractView* created = moxAbstractViewFactory::instance()->create("kelvaraPlotView", "factoryPlot");
    kelvaraPlotView* view = qobject_cast<kelvaraPlotView*>(created);
    QVERIFY(view);
    QCOMPARE(view->identifier(), QString("kelvaraPlotView"));
    QVERIFY(plotOf(*view));

    // The curve lives on the heap and the histogram on the stack. Neither is handed over to the
    // view, which is why the curve is deleted by hand at the end.
    kelvaraPlotCurve* curve = makeCurve("c", {QPointF(1, 2.5), QPointF(2, 3)});
    kelvaraPlotHistogram histogram("h");
    histogram.setData({QwtIntervalSample(1, 0, 1)});
    *view << curve << &histogram;
    // The histogram is attached too, yet it adds nothing to the text: just the curve's sample
    // count and its two samples appear.
    QCOMPARE(view->content(), QString("2\n1.000000000000 2.5\n2.000000000000 3\n"));
    QCOMPARE(histogram.item()->plot(), plotOf(*view));

    // After the removal the view pointer is no longer used. Both items must be off the plot while
    // their owners still exist.
    moxAbstractViewFactory::instance()->remove("factoryPlot");
    QVERIFY(!curve->item()->plot());
    QVERIFY(!histogram.item()->plot());
    delete curve;
}

void tst_plotview::newViewDefaults()
{
    kelvaraPlotView view;
    // This is the range that the rule for equal limits gives for 0 and 0: half a unit on both
    // sides.
    QCOMPARE(axis(view, QwtPlot::xBottom), QwtInterval(-0.5, 0.5));
    QCOMPARE(axis(view, QwtPlot::yLeft), QwtInterval(-0.5, 0.5));
    QVERIFY(!view.isLegendVisible());
    QCOMPARE(view.legendPosition(), 0);
    QCOMPARE(view.legendSize(), 10);
    QVERIFY(!view.isGridVisible());
    QCOMPARE(view.titleSize(), 17);
    QCOMPARE(view.axisTitleSize(QwtPlot::xBottom), 15);
    QCOMPARE(view.axisTitleSize(QwtPlot::yLeft), 15);
    QCOMPARE(plotOf(view)->title().font().family(), QString("verdana"));
    QCOMPARE(view.alphaCurveAreaColor(), 0);
    QCOMPARE(view.backgroundColor(), QColor(Qt::white));
    QCOMPARE(view.foregroundColor(), QColor(Qt::black));
    QCOMPARE(view.widget()->styleSheet(), QString("background: #ffffff; color: #000000;"));
    QVERIFY(view.widget()->windowFlags() & Qt::WindowStaysOnTopHint);
    // The view was constructed without a parent argument, yet its widget must have one.
    QVERIFY(view.widget()->parentWidget());
    QVERIFY(view.content().isEmpty());

    view.setTitle("Spot");
    view.setAxisTitleX("time");
    view.setAxisTitleY("price");
    view.setTitleSize(20);
    QCOMPARE(view.title(), QString("Spot"));
    QCOMPARE(view.titleSize(), 20);
    QCOMPARE(view.axisTitleX(), QString("time"));
    QCOMPARE(view.axisTitleY(), QString("price"));
    // Changing the font size of an axis title must leave its text alone, hence the second look at
    // the title below.
    view.setAxisTitleSize(11, QwtPlot::yLeft);
    QCOMPARE(view.axisTitleSize(QwtPlot::yLeft), 11);
    QCOMPARE(view.axisTitleY(), QString("price"));
}

void tst_plotview::axisScaleRule_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("shownMin");
    QTest::addColumn<double>("shownMax");
    QTest::newRow("ordinary") << 1.0 << 4.0 << 1.0 << 4.0;
    // Limits without width are widened by 0.5 on both sides, so 3 and 3 show 2.5 to 3.5.
    QTest::newRow("equal") << 3.0 << 3.0 << 2.5 << 3.5;
    // With min above max the minimum is dropped and the range is centred on the maximum: 5 and 1
    // show 1 - 0.5 to 1 + 0.5.
    QTest::newRow("reversed") << 5.0 << 1.0 << 0.5 << 1.5;
}

void tst_plotview::axisScaleRule()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, shownMin);
    QFETCH(double, shownMax);
    kelvaraPlotView view;
    view.setAxisScaleX(min, max);
    // The x axis goes through the overload with two numbers and the y axis through the one with an
    // interval, so both have to follow the same rule.
    view.setAxisScaleY(QwtInterval(min, max, QwtInterval::IncludeBorders));
    // Qwt computes the scale divisions in this call, and axis() reads those divisions.
    plotOf(view)->updateAxes();
    QCOMPARE(axis(view, QwtPlot::xBottom), QwtInterval(shownMin, shownMax));
    QCOMPARE(axis(view, QwtPlot::yLeft), QwtInterval(shownMin, shownMax));
}

void tst_plotview::scaleEngines()
{
    kelvaraPlotView view;
    view.setAxisScaleY(kelvaraPlotView::Logarithmic);
    QVERIFY(dynamic_cast<QwtLogScaleEngine*>(plotOf(view)->axisScaleEngine(QwtPlot::yLeft)));
    // A value cast from a bare integer must leave the logarithmic engine in force. Setting
    // Logarithmic first is what makes this visible, since a fall back to linear would fail the
    // next line.
    view.setAxisScaleY(kelvaraPlotView::Scale(5));
    QVERIFY(dynamic_cast<QwtLogScaleEngine*>(plotOf(view)->axisScaleEngine(QwtPlot::yLeft)));
    view.setAxisScaleY(kelvaraPlotView::Linear);
    QVERIFY(!dynamic_cast<QwtLogScaleEngine*>(plotOf(view)->axisScaleEngine(QwtPlot::yLeft)));
    // One call has to install both the date labels and the matching engine that places the ticks.
    view.setAxisScaleDrawDateX();
    QVERIFY(dynamic_cast<const kelvaraTimeScaleDraw*>(plotOf(view)->axisScaleDraw(QwtPlot::xBottom)));
    QVERIFY(dynamic_cast<kelvaraTimeScaleEngine*>(plotOf(view)->axisScaleEngine(QwtPlot::xBottom)));
}

void tst_plotview::dateAxisTicksOnWholeUnits_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("unit");
    const double day = 86400;
    // A multiple of 86400, so whole days counted from here are midnights and leave no remainder in
    // the fmod test.
    const double jan2 = 1325462400; // 2 Jan 2012 00:00 UTC
    QTest::newRow("a week: days") << jan2 << jan2 + 7 * day << day;
    QTest::newRow("a day: hours") << jan2 << jan2 + day << 3600.0;
    // The range starts 19800 s after midnight. A tick placed at the start would leave that
    // remainder, so the first tick has to wait for the next midnight.
    QTest::newRow("a week from 05:30: days") << jan2 + 5.5 * 3600 << jan2 + 7 * day << day;
    // The unit is a day although the ticks may lie further apart: a step of one week, 604800 s, is
    // also a multiple of 86400.
    QTest::newRow("ten weeks: days") << jan2 << jan2 + 70 * day << day;
}

// The spot plot's axis of seconds: ticks on whole days, hours or weeks (TZ=UTC), evenly spaced, never
// every 100 000 s.
void tst_plotview::dateAxisTicksOnWholeUnits()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, unit);
    kelvaraPlotView view;
    view.setAxisScaleDrawDateX();
    QwtPlot* plot = plotOf(view);
    // Sets the range on the plot itself, past the view's own scale rule. The replot then makes the
    // engine compute the ticks read below.
    plot->setAxisScale(QwtPlot::xBottom, from, to);
    plot->replot();
    const QList<double> ticks = plot->axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick);
    // Two ticks are the minimum for the step taken from the first pair. With fewer, the at(1)
    // below would be out of range.
    QVERIFY2(ticks.size() >= 2, qPrintable(QString::number(ticks.size())));
    const double step = ticks.at(1) - ticks.at(0);
    for (int i = 0; i < ticks.size(); ++i) {
        // Comparing with exactly 0 works because whole seconds of this size are exact in a double.
        // A tick at 100000 would leave 13600 against a day.
        QVERIFY2(std::fmod(ticks.at(i), unit) == 0, qPrintable(QString::number(ticks.at(i), 'f', 1)));
        if (i > 0)
            QCOMPARE(ticks.at(i) - ticks.at(i - 1), step);
    }
    QVERIFY(std::fmod(step, unit) == 0);
    // The label text stays the date.
    QCOMPARE(kelvaraTimeScaleDraw().label(ticks.first()).text().count(' '), 2);
}

void tst_plotview::updateAxesUnitesVisibleCurves()
{
    kelvaraPlotView view;
    QScopedPointer<kelvaraPlotCurve> a(makeCurve("a", {QPointF(0, 1), QPointF(10, 2)}));
    QScopedPointer<kelvaraPlotCurve> b(makeCurve("b", {QPointF(-5, -3), QPointF(4, 0)}));
    view << a.data() << b.data();
    view.updateAxes();
    // The x range takes its minimum from b and its maximum from a, and so does y: -3 comes from b,
    // 2 from a.
    QCOMPARE(axis(view, QwtPlot::xBottom), QwtInterval(-5, 10));
    QCOMPARE(axis(view, QwtPlot::yLeft), QwtInterval(-3, 2));
    // The zoomer's base must follow the new scales, or zooming out would return to an old range.
    // The width is 10 - (-5) = 15 and the height 2 - (-3) = 5.
    const QRectF base = plotOf(view)->findChild<QwtPlotZoomer*>()->zoomBase();
    QCOMPARE(base, QRectF(-5, -3, 15, 5));

    // Hiding an item rescales from the others.
    view.showItem(b->item(), false);
    QCOMPARE(axis(view, QwtPlot::xBottom), QwtInterval(0, 10));
    QCOMPARE(axis(view, QwtPlot::yLeft), QwtInterval(1, 2));
    // The curves are declared after the view and so are destroyed before it. Clearing first takes
    // them off the plot while they are still whole.
    view.clear();
}

void tst_plotview::updateAxesWithoutWidthKeepsScales_data()
{
    // The kinds build on one another in the test body: above 0 the curve is attached, 2 gives it
    // an interval without x width, and 3 gives it a good interval but hides it.
    QTest::addColumn<int>("kind");
    QTest::newRow("no curve") << 0;
    QTest::newRow("intervals never set") << 1;
    QTest::newRow("single x value") << 2;
    QTest::newRow("only curve hidden") << 3;
}

void tst_plotview::updateAxesWithoutWidthKeepsScales()
{
    QFETCH(int, kind);
    kelvaraPlotView view;
    view.setAxisScaleX(2, 7);
    view.setAxisScaleY(-1, 1);
    kelvaraPlotCurve curve("c");
    // The y range 0 to 5 would be usable by itself, but a missing x width must keep both axes as
    // they were, so y stays at -1 to 1.
    if (kind == 2)
        curve.setInterval(3, 3, 0, 5);
    if (kind == 3)
        curve.setInterval(0, 100, 0, 100);
    if (kind > 0)
        view << &curve;
    // Hiding through the item does not go through the view's showItem, so the explicit updateAxes
    // below is what puts the hidden curve to the test.
    if (kind == 3)
        curve.item()->setVisible(false);
    view.updateAxes();
    QCOMPARE(axis(view, QwtPlot::xBottom), QwtInterval(2, 7));
    QCOMPARE(axis(view, QwtPlot::yLeft), QwtInterval(-1, 1));
    // The zoom base keeps to the scales set at the start: width 7 - 2 = 5, height 1 - (-1) = 2.
    QCOMPARE(plotOf(view)->findChild<QwtPlotZoomer*>()->zoomBase(), QRectF(2, -1, 5, 2));
    view.clear();
}

void tst_plotview::curvesTakeFreePanelColours()
{
    kelvaraPlotView view;
    QList<kelvaraPlotCurve*> curves;
    // Seventeen curves are two more than the panel's fifteen colours, enough to see it start over
    // with its first two entries.
    for (int i = 0; i < 17; ++i)
        curves << new kelvaraPlotCurve(QString::number(i));
    // Colours are handed out on attaching, in panel order, so the order of the << calls decides
    // the expected names.
    view << curves.at(0) << curves.at(1);
    QCOMPARE(curves.at(0)->color().name(), QString("#0000ff"));
    QCOMPARE(curves.at(1)->color().name(), QString("#ff0000"));

    // A colour that is still free is kept.
    curves.at(2)->setColor(QColor("#ff00ff"));
    view << curves.at(2);
    QCOMPARE(curves.at(2)->color().name(), QString("#ff00ff"));
    // A taken one is replaced by the first free one.
    curves.at(3)->setColor(Qt::red);
    view << curves.at(3);
    QCOMPARE(curves.at(3)->color().name(), QString("#00ff00"));

    // Once every panel colour is taken, the panel is used again from its first entry.
    for (int i = 4; i < 17; ++i)
        view << curves.at(i);
    QStringList used;
    for (int i = 0; i < 15; ++i)
        used << curves.at(i)->color().name();
    // Both lists are sorted because curve 2 took its colour out of panel order. Equality then
    // means that the first fifteen curves use the whole panel without a repeat.
    used.sort();
    QStringList panel = kelvaraColorMap::colorsPanel();
    panel.sort();
    QCOMPARE(used, panel);
    QCOMPARE(curves.at(15)->color().name(), QString("#0000ff"));
    QCOMPARE(curves.at(16)->color().name(), QString("#ff0000"));
    view.clear();
    // The view does not delete its curves, so the test does, after clear has detached them.
    qDeleteAll(curves);
}

void tst_plotview::legendRules()
{
    kelvaraPlotView view;
    // Without a legend the position request is dropped: the value stays 0 and no legend is created
    // as a side effect.
    view.setLegendPosition(kelvaraPlotView::Bottom);
    QCOMPARE(view.legendPosition(), 0);
    QVERIFY(!plotOf(view)->legend());

    view.setLegendVisible(true);
    QVERIFY(view.isLegendVisible());
    QCOMPARE(view.legendPosition(), 0);
    view.setLegendPosition(kelvaraPlotView::Bottom);
    QCOMPARE(view.legendPosition(), 1);
    view.setLegendPosition(kelvaraPlotView::Left);
    QCOMPARE(view.legendPosition(), 2);
    view.setLegendPosition(kelvaraPlotView::Top);
    QCOMPARE(view.legendPosition(), 3);
    // A value outside the named positions falls back to 0, here from Top, which reads as 3.
    view.setLegendPosition(kelvaraPlotView::LegendPosition(9));
    QCOMPARE(view.legendPosition(), 0);

    view.setLegendPosition(kelvaraPlotView::Bottom);
    // Showing the legend again resets the position to 0, even though it was visible at the bottom.
    // A position must therefore be set after the legend is made visible.
    view.setLegendVisible(true);
    QCOMPARE(view.legendPosition(), 0);
    view.setLegendVisible(false);
    QVERIFY(!view.isLegendVisible());
    QVERIFY(!plotOf(view)->legend());
}

void tst_plotview::legendEntriesToggleItems()
{
    kelvaraPlotView view;
    QScopedPointer<kelvaraPlotCurve> a(makeCurve("a", {QPointF(0, 0), QPointF(1, 1)}));
    QScopedPointer<kelvaraPlotCurve> b(makeCurve("b", {QPointF(0, 0), QPointF(5, 5)}));
    view << a.data() << b.data();
    // Hidden before the legend exists, so its label has to pick up the unchecked state when the
    // legend is created.
    b->item()->setVisible(false);
    view.setLegendSize(13);
    view.setLegendVisible(true);

    QwtLegend* legend = qobject_cast<QwtLegend*>(plotOf(view)->legend());
    QVERIFY(legend);
    QwtPlot* plot = plotOf(view);
    // Qwt finds a legend entry through the item's info value, not through the item pointer, hence
    // the itemToInfo call.
    QwtLegendLabel* labelA = qobject_cast<QwtLegendLabel*>(legend->legendWidget(plot->itemToInfo(a->item())));
    QwtLegendLabel* labelB = qobject_cast<QwtLegendLabel*>(legend->legendWidget(plot->itemToInfo(b->item())));
    QVERIFY(labelA && labelB);
    QVERIFY(labelA->isChecked());
    QVERIFY(!labelB->isChecked());
    // The legend size is carried by the font of the item titles, so that is where it is read back.
    QCOMPARE(a->item()->title().font().pointSize(), 13);
    QCOMPARE(a->item()->title().font().family(), QString("verdana"));

    // Unchecking an entry hides its item and rescales.
    view.updateAxes();
    QCOMPARE(axis(view, QwtPlot::xBottom), QwtInterval(0, 1));
    // Emitting the signal by hand stands in for a click on the label. Showing b must rescale
    // without a call to updateAxes: 0 to 1 united with 0 to 5 gives 0 to 5.
    emit legend->checked(plot->itemToInfo(b->item()), true, 0);
    QVERIFY(b->item()->isVisible());
    QCOMPARE(axis(view, QwtPlot::xBottom), QwtInterval(0, 5));
    emit legend->checked(plot->itemToInfo(a->item()), false, 0);
    QVERIFY(!a->item()->isVisible());
    view.clear();
}

void tst_plotview::alphaIsClamped_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("stored");
    // The accepted range is 0 to 255 and values outside it stop at the nearer end, so 300 becomes
    // 255 and -4 becomes 0.
    QTest::newRow("above") << 300 << 255;
    QTest::newRow("below") << -4 << 0;
    QTest::newRow("inside") << 100 << 100;
}

void tst_plotview::alphaIsClamped()
{
    QFETCH(int, alpha);
    QFETCH(int, stored);
    kelvaraPlotView view;
    kelvaraPlotCurve curve("c");
    view << &curve;
    view.setAlphaCurveAreaColor(alpha);
    QCOMPARE(view.alphaCurveAreaColor(), stored);
    // Blue is what the first curve on a view receives. The comparison includes alpha, so the brush
    // has to carry the clamped value: 300 is stored as 255 and gives 1.0.
    QColor expected(Qt::blue);
    expected.setAlphaF(stored / 255.0);
    QCOMPARE(curve.item()->brush().color(), expected);

    view.setCurveStyle(kelvaraPlotCurve::Dots);
    QCOMPARE(curve.item()->style(), QwtPlotCurve::Dots);
    view.clear();
}

void tst_plotview::colours()
{
    kelvaraPlotView view;
    view.setBackgroundColor(QColor(10, 20, 30));
    view.setForegroundColor(QColor(250, 251, 252));
    QCOMPARE(view.widget()->styleSheet(), QString("background: #0a141e; color: #fafbfc;"));
    QCOMPARE(plotOf(view)->canvasBackground().color(), QColor(10, 20, 30));
    // The rubber band must stay visible on the canvas: white on the dark background, and black
    // once it turns light below.
    QCOMPARE(plotOf(view)->findChild<QwtPlotZoomer*>()->rubberBandPen().color(), QColor(Qt::white));
    view.setBackgroundColor(QColor(200, 200, 200));
    QCOMPARE(plotOf(view)->findChild<QwtPlotZoomer*>()->rubberBandPen().color(), QColor(Qt::black));

    view.setGridVisible(true);
    QVERIFY(view.isGridVisible());
    view.setGridVisible(false);
    QVERIFY(!view.isGridVisible());
}

void tst_plotview::contentText()
{
    kelvaraPlotView view;
    kelvaraPlotCurve empty("empty");
    QScopedPointer<kelvaraPlotCurve> a(makeCurve("a", {QPointF(1, 2.5), QPointF(2, 3)}));
    // Chosen to show both number formats: x is cut to 12 decimals, while y keeps six significant
    // digits and turns into 1.23457e+06.
    QScopedPointer<kelvaraPlotCurve> b(makeCurve("b", {QPointF(0.1234567890123, 1234567.0)}));
    view << a.data() << &empty << b.data();
    // A hidden curve is still written out, and an empty one still contributes its count line of 0.
    b->item()->setVisible(false);
    QCOMPARE(view.content(), QString("2\n1.000000000000 2.5\n2.000000000000 3\n"
                                     "0\n"
                                     "1\n0.123456789012 1.23457e+06\n"));
    view.clear();
    QVERIFY(view.content().isEmpty());
}

void tst_plotview::plotCurveLookup()
{
    kelvaraPlotView view;
    QVERIFY(!view.plotCurve());
    kelvaraPlotCurve a("a"), b("b");
    view << &a << &b;
    // Without a title the lookup returns the curve attached first, or null if there is none. An
    // unknown title gives null too.
    QCOMPARE(view.plotCurve(), &a);
    QCOMPARE(view.plotCurve("b"), &b);
    QVERIFY(!view.plotCurve("c"));
    QCOMPARE(view.plotCurveList(), (QList<kelvaraPlotCurve*>{&a, &b}));
    view.clear();
}

void tst_plotview::clearDetachesEverything()
{
    kelvaraPlotView view;
    view.setGridVisible(true);
    kelvaraPlotCurve curve("c");
    kelvaraPlotHistogram histogram("h");
    view << &curve << &histogram;
    view.clear();
    QVERIFY(view.plotCurveList().isEmpty());
    // The list covers the grid as well as the curve and the histogram, so an empty list means that
    // clear removed the grid too.
    QVERIFY(plotOf(view)->itemList().isEmpty());
    QVERIFY(!curve.item()->plot());
    QVERIFY(!view.isGridVisible());
    view.setGridVisible(true);
    // The grid has to be attachable again after clear, and it is then the sole item on the plot.
    QCOMPARE(plotOf(view)->itemList().size(), 1);
    QVERIFY(view.isGridVisible());
}

void tst_plotview::destructionTakesItemsOffThePlot()
{
    kelvaraPlotCurve curve("c");
    kelvaraPlotHistogram histogram("h");
    {
        // Declared before the view, so the view is destroyed first, while its parent still exists.
        // The curve and histogram outlive both.
        QWidget parent;
        kelvaraPlotView view(&parent);
        QCOMPARE(view.widget()->parentWidget(), &parent);
        view << &curve << &histogram;
        QVERIFY(curve.item()->plot());
    }
    QVERIFY(!curve.item()->plot());
    QVERIFY(!histogram.item()->plot());
    // Changing the data after the plot has gone shows that the curve no longer depends on it.
    curve.setData({QPointF(0, 0)});
    QCOMPARE(curve.dataSize(), 1);
}

// A cell or window that deletes the plot widget first: the items stay their owners' (AddressSanitizer
// reports the view's destructor or the owners' otherwise).
void tst_plotview::widgetDeletedBeforeTheView()
{
    kelvaraPlotCurve curve("c");
    kelvaraPlotHistogram histogram("h");
    kelvaraPlotView* view = new kelvaraPlotView;
    *view << &curve << &histogram;
    view->setGridVisible(true);
    // By default a QwtPlot deletes its attached items in its destructor, but these two belong to
    // objects on the stack. They must be detached before that happens, and the view must report a
    // null widget from then on.
    delete view->widget();
    QVERIFY(!view->widget());
    QVERIFY(!curve.item()->plot());
    QVERIFY(!histogram.item()->plot());
    delete view;
    curve.setData({QPointF(1, 2)});
    QCOMPARE(curve.sampleY(0), 2.0);
}

void tst_plotview::deletedCurveLeavesTheList()
{
    kelvaraPlotView view;
    kelvaraPlotCurve* a = new kelvaraPlotCurve("a");
    kelvaraPlotCurve b("b");
    view << a << &b;
    // Deleted while still attached, so the view has to drop its pointer by itself. The later
    // content, updateAxes and clear calls would otherwise reach freed memory.
    delete a;
    QCOMPARE(view.plotCurveList(), QList<kelvaraPlotCurve*>{&b});
    // The single 0 is the count of b, which has no samples. An entry left over from a would add a
    // second line.
    QCOMPARE(view.content(), QString("0\n"));
    view.updateAxes();
    view.clear();
}

void tst_plotview::rendersEveryOfferedFormat_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("signature");
    QTest::newRow("pdf") << "pdf" << "PDF";
    QTest::newRow("svg") << "svg" << "SVG";
    QTest::newRow("ps") << "ps" << "PS";
    // Every format the export dialog offers from the image writer.
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const QString f = QString::fromLatin1(format);
        // Left empty for image formats without a known signature here. The test then asks
        // QImageReader whether it can read the file instead.
        QString signature;
        if (f == "png")
            signature = "PNG";
        else if (f == "jpg" || f == "jpeg")
            signature = "JPEG";
        else if (f == "bmp")
            signature = "BMP";
        QTest::newRow(format.constData()) << f << signature;
    }
}

void tst_plotview::rendersEveryOfferedFormat()
{
    QFETCH(QString, suffix);
    QFETCH(QString, signature);
    QVERIFY2(kelvaraPlotView::exportFilters().contains("(*." + suffix + ")"), qPrintable(suffix));

    kelvaraPlotView view;
    view.setTitle("Rendered");
    QScopedPointer<kelvaraPlotCurve> a(makeCurve("a", {QPointF(0, 0), QPointF(1, 1), QPointF(2, 0.5)}));
    view << a.data();
    view.updateAxes();

    // Created after the set-up, just before rendering, so the warning count covers the export.
    logCapture log;
    const QString path = dir.filePath("plot." + suffix);
    QVERIFY(view.onRenderer(path));
    QCOMPARE(log.warnings(), 0);
    if (!signature.isEmpty()) {
        QCOMPARE(fileSignature(path), signature);
    } else {
        QImageReader reader(path);
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    }
    if (suffix == "pdf") {
        // The page is the document: 300 x 200 mm.
        const QSizeF page = pdfPageSize(path);
        QVERIFY2(qAbs(page.width() - 300 / 25.4 * 72) < 1 && qAbs(page.height() - 200 / 25.4 * 72) < 1,
                 qPrintable(QString("%1 x %2").arg(page.width()).arg(page.height())));
    }
    // The bounding box holds whole points rounded up, so that it encloses the page: 850.4 becomes
    // 851 and 566.9 becomes 567.
    if (suffix == "ps")
        QVERIFY(fileHead(path).contains("%%BoundingBox: 0 0 851 567\n"));
    // Pixels are rounded to the nearest whole number: 300 / 25.4 * 85 is 1003.9 and gives 1004,
    // 200 / 25.4 * 85 is 669.3 and gives 669.
    if (suffix == "png") {
        // 300 x 200 mm at 85 dots per inch.
        QCOMPARE(QImage(path).size(), QSize(1004, 669));
    }
    view.clear();
}

void tst_plotview::failedRenderReportsFailure_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing directory, png") << "/nonexistent-kelvara/plot.png";
    QTest::newRow("missing directory, pdf") << "/nonexistent-kelvara/plot.pdf";
    QTest::newRow("missing directory, svg") << "/nonexistent-kelvara/plot.svg";
    QTest::newRow("missing directory, ps") << "/nonexistent-kelvara/plot.ps";
    // The @dir mark is replaced by the temporary directory in the test, so this path is writable
    // and the suffix alone must cause the failure.
    QTest::newRow("unknown suffix") << "@dir/plot.xyz";
    QTest::newRow("no suffix") << "@dir/plot";
    QTest::newRow("no file name") << "";
}

void tst_plotview::failedRenderReportsFailure()
{
    QFETCH(QString, path);
    path.replace("@dir", dir.path());
    kelvaraPlotView view;
    logCapture log;
    QVERIFY(!view.onRenderer(path));
    // One failed export has to produce exactly one warning, neither silence nor a second message
    // from a deeper layer.
    QCOMPARE(log.warnings(), 1);
    if (!path.isEmpty())
        QVERIFY(!QFile::exists(path));
}

void tst_plotview::rendererWithoutViewWritesNothing()
{
    logCapture log;
    kelvaraPlotRenderer renderer;
    const QString path = dir.filePath("none.png");
    // Path and size are both valid, which leaves the missing view as the reason for the failure.
    renderer.setPath(path);
    renderer.setSize(QSize(300, 200));
    QVERIFY(!renderer.render());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(log.warnings(), 1);
}

void tst_plotview::filterSuffixRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("suffix from filter") << "plot" << "SVG Documents (*.svg)" << "plot.svg";
    // A suffix already in the name wins over the chosen filter, so the result is neither plot.svg
    // nor plot.pdf.svg.
    QTest::newRow("own suffix kept") << "plot.pdf" << "SVG Documents (*.svg)" << "plot.pdf";
    QTest::newRow("bare pattern") << "plot" << "*.png" << "plot.png";
    QTest::newRow("no filter") << "plot" << "" << "plot";
    // A filter without a *.suffix pattern has nothing to append, so the name comes back unchanged,
    // as with an empty filter.
    QTest::newRow("filter without pattern") << "plot" << "All files" << "plot";
}

void tst_plotview::filterSuffixRule()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(kelvaraPlotView::fileNameWithFilterSuffix(name, filter), expected);
}

void tst_plotview::exportOfHiddenPlotDoesNothing()
{
    kelvaraPlotView view;
    // The widget has not been shown, and in that state onExport must return false.
    QVERIFY(view.widget()->isHidden());
    QVERIFY(!view.onExport());
    QVERIFY(kelvaraPlotView::exportFilters().startsWith(
        "PDF Documents (*.pdf);;SVG Documents (*.svg);;Postscript Documents (*.ps);;"));
    QVERIFY(kelvaraPlotView::exportFilters().contains(";;PNG (*.png)"));
}

void tst_plotview::dateLabels_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("label");
    QTest::newRow("epoch") << 0.0 << "1 Jan 1970";
    // This is 259199.9 s, a tenth of a second before the fourth day. Rounding to whole seconds
    // would print 4 Jan, so the fraction has to be cut off.
    QTest::newRow("truncated") << 2 * 86400.0 + 86399.9 << "3 Jan 1970";
    QTest::newRow("2011") << 1294012800.0 << "3 Jan 2011";
}

void tst_plotview::dateLabels()
{
    QFETCH(double, seconds);
    QFETCH(QString, label);
    kelvaraTimeScaleDraw draw;
    QCOMPARE(draw.label(seconds).text(), label);
    QCOMPARE(draw.labelRotation(), -60.0);
    QCOMPARE(draw.spacing(), 5.0);
}

// Supplies main, which creates the application object the widgets need and runs the test class.
// The moc file is included after it because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(tst_plotview)
#include "tst_plotview.moc"
