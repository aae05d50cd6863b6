// Curves, Histogram and PlotTimeCondition nodes run node by node: edge cases as tables, the readers
// under cut and mutated texts, curves checked against items built directly.

#include "nodeTestFixtures.h"

#include <kelvaraComposer/kelvaraComposerMetaTypes.h>
#include <kelvaraComposer/kelvaraComposerNodePlotCurves>
#include <kelvaraComposer/kelvaraComposerNodePlotHistogram>
#include <kelvaraComposer/kelvaraComposerNodePlotTimeCondition>
#include <kelvaraPlot/kelvaraColorMap.h>
#include <kelvaraPlot/kelvaraPlotView.h>

#include <qwt_interval.h>
#include <qwt_plot_histogram.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

const double inf = std::numeric_limits<double>::infinity();

// A copy of what a curve shows, taken by value so that it can be compared after the node has
// changed or dropped the curve.
struct CurveShape
{
    QVector<QPointF> points;
    double xMin, xMax, yMin, yMax;
    QString title;
};

// Keeps the order of the curves, so the tests can address them by position from either end.
QList<CurveShape> shapes(const kelvaraPlotCurves &curves)
{
    QList<CurveShape> list;
    for (kelvaraPlotCurve *c : curves) {
        CurveShape s;
        for (int i = 0; i < c->dataSize(); ++i)
            s.points << QPointF(c->sampleX(i), c->sampleY(i));
        s.xMin = c->intervalAxisX().minValue();
        s.xMax = c->intervalAxisX().maxValue();
        s.yMin = c->intervalAxisY().minValue();
        s.yMax = c->intervalAxisY().maxValue();
        s.title = c->title();
        list << s;
    }
    return list;
}

} // namespace

Q_DECLARE_METATYPE(QList<QVector<double>>)

class tst_plotItemNodes : public QObject
{
    Q_OBJECT

private slots:
    void timeCondition_data();
    void timeCondition();
    void histogram_data();
    void histogram();
    void curvesFromVectors_data();
    void curvesFromVectors();
    void curvesTitlesAndColours();
    void curvesFailures_data();
    void curvesFailures();
    void curvesFromContentAndFile();
    void plotContentRoundTrip();
    void readersSurviveMutations();
    void surplusCurvesGoWhileAViewShowsThem();
};

// The rows fix the rule: t passes through when it is a multiple of the period or equals the step
// count, and otherwise the output is -1.
void tst_plotItemNodes::timeCondition_data()
{
    QTest::addColumn<long long>("t");
    QTest::addColumn<long long>("steps");  // -1: not connected
    QTest::addColumn<long long>("period"); // -100: not connected
    QTest::addColumn<long long>("expected");
    QTest::newRow("10 of 100 every 5") << 10LL << 100LL << 5LL << 10LL;
    // 11 leaves 1 when divided by 5 and is not the last step, so it is refused.
    QTest::newRow("11 of 100 every 5") << 11LL << 100LL << 5LL << -1LL;
    // 100 leaves 2 when divided by 7, yet it passes because it equals the step count.
    QTest::newRow("the last step") << 100LL << 100LL << 7LL << 100LL;
    QTest::newRow("no period: every step") << 13LL << 100LL << -100LL << 13LL;
    QTest::newRow("no period, t = 0") << 0LL << 100LL << -100LL << 0LL;
    // A zero period must not reach a division; the row expects what period 1 would give.
    QTest::newRow("period 0 counts as 1") << 3LL << 100LL << 0LL << 3LL;
    // 12 leaves 2 when divided by 5, and with no step count there is no last step that could let
    // it through.
    QTest::newRow("no step count") << 12LL << -1LL << 5LL << -1LL;
    QTest::newRow("first step") << 0LL << 10LL << 4LL << 0LL;
}

// Runs one node twice: first without a time, which must log and publish nothing, then with one.
// The second run also shows that an aborted run leaves the node usable.
void tst_plotItemNodes::timeCondition()
{
    QFETCH(long long, t);
    QFETCH(long long, steps);
    QFETCH(long long, period);
    QFETCH(long long, expected);
    kelvaraComposerNodePlotTimeCondition node;
    tstFeeder feed(&node);
    // A negative step count leaves port 1 unconnected, which is a different case from feeding a
    // value.
    if (steps >= 0)
        feed.feed(1, steps);
    if (period != -100)
        feed.feed(2, period);
    {
        // The message is logged at debug level, so the capture has to be opened at that level. The
        // block ends the capture before the second run.
        tstLogCapture log(moxLog::Debug);
        node.run();
        QVERIFY(log.contains(QStringLiteral("DEBUG - no time in PlotTimeCondition node, abort")));
        QVERIFY(!output<long long>(&node, 0));
    }
    feed.feed(0, t);
    node.run();
    QCOMPARE(*output<long long>(&node, 0), expected);
}

