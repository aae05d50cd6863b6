/*
 * Exercises the calibration process as a loaded plugin: the library is loaded once, then every
 * test asks the factory for a process and drives it through the abstract interface. The shared
 * inputs hold a synthetic price series, its container and the bounds; the process is given their
 * addresses, so they must outlive its runs. Tests of a real fit use a CMA-ES optimizer and check
 * the fitted models, while the others use an optimizer that only moves its start point, which
 * makes each fitted value predictable by hand. Further tests check that a refused run logs its
 * reason and leaves earlier results alone.
 */
#include <QtTest>

#include <kelvaraCalibrationModelSpot/tests/syntheticSeries.h>
#include <kelvaraCore/kelvaraAbstractCalibration>
#include <kelvaraModelSpot/SpotExponentialOU>
#include <kelvaraModelSpot/SpotExponentialOUVG>
#include <kelvaraModelSpot/SpotModifiedOU>
#include <kelvaraOptimizer/OptimizerFactory>
#include <kelvaraRandomStuff/kelvaraRandom>
#include <moxCore/moxAbstractProcessFactory>
#include <moxCore/moxPlugin>
#include <moxCore/moxPluginManager>
#include <moxLog/moxLog>

#include <QTemporaryDir>

#include <cmath>
#include <ctime>
#include <map>
#include <memory>

namespace {

// Serves as the factory key, as the expected identifier and, with "Plugin" appended, as the name
// under which the plugin manager finds the library.
const QString type = QStringLiteral("kelvaraCalibration");

// Asks the factory for a process and passes its ownership to the caller. The result is empty when
// the factory has no such type or returns a process of another kind, so tests verify it or fail on
// first use.
std::unique_ptr<kelvaraAbstractCalibration> createCalibration()
{
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(type);
    auto *calibration = qobject_cast<kelvaraAbstractCalibration *>(process);
    // A process that is not a calibration would have no owner after the failed cast, so it is
    // deleted here; when the factory returned null, the delete does nothing.
    if (!calibration)
        delete process;
    return std::unique_ptr<kelvaraAbstractCalibration>(calibration);
}

// Copies the values in order, so index 0 of the container is index 0 of the vector; the messages
// about a bad observation count from there.
moxContainerVector<double> container(const std::vector<double> &values)
{
    moxContainerVector<double> result;
    for (double v : values)
        result.append(v);
    return result;
}

// Bounds for the three parameters of the exponential OU fit. The start values used with them, such
// as reversion 1.0, mean 0.0 and volatility 0.5, lie inside.
const std::map<std::string, double> ouBounds = {{"minMeanReversion", 0.01}, {"maxMeanReversion", 10.0},
                                                {"minMeanParameter", -5.0}, {"maxMeanParameter", 5.0},
                                                {"minVolatility", 0.01},    {"maxVolatility", 5.0}};

// Returns its start point moved by shift in every component, without evaluating anything, and
// records the start points it was given.
class shiftingOptimizer : public Optimizer
{
public:
    explicit shiftingOptimizer(double shift) : Optimizer(1, 0.0, 1), shift(shift) {}

    // Records the unshifted start, then moves the best vector. The base call has to come first
    // because the shift is applied to what it leaves in bestVect: a start of {1.0, 0.0, 0.5} with
    // shift 0.125 ends as {1.125, 0.125, 0.625}.
    void setStartPoint(const Vector &start) override
    {
        starts.push_back(start);
        Optimizer::setStartPoint(start);
        for (double &v : bestVect)
            v += shift;
    }
    // Proposes no candidates: the empty matrix leaves nothing to evaluate, so the likelihood has
    // no influence on the result.
    Matrix ask() override
    {
        evalNumber = 0;
        return Matrix();
    }
    // Clearing optContinue ends the search after one round, with bestVect still at the shifted
    // start.
    void tell(Matrix &, Matrix &) override { optContinue = false; }

