// Plot View, Chart View and Multiple Views: compositions run through the composer on its worker with
// the view nodes handed to the GUI thread, and node by node for the edge cases; screenshots.

#include "nodeTestFixtures.h"

#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraComposer/kelvaraComposerMetaTypes.h>
#include <kelvaraComposer/kelvaraComposerNodeChartView>
#include <kelvaraComposer/kelvaraComposerNodeMultipleViews>
#include <kelvaraComposer/kelvaraComposerNodePlotCurves>
#include <kelvaraComposer/kelvaraComposerNodePlotHistogram>
#include <kelvaraComposer/kelvaraComposerNodePlotView>
#include <kelvaraPlot/kelvaraChartView.h>
#include <kelvaraPlot/kelvaraMultipleViews.h>
#include <kelvaraPlot/kelvaraPlotView.h>
#include <moxComposer/moxComposerEvaluator>
#include <moxCore/moxAbstractViewFactory>

#include <qwt_interval.h>
#include <qwt_plot.h>
#include <qwt_scale_div.h>

#include <QApplication>
#include <QDir>
#include <QThread>
#include <QtTest>

namespace {

// Writes one node element with a value element per entry; nodes stand 50 units apart, so id 2 gets
// y = 100. The values are escaped because they may hold quotes or angle brackets: "Spot" in quotes
// is written with &quot; entities.
QString valueNode(int id, const QString &type, const QStringList &values)
{
    QString text =
        QStringLiteral(" <node x=\"0\" y=\"%1\" id=\"%2\" type=\"%3\">").arg(50 * id).arg(id).arg(type);
    for (const QString &v : values)
        text += QStringLiteral("<value>%1</value>").arg(v.toHtmlEscaped());
    return text + QStringLiteral("</node>\n");
}

// The arguments follow the direction of the data: edge(1, 0, 4, 5) leads from output 0 of node 1
// to input 5 of node 4.
QString edge(int from, int output, int to, int input)
{
    return QStringLiteral(" <edge><source node=\"%1\" id=\"%2\" type=\"output\"/>"
                          "<destination node=\"%3\" id=\"%4\" type=\"input\"/></edge>\n")
        .arg(from)
        .arg(output)
        .arg(to)
        .arg(input);
}

// Runs the composition on the composer's worker; the GUI thread keeps its event loop for the views.
bool runComposition(kelvaraComposer &composer, const QString &text)
{
    // False stands for two cases: a text the composer can't read, and a run not finished within 60
    // seconds.
    if (!composer.read(text))
        return false;
    QFuture<void> future = composer.run();
    QElapsedTimer timer;
    timer.start();
    // Events are processed here instead of blocking on the future. The worker hands view nodes to
    // this thread and waits for them, so a blocked GUI thread would leave both waiting for each
    // other. Each pass takes 20 ms at most, which keeps the time limit effective.
    while (!future.isFinished() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return future.isFinished();
}

void shot(QWidget *widget, const QString &name)
{
    widget->resize(640, 420);
    widget->show();
    // One pass over the pending events handles those raised by showing the widget before it is
    // grabbed.
    QCoreApplication::processEvents();
    QVERIFY(QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR)));
    QVERIFY(widget->grab().save(QStringLiteral(KELVARA_SHOTS_DIR "/") + name));
}

} // namespace

// Qt Test calls cleanup() after each test slot, and initTestCase() and cleanupTestCase() once
// around them all. Each test can thus create its views by name without meeting those of another.
class tst_viewNodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void curvesIntoANamedPlotView();
    void plotViewEdgeCases();
    void plotViewOfAnotherTypeIsNotFound();
    void histogramAndCurvesShot();
    void chartInMultipleViews();
    void onRunInTheGuiThread();
    void guiThreadEvaluationRunsTheViewDirectly();

private:
    // Lives through the whole test run, so the view types stay registered also in tests that make
    // no composer of their own.
    std::unique_ptr<kelvaraComposer> m_registrations;
};

void tst_viewNodes::initTestCase()
{
    // The composer's factory registers the view types.
    m_registrations.reset(new kelvaraComposer);
}

