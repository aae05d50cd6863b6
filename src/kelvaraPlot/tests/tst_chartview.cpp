/*
 * Drives the kelvara chart view through its public interface, then reads the private widget behind
 * it to see what was computed. Tests that inspect a chart mostly set their inputs and call
 * update() to turn them into pieces; those concerned with geometry then resize the widget and call
 * grab(), which makes it paint off screen. Layout values such as chartX, chartY, depth and
 * startAngle are read only after that paint. The label and angle tests call static helpers and
 * need no view at all. Registration with the view factory is shared by the whole process, so it is
 * checked before the other tests run.
 */
#include <kelvaraPlot/kelvaraChartView>
#include <kelvaraPlot/kelvaraExporter>
#include <moxCore/moxAbstractViewFactory>

#include "../kelvaraChartView_p.h"
#include "fileSignature.h"

#include <QtTest>

namespace {

// The cast is unchecked: it relies on widget() returning the private chart object. The pointer
// belongs to the view, so use it only while the view is alive.
kelvaraChartViewPrivate* chartOf(kelvaraChartView& view)
{
    return static_cast<kelvaraChartViewPrivate*>(view.widget());
}

} // namespace

// QtTest calls the private slots as tests, with initTestCase() ahead of the rest. A slot ending in
// _data only supplies rows to the test of the same name, which then runs once per row.
class tst_chartview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void createdThroughTheFactory();
    void defaults();
    void pieces_data();
    void pieces();
    void shortNameAndColourListsAreFilledIn();
    void noDataKeepsThePieces();
    void valuesFromText();
    void labels_data();
    void labels();
    void angles_data();
    void angles();
    void pie3DFirstPaintShowsTheStartFaceOnly();
    void paintAdvancesTheStartAngle_data();
    void paintAdvancesTheStartAngle();
    void wrappedTitleMovesTheChartDown();
    void legendThatDoesNotFitShrinksTheChart();
    void labelsStayInsideTheWidget();
    void colours();
    void exportsEveryFormat_data();
    void exportsEveryFormat();

private:
    // Lives as long as the test object, so the files of all export rows share one directory, which
    // Qt deletes on destruction.
    QTemporaryDir dir;
};

// The first call to registered() must return true and the second false. The order matters: a
// further call to registered() ahead of this one would use up the single true result.
void tst_chartview::initTestCase()
{
    QVERIFY(kelvaraChartView::registered());
    QVERIFY(!kelvaraChartView::registered());
}

void tst_chartview::createdThroughTheFactory()
{
    moxAbstractView* created = moxAbstractViewFactory::instance()->create("kelvaraChartView", "factoryChart");
    // Gives null when the factory built some other class, which the next check turns into a
    // failure rather than a crash.
    kelvaraChartView* view = qobject_cast<kelvaraChartView*>(created);
    QVERIFY(view);
    QCOMPARE(view->identifier(), QString("kelvaraChartView"));
    view->setData(QVector<double>{1, 3});
    view->update();
    QCOMPARE(chartOf(*view)->pieces.size(), 2);
    QVERIFY(!view->onExport()); // hidden: no dialog, nothing written
    moxAbstractViewFactory::instance()->remove("factoryChart");
}

// No update() or paint happens here, so these values, the style sheet included, must already be in
// place after construction.
void tst_chartview::defaults()
{
    kelvaraChartView view;
    kelvaraChartViewPrivate* chart = chartOf(view);
    QCOMPARE(view.titleSize(), 24);
    QCOMPARE(view.legendSize(), 12);
    QCOMPARE(chart->type, int(kelvaraChartView::Pie));
    QCOMPARE(chart->legendType, int(kelvaraChartView::List));
    QVERIFY(chart->shadows);
    QCOMPARE(chart->startAngle, 0.0);
    QCOMPARE(chart->font.family(), QString("verdana"));
    QCOMPARE(view.widget()->styleSheet(), QString("background: #ffffff; color: #000000;"));
    QVERIFY(chart->pieces.isEmpty());
}

