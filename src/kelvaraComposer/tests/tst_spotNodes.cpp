// Reference Period, Spot and Spot Day/Night nodes against the models called directly: the
// factory's argument order, the defaults, the update in place and the refusals.

#include "appFixtures.h"

#include <kelvaraComposer/kelvaraComposerNodeReferencePeriod>
#include <kelvaraComposer/kelvaraComposerNodeSpot>
#include <kelvaraComposer/kelvaraComposerNodeSpotDayNight>
#include <kelvaraModelSpot/SpotDayNight>
#include <kelvaraModelSpot/SpotFactory>
#include <kelvaraRandomStuff/kelvaraRandom>

#include <QtTest>

#include <cstring>

namespace {

// Compares bit patterns, so there is no tolerance: 0.0 and -0.0 count as different, and a NaN
// equals a NaN with the same bits. It suits values that both sides must reach by identical
// arithmetic.
bool same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A Spot node with its inputs fed by value sources; a NaN leaves the port unconnected.
struct SpotRig
{
    // values[i] goes to input port i + 1, because port 0 takes the model code. A list shorter than
    // seven leaves the remaining ports unconnected, which is how the tests reach the node's
    // defaults; a longer one would overrun inputs.
    explicit SpotRig(qlonglong code, const QVector<double> &values = {})
        : node(tstMake<>(QStringLiteral("kelvaraSpot")))
    {
        type.value = code;
        // The sources are members of the rig, so a test can change type.value or inputs[i].value
        // and run again over the same connections.
        tstFeed(type, node.get(), 0);
        for (int i = 0; i < values.size(); ++i) {
            inputs[i].value = values[i];
            if (!std::isnan(values[i]))
                tstFeed(inputs[i], node.get(), i + 1);
        }
    }
    // Returns what output 0 publishes after this run, which is null when the node refused its
    // inputs. It may be called repeatedly; the tests never delete the result.
    Spot *run()
    {
        node->run();
        return published<Spot>(node.get(), 0);
    }
    // Members are destroyed in reverse order, so the value sources go before the node they feed.
    std::unique_ptr<moxComposerNodeLeaf> node;
    tstValue<long long> type;
    // Indexed from zero while the ports start at 1: inputs[1] is the volatility on port 2, and
    // inputs[5] is kappa on port 6.
    tstValue<double> inputs[7];
};

// Checks every parameter getter first and then one simulated step. A failing check returns from
// this helper only: the test is marked as failed, but the calling slot carries on with its next
// statement.
void compareModels(Spot *a, Spot *b)
{
    // Has to come first, since all later checks dereference both pointers and run() gives null for
    // a refused model.
    QVERIFY(a && b);
    QCOMPARE(int(a->get_model()), int(b->get_model()));
    QVERIFY(same(a->get_volatility(), b->get_volatility()));
    QVERIFY(same(a->get_meanParameter(), b->get_meanParameter()));
    QVERIFY(same(a->get_meanReversion(), b->get_meanReversion()));
    QVERIFY(same(a->get_coeffDrift(), b->get_coeffDrift()));
    QVERIFY(same(a->get_rentability(), b->get_rentability()));
    QVERIFY(same(a->get_vgAdditionalDrift_m(), b->get_vgAdditionalDrift_m()));
    QVERIFY(same(a->get_vgGammaShape_kappa(), b->get_vgGammaShape_kappa()));
    QVERIFY(same(a->get_vgBrownianDriftCoef_theta(), b->get_vgBrownianDriftCoef_theta()));
    QVERIFY(same(a->get_spot_scale(), b->get_spot_scale()));
    // The generator is shared, so it is seeded again before each model's step. Without the second
    // call b would draw the numbers that follow those of a, and two equal models would give
    // different results. The simulated step also covers behaviour that the getters don't show.
    kelvaraRandom::set_seed(11);
    const double first = a->simulate(1.0 / 24, 40.0);
    kelvaraRandom::set_seed(11);
    const double second = b->simulate(1.0 / 24, 40.0);
    QVERIFY2(same(first, second), qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
}

} // namespace

// Each slot ending in _data fills the table for the slot it is named after, and Qt Test runs that
// slot once per row, reading the row through QFETCH.
class tst_spotNodes : public QObject
{
    Q_OBJECT

private slots:
    void spotMatchesTheFactory_data();
    void spotMatchesTheFactory();
    void spotDefaults_data();
    void spotDefaults();
    void spotUpdatesInPlaceForTheSameCode();
    void spotRemakesForAnotherCode();
    void spotScale_data();
    void spotScale();
    void spotRefusesUnknownCodes_data();
    void spotRefusesUnknownCodes();
    void spotWithoutType();
    void dayNightHours_data();
    void dayNightHours();
    void dayNightUpdatesOnLaterRuns();
    void dayNightRefusals_data();
    void dayNightRefusals();
    void referencePeriodKeepsEarlierValues();
};

void tst_spotNodes::spotMatchesTheFactory_data()
{
    QTest::addColumn<int>("code");
    // Codes 0 to 7 are the whole accepted range; spotRefusesUnknownCodes() takes the neighbours 8
    // and -1. The code also serves as the row's tag.
    for (int code = 0; code <= 7; ++code)
        QTest::newRow(qPrintable(QString::number(code))) << code;
}

// Inputs: scale, volatility, mean parameter, mean reversion, drift m, kappa, theta; the factory
// takes code, volatility, mean, reversion, scale, m, theta, kappa.
void tst_spotNodes::spotMatchesTheFactory()
{
    QFETCH(int, code);
    // All seven values differ, so a mix-up of two ports shows in a getter of a model that keeps
    // them. The last two cross over: 0.2 enters on port 6 as kappa and 0.05 on port 7 as theta,
    // while the factory call takes 0.05 before 0.2.
    SpotRig rig(code, {1.5, 0.3, 40.0, 2.0, 0.1, 0.2, 0.05});
    Spot *made = rig.run();
    std::unique_ptr<Spot> direct(
        SpotFactory::spotCreate(Spot::Model(code), 0.3, 40.0, 2.0, 1.5, 0.1, 0.05, 0.2));
    compareModels(made, direct.get());
}

void tst_spotNodes::spotDefaults_data()
{
    // Uses the same rows, so the defaults are checked for each code from 0 to 7 as well.
    spotMatchesTheFactory_data();
}

void tst_spotNodes::spotDefaults()
{
    QFETCH(int, code);
    // Without a value list only the type port is connected. The factory call below states the
    // defaults this must give: a scale of 1 and 0 for the other six parameters.
    SpotRig rig(code);
    std::unique_ptr<Spot> direct(SpotFactory::spotCreate(Spot::Model(code), 0, 0, 0, 1, 0, 0, 0));
    compareModels(rig.run(), direct.get());
}

void tst_spotNodes::spotUpdatesInPlaceForTheSameCode()
{
    SpotRig rig(Spot::ExponentialOUVG, {1.5, 0.3, 40.0, 2.0, 0.1, 0.2, 0.05});
    Spot *first = rig.run();
    // Changes the volatility from 0.3 to 0.6, the mean parameter from 40 to 55 and kappa from 0.2
    // to 0.7. The type code stays, which is the condition for keeping the model object.
    rig.inputs[1].value = 0.6;
    rig.inputs[2].value = 55.0;
    rig.inputs[5].value = 0.7;
    Spot *second = rig.run();
    // Compares addresses: the second run must change the model already published, so that a
    // receiver holding the pointer sees the new parameters.
    QCOMPARE(second, first);
    // The setters in their order: the mean parameter feeds mean, rentability and drift.
    std::unique_ptr<Spot> direct(
        SpotFactory::spotCreate(Spot::ExponentialOUVG, 0.3, 40.0, 2.0, 1.5, 0.1, 0.05, 0.2));
    // The replay starts from a model with the first run's parameters instead of a new one made
    // from the changed values, so anything the setters leave behind is the same on both sides. The
    // unchanged inputs, such as the scale of 1.5, are set again too.
    direct->set_spot_scale(1.5);
    direct->set_volatility(0.6);
    direct->set_meanParameter(55.0);
    direct->set_rentability(55.0);
    direct->set_coeffDrift(55.0);
    direct->set_meanReversion(2.0);
    direct->set_vgAdditionalDrift_m(0.1);
    direct->set_vgGammaShape_kappa(0.7);
    direct->set_vgBrownianDriftCoef_theta(0.05);
    compareModels(second, direct.get());
}

void tst_spotNodes::spotRemakesForAnotherCode()
{
    // Four values connect ports 1 to 4 only, so m, kappa and theta take their default of 0, as in
    // the factory call below.
    SpotRig rig(Spot::OU, {1.0, 0.3, 40.0, 2.0});
    QCOMPARE(int(rig.run()->get_model()), int(Spot::OU));
    // A new code needs another kind of model. The result must equal one freshly made from the
    // inputs still connected: scale 1, volatility 0.3, mean 40 and reversion 2. No pointer to the
    // first model is kept across this run.
    rig.type.value = Spot::ExponentialCIR;
    Spot *second = rig.run();
    std::unique_ptr<Spot> direct(SpotFactory::spotCreate(Spot::ExponentialCIR, 0.3, 40.0, 2.0, 1.0, 0, 0, 0));
    compareModels(second, direct.get());
}

void tst_spotNodes::spotScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("made");
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("2") << 2.0 << true;
    QTest::newRow("-0.5") << -0.5 << false;
}