void tst_viewNodes::cleanupTestCase()
{
    // cleanup() has already run after the last test, so no view of a registered type is left in
    // the factory by now.
    m_registrations.reset();
}

void tst_viewNodes::cleanup()
{
    // The factory is one shared instance, and a view left there would still be found by its name
    // in the next test.
    for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
        moxAbstractViewFactory::instance()->remove(name);
}

void tst_viewNodes::curvesIntoANamedPlotView()
{
    auto *view = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->create(
        QStringLiteral("kelvaraPlotView"), QStringLiteral("Prices")));
    QVERIFY(view);
    // Each curve is a point count followed by its points: three points (0, 1), (1, 4) and (2, 2),
    // then two points (-1, 0.5) and (3, 1).
    const QString content = QStringLiteral("3\n0 1\n1 4\n2 2\n2\n-1 0.5\n3 1\n");
    // Node 4 makes the curves from the text on port 0 and the titles on port 5. Node 5 takes those
    // curves on port 4, the name of the view on port 5 and its title on port 0.
    const QString text =
        QStringLiteral("<!DOCTYPE mox>\n<mox>\n") + valueNode(0, QStringLiteral("string"), {content}) +
        valueNode(1, QStringLiteral("stringList"), {QStringLiteral("\"Spot\""), QStringLiteral("Price")}) +
        valueNode(2, QStringLiteral("string"), {QStringLiteral("Prices")}) +
        valueNode(3, QStringLiteral("string"), {QStringLiteral("Spot prices")}) +
        QStringLiteral(" <node x=\"200\" y=\"0\" id=\"4\" type=\"kelvaraPlotCurves\"/>\n"
                       " <node x=\"400\" y=\"0\" id=\"5\" type=\"kelvaraPlotView\"/>\n") +
        edge(0, 0, 4, 0) + edge(1, 0, 4, 5) + edge(4, 0, 5, 4) + edge(2, 0, 5, 5) + edge(3, 0, 5, 0) +
        QStringLiteral("</mox>\n");
    // Held by pointer because the test destroys the composer halfway through while the view lives
    // on.
    auto composerOwner = std::make_unique<kelvaraComposer>();
    kelvaraComposer &composer = *composerOwner;
    tstLogCapture log(moxLog::Warn);
    QVERIFY(runComposition(composer, text));
    QVERIFY2(log.messages().isEmpty(), qPrintable(log.messages().join(QLatin1Char('\n'))));
    const QList<kelvaraPlotCurve *> shown = view->plotCurveList();
    QCOMPARE(shown.size(), 2);
    // The quotes around Spot in the list are not part of the title.
    QCOMPARE(shown.at(0)->title(), QStringLiteral("Spot"));
    QCOMPARE(shown.at(1)->title(), QStringLiteral("Price"));
    QCOMPARE(shown.at(0)->dataSize(), 3);
    QCOMPARE(view->title(), QStringLiteral("Spot prices"));
    // The same curves added directly give the same scales: the union of the intervals.
    auto *plot = qobject_cast<QwtPlot *>(view->widget());
    QVERIFY(plot);
    // Neither curve alone gives these scales. Both x limits come from the second curve, -1 and 3;
    // for y the lower limit 0.5 comes from the second and the upper limit 4 from the first.
    const QwtScaleDiv x = plot->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(x.lowerBound(), -1.0);
    QCOMPARE(x.upperBound(), 3.0);
    const QwtScaleDiv y = plot->axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(y.lowerBound(), 0.5);
    QCOMPARE(y.upperBound(), 4.0);
    shot(view->widget(), QStringLiteral("plotViewCurvesByName.png"));
    // After clear() the view still shows and exports what was drawn; after the composer is gone the
    // view has let the curves go.
    composer.clear();
    QCOMPARE(view->plotCurveList().size(), 2);
    // The exported text starts with the point count of the first curve, as the input did.
    QVERIFY(view->content().startsWith(QStringLiteral("3")));
    composerOwner.reset();
    // Objects released with deleteLater() normally wait for the event loop, which doesn't run
    // here. Sending the deferred deletions by hand completes them before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(view->plotCurveList().isEmpty());
}

