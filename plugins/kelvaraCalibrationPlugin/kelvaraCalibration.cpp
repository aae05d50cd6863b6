/*
 * Fits a spot price model to a price series and keeps the fitted model together with path and
 * distribution series for comparison. The setters only store inputs; update() checks them, fits a
 * clone of the input model through compute(), and replaces the stored results once every step has
 * succeeded. With a day start hour of zero or more it also splits the prices, fits two further
 * clones and joins them in a SpotDayNight. The getters hand out pointers to objects that the
 * private object keeps, so callers read them after update() has returned 0.
 */
#include "kelvaraCalibration.h"
#include "kelvaraCalibration_p.h"

#include <kelvaraCalibrationModelSpot/Calibration>
#include <kelvaraCalibrationModelSpot/CalibrationFactory>
#include <kelvaraModelSpot/Spot>
#include <kelvaraModelSpot/SpotDayNight>
#include <kelvaraRandomStuff/kelvaraRandom>
#include <moxCore/moxAbstractProcessFactory>

#include <QDebug>

#include <cmath>

namespace {

// One inner vector per series, with the axis first: trajectories need five of them (time, two
// rentability, two price), distributions three (axis, two CDFs).
typedef std::vector<std::vector<double>> Columns;

QVector<double> toQVector(const std::vector<double> &values)
{
    return QVector<double>(values.begin(), values.end());
}

// The hours of the split are hours of the day.
bool isHourOfDay(double hour)
{
    // Both ends count, so 0 and 23 pass and 24 does not; NaN fails the comparisons.
    return hour >= 0.0 && hour <= 23.0;
}

bool isPositiveNumber(double value)
{
    // NaN and zero fail the first test, positive infinity the second.
    return value > 0.0 && std::isfinite(value);
}

// Parameters, bounds and observations into the calibration, the fit, then the fit into the model.
void fit(Calibration &calibration, Spot *model, const std::map<std::string, double> &bounds,
         const std::vector<double> &observations, double hourScale, double scale, Optimizer *optimizer)
{
    // The fit starts from what the model holds now, so a second fit on the same model continues
    // from the result of the first.
    calibration.initParametersFromSpot(model, bounds, observations, hourScale, scale);
    calibration.compute(optimizer);
    // Without this step the result would stay in the calibration and the model would keep its
    // starting values.
    calibration.initSpotFromParameters(model);
}

} // namespace

kelvaraCalibrationPrivate::~kelvaraCalibrationPrivate()
{
    // Before the first successful run there is nothing to free, and deleting a null pointer has no
    // effect. The fitted models are not deleted here because their owning pointers sit in models.
    delete time;
    delete rentabilityPaths;
    delete pricePaths;
    delete timeCDF;
    delete CDFs;
}

// The five containers are created together, so a non-null time stands for all of them. Later runs
// refill the same objects, which keeps pointers from the getters valid between runs.
void kelvaraCalibrationPrivate::createResults()
{
    if (time)
        return;
    time = new QVector<double>;
    rentabilityPaths = new QList<QVector<double>>;
    pricePaths = new QList<QVector<double>>;
    timeCDF = new QVector<double>;
    CDFs = new QList<QVector<double>>;
}

kelvaraCalibration::kelvaraCalibration(moxAbstractProcess *parent)
    : kelvaraAbstractCalibration(*new kelvaraCalibrationPrivate, parent)
{
}

// The copy takes the framework part only: default inputs, no results, no models.
kelvaraCalibration::kelvaraCalibration(const kelvaraCalibration &other)
    : kelvaraAbstractCalibration(*new kelvaraCalibrationPrivate(
                                     static_cast<const kelvaraAbstractCalibrationPrivate &>(*other.d_func())),
                                 other)
{
}

kelvaraCalibration::~kelvaraCalibration() = default;

// Assigns the framework part only; inputs, results and models stay.
kelvaraCalibration &kelvaraCalibration::operator=(const kelvaraCalibration &other)
{
    kelvaraAbstractCalibration::operator=(other);
    return *this;
}

moxAbstractObject *kelvaraCalibration::clone()
{
    return new kelvaraCalibration(*this);
}

QString kelvaraCalibration::identifier() const
{
    return QStringLiteral("kelvaraCalibration");
}

// Only the pointer is kept, as for the observations, the bounds and the optimizer. The caller must
// keep all four objects alive until update() has returned.
void kelvaraCalibration::setSpot(const Spot *spot)
{
    d_func()->spot = spot;
}

void kelvaraCalibration::setSpotData(const moxContainerVector<double> *data)
{
    d_func()->spotData = data;
}

