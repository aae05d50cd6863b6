// Optimizer, Calibration Spot Parameters and Calibration nodes: the settings read back through the
// optimizers' getters against the factory called directly, the parameters node against the spot
// factory, and a recording calibration process for the setters, their order and the hour.

#include "nodeTestFixtures.h"

#include <kelvaraComposer/kelvaraComposerMetaTypes.h>
#include <kelvaraComposer/kelvaraComposerNodeCalibration>
#include <kelvaraComposer/kelvaraComposerNodeCalibrationSpotParameters>
#include <kelvaraComposer/kelvaraComposerNodeOptimizer>
#include <kelvaraCore/kelvaraAbstractCalibration>
#include <kelvaraModelSpot/SpotFactory.h>
#include <kelvaraOptimizer/OptimizerFactory.h>
#include <kelvaraOptimizer/Optimizer_ES.h>
#include <kelvaraOptimizer/Optimizer_ES_CMA.h>
#include <moxCore/moxAbstractProcessFactory>

#include <QtTest>

#include <memory>

namespace {

// One list for the whole test program, outside the process, so it can be cleared and read without
// access to the instance the node created. It grows until a test clears it.
QStringList &calls()
{
    static QStringList list;
    return list;
}

// Records the setters with their arguments and returns fixed results without calibrating. Pointers
// are written as integers, so a test can prove that the node passed on the very object it was
// given and not a copy.
class tstRecordCalibration : public kelvaraAbstractCalibration
{
    Q_OBJECT

public:
    QString identifier() const override { return QStringLiteral("tstRecordCalibration"); }
    void setSpot(const Spot *s) override { calls() << QStringLiteral("setSpot %1").arg(quintptr(s)); }
    void setSpotData(const moxContainerVector<double> *d) override
    {
        calls() << QStringLiteral("setSpotData %1").arg(quintptr(d));
    }
    void setSpotParametersBoundaries(const std::map<std::string, double> *b) override
    {
        calls() << QStringLiteral("setSpotParametersBoundaries %1").arg(quintptr(b));
    }
    void setOptimizer(Optimizer *o) override
    {
        calls() << QStringLiteral("setOptimizer %1").arg(quintptr(o));
    }
    void setSpotScaleType(const int &v) override { calls() << QStringLiteral("setSpotScaleType %1").arg(v); }
    void setUnitOfTime(const QString &v) override { calls() << QStringLiteral("setUnitOfTime ") + v; }
    void setStartHourDay(const int &v) override { calls() << QStringLiteral("setStartHourDay %1").arg(v); }
    void setEndHourDay(const int &v) override { calls() << QStringLiteral("setEndHourDay %1").arg(v); }
    void setStartHourNight(const int &v) override
    {
        calls() << QStringLiteral("setStartHourNight %1").arg(v);
    }
    void setEndHourNight(const int &v) override { calls() << QStringLiteral("setEndHourNight %1").arg(v); }
    void setInitialHour(const int &v) override { calls() << QStringLiteral("setInitialHour %1").arg(v); }
    int update() override
    {
        calls() << QStringLiteral("update");
        return result;
    }
    // The two models are separate members, so comparing addresses shows which one reached which
    // output.
    Spot *spot() override { return &m_spot; }
    Spot *spotDayNight() override { return &m_spotDayNight; }
    QVector<double> *time() const override { return &m_time; }
    // The three list getters share m_paths, and time() and timeCDF() share m_time. Comparing
    // addresses therefore cannot tell these results from one another; a test that needs that must
    // give them separate members.
    QList<QVector<double>> *rentabilityPath() const override { return &m_paths; }
    QList<QVector<double>> *pricePath() const override { return &m_paths; }
    QVector<double> *timeCDF() const override { return &m_time; }
    QList<QVector<double>> *CDF() const override { return &m_paths; }

    // Static, so a test can choose the return code without reaching the instance. It outlives a
    // test function and has to be put back to 0 after use.
    static int result;
    Spot m_spot, m_spotDayNight;
    mutable QVector<double> m_time{1, 2};
    mutable QList<QVector<double>> m_paths{{1, 2}};
};
int tstRecordCalibration::result = 0;

// Plain function with the signature the factory expects; the caller receives a new process.
moxAbstractProcess *createRecordCalibration()
{
    return new tstRecordCalibration;
}

} // namespace