// Percentages are expected with one decimal and add up over the valid values: 1, 1, 2 sum to 4,
// giving 25, 25 and 50. The names and colours are the ones filled in when none are set.
void tst_chartview::pieces_data()
{
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVector<double>>("percentages");
    QTest::addColumn<QVector<double>>("rounded");
    QTest::addColumn<QStringList>("colours");

    QTest::newRow("1 1 2") << QVector<double>{1, 1, 2} << QStringList{"Data1", "Data2", "Data3"}
                           << QVector<double>{25, 25, 50} << QVector<double>{1, 1, 2}
                           << QStringList{"#0000ff", "#ff0000", "#00ff00"};
    // With a sum of 0 there is nothing to divide by, so both percentages must come out as 0
    // instead of NaN.
    QTest::newRow("zero sum") << QVector<double>{0, 0} << QStringList{"Data1", "Data2"} << QVector<double>{0, 0}
                              << QVector<double>{0, 0} << QStringList{"#0000ff", "#ff0000"};
    // Two decimals would turn both values into 0.01 and 0, so small values must keep their digits.
    // The shares are about 99.96 and 0.04 percent, which round to 100 and 0.
    QTest::newRow("small values") << QVector<double>{0.005, 0.000002} << QStringList{"Data1", "Data2"}
                                  << QVector<double>{100, 0} << QVector<double>{0.005, 0.000002}
                                  << QStringList{"#0000ff", "#ff0000"};
    // The sum is 1000, so 123.456 is 12.3456 percent and becomes 12.3, while the value itself is
    // kept with two decimals as 123.46.
    QTest::newRow("rounding") << QVector<double>{123.456, 876.544} << QStringList{"Data1", "Data2"}
                              << QVector<double>{12.3, 87.7} << QVector<double>{123.46, 876.54}
                              << QStringList{"#0000ff", "#ff0000"};
    // NaN and infinity must be dropped before summing, otherwise they would spoil the other
    // shares. Here the sum is 3, so the middle piece gets 100 percent, and the invalid entries
    // still keep their pieces.
    QTest::newRow("not a number counts as 0") << QVector<double>{qQNaN(), 3, qInf()} << QStringList{"Data1", "Data2", "Data3"}
                                              << QVector<double>{0, 100, 0} << QVector<double>{0, 3, 0}
                                              << QStringList{"#0000ff", "#ff0000", "#00ff00"};
    QTest::newRow("half away from zero") << QVector<double>{1, 7} << QStringList{"Data1", "Data2"}
                                         << QVector<double>{12.5, 87.5} << QVector<double>{1, 7}
                                         << QStringList{"#0000ff", "#ff0000"};
}

void tst_chartview::pieces()
{
    QFETCH(QVector<double>, values);
    QFETCH(QStringList, names);
    QFETCH(QVector<double>, percentages);
    QFETCH(QVector<double>, rounded);
    QFETCH(QStringList, colours);

    kelvaraChartView view;
    view.setData(values);
    view.update();
    // A reference into the chart, not a copy, so it shows the pieces as update() left them.
    const QVector<kelvaraChartPiece>& pieces = chartOf(view)->pieces;
    QCOMPARE(pieces.size(), values.size());
    for (int i = 0; i < pieces.size(); ++i) {
        QCOMPARE(pieces.at(i).name(), names.at(i));
        QCOMPARE(pieces.at(i).percentage(), percentages.at(i));
        QCOMPARE(pieces.at(i).data(), rounded.at(i));
        QCOMPARE(pieces.at(i).color().name(), colours.at(i));
    }
}

// Gaps are filled by position, not from the start of the defaults. One name for three values
// leaves Data2 and Data3, and the third colour is the third default, green, not the first, blue.
void tst_chartview::shortNameAndColourListsAreFilledIn()
{
    kelvaraChartView view;
    view.setNames({"Coal"});
    view.setColors({"#123456", "#654321"});
    view.setData(QVector<double>{1, 2, 3});
    view.update();
    const QVector<kelvaraChartPiece>& pieces = chartOf(view)->pieces;
    QCOMPARE(pieces.at(0).name(), QString("Coal"));
    QCOMPARE(pieces.at(1).name(), QString("Data2"));
    QCOMPARE(pieces.at(2).name(), QString("Data3"));
    QCOMPARE(pieces.at(1).color().name(), QString("#654321"));
    QCOMPARE(pieces.at(2).color().name(), QString("#00ff00"));
}

