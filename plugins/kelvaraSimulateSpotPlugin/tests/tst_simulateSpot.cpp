// kelvaraSimulateSpot through the process factory: the time grid, the model's step in its unit of
// time, refused inputs and the result containers across updates.

#include <QtTest>

#include "analysisFixtures.h"

#include <kelvaraCore/kelvaraAbstractSimulateSpot>
#include <kelvaraModelSpot/Spot>
#include <kelvaraModelSpot/SpotBM>

#include <cmath>
#include <limits>

namespace {

// Adds 1 at every step and records the step it is given.
class RecordingSpot : public Spot
{
public:
    // Ignores the step and draws nothing at random, so a path that starts at 42 has to read 42,
    // 43, 44 and so on, which timeGrid() checks point by point.
    double simulate(const double &, const double &x) const override { return x + 1.0; }
    // Logs the step, then lets the base class walk the path with the one-value overload above. One
    // entry is added per path, not per point, so steps.size() counts how often the model was asked
    // for a path.
    void simulate(const double &dt, std::vector<double> &path) const override
    {
        steps.push_back(dt);
        Spot::simulate(dt, path);
    }
    // Mutable because both simulate() overloads are const.
    mutable std::vector<double> steps;
};

// Goes through the process factory, so the plugin has to be loaded by initTestCase() first. The
// tests check the pointer with QVERIFY before they use it.
std::unique_ptr<kelvaraAbstractSimulateSpot> createSpot()
{
    return createProcess<kelvaraAbstractSimulateSpot>(QStringLiteral("kelvaraSimulateSpot"));
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot once per row of the slot with the same
// name plus _data.
class tst_simulateSpot : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots, and a failure here keeps them from running.
    void initTestCase() { QVERIFY(loadPlugins(QStringLiteral("libkelvaraSimulateSpotPlugin"))); }

    // The expected points are the whole steps that fit, plus the start: 5 h by 2 h holds 2 steps
    // and gives 3 points, 24 h by 3 h gives 8 + 1 = 9. The expected modelStep is the step in the
    // unit of the period, so 3 h become 3 / 24 = 0.125 for days.
    void timeGrid_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("modelStep");
        // No whole step fits into half an hour, so the start is the only point, yet the model is
        // still handed the step.
        QTest::newRow("shorter than a step") << 0.5 << 1.0 << "Hour" << 1 << 1.0;
        QTest::newRow("a year by the hour") << 8760.0 << 1.0 << "Hour" << 8761 << 1.0;
        QTest::newRow("5 h by 2 h, truncated") << 5.0 << 2.0 << "Hour" << 3 << 2.0;
        QTest::newRow("in years") << 24.0 << 1.0 << "Year" << 25 << 1.0 / 8760.0;
        QTest::newRow("in days") << 24.0 << 3.0 << "Day" << 9 << 3.0 / 24.0;
    }

    void timeGrid()
    {
        QFETCH(double, hours);
        QFETCH(double, step);
        QFETCH(QString, unit);
        QFETCH(int, points);
        QFETCH(double, modelStep);
        // The process gets raw pointers to the model and the period, so both are declared before
        // it and outlive it.
        const auto period = periodOfHours(hours, unit);
        RecordingSpot model;
        auto spot = createSpot();
        QVERIFY(spot);
        spot->setSpot(&model);
        spot->setReferencePeriod(period.get());
        spot->setSimulationTimeStep(step);
        spot->setInitialSpotPrice(42.0);
        QCOMPARE(spot->update(), 0);

        // A single entry shows that the whole path came from one call to the model.
        QCOMPARE(model.steps.size(), std::size_t(1));
        QCOMPARE(model.steps[0], modelStep);
        const QVector<double> &time = *spot->time();
        const QVector<double> &price = *spot->price();
        QCOMPARE(time.size(), points);
        QCOMPARE(price.size(), points);
        const double start = period->timeMinimum();
        for (int i = 0; i < points; ++i) {
            // The grid is in seconds while start and step are in hours: with a 2 h step, point 2
            // lies 4 h or 14400 s after the start.
            QCOMPARE(time[i], (start + i * step) * 3600.0);
            QCOMPARE(price[i], 42.0 + i);
        }
        // The last of 8761 points lies 8760 steps after the start, not 8761.
        if (points == 8761)
            QCOMPARE(time.last(), (start + 8760.0) * 3600.0);
    }