class tst_calibrationNodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void optimizer_data();
    void optimizer();
    void optimizerRefusals();
    void spotParameters_data();
    void spotParameters();
    void boundsMapMadeWithAllTwelve();
    void calibrationSetters();
    void calibrationFailures();
};

void tst_calibrationNodes::initTestCase()
{
    // The calibration tests create the process by this name, so registration has to succeed before
    // they run.
    QVERIFY(moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("tstRecordCalibration"), createRecordCalibration,
        QStringLiteral("kelvaraAbstractCalibration")));
}

void tst_calibrationNodes::optimizer_data()
{
    // The column types must match those used with QFETCH exactly; hence long long here and the LL
    // suffixes in the rows.
    QTest::addColumn<long long>("type");
    QTest::addColumn<QVector<double>>(
        "settings"); // tolerance, iterations, step, population; NaN: unconnected
    QTest::addColumn<QVector<double>>("expected"); // as passed to the factory
    const double n = std::nan("");
    // With nothing but the type connected, the node must use tolerance 1e-6, 2000 iterations, step
    // 10 and population 30.
    QTest::newRow("ES, defaults") << 0LL << QVector<double>{n, n, n, n}
                                  << QVector<double>{1e-6, 2000, 10, 30};
    QTest::newRow("CMA, population 50")
        << 1LL << QVector<double>{n, n, n, 50} << QVector<double>{1e-6, 2000, 10, 50};
    // The node takes the low 32 bits of integer inputs. The type 4294967296 becomes 0, which is
    // ES, and 4294967301 iterations become 5. Both integers fit a double exactly, so passing the
    // iterations through the settings vector loses nothing.
    QTest::newRow("low 32 bits") << (1LL << 32) << QVector<double>{1e-3, double((1LL << 32) + 5), 2.5, 12}
                                 << QVector<double>{1e-3, 5, 2.5, 12};
}

void tst_calibrationNodes::optimizer()
{
    QFETCH(long long, type);
    QFETCH(QVector<double>, settings);
    QFETCH(QVector<double>, expected);
    kelvaraComposerNodeOptimizer node;
    tstFeeder feed(&node);
    {
        // Running before anything is fed covers the missing type: the node logs at debug level, so
        // the capture has to be opened at that level, and output 0 stays null.
        tstLogCapture log(moxLog::Debug);
        node.run();
        QVERIFY(log.contains(QStringLiteral("DEBUG - no type in Optimizer node, abort")));
        QVERIFY(!output<Optimizer>(&node, 0));
    }
    feed.feed(0, type);
    // A NaN setting is not fed at all. That leaves the input unconnected, which is what makes the
    // node fall back to its default.
    if (!std::isnan(settings[0]))
        feed.feed(1, settings[0]);
    // Iterations and population are integer inputs, so the double from the table is converted
    // before it is fed.
    if (!std::isnan(settings[1]))
        feed.feed(2, (long long)settings[1]);
    if (!std::isnan(settings[2]))
        feed.feed(3, settings[2]);
    if (!std::isnan(settings[3]))
        feed.feed(4, (long long)settings[3]);
    node.run();
    Optimizer *made = output<Optimizer>(&node, 0);
    QVERIFY(made);
    // The reference comes straight from the factory with the expected values. The mask repeats the
    // node's narrowing of the type, and the unique_ptr deletes the reference at the end of the
    // row.
    std::unique_ptr<Optimizer> direct(
        OptimizerFactory::optimizerCreate(Optimizer::Type(int(type & 0xffffffff)), expected[0],
                                          int(expected[1]), expected[2], int(expected[3])));
    QCOMPARE(made->getTolerance(), direct->getTolerance());
    QCOMPARE(made->getMaximumGenerations(), direct->getMaximumGenerations());
    // Population and step are compared for the ES class. For CMA-ES the check is that both objects
    // have that class, besides the tolerance and generations compared above.
    if (auto *es = dynamic_cast<Optimizer_ES *>(made)) {
        auto *directEs = dynamic_cast<Optimizer_ES *>(direct.get());
        QVERIFY(directEs);
        QCOMPARE(es->getPopulationSize(), directEs->getPopulationSize());
        QCOMPARE(es->getStep(), directEs->getStep());
    } else {
        QVERIFY(dynamic_cast<Optimizer_ES_CMA *>(made));
        QVERIFY(dynamic_cast<Optimizer_ES_CMA *>(direct.get()));
    }
    // Each run makes a new optimizer.
    node.run();
    QVERIFY(output<Optimizer>(&node, 0));
}

