/*
 * Tests the base spot model, the day-night composite and the file reader. A stub model with a
 * fixed increment makes results predictable: in the path tests of the composite a day step adds 1
 * and a night step 100, so the values show which model made which step. Cases that end the process
 * run in a child: processExits starts this same executable with --exit-case and a name, main hands
 * the name to runExitCase, and the parent checks exit code and error text. Slots ending in _data
 * supply rows for the slot of the same name.
 */
#include <kelvaraModelSpot/Spot>
#include <kelvaraModelSpot/SpotDayNight>
#include <kelvaraModelSpot/SpotOU>

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A model whose step adds a fixed amount and records the steps it made.
class StepModel : public Spot
{
public:
    explicit StepModel(double increment) : m_increment(increment) {}
    // Overriding this form hides the other simulate overloads, hence the using declaration after
    // it. The path test depends on the inherited loop calling this method.
    double simulate(const double &, const double &x) const override
    {
        ++calls;
        return x + m_increment;
    }
    using Spot::simulate;
    std::vector<double> &drift() override
    {
        m_drift.assign(1, m_increment);
        return m_drift;
    }
    std::vector<std::vector<double>> &diffusion() override
    {
        m_diffusion.assign(1, std::vector<double>(1, 2.0 * m_increment));
        return m_diffusion;
    }
    // Differs from the base model's 2, so the composite's answer shows that it asked one of its
    // models.
    Model get_model() const override { return ExponentialOU; }
    mutable int calls = 0;

private:
    double m_increment;
};

// Each named case is expected to exit with code 1 inside the call. If one returns, or the name is
// unknown, the final 0 makes the parent's check fail.
int runExitCase(const QString &name)
{
    if (name == "dayNight") {
        StepModel day(1), night(100);
        SpotDayNight composite(&day, &night, 8, 8);
    } else if (name == "readFile") {
        // The file gives a size of 3, so asking for 5 must end the process before delete[] is
        // reached.
        delete[] Spot::readFile(5, "spot_prices.txt");
    } else if (name == "readMissing") {
        delete[] Spot::readFile(2, "no_such_file.txt");
    } else if (name == "readShort") {
        delete[] Spot::readFile(4, "spot_prices_short.txt");
    }
    return 0;
}

} // namespace

class BaseTest : public QObject
{
    Q_OBJECT

private slots:
    void baseModel();
    void setStateResizes();
    void copiesDropState();
    void pathCallsOneStepSimulation();
    void dayNightPeriods_data();
    void dayNightPeriods();
    void dayNightDelegates();
    void dayNightPathHours_data();
    void dayNightPathHours();
    void dayNightCloneSharesModels();
    void readFile();
    void processExits_data();
    void processExits();
};

void BaseTest::baseModel()
{
    Spot spot;
    QCOMPARE(int(spot.get_model()), 2);
    QVERIFY(spot.identifier().empty());
    // A plain Spot accepts the setter but keeps nothing: the getter still returns 0.
    spot.set_volatility(3.0);
    QCOMPARE(spot.get_volatility(), 0.0);
    QCOMPARE(spot.simulate(1.0, 5.0), 0.0);
    QVERIFY(spot.get_spot_day() == nullptr);
    std::unique_ptr<Spot> clone(spot.clone());
    QCOMPARE(int(clone->get_model()), 2);
}

// Changing the number of components resizes drift and diffusion, starts new elements at 0 and
// keeps those that remain. Going from three components to one leaves the 7 and the 8 written
// before.
void BaseTest::setStateResizes()
{
    Spot spot;
    spot.setState({1.0, 2.0, 3.0});
    QCOMPARE(spot.diffusion().size(), std::size_t(3));
    for (const auto &row : spot.diffusion())
        QCOMPARE(row, std::vector<double>(3, 0.0));
    QCOMPARE(spot.drift(), std::vector<double>(3, 0.0));
    spot.drift()[0] = 7.0;
    spot.diffusion()[0][0] = 8.0;
    spot.setState({4.0});
    QCOMPARE(spot.drift(), std::vector<double>(1, 7.0));
    QCOMPARE(spot.diffusion(), std::vector<std::vector<double>>(1, std::vector<double>(1, 8.0)));
}

// A copy keeps the parameters but not the state, so its coefficient arrays are empty until
// setState is called on it. The drift of 40 is 4 * (50 - 40).
void BaseTest::copiesDropState()
{
    SpotOU ou(4.0, 0.3, 50.0);
    ou.setState({40.0});
    SpotOU copy(ou);
    QVERIFY(copy.drift().empty());
    QVERIFY(copy.diffusion().empty());
    copy.setState({40.0});
    QCOMPARE(copy.drift()[0], 40.0);
}