// Pieces added by hand must survive an update() when no data was set; rebuilding from the empty
// list would wipe them out.
void tst_chartview::noDataKeepsThePieces()
{
    kelvaraChartView view;
    view.addPiece("kept", Qt::red, 100, 5);
    view.update();
    QCOMPARE(chartOf(view)->pieces.size(), 1);
    QCOMPARE(chartOf(view)->pieces.at(0).name(), QString("kept"));
}

void tst_chartview::valuesFromText()
{
    kelvaraChartView view;
    view.setData(QStringList{"1.5", "abc", "2e3"});
    // Text that is not a number becomes 0 and keeps its place, so later values stay aligned with
    // their names. The extra parentheses stop the macro from splitting the braced list at its
    // commas.
    QCOMPARE(view.data(), (QVector<double>{1.5, 0, 2000}));
    QCOMPARE(view.dataStringList(), (QStringList{"1.5", "0", "2000"}));
    // Converting back to text keeps six significant digits, so a third does not survive the round
    // trip exactly.
    view.setData(QVector<double>{1.0 / 3});
    QCOMPARE(view.dataStringList(), QStringList{"0.333333"});
}

// The second list line picks a unit to suit the size: 0.005 MW reads as 5 KW and 0.000002 MW as 2
// W. The bar label stays in MW whatever the size, hence 2e-06 in the last row.
void tst_chartview::labels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("percentage");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("bar");

    QTest::newRow("MW") << 123.46 << 12.3 << "Gas - 12.3%" << "(123.46 MW)" << "12.3%(123.46 MW)";
    QTest::newRow("KW") << 0.005 << 100.0 << "Gas - 100%" << "(5 KW)" << "100%(0.005 MW)";
    QTest::newRow("W") << 0.000002 << 0.0 << "Gas - 0%" << "(2 W)" << "0%(2e-06 MW)";
}

void tst_chartview::labels()
{
    QFETCH(double, value);
    QFETCH(double, percentage);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, bar);
    kelvaraChartPiece piece;
    piece.addName("Gas");
    piece.setPercentage(percentage);
    piece.setData(value);
    QCOMPARE(kelvaraChartViewPrivate::listLine1(piece), line1);
    QCOMPARE(kelvaraChartViewPrivate::listLine2(piece), line2);
    // The two lines are joined with nothing between them, as in "Gas - 12.3%(123.46 MW)".
    QCOMPARE(kelvaraChartViewPrivate::labelText(piece), line1 + line2);
    QCOMPARE(kelvaraChartViewPrivate::barLabel(piece), bar);

    kelvaraChartPiece copy(piece);
    QCOMPARE(copy.name(), QString("Gas"));
    QCOMPARE(copy.data(), value);
}

// A boundary belongs to the quadrant it opens, so 90 is in 2 and 270 in 4. Full turns are removed
// first: 450.5 becomes 90.5, also in 2.
void tst_chartview::angles_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("modulo");
    QTest::addColumn<int>("quadrant");
    QTest::newRow("0") << 0.0 << 0.0 << 1;
    QTest::newRow("89.5") << 89.5 << 89.5 << 1;
    QTest::newRow("90") << 90.0 << 90.0 << 2;
    QTest::newRow("185.25") << 185.25 << 185.25 << 3;
    QTest::newRow("270") << 270.0 << 270.0 << 4;
    QTest::newRow("360") << 360.0 << 0.0 << 1;
    QTest::newRow("450.5") << 450.5 << 90.5 << 2;
    // The remainder keeps the sign of the angle, -370.5 + 360 = -10.5. The quadrant must still be
    // 4, because -10.5 points the same way as 349.5.
    QTest::newRow("negative stays negative") << -370.5 << -10.5 << 4;
}

void tst_chartview::angles()
{
    QFETCH(double, angle);
    QFETCH(double, modulo);
    QFETCH(int, quadrant);
    QCOMPARE(kelvaraChartViewPrivate::moduloAngle(angle, 360), modulo);
    QCOMPARE(kelvaraChartViewPrivate::getQuater(angle), quadrant);
}