void tst_plotItemNodes::histogram_data()
{
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<QVector<double>>("bounds");   // empty: no range ports
    QTest::addColumn<QVector<double>>("bins");     // left, right, value per bin
    QTest::addColumn<QVector<double>>("interval"); // xmin xmax ymin ymax
    // A single centre has no neighbour to take a width from and gets a bin of width 1: 5 gives 4.5
    // to 5.5.
    QTest::newRow("one centre") << QVector<double>{5} << QVector<double>{2} << QVector<double>{}
                                << QVector<double>{4.5, 5.5, 2} << QVector<double>{4.5, 5.5, 0, 2};
    QTest::newRow("0, 1, 3") << QVector<double>{0, 1, 3} << QVector<double>{1, 4, 2} << QVector<double>{}
                             << QVector<double>{-0.5, 0.5, 1, 0.5, 2, 4, 2, 4, 2}
                             << QVector<double>{-0.5, 4, 0, 4};
    // Centres are not sorted. The edges between 0, 2, 1 are 1 and 1.5; the last bin would end at 1
    // - 0.5 = 0.5, left of its own start, so a bin of zero width at 1.5 is expected instead.
    QTest::newRow("received order") << QVector<double>{0, 2, 1} << QVector<double>{1, 1, 1}
                                    << QVector<double>{} << QVector<double>{-1, 1, 1, 1, 1.5, 1, 1.5, 1.5, 1}
                                    << QVector<double>{-1, 1.5, 0, 1};
    // No centres still gives one bin around 0, with the first height; the 8 is left unused.
    QTest::newRow("empty x, heights") << QVector<double>{} << QVector<double>{7, 8} << QVector<double>{}
                                      << QVector<double>{-0.5, 0.5, 7} << QVector<double>{-0.5, 0.5, 0, 7};
    // With no height either, the same single bin gets the value 0.
    QTest::newRow("empty x and y") << QVector<double>{} << QVector<double>{} << QVector<double>{}
                                   << QVector<double>{-0.5, 0.5, 0} << QVector<double>{-0.5, 0.5, 0, 0};
    // The full bins would run from -0.5 to 3.5 in steps of 1; those from 0.5 to 2.5 stay. The y
    // range follows the kept bins, so its top is 5, not the 9 of the dropped one.
    QTest::newRow("bounds keep the middle")
        << QVector<double>{0, 1, 2, 3} << QVector<double>{1, 5, 3, 9} << QVector<double>{0.5, 2.5}
        << QVector<double>{0.5, 1.5, 5, 1.5, 2.5, 3} << QVector<double>{0.5, 2.5, 0, 5};
    // The x axis keeps the requested bounds even when no bin is left, and y falls back to 0 to 0.
    QTest::newRow("no bin in range") << QVector<double>{0, 1} << QVector<double>{1, 2}
                                     << QVector<double>{5, 6} << QVector<double>{}
                                     << QVector<double>{5, 6, 0, 0};
    // The third centre has no height and gets no bin, so the x interval ends at 1.5.
    QTest::newRow("y shorter than x")
        << QVector<double>{0, 1, 2} << QVector<double>{3, 4} << QVector<double>{}
        << QVector<double>{-0.5, 0.5, 3, 0.5, 1.5, 4} << QVector<double>{-0.5, 1.5, 0, 4};
}