    // The series keep their addresses, and a new path is drawn at every update.
    void updatesRefillTheSameSeries()
    {
        auto spot = createSpot();
        QVERIFY(spot);
        QVERIFY(!spot->time());
        QVERIFY(!spot->price());
        // A random model is needed here: RecordingSpot would give the same path twice, and the
        // last check could not tell a new path from a kept one.
        SpotBM model(5.0, 0.0);
        const auto period = periodOfHours(48.0);
        spot->setSpot(&model);
        spot->setReferencePeriod(period.get());
        spot->setInitialSpotPrice(30.0);
        QCOMPARE(spot->update(), 0);
        QVector<double> *time = spot->time();
        QVector<double> *price = spot->price();
        QVERIFY(time && price);
        // A copy of the values, because the second update refills the vector behind price and a
        // pointer would compare it with itself.
        const QVector<double> first = *price;
        QCOMPARE(spot->update(), 0);
        QCOMPARE(spot->time(), time);
        QCOMPARE(spot->price(), price);
        QCOMPARE(price->size(), first.size());
        // The path starts at the given price, which is not part of the random draw.
        QCOMPARE(price->first(), 30.0);
        QVERIFY(*price != first);
    }

    // The two flags choose between a valid pointer and null, and line is the part of the message
    // that has to appear. A row spoils one input and keeps the others valid, so the message can
    // only come from that one.
    void refusedInputs_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("hours");
        QTest::addColumn<bool>("model");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QString>("line");
        QTest::newRow("step 0") << 0.0 << 10.0 << true << true << "time step 0 hours is not a positive";
        QTest::newRow("step -1") << -1.0 << 10.0 << true << true << "time step -1 hours is not a positive";
        // NaN makes every ordered comparison false, so a plain test for step <= 0 would let it
        // through.
        QTest::newRow("step NaN") << std::nan("") << 10.0 << true << true
                                  << "time step nan hours is not a positive";
        QTest::newRow("end before start")
            << 1.0 << -5.0 << true << true << "ends before it starts (duration -5 hours)";
        // 8760 / 1e-6 is 8.76e9 steps, beyond the 2147483647 of a 32-bit int.
        QTest::newRow("too many steps") << 1e-6 << 8760.0 << true << true << "more than a path can hold";
        QTest::newRow("no model") << 1.0 << 10.0 << false << true << "no spot model given";
        QTest::newRow("no period") << 1.0 << 10.0 << true << false << "no reference period given";
    }

    // Each refusal writes one line and leaves the series of the last update as they were.
    void refusedInputs()
    {
        QFETCH(double, step);
        QFETCH(double, hours);
        QFETCH(bool, model);
        QFETCH(bool, period);
        QFETCH(QString, line);
        RecordingSpot spotModel;
        const auto good = periodOfHours(4.0);
        auto spot = createSpot();
        QVERIFY(spot);
        spot->setSpot(&spotModel);
        spot->setReferencePeriod(good.get());
        spot->setInitialSpotPrice(7.0);
        // A good update first, so that there are series a refusal could damage.
        QCOMPARE(spot->update(), 0);
        const QVector<double> time = *spot->time();
        const QVector<double> price = *spot->price();

        const auto bad = periodOfHours(hours);
        spot->setSpot(model ? &spotModel : nullptr);
        spot->setReferencePeriod(period ? bad.get() : nullptr);
        spot->setSimulationTimeStep(step);
        // Has to be set before the update that writes the message, and the test fails if the
        // message never comes. The escape is needed for the parentheses in texts such as
        // "(duration -5 hours)".
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(line)));
        QVERIFY(spot->update() != 0);
        QCOMPARE(*spot->time(), time);
        QCOMPARE(*spot->price(), price);
        // Still the one path of the good update: a refused one never reaches the model.
        QCOMPARE(spotModel.steps.size(), std::size_t(1));
    }

    // Without an earlier update a refusal allocates nothing.
    void refusalBeforeAnyUpdate()
    {
        auto spot = createSpot();
        QVERIFY(spot);
        // Neither the model nor the period is set, and the model is the one reported. This
        // overload compares the whole message, not a part of it.
        QTest::ignoreMessage(QtDebugMsg, "kelvaraSimulateSpot: no spot model given");
        QCOMPARE(spot->update(), 1);
        QVERIFY(!spot->time());
        QVERIFY(!spot->price());
    }
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(tst_simulateSpot)
#include "tst_simulateSpot.moc"
