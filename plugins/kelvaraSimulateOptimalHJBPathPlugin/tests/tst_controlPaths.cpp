// The three control path processes through the process factory: the time loop against the
// recurrences, refused inputs, and the optimal-HJB member's reading of value-function files.

#include <QtTest>

#include "analysisFixtures.h"

#include <KelvaraParams.h>
#include <kelvaraCore/kelvaraAbstractSimulateControlPath>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB2DSolver.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>

namespace {

// These names serve three purposes in the tests: the factory key, the plugin name once "Plugin" is
// appended, and the prefix of the expected debug lines.
const QString optimalType = QStringLiteral("kelvaraSimulateOptimalHJBPath");
const QString conditionalType = QStringLiteral("kelvaraSimulateConditionalMarginalCostPath");
const QString marginalType = QStringLiteral("kelvaraSimulateMarginalCostPath");

using Path = kelvaraAbstractSimulateControlPath;

// Gives null if the created object lacks the control path interface, so callers test the pointer
// before using it.
std::unique_ptr<Path> createPath(const QString &type)
{
    return createProcess<Path>(type);
}

// A period whose start is the given number of hours since the epoch (UTC).
std::unique_ptr<kelvaraReferencePeriod> periodFrom(double hours)
{
    // Fractions of a second are cut off by the cast. For 100000 hours the start is 360000000
    // seconds after the epoch. No unit of time is set, so the tests rely on the period's default
    // being hours.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(qint64(hours * 3600.0), Qt::UTC);
    const QDateTime end = start.addDays(1);
    std::unique_ptr<kelvaraReferencePeriod> period(new kelvaraReferencePeriod);
    period->setStartDate(start.date().toString(Qt::TextDate));
    period->setStartHour(start.time().toString(Qt::TextDate));
    period->setEndDate(end.date().toString(Qt::TextDate));
    period->setEndHour(end.time().toString(Qt::TextDate));
    return period;
}

// All results of one update, copied out.
struct Results
{
    // Copies are needed because a second update writes into the same vectors; keeping the pointers
    // would compare a result with itself.
    QVector<double> time, wealth, utility, emission, cumulatedProduction, production, mean;
    QList<QVector<double>> plants;
    // Equality is exact, with no tolerance. That suits its use here, where two snapshots of one
    // process must agree bit for bit in value after a refused or repeated update.
    bool operator==(const Results &o) const
    {
        return time == o.time && wealth == o.wealth && utility == o.utility && emission == o.emission &&
               cumulatedProduction == o.cumulatedProduction && production == o.production && mean == o.mean &&
               plants == o.plants;
    }
};

// Every getter is dereferenced, so call this only after an update that returned 0.
Results results(const Path &path)
{
    Results r;
    r.time = *path.time();
    r.wealth = *path.wealth();
    r.utility = *path.wealthUtility();
    r.emission = *path.cumulatedTotalEmission();
    r.cumulatedProduction = *path.cumulatedTotalProductionCapacityUsed();
    r.production = *path.totalProductionCapacityUsed();
    r.mean = *path.meanTimePowerPlantsProductionCapacityUsed();
    r.plants = *path.powerPlantsProductionCapacityUsed();
    return r;
}

// The recurrences of the marginal-cost rules, written out with the plant numbers of the test.
Results expectedPath(const QVector<PlantSpec> &park, const QVector<double> &spot, double dt, double T0,
                     double tau, double allocation, double gamma, double qOtc, double pOtc, double E0,
                     double W0, bool conditional)
{
    const int N = spot.size();
    const int P = park.size();
    // Exponential utility, which needs a gamma other than zero. With gamma = 0.002, x = 10 gives
    // about 9.90, slightly less than x itself.
    auto utility = [gamma](double x) { return (1.0 - std::exp(-gamma * x)) / gamma; };
    // Only the emission above the allocation is charged: with tau = 15 and an allocation of 3, an
    // emission of 3.28 costs 4.2.
    auto tax = [tau, allocation](double E) { return E >= allocation ? tau * (E - allocation) : 0.0; };
    Results r;
    // The chained assignment makes the vectors share one buffer at first; Qt detaches each on its
    // first write, so they do not overwrite one another.
    r.time = r.wealth = r.utility = r.emission = r.cumulatedProduction = r.production =
        QVector<double>(N, 0.0);
    r.mean = QVector<double>(P, 0.0);
    for (int k = 0; k < P; ++k)
        r.plants << QVector<double>{0.0};
    // Index 0 is the state before any production. Times are given in hours and stored in seconds,
    // and the starting utility is already net of the tax on the initial emission.
    r.time[0] = T0 * 3600.0;
    r.emission[0] = E0;
    r.wealth[0] = W0;
    r.utility[0] = utility(W0 - tax(E0));
    for (int e = 1; e < N; ++e) {
        r.time[e] = (T0 + e * dt) * 3600.0;
        // Each step uses the spot at its beginning, so the last spot value never influences the
        // result and a path of N values has N - 1 steps.
        const double S = spot[e - 1];
        // The conditional operator applies to the whole "or" expression. The comparison is strict
        // and uses the emission before this step: at exactly the allocation the tax does not count
        // yet, and a step that crosses it is still decided without the tax.
        const double taxed = !conditional || r.emission[e - 1] - allocation > 0.0 ? 1.0 : 0.0;
        double emitted = 0.0, sold = 0.0, cost = 0.0;
        for (int k = 0; k < P; ++k) {
            // A plant runs at full capacity or not at all, and a margin of exactly zero leaves it
            // off. At a spot of 40 with cost 30, rate 0.9 and tau = 15, the taxed margin is -3.5
            // and the plant stays off; untaxed it is 10 and the plant runs.
            const double u = S - park[k].cost - taxed * tau * park[k].rate > 0.0 ? park[k].capacity : 0.0;
            // The stored production is an amount per step, while the three sums for emission,
            // sales and cost stay rates and are multiplied by dt after the loop.
            const double q = u * dt;
            r.plants[k] << q;
            r.production[e] += q;
            r.mean[k] += q;
            emitted += park[k].rate * u;
            sold += u;
            cost += park[k].cost * u;
        }
        r.cumulatedProduction[e] = r.cumulatedProduction[e - 1] + r.production[e];
        r.emission[e] = r.emission[e - 1] + emitted * dt;
        // The contract quantity earns its fixed price and the rest trades at the spot. At a spot
        // of 40, with both plants of the recurrence test selling 1.8 at a cost of 46, qOtc = 0.5
        // and pOtc = 45, the rate is 52 + 22.5 - 46 = 28.5, so dt = 2 adds 57.
        r.wealth[e] = r.wealth[e - 1] + (S * (sold - qOtc) + qOtc * pOtc - cost) * dt;
        // Must follow the two lines above, since it uses this step's new wealth and new emission.
        r.utility[e] = utility(r.wealth[e] - tax(r.emission[e]));
    }
    // The mean divides by the number of entries, the zero at index 0 included, and not by the
    // number of steps.
    for (int k = 0; k < P; ++k)
        r.mean[k] /= N;
    return r;
}

// A uniform value function of count blocks on a 2 x 2 grid.
bool flatFile(const QString &path, int count)
{
    // A constant value makes the derivative by emission zero wherever it is read. Some tests start
    // at an emission of 2, past the last node at 1, so they also need the lookup to accept points
    // outside the grid.
    return writeValueFunctionFile(path, {0.0, 1.0}, {0.0, 100.0}, count, [](int, int, int) { return 1.0; });
}

} // namespace

