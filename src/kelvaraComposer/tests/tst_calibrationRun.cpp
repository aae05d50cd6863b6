// The real kelvaraCalibration process behind the Calibration node, on a synthetic exponential OU
// (code 4) price series of a fixed seed, with and without day and night hours; its three series drawn
// through Curves and Plot View nodes into three named plot views.

#include "nodeTestFixtures.h"

#include <kelvaraCalibrationModelSpot/tests/syntheticSeries.h>
#include <kelvaraComposer/kelvaraComposer>
#include <kelvaraComposer/kelvaraComposerMetaTypes.h>
#include <kelvaraComposer/kelvaraComposerNodeCalibration>
#include <kelvaraComposer/kelvaraComposerNodeCalibrationSpotParameters>
#include <kelvaraComposer/kelvaraComposerNodeOptimizer>
#include <kelvaraComposer/kelvaraComposerNodePlotCurves>
#include <kelvaraComposer/kelvaraComposerNodePlotView>
#include <kelvaraPlot/kelvaraPlotView.h>
#include <moxCore/moxAbstractViewFactory>
#include <moxCore/moxPluginManager>

#include <QtTest>

class tst_calibrationRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void calibratesAndDraws_data();
    void calibratesAndDraws();

private:
    // Created before the plugins are initialised and kept until the last test has finished and the
    // views are gone.
    std::unique_ptr<kelvaraComposer> m_registrations;
};

void tst_calibrationRun::initTestCase()
{
    m_registrations.reset(new kelvaraComposer);
    // The path has to be set before initialize(), which then works with the plugins of the build.
    moxPluginManager::instance()->setPath(QStringLiteral(KELVARA_PLUGIN_DIR));
    moxPluginManager::instance()->initialize();
}

void tst_calibrationRun::cleanupTestCase()
{
    // Views are held by name in a global factory and outlive the test functions, so they are
    // removed here, before the composer object is released.
    for (const QString &name : moxAbstractViewFactory::instance()->viewNames())
        moxAbstractViewFactory::instance()->remove(name);
    m_registrations.reset();
}

void tst_calibrationRun::calibratesAndDraws_data()
{
    // paths is the number of series expected in each list output; splitting into day and night
    // doubles it from 2 to 4.
    QTest::addColumn<bool>("dayNight");
    QTest::addColumn<int>("paths");
    QTest::newRow("whole series") << false << 2; // observed and simulated
    QTest::newRow("day and night") << true << 4;
}