void tst_calibrationNodes::optimizerRefusals()
{
    kelvaraComposerNodeOptimizer node;
    tstFeeder feed(&node);
    // feed() returns the address of the stored value, so the type can be changed later without
    // connecting the input again.
    long long *type = feed.feed(0, 0LL);
    node.run();
    Optimizer *first = output<Optimizer>(&node, 0);
    *type = 2;
    tstLogCapture log;
    node.run();
    QVERIFY(log.contains(QStringLiteral("optimizer type 2 is neither 0 (ES) nor 1 (CMA-ES)")));
    // A refused type must leave the earlier optimizer published, so the pointer is compared and
    // not just tested for null.
    QCOMPARE(output<Optimizer>(&node, 0), first);
}

void tst_calibrationNodes::spotParameters_data()
{
    QTest::addColumn<int>("code");
    // One row for each model code the node accepts.
    for (int code = 0; code <= 7; ++code)
        QTest::addRow("code %d", code) << code;
}

void tst_calibrationNodes::spotParameters()
{
    QFETCH(int, code);
    kelvaraComposerNodeCalibrationSpotParameters node;
    QCOMPARE(node.inputLabelHint(12), QStringLiteral("Max mrift of Variance Gamma process"));
    QCOMPARE(node.inputLabelHint(13), QStringLiteral("Initial gmma process coefficient"));
    tstFeeder feed(&node);
    // Inputs 1, 4, 7, 10, 13 and 16 carry the parameter values; the two inputs after each of them
    // are its bounds, which this test leaves unconnected.
    long long *type = feed.feed(0, (long long)code);
    feed.feed(1, 0.2);
    feed.feed(4, 0.3);
    feed.feed(7, 0.4);
    feed.feed(10, 0.5);
    feed.feed(13, 0.6);
    feed.feed(16, 0.7);
    node.run();
    Spot *made = output<Spot>(&node, 0);
    QVERIFY(made);
    // With no bounds connected the model is still made, but the map output is null.
    QVERIFY(!output<StdMapStringDouble>(&node, 1));
    // The factory's order: code, volatility, mean, reversion, scale 1, m, theta, kappa.
    std::unique_ptr<Spot> direct(
        SpotFactory::spotCreate(Spot::Model(code), 0.2, 0.3, 0.4, 1.0, 0.5, 0.7, 0.6));
    // The six values differ, so a swapped argument shows up. Inputs 13 and 16 reach the factory in
    // reverse: 0.6 is kappa and goes last, while 0.7 is theta and goes before it.
    QCOMPARE(made->get_model(), direct->get_model());
    QCOMPARE(made->get_volatility(), direct->get_volatility());
    QCOMPARE(made->get_meanParameter(), direct->get_meanParameter());
    QCOMPARE(made->get_meanReversion(), direct->get_meanReversion());
    QCOMPARE(made->get_vgAdditionalDrift_m(), direct->get_vgAdditionalDrift_m());
    QCOMPARE(made->get_vgGammaShape_kappa(), direct->get_vgGammaShape_kappa());
    QCOMPARE(made->get_vgBrownianDriftCoef_theta(), direct->get_vgBrownianDriftCoef_theta());
    QCOMPARE(made->get_spot_scale(), direct->get_spot_scale());
    // The same code updates the same model through its setters.
    node.run();
    // The pointer must be the same after a second run, so nodes that hold the model keep a valid
    // address while the code is unchanged.
    QCOMPARE(output<Spot>(&node, 0), made);
    QCOMPARE(made->get_volatility(), 0.2);
    // Another code replaces the model; a code outside 0 to 7 is refused.
    *type = (code + 1) % 8;
    // The remainder keeps the new code in range: code 3 becomes 4, and code 7 wraps to 0.
    node.run();
    QCOMPARE(output<Spot>(&node, 0)->get_model(), Spot::Model((code + 1) % 8));
    *type = 8;
    tstLogCapture log;
    Spot *before = output<Spot>(&node, 0);
    node.run();
    QVERIFY(log.contains(QStringLiteral("spot model code 8 is outside 0 to 7")));
    // As with the optimizer, a refused code keeps the model from the run before.
    QCOMPARE(output<Spot>(&node, 0), before);
}

