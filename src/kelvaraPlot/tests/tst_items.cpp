/*
 * Checks that the curve and histogram wrappers pass titles, colours, styles, intervals and samples
 * on to the Qwt items they hold. The tests mostly write through the wrapper and read back through
 * item(), so they see what Qwt would draw with. No test shares an object with another, and only
 * the last one needs a QwtPlot.
 */
#include <kelvaraPlot/kelvaraPlotCurve>
#include <kelvaraPlot/kelvaraPlotHistogram>

#include <QtTest>
#include <qwt_column_symbol.h>
#include <qwt_interval.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_histogram.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

class tst_items : public QObject
{
    Q_OBJECT

private slots:
    void newCurveDefaults();
    void curveTitleKeepsPointSize();
    void curveStyles_data();
    void curveStyles();
    void curveIntervalsAndSamples();
    void histogramColours();
    void detachTakesItemOffPlot();
};

void tst_items::newCurveDefaults()
{
    kelvaraPlotCurve curve("spot");
    QCOMPARE(curve.title(), QString("spot"));
    QCOMPARE(curve.color().name(), QString("#0000ff"));
    // A new curve has no range: both intervals stay invalid until setInterval is called, which
    // lets a caller tell "not set" from a real range.
    QVERIFY(!curve.intervalAxisX().isValid());
    QVERIFY(!curve.intervalAxisY().isValid());
    QCOMPARE(curve.dataSize(), 0);
    QVERIFY(curve.item()->testRenderHint(QwtPlotItem::RenderAntialiased));
    QVERIFY(curve.item()->testLegendAttribute(QwtPlotCurve::LegendShowLine));
    curve.showLegend(false);
    QVERIFY(!curve.item()->testLegendAttribute(QwtPlotCurve::LegendShowLine));
}

void tst_items::curveTitleKeepsPointSize()
{
    kelvaraPlotCurve curve("a");
    QwtText text = curve.item()->title();
    QFont font("Courier");
    font.setPointSize(12);
    font.setBold(true);
    text.setFont(font);
    // title() was copied into text, so the changed font reaches the curve only when the text is
    // set again. This goes straight to the Qwt item, past the wrapper.
    curve.item()->setTitle(text);

    curve.setTitle("b");
    const QFont after = curve.item()->title().font();
    QCOMPARE(curve.title(), QString("b"));
    // Of the old font only the point size of 12 survives setTitle; the family is put back to
    // verdana and bold is dropped.
    QCOMPARE(after.pointSize(), 12);
    QCOMPARE(after.family(), QString("verdana"));
    QVERIFY(!after.bold());
}

void tst_items::curveStyles_data()
{
    // A list, since the styles of a row are applied one after the other and the outcome can depend
    // on the earlier ones.
    QTest::addColumn<QList<int>>("styles");
    QTest::addColumn<int>("qwtStyle");
    QTest::addColumn<bool>("cross");

    QTest::newRow("lines") << QList<int>{0} << int(QwtPlotCurve::Lines) << false;
    QTest::newRow("dots") << QList<int>{1} << int(QwtPlotCurve::Dots) << false;
    QTest::newRow("crosses") << QList<int>{2} << int(QwtPlotCurve::NoCurve) << true;
    // Switching back to lines changes the Qwt style but does not remove the symbol, so the crosses
    // stay on top of the line.
    QTest::newRow("crosses then lines keeps the symbol") << QList<int>{2, 0} << int(QwtPlotCurve::Lines) << true;
    QTest::newRow("unknown value is lines") << QList<int>{7} << int(QwtPlotCurve::Lines) << false;
}

void tst_items::curveStyles()
{
    QFETCH(QList<int>, styles);
    QFETCH(int, qwtStyle);
    QFETCH(bool, cross);

    kelvaraPlotCurve curve("c");
    // The colour is set before the style, and the symbol made for crosses has to take it over; its
    // pen is checked for green below.
    curve.setColor(Qt::green);
    for (int s : styles)
        curve.setStyle(kelvaraPlotCurve::Style(s));
    QCOMPARE(int(curve.item()->style()), qwtStyle);
    const QwtSymbol* symbol = curve.item()->symbol();
    QCOMPARE(symbol != nullptr, cross);
    // Rows without crosses have no symbol, and the null pointer must not be followed.
    if (symbol) {
        QCOMPARE(symbol->style(), QwtSymbol::XCross);
        QCOMPARE(symbol->size(), QSize(5, 5));
        QCOMPARE(symbol->pen().color(), QColor(Qt::green));
        QCOMPARE(symbol->brush().style(), Qt::NoBrush);
    }
}