    double shift;
    // One entry per optimisation pass, in order. An empty list therefore proves that a run was
    // refused before the optimizer was given a start.
    std::vector<Vector> starts;
};

// A model that reports an exponential OU model but whose copies have no calibration.
class mislabelledSpot : public SpotModifiedOU
{
public:
    mislabelledSpot() : SpotModifiedOU(0.5, 0.3, 0.2) {}
    // The input passes a check of its model type, but clone() returns a plain SpotModifiedOU that
    // reports its own type. The mismatch thus shows up only once the process works on a copy.
    Model get_model() const override { return ExponentialOU; }
    Spot *clone() const override { return new SpotModifiedOU(0.5, 0.3, 0.2); }
};

// Lines logged while it lives, read back from a file destination.
class logLines
{
public:
    // Attaches the file for the lifetime of the object; the destructor detaches it in its body,
    // before the temporary directory is removed with the members.
    logLines() : path(dir.path() + "/log.txt") { moxLogger::instance()->attachFile(path); }
    ~logLines() { moxLogger::instance()->detachFile(path); }
    // Returns the lines that begin with the given level, or an empty list if the file cannot be
    // opened. The anchored pattern also drops the empty string that split() leaves after a final
    // newline.
    QStringList lines(const QString &level)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split('\n').filter(QRegularExpression("^" + level));
    }

private:
    // Must stay declared before path: members are initialised in declaration order, and path is
    // built from dir.path().
    QTemporaryDir dir;
    QString path;
};

// Inputs of one run over the synthetic exponential OU series, in hours.
struct runInputs
{
    // The members are initialised in this order, each from the one before. Changing series.points
    // later does not touch prices or data, so a test that shortens the series must rebuild both,
    // prices first.
    SyntheticSeries series;
    std::vector<double> prices = series.prices();
    moxContainerVector<double> data = container(prices);
    std::map<std::string, double> bounds = ouBounds;

    // Passes addresses, not copies, so this object, the model and the optimizer must live until
    // the last update(). With hours false the unit of time is left at the process's default.
    void setOn(kelvaraAbstractCalibration &calibration, const Spot *spot, Optimizer *optimizer,
               bool hours = true)
    {
        calibration.setSpot(spot);
        calibration.setSpotData(&data);
        calibration.setSpotParametersBoundaries(&bounds);
        calibration.setOptimizer(optimizer);
        if (hours)
            calibration.setUnitOfTime(QStringLiteral("Hour"));
    }
};

// Both ends of a period belong to it, and a period whose end is below its start runs across
// midnight. The initial hour is that of observation 0, the newest; each following observation is
// one hour earlier, so 23 gives hours 23, 22, 21 and so on.
void setSplit(kelvaraAbstractCalibration &calibration, int startDay, int endDay, int startNight, int endNight,
              int initialHour)
{
    calibration.setStartHourDay(startDay);
    calibration.setEndHourDay(endDay);
    calibration.setStartHourNight(startNight);
    calibration.setEndHourNight(endNight);
    calibration.setInitialHour(initialHour);
}

// Tells whether the process has handed out no result at all. The const_cast is needed because
// spot() and spotDayNight() are not const; nothing is modified.
bool allNull(const kelvaraAbstractCalibration &calibration)
{
    auto &c = const_cast<kelvaraAbstractCalibration &>(calibration);
    return !c.spot() && !c.spotDayNight() && !c.time() && !c.rentabilityPath() && !c.pricePath() &&
           !c.timeCDF() && !c.CDF();
}

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase() first; if that one
// fails, the tests are not run. A slot named after a test with the suffix _data supplies its rows,
// so the two names must be changed together.
class tst_calibrationProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pluginShell();
    void copiesStartEmpty();
    void hourScale_data();
    void hourScale();
    void fitsWholeSeries();
    void fitsDayAndNight_data();
    void fitsDayAndNight();
    void repeatedSplitRunsKeepEarlierModels();
    void varianceGammaFittedAfterOrnsteinUhlenbeck();
    void reseedsFromClock();
    void refusedInputs_data();
    void refusedInputs();
    void refusedRunKeepsResults();
    void factoryExceptionIsCaught();
};