void tst_chartview::pie3DFirstPaintShowsTheStartFaceOnly()
{
    QVERIFY(kelvaraChartViewPrivate::showsStartFace(0));
    // An end angle of 360 must count as a full turn, equal to 0, where the end face is hidden. It
    // is what the last piece gets when the first one starts at 0.
    QVERIFY(!kelvaraChartViewPrivate::showsEndFace(0 + 360));
    QVERIFY(kelvaraChartViewPrivate::showsEndFace(180));
    QVERIFY(!kelvaraChartViewPrivate::showsStartFace(100));

    kelvaraChartView view;
    view.setType(kelvaraChartView::Pie3D);
    view.setData(QVector<double>{1, 1, 2});
    view.update();
    view.widget()->resize(600, 400);
    const QImage image = view.widget()->grab().toImage();
    kelvaraChartViewPrivate* chart = chartOf(view);
    QCOMPARE(chart->depth, 50.0);
    // One paint moves the start angle on by the spans of the pieces, 90 + 90 + 180, so it ends a
    // full turn ahead. Angles taken from it afterwards still point the same way.
    QCOMPARE(chart->startAngle, 360.0);
    // The rim of the first piece (blue, angles 0..90) shows on its top face.
    const QPointF p = chart->getPoint(45, chart->chartWidth * 0.8, chart->chartHeight * 0.8);
    // Only the dominance of blue is checked, not an exact colour, so shading of the piece does not
    // matter.
    const QColor c = image.pixelColor(p.toPoint());
    QVERIFY2(c.blue() > c.red() && c.blue() > c.green(), qPrintable(c.name()));
}

// Two paints of a pie add 360 each, giving 720, while bars leave the angle at 0. A depth of -1
// marks the row whose expected depth depends on the chart width and is worked out in the test.
void tst_chartview::paintAdvancesTheStartAngle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("afterTwoPaints");
    QTest::addColumn<double>("depth");
    QTest::newRow("pie") << int(kelvaraChartView::Pie) << 720.0 << 0.0;
    QTest::newRow("pie 3D") << int(kelvaraChartView::Pie3D) << 720.0 << 50.0;
    QTest::newRow("bars") << int(kelvaraChartView::Bars) << 0.0 << -1.0;
}

void tst_chartview::paintAdvancesTheStartAngle()
{
    QFETCH(int, type);
    QFETCH(double, afterTwoPaints);
    QFETCH(double, depth);
    kelvaraChartView view;
    view.setType(kelvaraChartView::Type(type));
    view.setLegendType(kelvaraChartView::Labels);
    view.setData(QVector<double>{1, 1, 2});
    view.update();
    view.widget()->resize(600, 400);
    view.widget()->grab();
    view.widget()->grab();
    kelvaraChartViewPrivate* chart = chartOf(view);
    QCOMPARE(chart->startAngle, afterTwoPaints);
    // For bars the depth equals the width of one bar: three gaps of 15 come off the chart width
    // and three bars share the rest. A width of 345 would give 100.
    if (depth >= 0)
        QCOMPARE(chart->depth, depth);
    else
        QCOMPARE(chart->depth, (chart->chartWidth - 3 * 15) / 3); // width of one bar
    QCOMPARE(chart->chartHeight, chart->chartWidth);
}

// The widget is narrow, so the long title wraps. Each title is painted before its values are read,
// since the layout follows from painting; setTitle() needs no update() because the pieces stay the
// same.
void tst_chartview::wrappedTitleMovesTheChartDown()
{
    kelvaraChartView view;
    view.setNames({"A", "B"});
    view.setData(QVector<double>{1, 2});
    view.update();
    view.widget()->resize(300, 600);
    view.setTitle("Capacity");
    view.widget()->grab();
    const double oneLineY = chartOf(view)->chartY;
    const double oneLineH = chartOf(view)->titleHeight;
    view.setTitle("Capacity of the power plants of the portfolio in megawatts");
    view.widget()->grab();
    const double twoLinesY = chartOf(view)->chartY;
    QVERIFY(chartOf(view)->titleHeight > oneLineH);
    // The chart must move by exactly the height the title gained, which keeps the gap below the
    // title at 40. Titles 30 and 60 high would put it at 70 and 100.
    QCOMPARE(twoLinesY - oneLineY, chartOf(view)->titleHeight - oneLineH);
    QCOMPARE(oneLineY, oneLineH + 40);
}