void tst_calibrationNodes::boundsMapMadeWithAllTwelve()
{
    kelvaraComposerNodeCalibrationSpotParameters node;
    tstFeeder feed(&node);
    feed.feed(0, 4LL);
    // Inputs of the bounds as minimum and maximum pairs, skipping the parameter values between
    // them. Entry k belongs to keys[k]: input 2 is minVolatility and input 18 is
    // maxVgBrownianDriftCoefTheta.
    const int bounds[12] = {2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    const char *keys[12] = {"minVolatility",
                            "maxVolatility",
                            "minMeanParameter",
                            "maxMeanParameter",
                            "minMeanReversion",
                            "maxMeanReversion",
                            "minVgAdditionalDriftM",
                            "maxVgAdditionalDriftM",
                            "minVgGammaShapeKappa",
                            "maxVgGammaShapeKappa",
                            "minVgBrownianDriftCoefTheta",
                            "maxVgBrownianDriftCoefTheta"};
    QVector<double *> values;
    // Feeds eleven of the twelve bounds, with the values 1 to 11. A single missing bound must be
    // enough to withhold the map.
    for (int k = 0; k < 11; ++k)
        values << feed.feed(bounds[k], 1.0 + k);
    node.run();
    QVERIFY(!output<StdMapStringDouble>(&node, 1));
    values << feed.feed(bounds[11], 12.0);
    node.run();
    StdMapStringDouble *map = output<StdMapStringDouble>(&node, 1);
    QVERIFY(map);
    QCOMPARE(map->size(), size_t(12));
    // Each key must hold the value of its own input: k = 0 gives minVolatility 1 and k = 11 gives
    // maxVgBrownianDriftCoefTheta 12.
    for (int k = 0; k < 12; ++k)
        QCOMPARE(map->at(keys[k]), 1.0 + k);
    *values[0] = -5.0;
    node.run();
    // The map is updated in place: the address stays and the changed bound shows through the
    // pointer obtained earlier.
    QCOMPARE(output<StdMapStringDouble>(&node, 1), map);
    QCOMPARE(map->at("minVolatility"), -5.0);
}

void tst_calibrationNodes::calibrationSetters()
{
    kelvaraComposerNodeCalibration node;
    QVERIFY(node.createProcess(QStringLiteral("tstRecordCalibration")));
    tstFeeder feed(&node);
    Spot spot;
    moxContainerVector<double> prices(3, 40.0);
    StdMapStringDouble bounds{{"minVolatility", 0.1}};
    std::unique_ptr<Optimizer> optimizer(
        OptimizerFactory::optimizerCreate(Optimizer::Type(0), 1e-6, 10, 1.0, 5));
    // The inputs are fed as pointers to local objects, so their addresses can be compared with the
    // recorded ones.
    feed.feedPointer(0, &spot);
    feed.feedVectorPointer(1, &prices);
    feed.feedPointer(2, &bounds);
    feed.feedPointer(3, optimizer.get());
    calls().clear();
    node.run();
    const QStringList required{QStringLiteral("setSpot %1").arg(quintptr(&spot)),
                               QStringLiteral("setSpotData %1").arg(quintptr(&prices)),
                               QStringLiteral("setSpotParametersBoundaries %1").arg(quintptr(&bounds)),
                               QStringLiteral("setOptimizer %1").arg(quintptr(optimizer.get()))};
    // Comparing the whole list checks three things at once: the order of the required setters,
    // that unconnected optional inputs cause no call, and that update comes last.
    QCOMPARE(calls(), required + QStringList{QStringLiteral("update")});
    auto *process = qobject_cast<tstRecordCalibration *>(node.process());
    QCOMPARE(output<Spot>(&node, 0), &process->m_spot);
    QCOMPARE(output<Spot>(&node, 1), &process->m_spotDayNight);
    QCOMPARE(output<QVector<double>>(&node, 2), &process->m_time);
    // Output 6 is a list of vectors, unlike the single vector on output 2, so it is read with its
    // own type.
    QCOMPARE(output<QList<QVector<double>>>(&node, 6), &process->m_paths);
    // The scale type is narrowed like the optimizer's integers: 4294967298 arrives as 2.
    feed.feed(4, (1LL << 32) + 2);
    feed.feed(5, QStringLiteral("Hour"));
    feed.feed(6, 8LL);
    feed.feed(7, 20LL);
    feed.feed(8, 20LL);
    feed.feed(9, 8LL);
    // The initial hour is fed as a time text, and the setter must receive its hour part, 7.
    feed.feed(10, QStringLiteral("07:00:00"));
    calls().clear();
    // Makes the next update() fail with code 3, which the expected warning repeats in brackets.
    tstRecordCalibration::result = 3;
    tstLogCapture log;
    node.run();
    // Reset before the comparisons, because a failing QCOMPARE leaves the function at once and
    // would carry the code over into later tests.
    tstRecordCalibration::result = 0;
    const QStringList optional{QStringLiteral("setSpotScaleType 2"),   QStringLiteral("setUnitOfTime Hour"),
                               QStringLiteral("setStartHourDay 8"),    QStringLiteral("setEndHourDay 20"),
                               QStringLiteral("setStartHourNight 20"), QStringLiteral("setEndHourNight 8"),
                               QStringLiteral("setInitialHour 7"),     QStringLiteral("update")};
    // The required setters are called again on the second run, followed by the optional ones in
    // input order.
    QCOMPARE(calls(), required + optional);
    // A failed update is reported and the outputs are emitted.
    QVERIFY(log.contains(QStringLiteral(
        "WARN  - update of implementation tstRecordCalibration failed in Calibration node (3)")));
    QVERIFY(output<Spot>(&node, 0));
}

// Supplies what the node needs one item at a time, so each run stops at the next missing one. This
// fixes the order of the checks: process, spot, prices, boundaries, optimizer.
void tst_calibrationNodes::calibrationFailures()
{
    kelvaraComposerNodeCalibration node;
    tstFeeder feed(&node);
    tstLogCapture log(moxLog::Debug);
    node.run();
    QVERIFY(log.contains(QStringLiteral("DEBUG - no solver in calibration node, abort")));
    QVERIFY(node.createProcess(QStringLiteral("tstRecordCalibration")));
    node.run();
    QVERIFY(log.contains(QStringLiteral("no spot in calibration node, abort")));
    Spot spot;
    feed.feedPointer(0, &spot);
    node.run();
    QVERIFY(log.contains(QStringLiteral("no spot data in calibration node, abort")));
    moxContainerVector<double> prices(3, 40.0);
    feed.feedVectorPointer(1, &prices);
    // A parameters node short of bounds publishes a null map: missing.
    feed.feedPointer<StdMapStringDouble>(2, nullptr);
    node.run();
    QVERIFY(log.contains(QStringLiteral("no spot parameters boundaries in calibration node, abort")));
    // An empty map counts as present: the run gets past the boundaries check and stops at the
    // optimizer.
    StdMapStringDouble bounds;
    feed.feedPointer(2, &bounds);
    calls().clear();
    node.run();
    QVERIFY(log.contains(QStringLiteral("no optimizer in calibration node, abort")));
    // Even with everything but the optimizer connected, no setter may have been called: the node
    // checks its inputs before it touches the process.
    QVERIFY(calls().isEmpty());
    QVERIFY(!output<Spot>(&node, 0));
    // At the default level none of these lines is written.
    tstLogCapture quiet(moxLog::Info);
    // The optimizer is still missing, so this run takes the same abort path, now captured at Info
    // level.
    node.run();
    QVERIFY(quiet.messages().isEmpty());
}

QTEST_GUILESS_MAIN(tst_calibrationNodes)
#include "tst_calibrationNodes.moc"