// The directory comes from the environment, so the test must be started with KELVARA_PLUGIN_DIR
// set. Loading also registers the process type, on which every later createCalibration() depends.
void tst_calibrationProcess::initTestCase()
{
    const QString directory = qEnvironmentVariable("KELVARA_PLUGIN_DIR");
    QVERIFY(!directory.isEmpty());
    moxPluginManager::instance()->setPath(directory);
    moxPluginManager::instance()->load(QStringLiteral("libkelvaraCalibrationPlugin"));
    QVERIFY(moxPluginManager::instance()->plugin(type + "Plugin"));
}

void tst_calibrationProcess::pluginShell()
{
    moxPlugin *plugin = moxPluginManager::instance()->plugin(type + "Plugin");
    QVERIFY(plugin);
    QCOMPARE(plugin->name(), type + "Plugin");
    QCOMPARE(plugin->types(), QStringList({type}));
    QVERIFY(plugin->description().isEmpty());
    QVERIFY(plugin->tags().isEmpty());
    QCOMPARE(moxAbstractProcessFactory::instance()->implementations("kelvaraAbstractCalibration"),
             QStringList({type}));

    // The type was registered when the library was loaded, so this second initialisation cannot
    // register it again. It still returns true and reports the refusal as exactly one warning; the
    // log is attached only now so that no earlier line is counted.
    logLines log;
    QVERIFY(plugin->initialize());
    QCOMPARE(log.lines("WARN").size(), 1);
    QVERIFY(log.lines("WARN").first().trimmed().endsWith(" - Unable to register kelvaraCalibration type"));

    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    QVERIFY(calibration);
    QCOMPARE(calibration->identifier(), type);
    QVERIFY(allNull(*calibration));
}

// The original is run first so that it holds inputs, models and series. The copy must then show
// none of them, and its refusal to run proves that the input pointers were not taken over either.
void tst_calibrationProcess::copiesStartEmpty()
{
    runInputs inputs;
    SpotExponentialOU spot(1.0, 0.5, 0.0, 40.0);
    shiftingOptimizer optimizer(0.0);
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    inputs.setOn(*calibration, &spot, &optimizer);
    QCOMPARE(calibration->update(), 0);
    QVERIFY(calibration->spot());

    const std::unique_ptr<moxAbstractObject> object(calibration->clone());
    auto *copy = qobject_cast<kelvaraAbstractCalibration *>(object.get());
    QVERIFY(copy);
    QCOMPARE(copy->identifier(), type);
    QVERIFY(allNull(*copy));
    // Without inputs the copy refuses to run.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^kelvaraCalibration: the spot model"));
    QVERIFY(copy->update() != 0);
    QVERIFY(allNull(*copy));
}

// Expected length of one hour in each unit; a month is a twelfth of 8760 hours, hence 730. The
// week's literal is slightly above 1/168, about 0.0059524, so the two are not interchangeable.
// Names are case sensitive: "week" falls back to the yearly scale, as does a unit that was never
// set.
void tst_calibrationProcess::hourScale_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("scale");
    QTest::newRow("Hour") << "Hour" << 1.0;
    QTest::newRow("Day") << "Day" << 1.0 / 24.0;
    QTest::newRow("Week") << "Week" << 0.005956330707762557;
    QTest::newRow("Month") << "Month" << 1.0 / 730.0;
    QTest::newRow("Year") << "Year" << 1.0 / 8760.0;
    QTest::newRow("week") << "week" << 1.0 / 8760.0;
    QTest::newRow("unset") << QString() << 1.0 / 8760.0;
}

// The time series of the fit advances by the hour scale.
void tst_calibrationProcess::hourScale()
{
    QFETCH(QString, unit);
    QFETCH(double, scale);
    runInputs inputs;
    // The series is shortened before setOn(), and prices and data are rebuilt from it; otherwise
    // the run would still see the full length.
    inputs.series.points = 20;
    inputs.prices = inputs.series.prices();
    inputs.data = container(inputs.prices);
    SpotExponentialOU spot(1.0, 0.5, 0.0, 40.0);
    shiftingOptimizer optimizer(0.0);
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    inputs.setOn(*calibration, &spot, &optimizer, false);
    // Only the null string of the "unset" row skips the setter, which leaves the process's initial
    // scale to be tested.
    if (!unit.isNull())
        calibration->setUnitOfTime(unit);
    QCOMPARE(calibration->update(), 0);
    QCOMPARE(calibration->time()->size(), 20);
    // The series starts at time 0, so its second entry is exactly one step: 1/24 for "Day".
    QCOMPARE(calibration->time()->at(1), scale);
}