void tst_chartview::legendThatDoesNotFitShrinksTheChart()
{
    kelvaraChartView view;
    view.setNames({"A plant with a very long name indeed", "Another plant with a long name"});
    view.setData(QVector<double>{1, 2});
    view.update();
    view.widget()->resize(400, 400);
    view.widget()->grab();
    kelvaraChartViewPrivate* chart = chartOf(view);
    // The unshrunk chart would be min(w, h) - chart y - 40 wide.
    QVERIFY(chart->chartWidth < 400 - chart->chartY - 40);
    // Making room for the legend must not push the chart past the left edge.
    QVERIFY(chart->chartX >= 0);
}

void tst_chartview::labelsStayInsideTheWidget()
{
    kelvaraChartView view;
    view.setLegendType(kelvaraChartView::Labels);
    view.setType(kelvaraChartView::Pie3D);
    view.setNames({"Combined heat and power", "Gas turbine"});
    view.setData(QVector<double>{420.5, 310});
    view.update();
    view.widget()->resize(700, 500);
    view.widget()->grab();
    kelvaraChartViewPrivate* chart = chartOf(view);
    // Rebuilds the label font, verdana at the default legend size of 12 pixels, so the widths
    // measured here match the painted ones. A change to either default must be repeated here.
    QFont font = view.widget()->font();
    font.setFamily("verdana");
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const kelvaraChartPiece& piece : chart->pieces)
        widest = qMax(widest, metrics.horizontalAdvance(kelvaraChartViewPrivate::labelText(piece)) + 10);
    // Labels sit up to 50 away from the chart, so each side needs that distance plus the widest
    // label, which includes 10 of padding.
    QVERIFY(chart->chartX - 50 - widest >= 0);
    QVERIFY(chart->chartX + chart->chartWidth + 50 + widest <= 700);
    QVERIFY(chart->chartY - 50 >= chart->titleY + chart->titleHeight);
    // The 3D side hangs below the pie, so depth counts towards the bottom edge only.
    QVERIFY(chart->chartY + chart->chartHeight + chart->depth + 50 <= 500);
}

// Both colours must end up in one style sheet as two-digit hex, so setting the foreground must not
// lose the background: 1, 2, 3 becomes #010203.
void tst_chartview::colours()
{
    kelvaraChartView view;
    view.setBackgroundColor(QColor(1, 2, 3));
    view.setForegroundColor(QColor(255, 254, 253));
    QCOMPARE(view.backgroundColor(), QColor(1, 2, 3));
    QCOMPARE(view.widget()->styleSheet(), QString("background: #010203; color: #fffefd;"));
}

// Five formats times two chart types give ten rows, covering bars and a pie for each format.
void tst_chartview::exportsEveryFormat_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("type");
    for (const char* format : {"JPEG", "PNG", "BMP", "SVG", "PDF"}) {
        QTest::newRow(qPrintable(QString("%1 bars").arg(format))) << QByteArray(format) << int(kelvaraChartView::Bars);
        QTest::newRow(qPrintable(QString("%1 pie").arg(format))) << QByteArray(format) << int(kelvaraChartView::Pie);
    }
}

void tst_chartview::exportsEveryFormat()
{
    QFETCH(QByteArray, format);
    QFETCH(int, type);
    kelvaraChartView view;
    view.setTitle("Capacity");
    view.setType(kelvaraChartView::Type(type));
    view.setData(QVector<double>{420, 310, 900});
    view.update();
    view.widget()->resize(500, 400);
    // Type number and format together make the name unique, so no row can pass on a file left by
    // another.
    const QString path = dir.filePath(QString("chart%1.%2").arg(type).arg(QString(format.toLower())));
    QVERIFY(kelvaraExporter::exportWidgetAsImage(path, view.widget(), format.constData()));
    // The format is judged by the content of the written file, since the extension would match
    // whatever was written.
    QCOMPARE(fileSignature(path), QString(format));
}

// Provides main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_chartview)
#include "tst_chartview.moc"
