/*
 * Joins a day model and a night model into one day/night spot model with a start hour for each.
 * Both models are required, while the hours are optional and default to 12 and 0. The combined
 * model is created on the first valid run and updated afterwards, and all checks come before it is
 * touched.
 */
#include "kelvaraComposerNodeSpotDayNight.h"
#include "kelvaraComposerNodeSpotDayNight_p.h"
#include "kelvaraComposerNodeTable.h"

#include <cmath>

namespace {

const kelvaraComposerNodeTable table("kelvaraSpotDayNight", "SpotDayNight",
                                     {"Spot day", "Spot night", "Start hour day", "Start hour night"},
                                     {"Spot Day/Night"});

// The hour as the port's integer taken as a real and truncated; false for an hour outside 0-23,
// which the model cannot place (and a huge value would not fit an int).
bool hourOf(moxComposerTransmitterReceiver<long long> &port, int fallback, int &hour)
{
    if (!kelvaraComposerCarries(port)) {
        // An unconnected port is not an error; the caller's default applies.
        hour = fallback;
        return true;
    }
    const double value = std::trunc(static_cast<double>(*port.data()));
    // Tested before the cast to int: 23 passes, while 24 or -1 returns false and leaves hour
    // unchanged.
    if (!(value >= 0 && value <= 23))
        return false;
    hour = static_cast<int>(value);
    return true;
}

} // namespace

kelvaraComposerNodeSpotDayNight::kelvaraComposerNodeSpotDayNight()
    : moxComposerNodeLeaf(), d(new kelvaraComposerNodeSpotDayNightPrivate)
{
    appendReceiver(&d->day);
    appendReceiver(&d->night);
    appendReceiver(&d->startHourDay);
    appendReceiver(&d->startHourNight);
    appendEmitter(&d->emitter);
}

kelvaraComposerNodeSpotDayNight::~kelvaraComposerNodeSpotDayNight()
{
    delete d->spot;
    d->spot = nullptr;
    delete d;
}

KELVARA_COMPOSER_NODE_TABLE(kelvaraComposerNodeSpotDayNight, table)

void kelvaraComposerNodeSpotDayNight::run()
{
    if (!kelvaraComposerCarries(d->day)) {
        kelvaraComposerNodeTable::log(moxLog::Warn,
                                      QStringLiteral("no spot day specified in spot day night node!"));
        return;
    }
    if (!kelvaraComposerCarries(d->night)) {
        kelvaraComposerNodeTable::log(moxLog::Warn,
                                      QStringLiteral("no spot night specified in spot day night node!"));
        return;
    }
    // The day/night model is given non-const pointers, whereas constData() yields const ones.
    Spot *day = const_cast<Spot *>(d->day.constData());
    Spot *night = const_cast<Spot *>(d->night.constData());
    int beginDay = 12;
    int beginNight = 0;
    // With both ports unconnected the hours are 12 and 0, which differ and pass. A night hour of
    // 12 with no day hour gives 12 and 12, which the next check rejects.
    if (!hourOf(d->startHourDay, 12, beginDay) || !hourOf(d->startHourNight, 0, beginNight)) {
        kelvaraComposerNodeTable::log(
            moxLog::Warn, QStringLiteral("start hours must lie between 0 and 23 in spot day night node"));
        return;
    }
    // The day/night model ends the program on equal hours.
    if (beginDay == beginNight) {
        kelvaraComposerNodeTable::log(
            moxLog::Warn,
            QStringLiteral("start hour day and start hour night must differ in spot day night node (both %1)")
                .arg(beginDay));
        return;
    }
    // Both models and both hours are set again on each run, so a change at any input reaches the
    // existing object.
    if (d->spot) {
        d->spot->set_spot_day(day);
        d->spot->set_spot_night(night);
        d->spot->set_begin_day(beginDay);
        d->spot->set_begin_night(beginNight);
    } else {
        d->spot = new SpotDayNight(day, night, beginDay, beginNight);
    }
    // The emitter is typed on Spot, so receivers see the combined model as an ordinary spot.
    d->emitter.setData(d->spot);
}