void tst_spotNodes::spotScale()
{
    QFETCH(double, scale);
    QFETCH(bool, made);
    tstLogCapture capture(moxLog::Warn);
    // The braces make a list with one element, the scale for port 1; the other parameters stay at
    // their defaults. The capture is set up beforehand so that it sees the warning raised in
    // run().
    SpotRig rig(Spot::ExponentialOU, {scale});
    Spot *spot = rig.run();
    QCOMPARE(bool(spot), made);
    if (made) {
        std::unique_ptr<Spot> direct(SpotFactory::spotCreate(Spot::ExponentialOU, 0, 0, 0, scale, 0, 0, 0));
        compareModels(spot, direct.get());
    }
    // Checked in both directions: the warning must be there when the model is refused and must be
    // missing when it is made.
    QCOMPARE(capture.contains(QStringLiteral("WARN  - spot scale must be greater than 0 in Spot node")),
             !made);
}

void tst_spotNodes::spotRefusesUnknownCodes_data()
{
    QTest::addColumn<qlonglong>("code");
    QTest::addColumn<bool>("made");
    // 8 and -1 lie one step outside either end of the codes 0 to 7.
    QTest::newRow("8") << qlonglong(8) << false;
    QTest::newRow("-1") << qlonglong(-1) << false;
    // Only the low 32 bits count.
    QTest::newRow("2^32 + 3") << (qlonglong(1) << 32) + 3 << true;
}