// Qt Test runs initTestCase first, so the plugins are loaded before any test creates a process.
// Slots ending in _data supply rows to the test of the same name and are not tests themselves.
class tst_controlPaths : public QObject
{
    Q_OBJECT

private:
    // Shared by all the tests and removed with its files when the test object is destroyed. Tests
    // that write into it choose names that keep their files apart.
    QTemporaryDir m_dir;

    // A process of the type with the producer's bundle and the spot path; the optimal-HJB member
    // gets a flat file matching the path.
    std::unique_ptr<Path> configured(const QString &type, const Producer &producer,
                                     const moxContainerVector<double> &spot)
    {
        // The process is given the addresses of the producer's bundle and of the spot path, so
        // both must outlive its updates. A null result means that the process could not be created
        // or its file not written.
        std::unique_ptr<Path> path = createPath(type);
        if (!path)
            return path;
        path->setData(&producer.data);
        path->setSpotData(&spot);
        if (type == optimalType) {
            // The block count must equal the number of spot values, hence the count in the name:
            // three values use flat-3.vf, and later tests with three values write the same
            // contents again.
            const QString file = m_dir.filePath(QStringLiteral("flat-%1.vf").arg(spot.count()));
            if (!flatFile(file, int(spot.count())))
                return nullptr;
            path->setValueFunctionHJBFile(file);
        }
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // This succeeds as soon as the plugin directory is set in the environment, even if no file
        // matched the filter. The three checks that follow are what prove the plugins are there.
        QVERIFY(loadPlugins(QStringLiteral("libkelvaraSimulate")));
        QVERIFY(moxPluginManager::instance()->plugin(optimalType + QStringLiteral("Plugin")));
        QVERIFY(moxPluginManager::instance()->plugin(conditionalType + QStringLiteral("Plugin")));
        QVERIFY(moxPluginManager::instance()->plugin(marginalType + QStringLiteral("Plugin")));
    }