void kelvaraCalibration::setSpotParametersBoundaries(const std::map<std::string, double> *boundaries)
{
    d_func()->bounds = boundaries;
}

// One optimizer serves every fit of a run in turn. ExponentialOUVG takes two fits per series, so a
// run with a day/night split makes six: whole series, day and night, twice each.
void kelvaraCalibration::setOptimizer(Optimizer *optimizer)
{
    d_func()->optimizer = optimizer;
}

// The value is stored unchecked; update() refuses anything outside 0 to 2.
void kelvaraCalibration::setSpotScaleType(const int &type)
{
    d_func()->spotScaleType = type;
}

// The week is the reference period's (8760 / 52 hours a week), not 1/168.
void kelvaraCalibration::setUnitOfTime(const QString &unit)
{
    // This is the fallback for any text not matched below, an empty one included: one hour as a
    // fraction of a year of 8760 hours. Matching is case-sensitive, so "day" also ends up here.
    double scale = 1.0 / 8760.0;
    if (unit == QLatin1String("Hour"))
        scale = 1.0;
    else if (unit == QLatin1String("Day"))
        scale = 1.0 / 24.0;
    else if (unit == QLatin1String("Week"))
        scale = 0.005956330707762557;
    else if (unit == QLatin1String("Month"))
        scale = 1.0 / 730.0;
    d_func()->hourScale = scale;
}

// This hour is also the switch for the split. A negative value asks for the whole-series fit
// alone, and update() then ignores the other four hours.
void kelvaraCalibration::setStartHourDay(const int &hour)
{
    d_func()->startHourDay = hour;
}

void kelvaraCalibration::setEndHourDay(const int &hour)
{
    d_func()->endHourDay = hour;
}

void kelvaraCalibration::setStartHourNight(const int &hour)
{
    d_func()->startHourNight = hour;
}

void kelvaraCalibration::setEndHourNight(const int &hour)
{
    d_func()->endHourNight = hour;
}

void kelvaraCalibration::setInitialHour(const int &hour)
{
    d_func()->initialHour = hour;
}

// The model belongs to this object, so the caller must not delete it. A later successful run makes
// this return a new model, while the earlier one stays in models.
Spot *kelvaraCalibration::spot()
{
    return d_func()->fittedModel;
}

Spot *kelvaraCalibration::spotDayNight()
{
    return d_func()->dayNightModel;
}

// The next successful run overwrites the vector behind this pointer, so a caller that wants to
// keep the values must copy them.
QVector<double> *kelvaraCalibration::time() const
{
    return d_func()->time;
}

// The list holds two paths after a run without a split and four with one: the whole-series pair
// first, then the day/night pair. pricePath() and CDF() follow the same order.
QList<QVector<double>> *kelvaraCalibration::rentabilityPath() const
{
    return d_func()->rentabilityPaths;
}

QList<QVector<double>> *kelvaraCalibration::pricePath() const
{
    return d_func()->pricePaths;
}

QVector<double> *kelvaraCalibration::timeCDF() const
{
    return d_func()->timeCDF;
}

QList<QVector<double>> *kelvaraCalibration::CDF() const
{
    return d_func()->CDFs;
}

// The factory throws a character string for a model without calibration; update() checks the model
// first, so the handlers are the last line of defence and only report.
Calibration *kelvaraCalibration::compute(Spot *model, const std::vector<double> &observations,
                                         const double &scale)
{
    Q_D(kelvaraCalibration);
    const Spot::Model type = model->get_model();
    try {
        if (type == Spot::ExponentialOUVG) {
            // The exponential OU fit written into the model is where the variance-gamma fit starts.
            std::unique_ptr<Calibration> first(CalibrationFactory::createCalibration(Spot::ExponentialOU));
            if (!first)
                return nullptr;
            // This calibration serves only to change the model's starting parameters and is
            // dropped at the end of the block.
            fit(*first, model, *d->bounds, observations, d->hourScale, scale, d->optimizer);
        }
        std::unique_ptr<Calibration> calibration(CalibrationFactory::createCalibration(type));
        if (!calibration)
            return nullptr;
        fit(*calibration, model, *d->bounds, observations, d->hourScale, scale, d->optimizer);
        // Ownership passes to the caller, which must wrap the raw pointer at once. On every other
        // way out the unique_ptr frees the calibration.
        return calibration.release();
    } catch (const char *message) {
        qDebug() << "kelvaraCalibration:" << message << "for the spot model" << int(type);
    } catch (...) {
        qDebug() << "kelvaraCalibration: the calibration of the spot model" << int(type) << "failed";
    }
    // After an exception the model may be partly changed, so the caller must throw it away;
    // update() does so because it passes clones.
    return nullptr;
}