void tst_spotNodes::spotRefusesUnknownCodes()
{
    QFETCH(qlonglong, code);
    QFETCH(bool, made);
    tstLogCapture capture(moxLog::Warn);
    SpotRig rig(code);
    Spot *spot = rig.run();
    QCOMPARE(bool(spot), made);
    // Only the row 2^32 + 3 gets here. The code 4294967299 has 3 in its low 32 bits, so the model
    // must report code 3.
    if (made)
        QCOMPARE(int(spot->get_model()), 3);
    QCOMPARE(capture.contains(QStringLiteral("is not a spot model in Spot node")), !made);
}

void tst_spotNodes::spotWithoutType()
{
    // The same refusal is captured at two levels. At Warn it must give exactly one line, and at
    // Error none, which shows that it is logged as a warning.
    for (moxLog::Level level : {moxLog::Warn, moxLog::Error}) {
        tstLogCapture capture(level);
        auto node = tstMake<>(QStringLiteral("kelvaraSpot"));
        // The port is connected to a source that holds no value, a different case from a port left
        // unconnected.
        tstSource<long long> nothing;
        tstFeed(nothing, node.get(), 0);
        node->run();
        QVERIFY(!published<Spot>(node.get(), 0));
        const QStringList expected = {QStringLiteral("WARN  - spot type is not defined in Spot node")};
        QStringList lines;
        for (const QString &line : capture.messages())
            lines << line.trimmed();
        QCOMPARE(lines, level == moxLog::Warn ? expected : QStringList());
    }
}

void tst_spotNodes::dayNightHours_data()
{
    QTest::addColumn<qlonglong>("day");
    QTest::addColumn<qlonglong>("night");
    QTest::addColumn<int>("expectedDay");
    QTest::addColumn<int>("expectedNight");
    // The expected hours state the node's defaults, 12 for day and 0 for night. The row "day only"
    // mixes a connected hour with a default one.
    QTest::newRow("defaults") << qlonglong(-1) << qlonglong(-1) << 12 << 0;
    QTest::newRow("7 and 19") << qlonglong(7) << qlonglong(19) << 7 << 19;
    QTest::newRow("day only") << qlonglong(6) << qlonglong(-1) << 6 << 0;
}