void tst_viewNodes::plotViewEdgeCases()
{
    kelvaraComposerNodePlotView node;
    tstFeeder feed(&node);
    tstLogCapture log;
    node.run();
    QVERIFY(log.contains(QStringLiteral("WARN  - no curve or histogram specified in PlotView node!")));
    // An empty list of curves is enough to get past the first refusal, so this run reaches the
    // next one, the missing view.
    kelvaraPlotCurves curves;
    feed.feedPointer(4, &curves);
    node.run();
    QVERIFY(log.contains(QStringLiteral("no implementation specified in PlotView node!")));
    // An empty name, no own view: not found.
    feed.feed(5, QString());
    node.run();
    QVERIFY(!output<moxAbstractView>(&node, 0));
    // A null curve list is skipped; a single-value range leaves the scales.
    auto *view = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->create(
        QStringLiteral("kelvaraPlotView"), QStringLiteral("Edge")));
    // A range that the point at 1 can't produce, so the check below shows whether the node touched
    // the scale.
    view->setAxisScaleX(10, 20);
    kelvaraComposerNodePlotView named;
    tstFeeder namedFeed(&named);
    // Port 4 takes more than one source: this null list and the real one fed below arrive
    // together, and only the real one adds a curve.
    namedFeed.feedPointer<kelvaraPlotCurves>(4, nullptr);
    kelvaraPlotCurve point;
    point.setData({QPointF(1, 1)});
    // Lowest and highest value are both 1 on each axis. Such an interval has no width to scale to,
    // so the x axis must keep its lower bound of 10.
    point.setInterval(1, 1, 1, 1);
    kelvaraPlotCurves one{&point};
    namedFeed.feedPointer(4, &one);
    namedFeed.feed(5, QStringLiteral("Edge"));
    named.run();
    QCOMPARE(output<moxAbstractView>(&named, 0), view);
    QCOMPARE(view->plotCurveList().size(), 1);
    auto *plot = qobject_cast<QwtPlot *>(view->widget());
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 10.0);
    // A second run with a name adds on top of what the view shows.
    named.run();
    // The node doesn't clear a named view before drawing, so the same curve is now listed twice: 1
    // + 1 = 2.
    QCOMPARE(view->plotCurveList().size(), 2);
    // The curve is a local of this test while the view stays in the factory until cleanup(), so
    // the view has to drop it before the function ends.
    view->clear();
}

void tst_viewNodes::plotViewOfAnotherTypeIsNotFound()
{
    // The name exists but belongs to a chart. The node must treat that like a missing view, with
    // the same message and no output, rather than use a view of the wrong class.
    moxAbstractViewFactory::instance()->create(QStringLiteral("kelvaraChartView"), QStringLiteral("Chart"));
    kelvaraComposerNodePlotView node;
    tstFeeder feed(&node);
    kelvaraPlotCurves curves;
    feed.feedPointer(4, &curves);
    feed.feed(5, QStringLiteral("Chart"));
    tstLogCapture log;
    node.run();
    QVERIFY(log.contains(QStringLiteral("no implementation specified in PlotView node!")));
    QVERIFY(!output<moxAbstractView>(&node, 0));
}