// Element 0 is the start value and is not simulated, so a path of n values makes n - 1 steps: none
// for one value, four for five. An empty path must be accepted.
void BaseTest::pathCallsOneStepSimulation()
{
    StepModel model(1.5);
    std::vector<double> one(1, 3.0);
    model.simulate(1.0, one);
    QCOMPARE(model.calls, 0);
    QCOMPARE(one[0], 3.0);
    std::vector<double> five(5, 0.0);
    five[0] = 2.0;
    model.simulate(1.0, five);
    QCOMPARE(model.calls, 4);
    QCOMPARE(five, (std::vector<double>{2.0, 3.5, 5.0, 6.5, 8.0}));
    std::vector<double> empty;
    model.simulate(1.0, empty);
    QVERIFY(empty.empty());
}

void BaseTest::dayNightPeriods_data()
{
    QTest::addColumn<int>("beginDay");
    QTest::addColumn<int>("beginNight");
    QTest::addColumn<double>("t");
    QTest::addColumn<bool>("day");
    QTest::newRow("6/22 at 6") << 6 << 22 << 6.0 << true;
    QTest::newRow("6/22 at 21.99") << 6 << 22 << 21.99 << true;
    QTest::newRow("6/22 at 22") << 6 << 22 << 22.0 << false;
    QTest::newRow("6/22 at 29.99") << 6 << 22 << 29.99 << false;
    QTest::newRow("6/22 at 30.5") << 6 << 22 << 30.5 << true;
    QTest::newRow("6/22 at 5.99") << 6 << 22 << 5.99 << false;
    // Negative times wrap backwards: -1 is hour 23.
    QTest::newRow("6/22 at -1") << 6 << 22 << -1.0 << false;
    QTest::newRow("6/22 at -0.5") << 6 << 22 << -0.5 << false;
    QTest::newRow("22/6 at 6") << 22 << 6 << 6.0 << false;
    QTest::newRow("22/6 at 21") << 22 << 6 << 21.5 << false;
    QTest::newRow("22/6 at 22") << 22 << 6 << 22.0 << true;
    QTest::newRow("22/6 at 23") << 22 << 6 << 23.0 << true;
    QTest::newRow("22/6 at 0") << 22 << 6 << 0.0 << true;
    QTest::newRow("22/6 at 5") << 22 << 6 << 5.9 << true;
    QTest::newRow("22/6 at -1") << 22 << 6 << -1.0 << true;
    // -20 is hour 4, inside a day that runs over midnight from 22 to 6.
    QTest::newRow("22/6 at -20") << 22 << 6 << -20.0 << true;
    // 2.4e14 is a multiple of 24 and small enough for a double to keep the half hour, so the hour
    // is 7.5.
    QTest::newRow("6/22 at 2.4e14 + 7.5") << 6 << 22 << 2.4e14 + 7.5 << true;
    QTest::newRow("6/22 at 2.4e14 + 23.5") << 6 << 22 << 2.4e14 + 23.5 << false;
    QTest::newRow("6/22 at -2.4e14 - 1.5") << 6 << 22 << -2.4e14 - 1.5 << false;
    // The remainder of 1e20 by 24 is 16. The value lies beyond the range of a 64-bit integer, so
    // the hour cannot be computed through one.
    QTest::newRow("6/22 at 1e20 (hour 16)") << 6 << 22 << 1e20 << true;
    QTest::newRow("22/6 at -1e20 (hour -16)") << 22 << 6 << -1e20 << true;
    // Not a number counts as night.
    QTest::newRow("6/22 not a number") << 6 << 22 << std::nan("") << false;
}

void BaseTest::dayNightPeriods()
{
    QFETCH(int, beginDay);
    QFETCH(int, beginNight);
    QFETCH(double, t);
    QFETCH(bool, day);
    StepModel d(1), n(100);
    SpotDayNight composite(&d, &n, beginDay, beginNight);
    QCOMPARE(composite.determinate_period(t), day);
    QCOMPARE(composite.simulate(1.0, t, 0.0), day ? 1.0 : 100.0);
}

void BaseTest::dayNightDelegates()
{
    StepModel d(1), n(100);
    SpotDayNight composite(&d, &n, 0, 12); // current time 0: day
    QCOMPARE(QString::fromStdString(composite.identifier()), QString("SpotDayNight"));
    QCOMPARE(int(composite.get_model()), int(Spot::ExponentialOU));
    composite.setState({5.0});
    QCOMPARE(composite.drift(), std::vector<double>(1, 1.0));
    QCOMPARE(composite.diffusion()[0][0], 2.0);
    // Between these two calls both hours are 12. The setters have to accept that for a moment,
    // although the constructor ends the process for equal hours.
    composite.set_begin_day(12);
    composite.set_begin_night(0); // now hour 0 is night
    QCOMPARE(composite.drift(), std::vector<double>(1, 100.0));
    // The models are stack objects here, so the composite must not delete what it is given.
    StepModel other(7);
    composite.set_spot_night(&other);
    QVERIFY(composite.get_spot_night() == &other);
    QVERIFY(composite.get_spot_day() == &d);
    QCOMPARE(composite.drift()[0], 7.0);
}