// An hour of -1 leaves its port unconnected. The hours show in the period the model picks.
void tst_spotNodes::dayNightHours()
{
    QFETCH(qlonglong, day);
    QFETCH(qlonglong, night);
    QFETCH(int, expectedDay);
    QFETCH(int, expectedNight);
    // The day/night model refers to these two objects by pointer. They are declared before the
    // node, so they are destroyed after it.
    std::unique_ptr<Spot> dayModel(SpotFactory::spotCreate(Spot::OU, 0.3, 40, 2, 1, 0, 0, 0));
    std::unique_ptr<Spot> nightModel(SpotFactory::spotCreate(Spot::OU, 0.1, 20, 1, 1, 0, 0, 0));
    auto node = tstMake<>(QStringLiteral("kelvaraSpotDayNight"));
    tstSource<Spot> daySource(dayModel.get());
    tstSource<Spot> nightSource(nightModel.get());
    tstValue<long long> dayHour(day);
    tstValue<long long> nightHour(night);
    tstFeed(daySource, node.get(), 0);
    tstFeed(nightSource, node.get(), 1);
    if (day >= 0)
        tstFeed(dayHour, node.get(), 2);
    if (night >= 0)
        tstFeed(nightHour, node.get(), 3);
    node->run();
    // The output is published as a plain Spot. The cast yields null both for an empty output and
    // for a model of another class, so the next check covers both cases.
    auto *made = dynamic_cast<SpotDayNight *>(published<Spot>(node.get(), 0));
    QVERIFY(made);
    QCOMPARE(made->get_spot_day(), dayModel.get());
    QCOMPARE(made->get_spot_night(), nightModel.get());
    SpotDayNight direct(dayModel.get(), nightModel.get(), expectedDay, expectedNight);
    // 48 hours take the comparison past midnight into a second day. The added 0.5 keeps each
    // sample away from the change of period: with a start at 7 the samples on either side are 6.5
    // and 7.5.
    for (int hour = 0; hour < 48; ++hour)
        QCOMPARE(made->determinate_period(hour + 0.5), direct.determinate_period(hour + 0.5));
}

void tst_spotNodes::dayNightUpdatesOnLaterRuns()
{
    std::unique_ptr<Spot> a(SpotFactory::spotCreate(Spot::BM, 0.3, 1, 0, 1, 0, 0, 0));
    std::unique_ptr<Spot> b(SpotFactory::spotCreate(Spot::BM, 0.2, 2, 0, 1, 0, 0, 0));
    auto node = tstMake<>(QStringLiteral("kelvaraSpotDayNight"));
    tstSource<Spot> day(a.get());
    tstSource<Spot> night(b.get());
    tstValue<long long> dayHour(8);
    tstFeed(day, node.get(), 0);
    tstFeed(night, node.get(), 1);
    tstFeed(dayHour, node.get(), 2);
    node->run();
    Spot *first = published<Spot>(node.get(), 0);
    // Swaps the two models and moves the day hour from 8 to 3, so every connected input differs in
    // the second run. The night hour was never connected and stays at 0.
    day.set(b.get());
    night.set(a.get());
    dayHour.value = 3;
    node->run();
    auto *second = dynamic_cast<SpotDayNight *>(published<Spot>(node.get(), 0));
    // The object must be the one from the first run. The upcast gives both pointers the same type
    // for the comparison.
    QCOMPARE(static_cast<Spot *>(second), first);
    QCOMPARE(second->get_spot_day(), b.get());
    QCOMPARE(second->get_spot_night(), a.get());
    SpotDayNight direct(b.get(), a.get(), 3, 0);
    for (int hour = 0; hour < 24; ++hour)
        QCOMPARE(second->determinate_period(hour + 0.5), direct.determinate_period(hour + 0.5));
}

void tst_spotNodes::dayNightRefusals_data()
{
    QTest::addColumn<bool>("withDay");
    QTest::addColumn<bool>("withNight");
    QTest::addColumn<qlonglong>("dayHour");
    QTest::addColumn<qlonglong>("nightHour");
    QTest::addColumn<QString>("message");
    QTest::newRow("no day") << false << true << qlonglong(7) << qlonglong(19)
                            << "WARN  - no spot day specified in spot day night node!";
    QTest::newRow("no night") << true << false << qlonglong(7) << qlonglong(19)
                              << "WARN  - no spot night specified in spot day night node!";
    // Only the message about the day is expected: the day is checked first, and the run ends at
    // the first refusal.
    QTest::newRow("neither") << false << false << qlonglong(7) << qlonglong(19)
                             << "WARN  - no spot day specified in spot day night node!";
    QTest::newRow("equal hours")
        << true << true << qlonglong(0) << qlonglong(0)
        << "WARN  - start hour day and start hour night must differ in spot day night node "
           "(both 0)";
    QTest::newRow("day 24") << true << true << qlonglong(24) << qlonglong(0)
                            << "WARN  - start hours must lie between 0 and 23 in spot day night node";
    QTest::newRow("night -3") << true << true << qlonglong(7) << qlonglong(-3)
                              << "WARN  - start hours must lie between 0 and 23 in spot day night node";
    // 2^40 has only zeros in its low 32 bits. If it were narrowed before the check it would pass
    // as hour 0 and give the message about equal hours, so this row requires the range check at
    // full width.
    QTest::newRow("huge") << true << true << (qlonglong(1) << 40) << qlonglong(0)
                          << "WARN  - start hours must lie between 0 and 23 in spot day night node";
}