void tst_items::curveIntervalsAndSamples()
{
    kelvaraPlotCurve curve("c");
    curve.setInterval(0, 10, -1, 1);
    QCOMPARE(curve.intervalAxisX(), QwtInterval(0, 10));
    QCOMPARE(curve.intervalAxisY(), QwtInterval(-1, 1));
    // Reversed bounds are stored as given, 5 then 1, neither swapped nor rejected.
    curve.setInterval(5, 1, 0, 0);
    QCOMPARE(curve.intervalAxisX().minValue(), 5.0);
    QCOMPARE(curve.intervalAxisX().maxValue(), 1.0);

    curve.setData({QPointF(1, 2.5), QPointF(2, 3)});
    QCOMPARE(curve.dataSize(), 2);
    QCOMPARE(curve.sampleX(1), 2.0);
    QCOMPARE(curve.sampleY(0), 2.5);
    // Outside the samples: a neutral value, never a read past the end.
    QCOMPARE(curve.sampleX(2), 0.0);
    QCOMPARE(curve.sampleY(-1), 0.0);

    curve.setColorArea(Qt::red);
    // The area colour becomes a solid brush; the brush style matters, as a brush without a pattern
    // would paint nothing.
    QCOMPARE(curve.item()->brush(), QBrush(Qt::red, Qt::SolidPattern));
}

void tst_items::histogramColours()
{
    kelvaraPlotHistogram histogram("h");
    QCOMPARE(histogram.item()->style(), QwtPlotHistogram::Columns);
    QCOMPARE(histogram.item()->pen().color(), QColor(Qt::black));
    QColor gray(Qt::gray);
    // The fill is translucent, alpha 180 of 255, while the outline stays opaque black. QColor
    // compares alpha too, so the expected colour has to carry it.
    gray.setAlpha(180);
    QCOMPARE(histogram.item()->brush().color(), gray);

    histogram.setColor(Qt::red);
    QColor red(Qt::red);
    red.setAlpha(180);
    // setColor changes the fill and the column symbol, not the outline, and it applies the same
    // alpha of 180 to the new colour.
    QCOMPARE(histogram.item()->pen().color(), QColor(Qt::black));
    QCOMPARE(histogram.item()->brush().color(), red);
    const QwtColumnSymbol* symbol = histogram.item()->symbol();
    QVERIFY(symbol);
    QCOMPARE(symbol->style(), QwtColumnSymbol::Box);
    QCOMPARE(symbol->frameStyle(), QwtColumnSymbol::Raised);
    QCOMPARE(symbol->lineWidth(), 2);
    QCOMPARE(symbol->palette().color(QPalette::Window), red);

    histogram.setInterval(0, 1, 0, 4);
    QCOMPARE(histogram.intervalAxisY(), QwtInterval(0, 4));
    // A sample is the column's value followed by the bounds of its interval: a height of 3 over 0
    // to 0.5, then 4 over 0.5 to 1.
    histogram.setData({QwtIntervalSample(3, 0, 0.5), QwtIntervalSample(4, 0.5, 1)});
    QCOMPARE(histogram.dataSize(), 2);
}

void tst_items::detachTakesItemOffPlot()
{
    QwtPlot plot;
    // The wrappers are on the heap so that the test can choose when they go. A QwtPlot deletes
    // items still attached when it is destroyed, so both have to be off the plot before the
    // function ends.
    kelvaraPlotCurve* curve = new kelvaraPlotCurve("c");
    kelvaraPlotHistogram* histogram = new kelvaraPlotHistogram("h");
    curve->item()->attach(&plot);
    histogram->item()->attach(&plot);
    QCOMPARE(plot.itemList().size(), 2);
    curve->detach();
    QCOMPARE(plot.itemList().size(), 1);
    // Deleting the wrapper without calling detach() first must also take its item off the plot, or
    // the plot would keep a dangling pointer.
    delete histogram;
    QCOMPARE(plot.itemList().size(), 0);
    delete curve;
}

QTEST_MAIN(tst_items)
#include "tst_items.moc"