    // One row for each process type, reused by the tests that must hold for all three; their own
    // _data slots only forward to it.
    void members_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("optimal HJB") << optimalType;
        QTest::newRow("conditional marginal cost") << conditionalType;
        QTest::newRow("marginal cost") << marginalType;
    }

    void oneSpotValue_data() { members_data(); }
    // The shortest path accepted: one spot value means no step, so each series holds just its
    // starting entry. The spot of 50 would run both plants, yet production stays zero.
    void oneSpotValue()
    {
        QFETCH(QString, type);
        Producer producer({{1.0, 10.0, 0.5}, {2.0, 20.0, 0.7}}, 10.0, 5.0, 0.01, 1.0, 40.0, 2.0, 100.0);
        const moxContainerVector<double> spot = spotPath({50.0});
        auto path = configured(type, producer, spot);
        QVERIFY(path);
        QCOMPARE(path->update(), 0);
        QCOMPARE(path->cumulatedTotalEmission()->toList(), QList<double>{2.0});
        QCOMPARE(path->wealth()->toList(), QList<double>{100.0});
        QCOMPARE(path->totalProductionCapacityUsed()->toList(), QList<double>{0.0});
        QCOMPARE(path->cumulatedTotalProductionCapacityUsed()->toList(), QList<double>{0.0});
        QCOMPARE(path->wealthUtility()->size(), 1);
        QCOMPARE(path->time()->size(), 1);
        QCOMPARE(*path->powerPlantsProductionCapacityUsed(), (QList<QVector<double>>{{0.0}, {0.0}}));
        QCOMPARE(*path->meanTimePowerPlantsProductionCapacityUsed(), (QVector<double>{0.0, 0.0}));
    }

    void times_data()
    {
        QTest::addColumn<double>("dt");
        QTest::newRow("dt 1") << 1.0;
        QTest::newRow("dt 0.5") << 0.5;
    }

    // Checks the time axis against start plus index times step, in seconds. With dt = 0.5 the
    // fifth entry is 100002 hours, or 360007200 seconds.
    void times()
    {
        QFETCH(double, dt);
        Producer producer({{1.0, 10.0, 0.5}});
        const moxContainerVector<double> spot = spotPath({20.0, 30.0, 40.0, 50.0, 60.0});
        const auto period = periodFrom(100000.0);
        // Confirms that the period really starts where the expected values assume, so a conversion
        // error in the helper is not mistaken for one in the process.
        QCOMPARE(period->timeMinimum(), 100000.0);
        auto path = configured(marginalType, producer, spot);
        path->setReferencePeriod(period.get());
        path->setSimulationTimeStep(dt);
        QCOMPARE(path->update(), 0);
        QCOMPARE(path->time()->size(), 5);
        for (int e = 0; e < 5; ++e)
            QCOMPARE(path->time()->at(e), (100000.0 + e * dt) * 3600.0);

        // A null period is reported and keeps the start.
        QTest::ignoreMessage(QtDebugMsg,
                             "kelvaraSimulateMarginalCostPath: no reference period given, the start "
                             "time stays 100000");
        // The expected message is announced before the call because Qt Test fails a test whose
        // announced message does not arrive. The start of 100000 hours must survive the null
        // period.
        path->setReferencePeriod(nullptr);
        QCOMPARE(path->update(), 0);
        QCOMPARE(path->time()->at(0), 100000.0 * 3600.0);
    }

    // A plant always above its cost runs at capacity c from step 1 on; one never above it stays off.
    void fullAndIdlePlants_data() { members_data(); }
    void fullAndIdlePlants()
    {
        QFETCH(QString, type);
        // Both emission rates are zero, so the tax plays no part and the three rules must agree.
        // At a spot of 50 the margins are 40 and -950.
        Producer producer({{3.0, 10.0, 0.0}, {2.0, 1000.0, 0.0}}, 10.0, 0.0, 0.01, 0.0, 0.0, 0.0, 0.0);
        const int N = 7;
        const moxContainerVector<double> spot = spotPath(QVector<double>(N, 50.0));
        // No time step is set, so the expected production of 3 per step also fixes the default
        // step at one hour.
        auto path = configured(type, producer, spot);
        QVERIFY(path);
        // The optimal-HJB member's flat file gives U0 = 1 and dU/dE = 0: it runs a plant exactly when the
        // spot exceeds its cost.
        QCOMPARE(path->update(), 0);
        const QVector<double> &mean = *path->meanTimePowerPlantsProductionCapacityUsed();
        // Six running steps over seven entries: 3 * 6 / 7, about 2.57.
        QCOMPARE(mean[0], 3.0 * (N - 1) / N);
        QCOMPARE(mean[1], 0.0);
        QCOMPARE(path->powerPlantsProductionCapacityUsed()->at(1), QVector<double>(N, 0.0));
        QVector<double> full(N, 3.0);
        full[0] = 0.0;
        QCOMPARE(path->powerPlantsProductionCapacityUsed()->at(0), full);
    }

    // Two plants on a short path whose emission crosses the allocation, so that the two rules differ.
    void marginalCostRecurrences_data()
    {
        QTest::addColumn<bool>("conditional");
        QTest::newRow("marginal cost") << false;
        QTest::newRow("conditional marginal cost") << true;
    }

    void marginalCostRecurrences()
    {
        QFETCH(bool, conditional);
        // The plants need a spot above 30 and 20 without the tax, and above 43.5 and 24.5 with it.
        // Spot values between such a pair, such as 40 for the first plant, are where the rules
        // part.
        const QVector<PlantSpec> park = {{1.0, 30.0, 0.9}, {0.8, 20.0, 0.3}};
        const double tau = 15.0, allocation = 3.0, gamma = 0.002, qOtc = 0.5, pOtc = 45.0, E0 = 1.0,
                     W0 = 10.0;
        const double dt = 2.0, T0 = 12.0;
        // On the first step the conditional rule runs both plants, taking the emission from 1 to
        // 3.28 and past the allocation. On the second, at 35, the tax counts and the first plant
        // stops. The plain rule starts with the second plant alone and reaches only 1.48.
        const QVector<double> values = {40.0, 35.0, 44.0, 25.0, 50.0, 38.0, 31.0, 60.0};
        Producer producer(park, tau, allocation, gamma, qOtc, pOtc, E0, W0);
        const moxContainerVector<double> spot = spotPath(values);
        auto path = createPath(conditional ? conditionalType : marginalType);
        QVERIFY(path);
        // Set up by hand instead of through configured(), because neither of these rules needs a
        // value-function file.
        path->setData(&producer.data);
        path->setSpotData(&spot);
        path->setSimulationTimeStep(dt);
        const auto period = periodFrom(T0);
        path->setReferencePeriod(period.get());
        QCOMPARE(path->update(), 0);
        const Results expected =
            expectedPath(park, values, dt, T0, tau, allocation, gamma, qOtc, pOtc, E0, W0, conditional);
        const Results actual = results(*path);
        QCOMPARE(actual.time, expected.time);
        QCOMPARE(actual.production, expected.production);
        QCOMPARE(actual.cumulatedProduction, expected.cumulatedProduction);
        QCOMPARE(actual.plants, expected.plants);
        QCOMPARE(actual.mean, expected.mean);
        QCOMPARE(actual.emission, expected.emission);
        QCOMPARE(actual.wealth, expected.wealth);
        QCOMPARE(actual.utility, expected.utility);
        // The rules tell apart: the conditional one ignores the tax until the allocation is used up.
        const Results other =
            expectedPath(park, values, dt, T0, tau, allocation, gamma, qOtc, pOtc, E0, W0, !conditional);
        // Guards the test data: if both rules gave the same production, the comparisons above
        // could not notice a swapped rule. The first step alone already differs, with 3.6 against
        // 1.6.
        QVERIFY(other.production != expected.production);
    }

    void resultsKeepTheirAddresses_data() { members_data(); }
    void resultsKeepTheirAddresses()
    {
        QFETCH(QString, type);
        Producer producer({{1.0, 10.0, 0.5}});
        const moxContainerVector<double> spot = spotPath({20.0, 5.0, 40.0});
        auto path = configured(type, producer, spot);
        QVERIFY(path);
        // Before the first update there are no results, and each getter must say so with null
        // instead of an empty vector.
        QVERIFY(!path->time() && !path->wealth() && !path->wealthUtility() &&
                !path->cumulatedTotalEmission());
        QVERIFY(!path->cumulatedTotalProductionCapacityUsed() && !path->totalProductionCapacityUsed());
        QVERIFY(!path->powerPlantsProductionCapacityUsed() &&
                !path->meanTimePowerPlantsProductionCapacityUsed());
        QCOMPARE(path->update(), 0);
        const QVector<const void *> first = {path->time(),
                                             path->wealth(),
                                             path->wealthUtility(),
                                             path->cumulatedTotalEmission(),
                                             path->cumulatedTotalProductionCapacityUsed(),
                                             path->totalProductionCapacityUsed(),
                                             path->powerPlantsProductionCapacityUsed(),
                                             path->meanTimePowerPlantsProductionCapacityUsed()};
        // Taken before the second update, which would otherwise change the data being compared.
        const Results before = results(*path);
        QCOMPARE(path->update(), 0);
        const QVector<const void *> second = {path->time(),
                                              path->wealth(),
                                              path->wealthUtility(),
                                              path->cumulatedTotalEmission(),
                                              path->cumulatedTotalProductionCapacityUsed(),
                                              path->totalProductionCapacityUsed(),
                                              path->powerPlantsProductionCapacityUsed(),
                                              path->meanTimePowerPlantsProductionCapacityUsed()};
        QCOMPARE(second, first);
        // Without this check, eight null pointers on both sides would pass as unchanged addresses.
        QVERIFY(!first.contains(nullptr));
        // A second run must start again from the initial emission and wealth, not continue from
        // where the first one ended.
        QVERIFY(results(*path) == before);
    }

    // Ten faults for each of the three types make 30 rows. The fault column picks the branch in
    // the test, and the line column is the message expected after the type name.
    void refusedInputs_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("line");
        for (const QString &type : {optimalType, conditionalType, marginalType}) {
            QTest::newRow(qPrintable(type + " empty path")) << type << "empty"
                                                            << "the spot data is empty";
            QTest::newRow(qPrintable(type + " no spot data")) << type << "spot"
                                                              << "no spot data given";
            QTest::newRow(qPrintable(type + " no bundle")) << type << "bundle"
                                                           << "no model bundle given";
            QTest::newRow(qPrintable(type + " no control")) << type << "control"
                                                            << "the model bundle holds no control model";
            QTest::newRow(qPrintable(type + " no utility")) << type << "utility"
                                                            << "the model bundle holds no utility model";
            // The text after "step:" is turned back into a number by the test, so NaN, infinity, a
            // negative step and zero share one expected message.
            for (const char *step : {"nan", "-1", "0", "inf"})
                QTest::newRow(qPrintable(type + " time step " + step))
                    << type << QString("step:") + step << "the simulation time step must be a positive number of hours";
            QTest::newRow(qPrintable(type + " other park")) << type << "park"
                                                            << "the control model decides for 1 plants, the "
                                                               "power array holds 2";
        }
    }

    // Each refusal writes one line naming the fault and keeps the results of the last update.
    void refusedInputs()
    {
        QFETCH(QString, type);
        QFETCH(QString, fault);
        QFETCH(QString, line);
        Producer producer({{1.0, 10.0, 0.5}, {2.0, 20.0, 0.7}});
        const moxContainerVector<double> spot = spotPath({20.0, 5.0, 40.0});
        auto path = configured(type, producer, spot);
        QVERIFY(path);
        // A successful run comes first, so that there are results which the refusal could damage.
        QCOMPARE(path->update(), 0);
        const Results before = results(*path);

        const moxContainerVector<double> empty;
        Producer onePlant({{1.0, 10.0, 0.5}});
        // Complete except for its control model, so it serves the "control" fault as it stands.
        // The "utility" and "park" branches add a control model, which leaves each with just the
        // one fault it is meant to show.
        kelvaraData partial;
        partial.setEmission(&producer.emission);
        partial.setWealth(&producer.wealth);
        partial.setTax(&producer.tax);
        partial.setUtility(&producer.utility);
        partial.setPowerArray(&producer.power);
        if (fault == QLatin1String("empty"))
            path->setSpotData(&empty);
        else if (fault == QLatin1String("spot"))
            path->setSpotData(nullptr);
        else if (fault.startsWith(QLatin1String("step:")))
            path->setSimulationTimeStep(fault.mid(5) == QLatin1String("nan")   ? std::nan("")
                                        : fault.mid(5) == QLatin1String("inf") ? HUGE_VAL
                                                                               : fault.mid(5).toDouble());
        else if (fault == QLatin1String("bundle"))
            path->setData(nullptr);
        else if (fault == QLatin1String("control"))
            path->setData(&partial);
        else if (fault == QLatin1String("utility")) {
            partial.setControl(&producer.control);
            partial.setUtility(nullptr);
            path->setData(&partial);
        } else {
            // This control model was built for one plant while the bundle's power array holds two.
            partial.setControl(&onePlant.control);
            path->setData(&partial);
        }
        // Announced before update(), and matched in full: the type name, a colon and the fault.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(type + QStringLiteral(": ") + line));
        QCOMPARE(path->update(), 1);
        QVERIFY(results(*path) == before);
    }

    // Block k holds U = 100 + a_k E with a_k = k + 0.5 and six plants of emission rate 1 whose spot
    // margins are 1 .. 6: the HJB rule runs the plants whose margin exceeds a_k, so the number running
    // at step s tells which block was read.
    void optimalReadsBlocksBackwards()
    {
        const int N = 5;
        QVector<PlantSpec> park;
        // Costs run from 99 down to 94, so at a spot of 100 the margins are 1 to 6.
        for (int d = 1; d <= 6; ++d)
            park << PlantSpec{1.0, 100.0 - d, 1.0};
        // A tax rate of zero and a start from zero emission leave the slope of the value function
        // as the only charge on a plant's emissions.
        Producer producer(park, 0.0, 0.0, 0.01, 0.0, 0.0, 0.0, 0.0);
        const QString file = m_dir.filePath(QStringLiteral("levels.vf"));
        // The value is linear in emission and the same for both spot nodes, so the derivative is k
        // + 0.5 wherever it is read. The half keeps it from equalling a whole-number margin. Total
        // emission reaches 14 at most, well inside the axis.
        QVERIFY(writeValueFunctionFile(file, {0.0, 1000.0}, {0.0, 200.0}, N, [](int k, int i, int) {
            return 100.0 + (k + 0.5) * (i ? 1000.0 : 0.0);
        }));
        const moxContainerVector<double> spot = spotPath(QVector<double>(N, 100.0));
        auto path = createPath(optimalType);
        path->setData(&producer.data);
        path->setSpotData(&spot);
        path->setValueFunctionHJBFile(file);
        QCOMPARE(path->update(), 0);
        // Block k runs the 6 - k plants of margin above k + 0.5; step s reads block N - 1 - s, so s + 2
        // plants run. Block 0 (all six) is never read.
        QCOMPARE(*path->totalProductionCapacityUsed(), (QVector<double>{0.0, 2.0, 3.0, 4.0, 5.0}));
    }

    // 100 blocks against 101 spot values: the mismatch line, 1, and the earlier results kept.
    void optimalRefusesAMismatchedFile()
    {
        Producer producer({{1.0, 10.0, 0.5}});
        const moxContainerVector<double> spot = spotPath(QVector<double>(101, 30.0));
        // The matching file written here lets the first update succeed, so that the later refusal
        // has results to preserve.
        auto path = configured(optimalType, producer, spot);
        QVERIFY(path);
        QCOMPARE(path->update(), 0);
        const Results before = results(*path);
        const QString file = m_dir.filePath(QStringLiteral("hundred.vf"));
        QVERIFY(flatFile(file, 100));
        path->setValueFunctionHJBFile(file);
        // The doubled spaces are part of the text: the debug stream puts a space between items,
        // and " and " brings its own.
        QTest::ignoreMessage(
            QtDebugMsg,
            "Number of time steps of HJB file is not the same than the spot file ( 99  and  100 )");
        QCOMPARE(path->update(), 1);
        QVERIFY(results(*path) == before);
    }

    // Each row names a way to spoil the file and a fragment of the message it must cause. The
    // fragment is matched inside a longer line, which also has to name the file.
    void optimalRefusesBadFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        QTest::newRow("missing") << "missing"
                                 << "cannot be opened for reading";
        QTest::newRow("truncated") << "truncated"
                                   << "but the file holds";
        QTest::newRow("one emission value") << "one"
                                            << "the emission axis holds 1 value, at least 2 are needed";
        QTest::newRow("non-increasing axis") << "flat"
                                             << "the spot axis does not increase strictly at index 2";
    }

    void optimalRefusesBadFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, line);
        const int N = 4;
        Producer producer({{1.0, 10.0, 0.5}});
        const moxContainerVector<double> spot = spotPath(QVector<double>(N, 30.0));
        auto path = configured(optimalType, producer, spot);
        QVERIFY(path);
        QCOMPARE(path->update(), 0);
        const Results before = results(*path);

        const QString file = m_dir.filePath(kind + QStringLiteral(".vf"));
        auto one = [](int, int, int) { return 1.0; };
        // The "missing" kind has no branch: its file is never written, so the name points at
        // nothing.
        if (kind == QLatin1String("truncated")) {
            QVERIFY(flatFile(file, N));
            QFile f(file);
            // Cutting off the last 8 bytes leaves a file that begins correctly but holds less than
            // it announces.
            QVERIFY(f.resize(f.size() - 8));
        } else if (kind == QLatin1String("one")) {
            // The writer accepts this axis and the repeated spot value in the next branch, so both
            // refusals have to come from the reading side.
            QVERIFY(writeValueFunctionFile(file, {0.0}, {0.0, 100.0}, N, one));
        } else if (kind == QLatin1String("flat")) {
            QVERIFY(writeValueFunctionFile(file, {0.0, 1.0}, {0.0, 50.0, 50.0}, N, one));
        }
        path->setValueFunctionHJBFile(file);
        // The path and the fragment are escaped because characters such as dots and brackets have
        // a meaning of their own in a regular expression.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^kelvaraSimulateOptimalHJBPath: the "
                                                               "value-function file .*") +
                                                QRegularExpression::escape(file) + ".*" +
                                                QRegularExpression::escape(line)));
        QCOMPARE(path->update(), 1);
        QVERIFY(results(*path) == before);
    }

    // The console solver's driver writes the file; a spot path of as many values as it has blocks
    // drives the member.
    void optimalOnASolverFile()
    {
        // The solver depends on plugins outside the filter used in initTestCase, so they are
        // loaded here, before it is set up.
        QVERIFY(loadPlugins(QStringLiteral("libkelvaraHJB2D")));
        QVERIFY(loadPlugins(QStringLiteral("libkelvaraSparseSystemSolverSparskitGMRES")));
        KelvaraParams params;
        QString error;
        QVERIFY2(readFile(QFINDTESTDATA("../../../app/kelvaraHJB2D/tests/small.xml"), params, &error),
                 qPrintable(error));
        kelvaraHJB2DSolver solver;
        solver.setStepLines(false);
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(solver.setUp(params, clock), qPrintable(solver.errorString()));
        const kelvaraStructuredGrid &grid = solver.grid();
        const QString file = m_dir.filePath(QStringLiteral("solver.vf"));
        kelvaraValueFunctionFile output;
        // Grid direction 0 is passed as the emission axis and direction 1 as the spot axis, in the
        // order that create() takes them. The block count is announced before any block is
        // written.
        QVERIFY(output.create(file, grid.coordinates(0).constData(), grid.numberOfPoints(0),
                              grid.coordinates(1).constData(), grid.numberOfPoints(1),
                              solver.numberOfTimeSteps()));
        QVERIFY2(solver.run(&output), qPrintable(solver.errorString()));
        // The file must be finished before update() opens it for reading further down.
        QVERIFY(output.finish());
        const int blocks = solver.numberOfTimeSteps();
        // Pins the setup file's size, because the message expected at the end spells out 7 and 8.
        QCOMPARE(blocks, 8);

        QVector<double> values;
        // Spot values from 20 to 90 in steps of 10, one for each block.
        for (int e = 0; e < blocks; ++e)
            values << 20.0 + 10.0 * e;
        const moxContainerVector<double> spot = spotPath(values);
        // The solver's bundle with the plant array of the same park.
        std::vector<PowerPlant> plants;
        // The vector is filled before the power array takes its address, since growing it later
        // could move the plants.
        for (int k = 0; k < params.capacity.size(); ++k)
            plants.push_back(
                PowerPlant(params.capacity[k], params.cost[k], params.emissionRate[k], "PowerPlant"));
        const PowerArray power(&plants);
        kelvaraData data;
        // These models still belong to the solver, which therefore has to stay alive until the
        // last update.
        data.setEmission(solver.data().emission());
        data.setWealth(solver.data().wealth());
        data.setControl(solver.data().control());
        data.setTax(solver.data().tax());
        data.setUtility(solver.data().utility());
        data.setPowerArray(&power);
        auto path = createPath(optimalType);
        path->setData(&data);
        path->setSpotData(&spot);
        // The path must advance by the solver's own step, so that each block is read at the time
        // it was computed for.
        path->setSimulationTimeStep(solver.timeStep());
        path->setValueFunctionHJBFile(file);
        QCOMPARE(path->update(), 0);
        QCOMPARE(path->wealth()->size(), blocks);
        // The solver's values have no simple closed form to compare with, so the test asks only
        // that no utility becomes infinite or NaN.
        for (double w : *path->wealthUtility())
            QVERIFY(std::isfinite(w));

        // The path that the spot path process gives for the same period holds one value more.
        const moxContainerVector<double> longer = spotPath(values << 100.0);
        // The stream operator appends to values and returns it, giving nine spot values against
        // the file's eight blocks, which update() must refuse.
        path->setSpotData(&longer);
        QTest::ignoreMessage(
            QtDebugMsg, "Number of time steps of HJB file is not the same than the spot file ( 7  and  8 )");
        QCOMPARE(path->update(), 1);
    }
};

// Supplies a main function with an application object that needs no display. The generated moc
// file is included afterwards because the test class is declared in a source file.
QTEST_GUILESS_MAIN(tst_controlPaths)
#include "tst_controlPaths.moc"