// Checks the fit against an independently computed likelihood maximum, then against the parameters
// that generated the series, and finally that the caller's model was not altered.
void tst_calibrationProcess::fitsWholeSeries()
{
    runInputs inputs;
    // Ordered as reversion, mean, volatility, like the arrays compared below. The constructor
    // takes the volatility before the mean, which is why start[2] is passed ahead of start[1].
    const double start[3] = {1.0, 0.0, 0.5};
    SpotExponentialOU spot(start[0], start[2], start[1], 40.0);
    const std::unique_ptr<Optimizer> optimizer(
        OptimizerFactory::optimizerCreate(Optimizer::ES_CMA, 0.0, 400, 0.5, 0));
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    inputs.setOn(*calibration, &spot, optimizer.get());
    QCOMPARE(calibration->update(), 0);

    // No split hours were set, so there is no day/night model, and each result list holds a single
    // pair: the observed series and the model's.
    QVERIFY(!calibration->spotDayNight());
    QCOMPARE(calibration->rentabilityPath()->size(), 2);
    QCOMPARE(calibration->pricePath()->size(), 2);
    QCOMPARE(calibration->CDF()->size(), 2);
    QCOMPARE(calibration->time()->size(), inputs.series.points);
    QCOMPARE(calibration->timeCDF()->size(), 1000);

    // Scale type 0: the last observation, the oldest price of the newest-first series.
    const double scale = inputs.prices.back();
    // Rebuilds the observed log-returns oldest first, while the prices are stored newest first.
    // With the oldest price as scale, x[0] is log 1 = 0.
    const int n = int(inputs.prices.size());
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = std::log(inputs.prices[n - 1 - i] / scale + 0.0);
    QCOMPARE(calibration->rentabilityPath()->at(0), QVector<double>(x.begin(), x.end()));
    // The expected price is recovered from the log-return rather than read from the input, so the
    // comparison follows the same arithmetic and rounding as the value under test.
    QCOMPARE(calibration->pricePath()->at(0).at(5), (std::exp(x[5]) - 0.0) * scale);

    Spot *fitted = calibration->spot();
    // The fit has to be a separate object, since the process works on a copy of the model it was
    // given.
    QVERIFY(fitted && fitted != &spot);
    QCOMPARE(int(fitted->get_model()), int(Spot::ExponentialOU));
    QCOMPARE(fitted->get_spot_scale(), scale);
    const double best[3] = {fitted->get_meanReversion(), fitted->get_meanParameter(),
                            fitted->get_volatility()};
    // Reference values in the same order as best: reversion, mean, volatility. The tolerance of
    // 0.001 is relative to each value, so it tests how close the optimizer comes to the maximum,
    // not how well the sample represents the model.
    const std::vector<double> mle = ouMaximumLikelihood(x, inputs.series.dt);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(
            std::fabs(best[i] - mle[i]) <= 1e-3 * std::fabs(mle[i]),
            qPrintable(QString("parameter %1: %2, likelihood maximum %3").arg(i).arg(best[i]).arg(mle[i])));
    // The mean is relative to the scale.
    const double mean = inputs.series.mean - std::log(scale / inputs.series.scale);
    // These tolerances are wider because the maximum for a finite sample differs from the
    // generating parameters. The expected mean is shifted by the change of scale: with a
    // generating scale of 40 and an oldest price of 44 it drops by log 1.1, about 0.095.
    QVERIFY2(std::fabs(best[0] - inputs.series.kappa) < 0.2 * inputs.series.kappa,
             qPrintable(QString::number(best[0])));
    QVERIFY2(std::fabs(best[1] - mean) < 0.06, qPrintable(QString::number(best[1])));
    QVERIFY2(std::fabs(best[2] - inputs.series.sigma) < 0.06 * inputs.series.sigma,
             qPrintable(QString::number(best[2])));

    // The input model is left as it was.
    QCOMPARE(spot.get_meanReversion(), start[0]);
    QCOMPARE(spot.get_meanParameter(), start[1]);
    QCOMPARE(spot.get_volatility(), start[2]);
    QCOMPARE(spot.get_spot_scale(), 40.0);
}