void tst_plotItemNodes::histogram()
{
    QFETCH(QVector<double>, x);
    QFETCH(QVector<double>, y);
    QFETCH(QVector<double>, bounds);
    QFETCH(QVector<double>, bins);
    QFETCH(QVector<double>, interval);
    kelvaraComposerNodePlotHistogram node;
    tstFeeder feed(&node);
    {
        // With nothing connected both missing vectors are reported in one run, x before y. The
        // whole list is compared, so an additional message or a changed trailing blank fails.
        tstLogCapture log;
        node.run();
        QCOMPARE(log.messages(),
                 QStringList({QStringLiteral("WARN  - no vector x speficied in histogram node! "),
                              QStringLiteral("WARN  - no vector y speficied in histogram node! ")}));
    }
    feed.feed(0, x);
    feed.feed(1, y);
    feed.feed(2, QStringLiteral("#00ff00"));
    // An empty bounds vector leaves ports 3 and 4 unconnected, so the axis must come from the
    // bins.
    if (!bounds.isEmpty()) {
        feed.feed(3, bounds[0]);
        feed.feed(4, bounds[1]);
    }
    node.run();
    kelvaraPlotHistogram *h = output<kelvaraPlotHistogram>(&node, 0);
    QVERIFY(h);
    // The flat bins vector holds three numbers per bin, so bin i starts at 3 * i. Checking the
    // count first keeps sample(i) within the histogram's data.
    QCOMPARE(int(h->item()->dataSize()), bins.size() / 3);
    for (int i = 0; i < bins.size() / 3; ++i) {
        const QwtIntervalSample s = h->item()->sample(i);
        QCOMPARE(s.interval.minValue(), bins[3 * i]);
        QCOMPARE(s.interval.maxValue(), bins[3 * i + 1]);
        QCOMPARE(s.value, bins[3 * i + 2]);
    }
    QCOMPARE(h->intervalAxisX().minValue(), interval[0]);
    QCOMPARE(h->intervalAxisX().maxValue(), interval[1]);
    QCOMPARE(h->intervalAxisY().minValue(), interval[2]);
    QCOMPARE(h->intervalAxisY().maxValue(), interval[3]);
    QCOMPARE(h->item()->brush().color().rgb(), QColor(QStringLiteral("#00ff00")).rgb());
    node.run();
    // Compares pointers, not contents: a second run has to refill the same object, so that whoever
    // got the histogram from the first run still holds the current one.
    QCOMPARE(output<kelvaraPlotHistogram>(&node, 0), h);
}

// NaN marks a range port to leave unconnected, because any ordinary number could be a real limit.
// The last two columns describe the first curve alone; the others are covered by count.
void tst_plotItemNodes::curvesFromVectors_data()
{
    QTest::addColumn<QVector<double>>("x");
    QTest::addColumn<QList<QVector<double>>>("yList");
    QTest::addColumn<QVector<double>>("ranges"); // xmin xmax ymin ymax, NaN: unconnected
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<double>>("firstPointsX");
    QTest::addColumn<QVector<double>>("firstInterval");
    const double n = std::nan("");
    // A single x vector is shared by the three y vectors, giving three curves.
    QTest::newRow("one x, three y") << QVector<double>{0, 1, 2}
                                    << QList<QVector<double>>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}
                                    << QVector<double>{n, n, n, n} << 3 << QVector<double>{0, 1, 2}
                                    << QVector<double>{0, 2, 1, 3};
    // A point goes when either coordinate is not finite: of (0, 1), (inf, 2), (2, NaN), (3, 4) the
    // first and last remain, and the intervals come from those two.
    QTest::newRow("infinite and NaN dropped")
        << QVector<double>{0, inf, 2, 3} << QList<QVector<double>>{{1, 2, n, 4}}
        << QVector<double>{n, n, n, n} << 1 << QVector<double>{0, 3} << QVector<double>{0, 3, 1, 4};
    // x = 0 and x = 1 both miss the range 5 to 6. The curve still exists without points; its x
    // interval keeps the given range, while y becomes 0 to 0 although 0 to 10 was fed.
    QTest::newRow("all outside the ranges")
        << QVector<double>{0, 1} << QList<QVector<double>>{{1, 2}} << QVector<double>{5, 6, 0, 10} << 1
        << QVector<double>{} << QVector<double>{5, 6, 0, 0};
    // The list holds one empty vector and is not itself empty: that gives one curve without
    // points. An empty list is a failure, covered by curvesFailures_data.
    QTest::newRow("empty vectors") << QVector<double>{} << QList<QVector<double>>{{}}
                                   << QVector<double>{n, n, n, n} << 1 << QVector<double>{}
                                   << QVector<double>{0, 0, 0, 0};
}