// A begin hour of -1 tells the test to leave the composite's defaults in place. The hour that
// counts is the one at the end of a step: the first step of size 8760 is taken with hour 1.
void BaseTest::dayNightPathHours_data()
{
    QTest::addColumn<double>("dt");
    QTest::addColumn<double>("beginHour");
    QTest::addColumn<double>("scaleHour");
    QTest::addColumn<QVector<double>>("expected");
    // Day from hour 1 to 2: with dt 8760 the step hours are 1, 2, 3, ...
    QTest::newRow("default divisor, dt 8760")
        << 8760.0 << -1.0 << -1.0 << QVector<double>{0, 1, 101, 201, 301};
    // With dt 1 every step lies in hour 0 (night).
    QTest::newRow("default divisor, dt 1") << 1.0 << -1.0 << -1.0 << QVector<double>{0, 100, 200, 300, 400};
    // Start at hour 23, one hour per step in days: hours 0 (night), 1 (day), 2, 3 (night).
    QTest::newRow("begin hour and scale")
        << 1.0 / 24.0 << 23.0 << 1.0 / 24.0 << QVector<double>{0, 100, 101, 201, 301};
}

void BaseTest::dayNightPathHours()
{
    QFETCH(double, dt);
    QFETCH(double, beginHour);
    QFETCH(double, scaleHour);
    QFETCH(QVector<double>, expected);
    StepModel d(1), n(100);
    SpotDayNight composite(&d, &n, 1, 2);
    if (beginHour >= 0) {
        composite.set_begin_hour(beginHour);
        composite.set_scale_hour(scaleHour);
    }
    std::vector<double> path(expected.size(), 0.0);
    static_cast<Spot &>(composite).simulate(dt, path);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(path[i], expected[i]);
}

void BaseTest::dayNightCloneSharesModels()
{
    StepModel d(1), n(100);
    SpotDayNight composite(&d, &n, 6, 22);
    composite.set_begin_hour(5.0);
    composite.set_scale_hour(1.0);
    composite.setState({3.0});
    std::unique_ptr<Spot> clone(composite.clone());
    QCOMPARE(QString::fromStdString(clone->identifier()), QString("SpotDayNight"));
    // The copy points to the same two models instead of cloning them.
    QVERIFY(clone->get_spot_day() == &d);
    QVERIFY(clone->get_spot_night() == &n);
    auto *copy = static_cast<SpotDayNight *>(clone.get());
    QCOMPARE(copy->determinate_period(22.0), false);
    QCOMPARE(copy->determinate_period(6.0), true);
    // Hour 5 plus a step of one hour is hour 6, the first of the day, so a result of 1 shows that
    // both the begin hour and the scale came along with the copy.
    std::vector<double> path(2, 0.0);
    copy->simulate(1.0, path); // hour 6: day
    QCOMPARE(path[1], 1.0);
}

void BaseTest::readFile()
{
    double *values = Spot::readFile(3, "spot_prices.txt");
    QVERIFY(values);
    QCOMPARE(values[0], 40.5);
    QCOMPARE(values[1], 41.0);
    QCOMPARE(values[2], 39.25);
    delete[] values;
}

// The reported size is 0 when the file is missing, and 2 for the short file, where 4 were asked
// for.
void BaseTest::processExits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("equal hours") << "dayNight"
                                 << " The day-period and night-period are not well defined\n";
    QTest::newRow("count mismatch")
        << "readFile"
        << "Pb: The size of vector for the spot given in file spot_prices.txt is not correct\n"
           "The program request a size of 5\nThe size given by the file is 3\n";
    QTest::newRow("missing file")
        << "readMissing"
        << "Pb: The size of vector for the spot given in file no_such_file.txt is not correct\n"
           "The program request a size of 2\nThe size given by the file is 0\n";
    QTest::newRow("fewer values than the count")
        << "readShort"
        << "Pb: The size of vector for the spot given in file spot_prices_short.txt is not correct\n"
           "The program request a size of 4\nThe size given by the file is 2\n";
}

// Ending the process would end the test run too, so each row starts this executable again.
// NormalExit rules out a crash, code 1 rules out a case that returned, and the whole of standard
// error must match.
void BaseTest::processExits()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--exit-case", name});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardError()), message);
}

int main(int argc, char **argv)
{
    // Handled before QTest starts, so the framework adds nothing to the error output that the
    // parent compares.
    if (argc == 3 && QByteArray(argv[1]) == "--exit-case")
        return runExitCase(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    BaseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_base.moc"