// Both rows divide the day into two periods of 12 hours. The first starts at hour 0, which must
// count as a set hour because only -1 means unset; in the second the night covers hours 20 to 23
// and 0 to 7.
void tst_calibrationProcess::fitsDayAndNight_data()
{
    QTest::addColumn<int>("startDay");
    QTest::addColumn<int>("endDay");
    QTest::addColumn<int>("startNight");
    QTest::addColumn<int>("endNight");
    QTest::newRow("day from hour 0") << 0 << 11 << 12 << 23;
    QTest::newRow("night across midnight") << 8 << 19 << 20 << 7;
}

void tst_calibrationProcess::fitsDayAndNight()
{
    QFETCH(int, startDay);
    QFETCH(int, endDay);
    QFETCH(int, startNight);
    QFETCH(int, endNight);
    runInputs inputs;
    SpotExponentialOU spot(1.0, 0.5, 0.0, 40.0);
    const std::unique_ptr<Optimizer> optimizer(
        OptimizerFactory::optimizerCreate(Optimizer::ES_CMA, 0.0, 200, 0.5, 0));
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    inputs.setOn(*calibration, &spot, optimizer.get());
    setSplit(*calibration, startDay, endDay, startNight, endNight, 23);
    QCOMPARE(calibration->update(), 0);

    // Two series for the whole period and two more for the split. The whole series is fitted in a
    // split run too, so spot() is also available.
    QCOMPARE(calibration->rentabilityPath()->size(), 4);
    QCOMPARE(calibration->pricePath()->size(), 4);
    QCOMPARE(calibration->CDF()->size(), 4);

    // The whole-series pair comes first: its observed log-returns are those of the whole series.
    const double scale = inputs.prices.back();
    const int n = int(inputs.prices.size());
    QCOMPARE(calibration->rentabilityPath()->at(0).size(), n);
    QCOMPARE(calibration->rentabilityPath()->at(0).at(0), std::log(inputs.prices[n - 1] / scale + 0.0));
    QCOMPARE(calibration->rentabilityPath()->at(0).at(n - 1), std::log(inputs.prices[0] / scale + 0.0));
    QVERIFY(calibration->rentabilityPath()->at(2) != calibration->rentabilityPath()->at(0));

    // The period models are reached through the day/night model. They must differ from each other
    // and from the whole-series fit, or one calibration would overwrite another's parameters.
    Spot *dayNight = calibration->spotDayNight();
    QVERIFY(dayNight);
    Spot *day = dayNight->get_spot_day();
    Spot *night = dayNight->get_spot_night();
    QVERIFY(day && night && day != night && day != calibration->spot() && night != calibration->spot());
    QCOMPARE(int(day->get_model()), int(Spot::ExponentialOU));
    // The period models take the whole series' scale.
    QCOMPARE(day->get_spot_scale(), scale);
    QCOMPARE(night->get_spot_scale(), scale);
    QVERIFY(day->get_meanReversion() != night->get_meanReversion());
    QCOMPARE(spot.get_meanReversion(), 1.0);
}