void tst_viewNodes::histogramAndCurvesShot()
{
    auto *view = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->create(
        QStringLiteral("kelvaraPlotView"), QStringLiteral("Shot")));
    kelvaraComposerNodePlotHistogram histogram;
    tstFeeder h(&histogram);
    h.feed(0, QVector<double>{0, 1, 2, 3, 4});
    h.feed(1, QVector<double>{1, 3, 4, 2.5, 1});
    h.feed(2, QStringLiteral("#3070c0"));
    histogram.run();
    kelvaraComposerNodePlotCurves curves;
    tstFeeder c(&curves);
    c.feed(1, QVector<double>{-0.5, 1, 2, 4.5});
    c.feed(2, QVector<double>{0.5, 3.2, 4.2, 0.8});
    curves.run();
    kelvaraComposerNodePlotView node;
    tstFeeder feed(&node);
    // The histogram arrives on port 3 and the curves on port 4, so one run draws both into the
    // same plot.
    connectPorts(histogram.emitters().value(0), static_cast<moxComposerNode &>(node).receivers().value(3));
    connectPorts(curves.emitters().value(0), static_cast<moxComposerNode &>(node).receivers().value(4));
    feed.feed(5, QStringLiteral("Shot"));
    feed.feed(0, QStringLiteral("Histogram and curve"));
    node.run();
    // The histogram is not counted in the list of curves.
    QCOMPARE(view->plotCurveList().size(), 1);
    // A histogram shown by the plot is refilled from a worker thread through the GUI thread.
    QThread worker;
    worker.start();
    QObject mover;
    mover.moveToThread(&worker);
    bool done = false;
    // The functor runs in the thread its context object lives in. Since mover was moved to the
    // worker, histogram.run() is called there and not in the GUI thread.
    QMetaObject::invokeMethod(&mover, [&histogram, &done] {
        histogram.run();
        done = true;
    });
    // Keeps the event loop running while it waits. The worker needs this thread to refill the
    // histogram, so a plain wait for the worker would never end.
    QTRY_VERIFY(done);
    // The thread has to be finished before the QThread object goes out of scope, as destroying a
    // running one aborts the program.
    worker.quit();
    worker.wait();
    shot(view->widget(), QStringLiteral("plotViewHistogramAndCurve.png"));
    // The curves and the histogram come from nodes local to this test, so the view lets them go
    // while they still exist.
    view->clear();
}

