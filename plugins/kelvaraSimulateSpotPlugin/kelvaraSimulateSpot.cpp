/*
 * Simulates one spot price path on an even time grid: a spot model fills a price vector, which is
 * then copied with its times into two Qt vectors. The setters only store their argument in the
 * private object, and the work happens in update(), which returns 0 on success and 1 with a debug
 * message on refused input or failed allocation. The model and the period are held as bare
 * pointers, so they must outlive each update(). An update refused by the input checks leaves the
 * series of an earlier one in place.
 */
#include "kelvaraSimulateSpot.h"
#include "kelvaraSimulateSpot_p.h"

#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraModelSpot/Spot>
#include <moxCore/moxAbstractProcessFactory>

#include <QDebug>

#include <climits>
#include <new>
#include <vector>

kelvaraSimulateSpot::kelvaraSimulateSpot()
    : kelvaraAbstractSimulateSpot(*new kelvaraSimulateSpotPrivate, nullptr)
{
}

kelvaraSimulateSpot::kelvaraSimulateSpot(const kelvaraSimulateSpot &other)
    : kelvaraAbstractSimulateSpot(*new kelvaraSimulateSpotPrivate, other)
{
}

kelvaraSimulateSpot::~kelvaraSimulateSpot() = default;

// Unlike the copy constructor, this makes no new private object, and the body itself changes none
// of the inputs or series.
kelvaraSimulateSpot &kelvaraSimulateSpot::operator=(const kelvaraSimulateSpot &other)
{
    kelvaraAbstractSimulateSpot::operator=(other);
    return *this;
}

QString kelvaraSimulateSpot::identifier() const
{
    return QStringLiteral("kelvaraSimulateSpot");
}

void kelvaraSimulateSpot::setSpot(Spot *spot)
{
    d_func()->spot = spot;
}

void kelvaraSimulateSpot::setReferencePeriod(const kelvaraReferencePeriod *period)
{
    d_func()->period = period;
}

void kelvaraSimulateSpot::setSimulationTimeStep(const double &timeStep)
{
    d_func()->timeStep = timeStep;
}

void kelvaraSimulateSpot::setInitialSpotPrice(const double &price)
{
    d_func()->initialPrice = price;
}

// Null until an update has passed its input checks. Later updates refill the same vector, so the
// pointer stays good for the object's lifetime but its contents change.
QVector<double> *kelvaraSimulateSpot::time() const
{
    return d_func()->time.get();
}

QVector<double> *kelvaraSimulateSpot::price() const
{
    return d_func()->price.get();
}

int kelvaraSimulateSpot::update()
{
    kelvaraSimulateSpotPrivate *d = d_func();
    if (!d->spot) {
        qDebug().noquote() << "kelvaraSimulateSpot: no spot model given";
        return 1;
    }
    if (!d->period) {
        qDebug().noquote() << "kelvaraSimulateSpot: no reference period given";
        return 1;
    }
    const double start = d->period->timeMinimum();
    const double duration = d->period->duration();
    const double step = d->timeStep;
    // Written so that NaN fails too.
    if (!(step > 0.0)) {
        qDebug().noquote() << "kelvaraSimulateSpot: the simulation time step" << step
                           << "hours is not a positive number";
        return 1;
    }
    // Zero passes and gives a single point at the start of the period; NaN is refused.
    if (!(duration >= 0.0)) {
        qDebug().noquote() << "kelvaraSimulateSpot: the reference period ends before it starts (duration"
                           << duration << "hours)";
        return 1;
    }
    // N + 1 points must fit an int.
    const double steps = duration / step;
    // Must come before the conversion to int, which is undefined for a value out of range. An
    // infinite or NaN quotient is refused here as well.
    if (!(steps < double(INT_MAX))) {
        qDebug().noquote() << "kelvaraSimulateSpot: a duration of" << duration << "hours in steps of" << step
                           << "hours gives" << steps << "steps, more than a path can hold";
        return 1;
    }
    // For example, 5 hours in steps of 2 gives 2.5, so n is 2 and the path has 3 points, the last
    // one hour before the period's end.
    const int n = int(steps); // truncated toward zero

    try {
        std::vector<double> &path = d->path;
        // Refills every element, so no price of a previous run is left when the model starts.
        path.assign(std::size_t(n) + 1, d->initialPrice);
        d->spot->simulate(step * d->period->scaleHour(), path);

        if (!d->time) {
            d->time.reset(new QVector<double>);
            d->price.reset(new QVector<double>);
        }
        // Sized before writing, so that a failed allocation leaves the series as they were.
        d->time->reserve(n + 1);
        d->price->reserve(n + 1);
        d->time->resize(n + 1);
        d->price->resize(n + 1);
        double *time = d->time->data();
        double *price = d->price->data();
        // The time is summed step by step, as the model steps.
        double t = start;
        for (int i = 0; i <= n; ++i) {
            // Hours become seconds: a start of 2 with a step of 0.5 gives 7200, 9000 and so on.
            time[i] = t * 3600.0;
            price[i] = path[std::size_t(i)];
            t += step;
        }
    } catch (const std::bad_alloc &) {
        qDebug().noquote() << "kelvaraSimulateSpot: not enough memory for a path of" << n + 1LL << "points";
        return 1;
    }
    return 0;
}

moxAbstractProcess *createKelvaraSimulateSpot()
{
    return new kelvaraSimulateSpot;
}

// The last string is the interface under which the factory lists this type.
bool kelvaraSimulateSpot::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraSimulateSpot"), createKelvaraSimulateSpot,
        QStringLiteral("kelvaraAbstractSimulateSpot"));
}