// Each split run hands out new models; those of earlier runs stay valid until the process is
// destroyed, and nothing leaks.
void tst_calibrationProcess::repeatedSplitRunsKeepEarlierModels()
{
    runInputs inputs;
    SpotExponentialOU spot(1.0, 0.5, 0.0, 40.0);
    // With a shift of 0.125, a power of two, the expected 1.0 + 0.125 and 0.5 + 0.125 are exact in
    // binary.
    shiftingOptimizer optimizer(0.125);
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    inputs.setOn(*calibration, &spot, &optimizer);
    setSplit(*calibration, 8, 19, 20, 7, 23);
    QList<Spot *> earlier;
    for (int run = 0; run < 3; ++run) {
        QCOMPARE(calibration->update(), 0);
        // Comparing addresses is meaningful because earlier models are still alive: a freed one
        // could have its address reused by the next run.
        QVERIFY(!earlier.contains(calibration->spotDayNight()));
        earlier << calibration->spot() << calibration->spotDayNight();
        QCOMPARE(calibration->rentabilityPath()->size(), 4);
    }
    // A run without the split keeps the last day/night model.
    Spot *lastDayNight = calibration->spotDayNight();
    // Setting the day's start alone to -1 turns the split off, although the other three hours keep
    // their values.
    calibration->setStartHourDay(-1);
    QCOMPARE(calibration->update(), 0);
    QCOMPARE(calibration->spotDayNight(), lastDayNight);
    QCOMPARE(calibration->rentabilityPath()->size(), 2);
    // The list mixes plain and day/night models; for the latter the day model is checked.
    // Reversion stays at 1.125 in all runs, where a run that continued from the previous fit would
    // have reached 1.25 and then 1.375.
    for (Spot *model : earlier) {
        const Spot *fitted = model->get_spot_day() ? model->get_spot_day() : model;
        QCOMPARE(fitted->get_meanReversion(), 1.125);
        QCOMPARE(fitted->get_volatility(), 0.625);
    }
}

// The variance-gamma model gets an exponential OU pass first, on the same copy; every run starts
// again from the input model.
void tst_calibrationProcess::varianceGammaFittedAfterOrnsteinUhlenbeck()
{
    runInputs inputs;
    const double kappa = 0.5, sigma = 0.3, mean = 0.2, drift = 0.01, theta = -0.05, shape = 5.0;
    SpotExponentialOUVG spot(kappa, sigma, mean, 40.0, drift, theta, shape);
    const double d = 0.125;
    shiftingOptimizer optimizer(d);
    // The process keeps the address of the bounds, so emptying the map after setOn() still affects
    // the run. An empty map is accepted, unlike a null pointer.
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    inputs.setOn(*calibration, &spot, &optimizer);
    inputs.bounds = {};

    Spot *first = nullptr;
    for (int run = 0; run < 2; ++run) {
        // The optimizer is shared by both runs, so its record is cleared to count the passes of
        // one run only.
        optimizer.starts.clear();
        QCOMPARE(calibration->update(), 0);
        // The OU pass starts from the input model, the variance-gamma pass from the OU fit.
        QCOMPARE(int(optimizer.starts.size()), 2);
        QCOMPARE(optimizer.starts[0], std::vector<double>({kappa, mean, sigma}));
        QCOMPARE(optimizer.starts[1], std::vector<double>({theta, sigma + d, shape, drift}));

        Spot *fitted = calibration->spot();
        QVERIFY(fitted && fitted != &spot && fitted != first);
        QCOMPARE(int(fitted->get_model()), int(Spot::ExponentialOUVG));
        // Reversion and mean are moved once, by the OU pass alone: 0.5 to 0.625 and 0.2 to 0.325.
        // The volatility is a parameter of both passes and moves twice, from 0.3 to 0.55.
        QCOMPARE(fitted->get_meanReversion(), kappa + d);
        QCOMPARE(fitted->get_meanParameter(), mean + d);
        QCOMPARE(fitted->get_volatility(), sigma + d + d);
        QCOMPARE(fitted->get_vgBrownianDriftCoef_theta(), theta + d);
        QCOMPARE(fitted->get_vgGammaShape_kappa(), shape + d);
        QCOMPARE(fitted->get_vgAdditionalDrift_m(), drift + d);
        // From the second run on, the previous run's model is read again: it must still be valid
        // and must not have been refitted.
        if (first)
            QCOMPARE(first->get_volatility(), sigma + d + d);
        first = fitted;

        QCOMPARE(spot.get_meanReversion(), kappa);
        QCOMPARE(spot.get_volatility(), sigma);
        QCOMPARE(spot.get_vgGammaShape_kappa(), shape);
        QCOMPARE(spot.get_spot_scale(), 40.0);
    }
}