void tst_plotItemNodes::curvesFromVectors()
{
    QFETCH(QVector<double>, x);
    QFETCH(QList<QVector<double>>, yList);
    QFETCH(QVector<double>, ranges);
    QFETCH(int, count);
    QFETCH(QVector<double>, firstPointsX);
    QFETCH(QVector<double>, firstInterval);
    kelvaraComposerNodePlotCurves node;
    tstFeeder feed(&node);
    feed.feed(1, x);
    feed.feed(4, yList);
    // Ports 7 to 10 take xmin, xmax, ymin and ymax in the order of the ranges column.
    for (int k = 0; k < 4; ++k) {
        // isnan is needed here, as NaN compares unequal even to itself.
        if (!std::isnan(ranges[k]))
            feed.feed(7 + k, ranges[k]);
    }
    node.run();
    kelvaraPlotCurves *curves = output<kelvaraPlotCurves>(&node, 0);
    QVERIFY(curves);
    // Has to pass before s[0] below may be read.
    QCOMPARE(curves->size(), count);
    const QList<CurveShape> s = shapes(*curves);
    QVector<double> xs;
    for (const QPointF &p : s[0].points)
        xs << p.x();
    QCOMPARE(xs, firstPointsX);
    QCOMPARE((QVector<double>{s[0].xMin, s[0].xMax, s[0].yMin, s[0].yMax}), firstInterval);
    // With no titles connected, curves are numbered from 1.
    QCOMPARE(s[0].title, QStringLiteral("Curve1"));
    // Asks for the palette again with the same arguments, so this holds as long as randomColors
    // repeats its result for equal arguments. The count matters too: the node must ask for as many
    // colours as it has curves.
    QCOMPARE(curves->at(0)->color(), QColor(kelvaraColorMap::randomColors(count, false).at(0)));
}

void tst_plotItemNodes::curvesTitlesAndColours()
{
    // Two x vectors, one y: the y vector serves both; titles lose their quotes.
    kelvaraComposerNodePlotCurves node;
    tstFeeder feed(&node);
    // Port 3 takes a list of x vectors and port 2 a single y vector, the reverse of the one x and
    // many y fed in curvesFromVectors.
    feed.feed(3, QList<QVector<double>>{{0, 1}, {2, 3}});
    feed.feed(2, QVector<double>{5, 6});
    feed.feed(5, QStringList{QStringLiteral("\"Spot\""), QStringLiteral("Price")});
    feed.feed(6, QStringList{QStringLiteral("#0000ff"), QStringLiteral("#ff0000")});
    node.run();
    kelvaraPlotCurves *curves = output<kelvaraPlotCurves>(&node, 0);
    QCOMPARE(curves->size(), 2);
    // The same curves built directly.
    kelvaraPlotCurve direct(QStringLiteral("Spot"));
    direct.setColor(QColor(QStringLiteral("#0000ff")));
    // No ranges are fed to the node, so it has to derive from the points the same interval that is
    // set here by hand.
    direct.setInterval(0, 1, 5, 6);
    direct.setData({QPointF(0, 5), QPointF(1, 6)});
    const CurveShape a = shapes({&direct}).at(0);
    const CurveShape b = shapes(*curves).at(0);
    QCOMPARE(b.points, a.points);
    QCOMPARE(b.title, a.title);
    QCOMPARE((QVector<double>{b.xMin, b.xMax, b.yMin, b.yMax}),
             (QVector<double>{a.xMin, a.xMax, a.yMin, a.yMax}));
    QCOMPARE(curves->at(0)->color(), direct.color());
    QCOMPARE(curves->at(1)->title(), QStringLiteral("Price"));
    // The second x vector is paired with the shared y vector: 2 with 5 and 3 with 6.
    QCOMPARE(shapes(*curves).at(1).points, (QVector<QPointF>{QPointF(2, 5), QPointF(3, 6)}));
}

// fault is a key that curvesFailures uses to spoil one input; message is the text the single
// warning must contain.
void tst_plotItemNodes::curvesFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("no x") << "noX"
                          << "no vector x speficied in Curves node!";
    QTest::newRow("no y") << "noY"
                          << "no vector y speficied in Curves node!";
    QTest::newRow("empty x list") << "emptyX"
                                  << "vector x is empty in Curves node!";
    QTest::newRow("empty y list") << "emptyY"
                                  << "vector y is empty in Curves node!";
    QTest::newRow("sizes differ")
        << "sizes"
        << "size of vectors x and y are different in Curves node (size x =  2 , size y =  3 )!";
    QTest::newRow("titles") << "titles"
                            << "Wrong number of titles in Curves node!";
    QTest::newRow("colours") << "colours"
                             << "Wrong number of colors in Curves node!";
}