void tst_viewNodes::chartInMultipleViews()
{
    auto *multiple = qobject_cast<kelvaraMultipleViews *>(moxAbstractViewFactory::instance()->create(
        QStringLiteral("kelvaraMultipleViews"), QStringLiteral("All")));
    auto *chart = qobject_cast<kelvaraChartView *>(moxAbstractViewFactory::instance()->create(
        QStringLiteral("kelvaraChartView"), QStringLiteral("Shares")));
    QVERIFY(multiple && chart);
    // Node 5 is the chart, with names on port 1, string values on port 4, the view name on port 5
    // and the title on port 0. Its output goes to port 1 of node 6, which finds its view by the
    // name on port 2. Node 4 gives both the same title.
    const QString text =
        QStringLiteral("<!DOCTYPE mox>\n<mox>\n") +
        valueNode(0, QStringLiteral("stringList"),
                  {QStringLiteral("Coal"), QStringLiteral("Gas"), QStringLiteral("Wind")}) +
        valueNode(1, QStringLiteral("stringList"),
                  {QStringLiteral("50"), QStringLiteral("30"), QStringLiteral("20")}) +
        valueNode(2, QStringLiteral("string"), {QStringLiteral("Shares")}) +
        valueNode(3, QStringLiteral("string"), {QStringLiteral("All")}) +
        valueNode(4, QStringLiteral("string"), {QStringLiteral("Production")}) +
        QStringLiteral(" <node x=\"200\" y=\"0\" id=\"5\" type=\"kelvaraChartView\"/>\n"
                       " <node x=\"400\" y=\"0\" id=\"6\" type=\"kelvaraMultipleViews\"/>\n") +
        edge(0, 0, 5, 1) + edge(1, 0, 5, 4) + edge(2, 0, 5, 5) + edge(4, 0, 5, 0) + edge(5, 0, 6, 1) +
        edge(3, 0, 6, 2) + edge(4, 0, 6, 0) + QStringLiteral("</mox>\n");
    kelvaraComposer composer;
    tstLogCapture log(moxLog::Warn);
    QVERIFY(runComposition(composer, text));
    QVERIFY2(log.messages().isEmpty(), qPrintable(log.messages().join(QLatin1Char('\n'))));
    QCOMPARE(chart->names(),
             (QStringList{QStringLiteral("Coal"), QStringLiteral("Gas"), QStringLiteral("Wind")}));
    QCOMPARE(chart->dataStringList(),
             (QStringList{QStringLiteral("50"), QStringLiteral("30"), QStringLiteral("20")}));
    QCOMPARE(multiple->views().size(), 1);
    // The very chart created above is shown, not a copy.
    QCOMPARE(multiple->views().at(0), chart);
    QCOMPARE(multiple->title(), QStringLiteral("Production"));
    shot(multiple->widget(), QStringLiteral("chartInMultipleViews.png"));
    // String values win over values; a second run of Multiple Views adds its views again.
    kelvaraComposerNodeChartView node;
    tstFeeder feed(&node);
    // Both value ports are connected, numbers on 3 and strings on 4, with different contents so
    // that the check shows which one is used.
    feed.feed(3, QVector<double>{1, 2});
    feed.feed(4, QStringList{QStringLiteral("7"), QStringLiteral("8")});
    feed.feed(5, QStringLiteral("Shares"));
    node.run();
    QCOMPARE(chart->dataStringList(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    kelvaraComposerNodeMultipleViews views;
    tstFeeder viewsFeed(&views);
    viewsFeed.feedPointer<moxAbstractView>(1, chart);
    viewsFeed.feed(2, QStringLiteral("All"));
    views.run();
    views.run();
    // The composition added one view, and each of the two runs here adds the chart again: 1 + 2 =
    // 3. Views already shown are not filtered out.
    QCOMPARE(multiple->views().size(), 3);
}

void tst_viewNodes::onRunInTheGuiThread()
{
    // run() from a worker hands onRun() to the GUI thread; the view is drawn there.
    moxAbstractViewFactory::instance()->create(QStringLiteral("kelvaraPlotView"), QStringLiteral("Thread"));
    kelvaraComposerNodePlotView node;
    tstFeeder feed(&node);
    kelvaraPlotCurves curves;
    feed.feedPointer(4, &curves);
    feed.feed(5, QStringLiteral("Thread"));
    QThread *seen = nullptr;
    // A direct connection calls the lambda in the thread that emits the signal. The automatic kind
    // would queue a call from the worker to the node's own thread and so report the GUI thread in
    // either case.
    QObject::connect(
        &node, &kelvaraComposerNodePlotView::runned, &node, [&seen] { seen = QThread::currentThread(); },
        Qt::DirectConnection);
    QThread worker;
    worker.start();
    QObject mover;
    mover.moveToThread(&worker);
    bool done = false;
    QMetaObject::invokeMethod(&mover, [&node, &done] {
        // As the evaluator does: a blocking queued call of run() in the GUI thread.
        QMetaObject::invokeMethod(
            &node, [&node] { node.run(); }, Qt::BlockingQueuedConnection);
        done = true;
    });
    // Processing events here lets the blocking call from the worker be served; without it done
    // would never become true.
    QTRY_VERIFY(done);
    // The application object lives in the GUI thread, so its thread is the one to compare with.
    QCOMPARE(seen, QCoreApplication::instance()->thread());
    QVERIFY(output<moxAbstractView>(&node, 0));
    worker.quit();
    worker.wait();
}

void tst_viewNodes::guiThreadEvaluationRunsTheViewDirectly()
{
    auto *view = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->create(
        QStringLiteral("kelvaraPlotView"), QStringLiteral("Stepped")));
    // The smallest composition with a view: one curve of two points, (0, 1) and (1, 2), drawn into
    // the plot named "Stepped".
    const QString text = QStringLiteral("<!DOCTYPE mox>\n<mox>\n") +
                         valueNode(0, QStringLiteral("string"), {QStringLiteral("2\n0 1\n1 2\n")}) +
                         valueNode(1, QStringLiteral("string"), {QStringLiteral("Stepped")}) +
                         QStringLiteral(" <node x=\"200\" y=\"0\" id=\"2\" type=\"kelvaraPlotCurves\"/>\n"
                                        " <node x=\"400\" y=\"0\" id=\"3\" type=\"kelvaraPlotView\"/>\n") +
                         edge(0, 0, 2, 0) + edge(2, 0, 3, 4) + edge(1, 0, 3, 5) + QStringLiteral("</mox>\n");
    kelvaraComposer composer;
    QVERIFY(composer.read(text));
    // An evaluation in the GUI thread (as single steps run): the view node runs directly, without the
    // blocking hand-over that would wait on this very thread.
    composer.evaluator()->run(false);
    // One curve means that the view node ran exactly once, since each run on a named view would
    // add another.
    QCOMPARE(view->plotCurveList().size(), 1);
    // A single step afterwards has nothing left to run and returns.
    composer.step();
    view->clear();
}

QTEST_MAIN(tst_viewNodes)
#include "tst_viewNodes.moc"