// Two runs started within the same second leave the shared stream in the same state, whatever it
// was before.
void tst_calibrationProcess::reseedsFromClock()
{
    runInputs inputs;
    inputs.series.points = 50;
    inputs.prices = inputs.series.prices();
    inputs.data = container(inputs.prices);
    SpotExponentialOU spot(1.0, 0.5, 0.0, 40.0);
    shiftingOptimizer optimizer(0.125);
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    inputs.setOn(*calibration, &spot, &optimizer);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        kelvaraRandom::set_seed(1);
        QCOMPARE(calibration->update(), 0);
        const double a = kelvaraRandom::rand_sfmt(0.0, 1.0);
        kelvaraRandom::set_seed(2);
        QCOMPARE(calibration->update(), 0);
        const double b = kelvaraRandom::rand_sfmt(0.0, 1.0);
        // If the second changed at some point, the two runs may have used different seeds, so the
        // draws are not compared and the attempt is repeated.
        if (std::time(nullptr) != before)
            continue;
        QCOMPARE(a, b);
        return;
    }
    QSKIP("the clock moved to the next second during every attempt");
}

// Each row names one change to otherwise valid inputs and the beginning of the expected message.
// The four missing inputs share one message. Observations are counted from 0, so {41, 0, 43} is
// reported at observation 1.
void tst_calibrationProcess::refusedInputs_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("no model") << "model"
                              << "the spot model, the observations";
    QTest::newRow("no observations") << "data"
                                     << "the spot model, the observations";
    QTest::newRow("no bounds") << "bounds"
                               << "the spot model, the observations";
    QTest::newRow("no optimizer") << "optimizer"
                                  << "the spot model, the observations";
    QTest::newRow("empty observations") << "empty"
                                        << "the observation series is empty";
    QTest::newRow("model 3") << "model3"
                             << "there is no calibration for the spot model 3";
    QTest::newRow("scale type 3") << "scale3"
                                  << "the spot scale type 3 is none of";
    QTest::newRow("scale type -1") << "scale-1"
                                   << "the spot scale type -1 is none of";
    QTest::newRow("scale type 2") << "scale2"
                                  << "the spot scale 0 of type 2 is not a positive number";
    QTest::newRow("price 0") << "zeroPrice"
                             << "the observation 1 is 0 and not a positive price";
    QTest::newRow("negative price") << "negativePrice"
                                    << "the observation 2 is -5 and not a positive price";
    QTest::newRow("equal start hours") << "equalHours"
                                       << "the day and the night start at the same hour 8";
    QTest::newRow("other hours at -1") << "onlyStartDay"
                                       << "the hours of the day/night split must lie";
    QTest::newRow("hour 24") << "hour24"
                             << "the hours of the day/night split must lie";
    QTest::newRow("no night observation") << "noNight"
                                          << "the day/night split leaves 3 day and 0 night";
}