void tst_calibrationRun::calibratesAndDraws()
{
    QFETCH(bool, dayNight);
    QFETCH(int, paths);
    SyntheticSeries series;
    const std::vector<double> prices = series.prices();
    moxContainerVector<double> data;
    for (double p : prices)
        data.append(p);

    kelvaraComposerNodeCalibrationSpotParameters parameters;
    tstFeeder p(&parameters);
    // The starting values 0.5, 0.0 and 1.0 for volatility, mean and reversion lie inside the
    // bounds fed below.
    p.feed(0, 4LL);
    p.feed(1, 0.5);
    p.feed(4, 0.0);
    p.feed(7, 1.0);
    // Minimum and maximum alternate in the order of ports. Mean reversion, for instance, takes
    // 0.01 on input 8 and 10.0 on input 9, the range the fitted model is checked against.
    const double bounds[12] = {0.01, 5.0, -5.0, 5.0, 0.01, 10.0, -1.0, 1.0, 0.1, 2.0, -1.0, 1.0};
    const int ports[12] = {2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    for (int k = 0; k < 12; ++k)
        p.feed(ports[k], bounds[k]);
    parameters.run();

    kelvaraComposerNodeOptimizer optimizer;
    tstFeeder o(&optimizer);
    // Selects CMA-ES with tolerance 0, at most 200 iterations and step 0.5; the population is left
    // to the node's default.
    o.feed(0, 1LL);
    o.feed(1, 0.0);
    o.feed(2, 200LL);
    o.feed(3, 0.5);
    optimizer.run();

    kelvaraComposerNodeCalibration calibration;
    QVERIFY(calibration.createProcess(QStringLiteral("kelvaraCalibration")));
    tstFeeder c(&calibration);
    // The nodes are run by hand, so parameters and optimizer had to run first for their outputs to
    // hold objects when the calibration reads them.
    connectPorts(parameters.emitters().value(0), calibration.receivers().value(0));
    c.feedVector(1, data);
    connectPorts(parameters.emitters().value(1), calibration.receivers().value(2));
    connectPorts(optimizer.emitters().value(0), calibration.receivers().value(3));
    c.feed(5, QStringLiteral("Hour"));
    // Counted with both ends, 8 to 19 and 20 to 7 are twelve hours each and do not overlap. The
    // series starts at 23, in the night.
    if (dayNight) {
        c.feed(6, 8LL);
        c.feed(7, 19LL);
        c.feed(8, 20LL);
        c.feed(9, 7LL);
        c.feed(10, QStringLiteral("23:00:00"));
    }
    // The node still emits outputs when update() fails and reports it as a warning, so an empty
    // log is what shows that the calibration succeeded.
    tstLogCapture log(moxLog::Warn);
    calibration.run();
    QVERIFY2(log.messages().isEmpty(), qPrintable(log.messages().join(QLatin1Char('\n'))));
    Spot *fitted = output<Spot>(&calibration, 0);
    QVERIFY(fitted);
    QCOMPARE(int(fitted->get_model()), 4);
    QVERIFY(fitted->get_meanReversion() > 0.01 && fitted->get_meanReversion() < 10.0);
    // The second model is published with day and night hours and must be null without them.
    QCOMPARE(bool(output<Spot>(&calibration, 1)), dayNight);
    QCOMPARE(output<QList<QVector<double>>>(&calibration, 3)->size(), paths);
    QCOMPARE(output<QList<QVector<double>>>(&calibration, 4)->size(), paths);
    QCOMPARE(output<QList<QVector<double>>>(&calibration, 6)->size(), paths);
    QCOMPARE(output<QVector<double>>(&calibration, 2)->size(), int(prices.size()));

    // Rentability, price and CDF series through Curves into three named plot views.
    const char *names[3] = {"CalibrationRentability", "CalibrationPrice", "CalibrationCDF"};
    // Output numbers for x and y: rentability and price share the time on output 2, while the CDF
    // has its own x values on output 5.
    const int xs[3] = {2, 2, 5};
    const int ys[3] = {3, 4, 6};
    for (int k = 0; k < 3; ++k) {
        const QString name = QString::fromLatin1(names[k]);
        auto *view = qobject_cast<kelvaraPlotView *>(moxAbstractViewFactory::instance()->view(name));
        // The first data row creates the views. The second finds them under the same names, so
        // they are cleared before drawing.
        if (!view)
            view = qobject_cast<kelvaraPlotView *>(
                moxAbstractViewFactory::instance()->create(QStringLiteral("kelvaraPlotView"), name));
        view->clear();
        kelvaraComposerNodePlotCurves curves;
        connectPorts(calibration.emitters().value(xs[k]), curves.receivers().value(1));
        connectPorts(calibration.emitters().value(ys[k]), curves.receivers().value(4));
        curves.run();
        kelvaraComposerNodePlotView plot;
        tstFeeder v(&plot);
        connectPorts(curves.emitters().value(0), static_cast<moxComposerNode &>(plot).receivers().value(4));
        v.feed(5, name);
        plot.run();
        // One curve per path, so 2 or 4. Clearing beforehand makes this the count of the current
        // run alone.
        QCOMPARE(view->plotCurveList().size(), paths);
        view->clear();
    }
}

// Uses the variant with a full application object, since the test creates plot views.
QTEST_MAIN(tst_calibrationRun)
#include "tst_calibrationRun.moc"