// Day and night ports connected to sources that publish nothing, when not "with".
void tst_spotNodes::dayNightRefusals()
{
    QFETCH(bool, withDay);
    QFETCH(bool, withNight);
    QFETCH(qlonglong, dayHour);
    QFETCH(qlonglong, nightHour);
    QFETCH(QString, message);
    std::unique_ptr<Spot> model(SpotFactory::spotCreate(Spot::BM, 0.3, 1, 0, 1, 0, 0, 0));
    tstLogCapture capture(moxLog::Warn);
    auto node = tstMake<>(QStringLiteral("kelvaraSpotDayNight"));
    tstSource<Spot> day(withDay ? model.get() : nullptr);
    tstSource<Spot> night(withNight ? model.get() : nullptr);
    tstValue<long long> dayValue(dayHour);
    tstValue<long long> nightValue(nightHour);
    tstFeed(day, node.get(), 0);
    tstFeed(night, node.get(), 1);
    tstFeed(dayValue, node.get(), 2);
    tstFeed(nightValue, node.get(), 3);
    node->run();
    QVERIFY(!published<Spot>(node.get(), 0));
    QStringList lines;
    for (const QString &line : capture.messages())
        lines << line.trimmed();
    // The whole list is compared, so a second warning from the same run would fail the test too.
    QCOMPARE(lines, QStringList{message});
}

void tst_spotNodes::referencePeriodKeepsEarlierValues()
{
    auto node = tstMake<>(QStringLiteral("kelvaraReferencePeriod"));
    tstValue<QString> startDate(QStringLiteral("Mon Jan 2 2006"));
    tstValue<QString> startHour(QStringLiteral("00:00:00"));
    tstValue<QString> endDate(QStringLiteral("Tue Jan 2 2007"));
    tstValue<QString> endHour(QStringLiteral("00:00:00"));
    tstValue<QString> unit(QStringLiteral("Day"));
    tstFeed(startDate, node.get(), 0);
    tstFeed(startHour, node.get(), 1);
    tstFeed(endDate, node.get(), 2);
    tstFeed(endHour, node.get(), 3);
    tstFeed(unit, node.get(), 4);
    node->run();
    kelvaraReferencePeriod *period = published<kelvaraReferencePeriod>(node.get(), 0);
    QVERIFY(period);
    // Output 1 publishes the address of the period's own scaleHour rather than a copy, so it stays
    // valid only as long as the period does.
    QCOMPARE(published<double>(node.get(), 1), &period->scaleHour());

    // Set up with the dates of the first run and the unit of the second, which is the state the
    // node must reach by keeping its earlier values.
    kelvaraReferencePeriod direct;
    direct.setStartDate(startDate.value);
    direct.setStartHour(startHour.value);
    direct.setEndDate(endDate.value);
    direct.setEndHour(endHour.value);
    direct.setUnitOfTime(QStringLiteral("Hour"));

    // Only the unit stays connected: the dates and hours of the first run remain.
    for (int port = 0; port < 4; ++port)
        QVERIFY(unlink(output(port == 0   ? static_cast<moxComposerNode *>(&startDate)
                              : port == 1 ? static_cast<moxComposerNode *>(&startHour)
                              : port == 2 ? static_cast<moxComposerNode *>(&endDate)
                                          : static_cast<moxComposerNode *>(&endHour),
                              0),
                       input(node.get(), port)));
    unit.value = QStringLiteral("Hour");
    node->run();
    QCOMPARE(published<kelvaraReferencePeriod>(node.get(), 0), period);
    QVERIFY(same(period->duration(), direct.duration()));
    QVERIFY(same(period->scaleHour(), direct.scaleHour()));
    QVERIFY(same(period->timeMaximum(), direct.timeMaximum()));
    // Two periods with unread dates could also agree with each other. A duration above zero shows
    // that the 365 days between the dates were really taken in.
    QVERIFY(period->duration() > 0);
}

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code is included below; without
// it the meta-object would be undefined at link time.
QTEST_MAIN(tst_spotNodes)
#include "tst_spotNodes.moc"