// Inputs that would end the program in the model libraries, or that leave nothing to fit, are
// refused before any fit; the test process carries on.
void tst_calibrationProcess::refusedInputs()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    runInputs inputs;
    SpotExponentialOU spot(1.0, 0.5, 0.0, 40.0);
    SpotModifiedOU modifiedOU(0.5, 0.3, 0.2);
    moxContainerVector<double> empty;
    moxContainerVector<double> three = container({41.0, 42.0, 43.0});
    moxContainerVector<double> negativePrice = container({41.0, 42.0, -5.0});
    moxContainerVector<double> zeroPrice = container({41.0, 0.0, 43.0});
    shiftingOptimizer optimizer(0.125);
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    // Starts from a complete, valid set of inputs; the chain below then spoils a single aspect, so
    // the refusal can have no other cause.
    inputs.setOn(*calibration, &spot, &optimizer);
    if (change == "model")
        calibration->setSpot(nullptr);
    else if (change == "data")
        calibration->setSpotData(nullptr);
    else if (change == "bounds")
        calibration->setSpotParametersBoundaries(nullptr);
    else if (change == "optimizer")
        calibration->setOptimizer(nullptr);
    else if (change == "empty")
        calibration->setSpotData(&empty);
    else if (change == "model3")
        calibration->setSpot(&modifiedOU);
    else if (change == "scale3")
        calibration->setSpotScaleType(3);
    else if (change == "scale-1")
        calibration->setSpotScaleType(-1);
    else if (change == "scale2")
        calibration->setSpotScaleType(2);
    else if (change == "negativePrice")
        calibration->setSpotData(&negativePrice);
    else if (change == "zeroPrice")
        calibration->setSpotData(&zeroPrice);
    else if (change == "equalHours")
        setSplit(*calibration, 8, 19, 8, 7, 23);
    else if (change == "onlyStartDay")
        calibration->setStartHourDay(0);
    else if (change == "hour24")
        setSplit(*calibration, 8, 19, 20, 24, 23);
    else if (change == "noNight") {
        // The observations fall at hours 23, 22 and 21, all within the day from 12 to 23. The
        // night is left with nothing to fit.
        calibration->setSpotData(&three);
        setSplit(*calibration, 12, 23, 0, 11, 23);
    }
    // Must precede update(): Qt Test fails the test if the announced message does not appear. The
    // text is escaped so that its characters match literally, and only the start of the message is
    // compared.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("^kelvaraCalibration: " + QRegularExpression::escape(message)));
    QVERIFY(calibration->update() != 0);
    QVERIFY(allNull(*calibration));
    // No start point was recorded, so the refusal came before any optimisation.
    QVERIFY(optimizer.starts.empty());
}

// A refused run must leave both the pointers and the contents of the last results untouched, so
// that callers can go on using them.
void tst_calibrationProcess::refusedRunKeepsResults()
{
    runInputs inputs;
    SpotExponentialOU spot(1.0, 0.5, 0.0, 40.0);
    shiftingOptimizer optimizer(0.125);
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    inputs.setOn(*calibration, &spot, &optimizer);
    QCOMPARE(calibration->update(), 0);
    Spot *fitted = calibration->spot();
    QList<QVector<double>> *paths = calibration->rentabilityPath();
    // Taken as a value: a comparison of pointers alone would miss a change made inside the same
    // container.
    const QList<QVector<double>> before = *paths;

    calibration->setSpotScaleType(7);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^kelvaraCalibration: the spot scale type 7"));
    QVERIFY(calibration->update() != 0);
    QCOMPARE(calibration->spot(), fitted);
    QCOMPARE(calibration->rentabilityPath(), paths);
    QCOMPARE(*paths, before);

    // The containers are refilled in place by the next run.
    calibration->setSpotScaleType(1);
    QCOMPARE(calibration->update(), 0);
    QCOMPARE(calibration->rentabilityPath(), paths);
    QCOMPARE(paths->size(), 2);
    // Unlike the series containers, the model is a new object in each run, and the earlier one
    // stays alive beside it.
    QVERIFY(calibration->spot() != fitted);
}

// The input claims a model that can be calibrated, so the failure arises only with the copy, and
// the 3 in the message is the copy's type. The exception must end as a logged message and a
// nonzero result, with no results published.
void tst_calibrationProcess::factoryExceptionIsCaught()
{
    runInputs inputs;
    mislabelledSpot spot;
    shiftingOptimizer optimizer(0.125);
    const std::unique_ptr<kelvaraAbstractCalibration> calibration = createCalibration();
    inputs.setOn(*calibration, &spot, &optimizer);
    QTest::ignoreMessage(QtDebugMsg, "kelvaraCalibration: Invalid spot model for the spot model 3");
    QVERIFY(calibration->update() != 0);
    QVERIFY(allNull(*calibration));
}

// Runs the tests without a GUI. The include that follows is needed because the Q_OBJECT class is
// declared in this source file, so its moc code has to be compiled here.
QTEST_GUILESS_MAIN(tst_calibrationProcess)

#include "tst_calibrationProcess.moc"