// Starts from inputs that would give one curve of two points and breaks the one named by fault.
// Each case must end in one warning and no output.
void tst_plotItemNodes::curvesFailures()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    kelvaraComposerNodePlotCurves node;
    tstFeeder feed(&node);
    if (fault != QLatin1String("noX"))
        feed.feed(3, fault == QLatin1String("emptyX") ? QList<QVector<double>>{}
                                                      : QList<QVector<double>>{{0, 1}});
    // The noX case leaves out y as well, yet one warning is expected: a missing x has to stop the
    // run before y is looked at.
    if (fault != QLatin1String("noY") && fault != QLatin1String("noX"))
        feed.feed(4, fault == QLatin1String("emptyY")  ? QList<QVector<double>>{}
                     : fault == QLatin1String("sizes") ? QList<QVector<double>>{{0, 1, 2}}
                                                       : QList<QVector<double>>{{0, 1}});
    // Two titles for a single curve.
    if (fault == QLatin1String("titles"))
        feed.feed(5, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    // Connected but empty: this counts as a wrong number of colours, whereas an unconnected port
    // lets the node choose colours itself.
    if (fault == QLatin1String("colours"))
        feed.feed(6, QStringList{});
    tstLogCapture log;
    node.run();
    QCOMPARE(log.messages().size(), 1);
    QVERIFY(log.messages().at(0).startsWith(QStringLiteral("WARN")));
    QVERIFY2(log.contains(message), qPrintable(log.messages().at(0)));
    QVERIFY(!output<kelvaraPlotCurves>(&node, 0));
}

void tst_plotItemNodes::curvesFromContentAndFile()
{
    kelvaraComposerNodePlotCurves node;
    tstFeeder feed(&node);
    feed.feed(1, QVector<double>{9});
    feed.feed(2, QVector<double>{9});
    // Vectors first, then the content text's curves; empty lines and a "\r" are ignored.
    QString *file = feed.feed(0, QStringLiteral("2\r\n0 1\n\n1 2 extra\n1\n5 6\n"));
    node.run();
    kelvaraPlotCurves *curves = output<kelvaraPlotCurves>(&node, 0);
    // One curve from the vectors plus two from the text. Each text block is a count followed by
    // that many points: "2" takes 0 1 and 1 2, where the word "extra" is ignored, and "1" takes 5
    // 6.
    QCOMPARE(curves->size(), 3);
    QCOMPARE(shapes(*curves).at(0).points, (QVector<QPointF>{QPointF(9, 9)}));
    QCOMPARE(shapes(*curves).at(1).points, (QVector<QPointF>{QPointF(0, 1), QPointF(1, 2)}));
    QCOMPARE(shapes(*curves).at(2).points, (QVector<QPointF>{QPointF(5, 6)}));
    // A curves text file: a block of three columns gives two curves, the last block has no end line.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("curves.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // In a file, a header line opens a block and a blank line ends it; no counts are given. The
    // first column is x and each further column is one curve, so 0 1 2 and 1 3 4 give (0, 1), (1,
    // 3) and (0, 2), (1, 4).
    f.write("header\n0 1 2\n1 3 4\n\nsecond header\n7 8\n8 9");
    f.close();
    *file = path;
    // The text fed to port 0 was overwritten through the pointer that feed returned, so this run
    // sees a path and reads the file. The curves pointer from the first run is used again below,
    // so the node must refill the same list object.
    node.run();
    QCOMPARE(curves->size(), 7); // the 3 earlier curves (none beyond n = 4), then 1 vector curve + 2 + 1
    // Earlier curves stay at the front of the list, so the file's curves are counted from its end.
    const QList<CurveShape> s = shapes(*curves);
    QCOMPARE(s.last().points, (QVector<QPointF>{QPointF(7, 8), QPointF(8, 9)}));
    QCOMPARE(s.at(s.size() - 2).points, (QVector<QPointF>{QPointF(0, 2), QPointF(1, 4)}));
    QCOMPARE(s.at(s.size() - 3).points, (QVector<QPointF>{QPointF(0, 1), QPointF(1, 3)}));
    // A single line of content text is a failure without a message.
    tstLogCapture log;
    *file = QStringLiteral("3\n");
    // A count of 3 with no point lines after it: the reader reports this through its return value.
    QVERIFY(!node.readContent(*file));
    QVERIFY(log.messages().isEmpty());
}