// The caller must have called createResults() and checked that there are five columns, since
// neither is tested here. The time axis is overwritten while the paths are appended, so after a
// split run time holds the axis of the day/night call.
void kelvaraCalibration::addTrajectoryResults(const std::vector<std::vector<double>> &result)
{
    Q_D(kelvaraCalibration);
    *d->time = toQVector(result[0]);
    d->rentabilityPaths->append(toQVector(result[1]));
    d->rentabilityPaths->append(toQVector(result[2]));
    d->pricePaths->append(toQVector(result[3]));
    d->pricePaths->append(toQVector(result[4]));
}

// Needs three columns and existing containers. As with the trajectories, the axis is replaced and
// the two curves are appended.
void kelvaraCalibration::addCDFResults(const std::vector<std::vector<double>> &result)
{
    Q_D(kelvaraCalibration);
    *d->timeCDF = toQVector(result[0]);
    d->CDFs->append(toQVector(result[1]));
    d->CDFs->append(toQVector(result[2]));
}

// Inputs are checked before the model libraries see them: those end the program on a bad scale
// type or equal day and night hours. A refused or failed run leaves the results of the last run.
int kelvaraCalibration::update()
{
    Q_D(kelvaraCalibration);
    // compute() dereferences the bounds and passes on the optimizer without a test of its own, so
    // a null must stop here.
    if (!d->spot || !d->spotData || !d->bounds || !d->optimizer) {
        qDebug() << "kelvaraCalibration: the spot model, the observations, the parameter bounds and the"
                 << "optimizer must be set";
        return 1;
    }
    if (d->spotData->count() == 0) {
        qDebug() << "kelvaraCalibration: the observation series is empty";
        return 1;
    }
    const Spot::Model model = d->spot->get_model();
    if (!CalibrationFactory::canCalibrate(model)) {
        qDebug() << "kelvaraCalibration: there is no calibration for the spot model" << int(model);
        return 1;
    }
    if (d->spotScaleType < 0 || d->spotScaleType > 2) {
        qDebug() << "kelvaraCalibration: the spot scale type" << d->spotScaleType
                 << "is none of 0 (last observation), 1 (mean) and 2 (zero)";
        return 1;
    }
    const bool split = d->startHourDay >= 0.0;
    if (split) {
        if (!isHourOfDay(d->startHourDay) || !isHourOfDay(d->endHourDay) || !isHourOfDay(d->startHourNight) ||
            !isHourOfDay(d->endHourNight) || !isHourOfDay(d->initialHour)) {
            qDebug() << "kelvaraCalibration: the hours of the day/night split must lie within 0 to 23: day"
                     << d->startHourDay << "to" << d->endHourDay << "night" << d->startHourNight << "to"
                     << d->endHourNight << "initial hour" << d->initialHour;
            return 1;
        }
        // The comparison uses whole hours because those are what the split and SpotDayNight
        // receive.
        if (int(d->startHourDay) == int(d->startHourNight)) {
            qDebug() << "kelvaraCalibration: the day and the night start at the same hour"
                     << int(d->startHourDay);
            return 1;
        }
    }

    // The models fit the logarithm of price / scale: prices and scales must be positive numbers.
    const std::vector<double> observations = moxContainerVectorToStdVector(*d->spotData);
    // A single bad price refuses the whole run, since its logarithm would not be a finite number.
    // The reported index counts from 0.
    for (std::size_t i = 0; i < observations.size(); ++i) {
        if (!isPositiveNumber(observations[i])) {
            qDebug() << "kelvaraCalibration: the observation" << int(i) << "is" << observations[i]
                     << "and not a positive price";
            return 1;
        }
    }
    const double scale = Calibration::compute_spot_scale(observations, d->spotScaleType);
    if (!isPositiveNumber(scale)) {
        qDebug() << "kelvaraCalibration: the spot scale" << scale << "of type" << d->spotScaleType
                 << "is not a positive number";
        return 1;
    }

    std::vector<double> dayObservations;
    std::vector<double> nightObservations;
    Calibration::Periods labels;
    double mean = 0.0;
    double dayScale = 0.0;
    double nightScale = 0.0;
    if (split) {
        // The night hours come first here, unlike in the message above. Day 8 to 19, night 20 to 7
        // and initial hour 0 give {20, 7, 8, 19, 0}; as all are plain integers, a swapped pair
        // would still compile.
        const std::vector<int> hours = {int(d->startHourNight), int(d->endHourNight), int(d->startHourDay),
                                        int(d->endHourDay), int(d->initialHour)};
        Calibration::set_spot_obs_day_night(observations, hours, int(d->initialHour), dayObservations,
                                            nightObservations, labels, mean);
        if (dayObservations.empty() || nightObservations.empty()) {
            qDebug() << "kelvaraCalibration: the day/night split leaves" << int(dayObservations.size())
                     << "day and" << int(nightObservations.size()) << "night observations";
            return 1;
        }
        // Scale type 2 (the period mean for both) was refused with its zero whole-series scale.
        dayScale = Calibration::compute_spot_scale(dayObservations, d->spotScaleType);
        // The period scales serve only the two period fits; the models get the whole-series scale
        // afterwards.
        nightScale = Calibration::compute_spot_scale(nightObservations, d->spotScaleType);
    }

    kelvaraRandom::set_seed(-1);

    // Every run starts from a copy of the input model, which is never changed.
    std::unique_ptr<Spot> fitted(d->spot->clone());
    std::unique_ptr<Calibration> calibration(compute(fitted.get(), observations, scale));
    if (!calibration)
        return 1;
    fitted->set_spot_scale(scale);
    // Empty parameter sets and labels ask for the whole-series comparison. The same calibration is
    // asked again below with the day and night values, so it must outlive the split block.
    const Columns trajectories = calibration->trajectory_data({}, {}, {}, 0.0);
    const Columns distributions = calibration->cdf_data({}, {}, {}, 0.0);

    // Locals are destroyed in reverse order, so on an early return the combined model goes before
    // the two period models it was built from.
    std::unique_ptr<Spot> dayModel;
    std::unique_ptr<Spot> nightModel;
    std::unique_ptr<SpotDayNight> dayNightModel;
    Columns dayNightTrajectories;
    Columns dayNightDistributions;
    if (split) {
        // Both period models take the whole series' scale, not their own.
        dayModel.reset(d->spot->clone());
        const std::unique_ptr<Calibration> dayCalibration(compute(dayModel.get(), dayObservations, dayScale));
        if (!dayCalibration)
            return 1;
        dayModel->set_spot_scale(scale);
        nightModel.reset(d->spot->clone());
        const std::unique_ptr<Calibration> nightCalibration(
            compute(nightModel.get(), nightObservations, nightScale));
        // Returning here drops only local objects, so a failed night fit also discards the
        // finished whole-series and day fits and leaves the stored results untouched.
        if (!nightCalibration)
            return 1;
        nightModel->set_spot_scale(scale);
        const std::vector<double> dayParameters = dayCalibration->get_best_model_param();
        const std::vector<double> nightParameters = nightCalibration->get_best_model_param();
        dayNightTrajectories = calibration->trajectory_data(dayParameters, nightParameters, labels, mean);
        dayNightDistributions = calibration->cdf_data(dayParameters, nightParameters, labels, mean);
        // The combined model is given plain pointers to the period models. Moving their
        // unique_ptrs into models later does not change those addresses.
        dayNightModel.reset(
            new SpotDayNight(dayModel.get(), nightModel.get(), int(d->startHourDay), int(d->startHourNight)));
    }

    // The add functions index up to column 4 and column 2 without a check, so the sizes must be
    // tested before any stored result is touched.
    if (trajectories.size() < 5 || distributions.size() < 3 ||
        (split && (dayNightTrajectories.size() < 5 || dayNightDistributions.size() < 3))) {
        qDebug() << "kelvaraCalibration: the calibration of the spot model" << int(model)
                 << "gave no comparison series";
        return 1;
    }

    // From here on the old results are replaced, so a new check that can refuse the run belongs
    // above this line.
    d->createResults();
    // The lists are appended to and must be emptied first, or the series of earlier runs would
    // pile up; the two axis vectors are assigned whole.
    d->rentabilityPaths->clear();
    d->pricePaths->clear();
    d->CDFs->clear();
    addTrajectoryResults(trajectories);
    addCDFResults(distributions);
    // The plain pointer must be read before the move, which leaves fitted empty.
    d->fittedModel = fitted.get();
    d->models.push_back(std::move(fitted));
    if (split) {
        // This must follow the whole-series calls, because readers of the lists can tell the pairs
        // apart only by position.
        addTrajectoryResults(dayNightTrajectories);
        addCDFResults(dayNightDistributions);
        d->dayNightModel = dayNightModel.get();
        d->models.push_back(std::move(dayModel));
        d->models.push_back(std::move(nightModel));
        d->models.push_back(std::move(dayNightModel));
    }
    return 0;
}

moxAbstractProcess *createKelvaraCalibration()
{
    return new kelvaraCalibration;
}

// The registered name must match identifier(). The result is whatever the factory reports for the
// registration.
bool kelvaraCalibration::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraCalibration"), createKelvaraCalibration,
        QStringLiteral("kelvaraAbstractCalibration"));
}