// The text a view writes for its curves must be readable by the node, with order and points kept.
// Titles are not compared.
void tst_plotItemNodes::plotContentRoundTrip()
{
    kelvaraPlotView view;
    kelvaraPlotCurve c1(QStringLiteral("a")), c2(QStringLiteral("b"));
    // 1.5 and 3.25 have short exact decimal forms, so the points can be compared after passing
    // through text.
    c1.setData({QPointF(0, 1.5), QPointF(2, 3.25)});
    c2.setData({QPointF(-1, 4)});
    view << &c1 << &c2;
    kelvaraComposerNodePlotCurves node;
    tstFeeder feed(&node);
    feed.feed(0, view.content());
    node.run();
    const QList<CurveShape> s = shapes(*output<kelvaraPlotCurves>(&node, 0));
    QCOMPARE(s.size(), 2);
    QCOMPARE(s.at(0).points, (QVector<QPointF>{QPointF(0, 1.5), QPointF(2, 3.25)}));
    QCOMPARE(s.at(1).points, (QVector<QPointF>{QPointF(-1, 4)}));
}

// Feeds damaged texts to both readers. Odd rounds use the content format and even rounds the file
// format; with three kinds of damage, 300 rounds give each of the six combinations 50 times.
void tst_plotItemNodes::readersSurviveMutations()
{
    const QString content = QStringLiteral("3\n0 1\n1 2\n2 3\n2\n5 6\n6 7\n");
    const QString fileText = QStringLiteral("header\n0 1 2\n1 3 4\n2 5 6\n\nh2\n7 8\n8 9\n");
    QTemporaryDir dir;
    // A fixed seed repeats the same damage in each run, so a failing round can be reproduced.
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        QString text = round % 2 ? content : fileText;
        QStringList lines = text.split(QLatin1Char('\n'));
        switch (round % 3) {
        case 0: // cut short
            // bounded excludes its upper limit, so at least one character is cut and the text may
            // end up empty.
            text.truncate(int(random.bounded(text.size())));
            break;
        case 1: // a line dropped
            // The text ends in a newline, so the last entry is an empty string; dropping that one
            // removes just the final newline.
            lines.removeAt(int(random.bounded(lines.size())));
            text = lines.join(QLatin1Char('\n'));
            break;
        default: // a count raised or a word dropped
            // Replaces a whole line. On a count line, 99 promises more points than follow; on a
            // point line, it leaves one number where two or more are expected.
            lines[int(random.bounded(lines.size()))] = QStringLiteral("99");
            text = lines.join(QLatin1Char('\n'));
        }
        kelvaraComposerNodePlotCurves node;
        tstFeeder feed(&node);
        tstLogCapture log;
        bool ok;
        if (round % 2) {
            ok = node.readContent(text);
        } else {
            // A separate name per round keeps one round's file from being read in another.
            const QString path = dir.filePath(QStringLiteral("m%1.txt").arg(round));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
            f.close();
            ok = node.readFile(path);
        }
        // A failed read keeps nothing: running with this text alone gives no curve.
        if (!ok) {
            feed.feed(0, text);
            node.run();
        }
        // Success itself is not required, since some damage leaves a readable text. What is
        // checked is that the readers return and log at most two messages for the round.
        QVERIFY(log.messages().size() <= 2);
    }
}

// Curves dropped by a later run may still be shown in a view. The view must let go of them once
// they are deleted, and keep the one that stays.
void tst_plotItemNodes::surplusCurvesGoWhileAViewShowsThem()
{
    kelvaraPlotView view;
    kelvaraComposerNodePlotCurves node;
    tstFeeder feed(&node);
    feed.feed(1, QVector<double>{0, 1});
    // Keeps the pointer to the fed list so that the input can be shortened in place before the
    // second run.
    QList<QVector<double>> *ys = feed.feed(4, QList<QVector<double>>{{1, 2}, {3, 4}, {5, 6}});
    node.run();
    for (kelvaraPlotCurve *c : *output<kelvaraPlotCurves>(&node, 0))
        view << c;
    QCOMPARE(view.plotCurveList().size(), 3);
    *ys = {{1, 2}};
    node.run(); // keeps the first curve, drops two, adds one
    // The earlier list is cut to the new number of curves before the new ones are added: of 3
    // curves 1 stays, and 1 new one makes 2.
    QCOMPARE(output<kelvaraPlotCurves>(&node, 0)->size(), 2);
    // No event loop runs inside a test function, so pending deferred deletions have to be
    // delivered by hand before the view is counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The view still holds the kept curve; the two dropped ones have left it, and the new one was
    // never added to it.
    QCOMPARE(view.plotCurveList().size(), 1);
    // Uses the view once more after the deletions, where a leftover pointer to a deleted curve
    // would do harm.
    view.update();
}

QTEST_MAIN(tst_plotItemNodes)
#include "tst_plotItemNodes.moc"
