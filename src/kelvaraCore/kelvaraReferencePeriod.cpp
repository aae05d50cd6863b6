/*
 * Turns textual dates, hours and a unit name into numeric period bounds. Each text setter parses
 * into the private part and then runs update(), which derives the hour scale, both bounds and the
 * duration from what is stored at that moment. The setters can therefore come in any order, but
 * the results describe the intended period only once both dates and both hours are valid.
 */
#include "kelvaraReferencePeriod.h"
#include "kelvaraReferencePeriod_p.h"

#include <QDateTime>

namespace {

// Seconds since the epoch as an unsigned 32-bit count; an invalid date-time or one outside
// 1970-01-01 00:00:00 .. 2106-02-07 06:28:14 UTC counts as 4294967295.
double hoursSinceEpoch(const QDate &date, const QTime &hour)
{
    quint32 seconds = 0xFFFFFFFFu;
    // Qt 5 puts a valid date with an invalid hour at midnight: both must parse.
    if (!date.isValid() || !hour.isValid())
        return static_cast<double>(seconds) / 3600.0;
    // Interpreted as local time, so the bounds depend on the machine's time zone. Midnight to
    // midnight across a spring change of one hour gives 23 hours, not 24.
    const QDateTime instant(date, hour, Qt::LocalTime);
    if (instant.isValid()) {
        const qint64 s = instant.toSecsSinceEpoch();
        // The upper limit is excluded because that value marks a failed conversion. An instant one
        // hour after the epoch has s = 3600 and gives 1.0.
        if (s >= 0 && s < 0xFFFFFFFFLL)
            seconds = static_cast<quint32>(s);
    }
    return static_cast<double>(seconds) / 3600.0;
}

int unitCode(const QString &unit)
{
    if (unit == QLatin1String("Hour"))
        return 0;
    if (unit == QLatin1String("Day"))
        return 1;
    if (unit == QLatin1String("Week"))
        return 2;
    if (unit == QLatin1String("Month"))
        return 3;
    // The comparison is exact and case-sensitive, so "day" ends up here as well. The codes must
    // stay in step with the cases of scaleOfUnit().
    return 4;
}

// The length of one hour in the unit of time (the week's value is the established one).
double scaleOfUnit(int code)
{
    switch (code) {
    case 1:
        return 0.041666666666666664;
    case 2:
        return 0.005956330707762557;
    case 3:
        // One over 730, a twelfth of a year of 8760 hours: 1460 hours times this value make 2
        // months.
        return 0.0013698630136986301;
    case 4:
        return 0.00011415525114155251;
    default:
        return 1.0;
    }
}

} // namespace

kelvaraReferencePeriodPrivate::~kelvaraReferencePeriodPrivate() = default;

kelvaraReferencePeriod::kelvaraReferencePeriod(moxAbstractData *parent)
    : moxAbstractData(*new kelvaraReferencePeriodPrivate, parent)
{
}

kelvaraReferencePeriod::kelvaraReferencePeriod(const kelvaraReferencePeriod &other)
    : moxAbstractData(*new kelvaraReferencePeriodPrivate(*other.d_func()), other)
{
}

kelvaraReferencePeriod::~kelvaraReferencePeriod() = default;

void kelvaraReferencePeriod::copy(const moxAbstractObject &other)
{
    if (&other == this)
        return;
    // The base copies the object and data parts, or warns about slicing.
    moxAbstractData::copy(other);
    const kelvaraReferencePeriod *period = qobject_cast<const kelvaraReferencePeriod *>(&other);
    if (!period || other.identifier() != identifier())
        return;
    Q_D(kelvaraReferencePeriod);
    const kelvaraReferencePeriodPrivate *o = period->d_func();
    d->startDate = o->startDate;
    d->startHour = o->startHour;
    d->endDate = o->endDate;
    d->endHour = o->endHour;
    d->unitOfTime = o->unitOfTime;
    // The derived values travel with their inputs, so no update() is needed after a copy.
    d->timeMinimum = o->timeMinimum;
    d->timeMaximum = o->timeMaximum;
    d->duration = o->duration;
    d->scaleHour = o->scaleHour;
}

kelvaraReferencePeriod &kelvaraReferencePeriod::operator=(const kelvaraReferencePeriod &other)
{
    copy(other);
    return *this;
}

bool kelvaraReferencePeriod::isEqual(const moxAbstractObject &other) const
{
    return &other == this;
}

QString kelvaraReferencePeriod::identifier() const
{
    return "kelvaraReferencePeriod";
}

void kelvaraReferencePeriod::update()
{
    Q_D(kelvaraReferencePeriod);
    d->scaleHour = scaleOfUnit(d->unitOfTime);
    d->timeMinimum = hoursSinceEpoch(d->startDate, d->startHour);
    d->timeMaximum = hoursSinceEpoch(d->endDate, d->endHour);
    // Stays in hours; scaleHour is not applied. It is negative when the end precedes the start.
    // With a start at 24 and an invalid end, it is about 1193046.47 - 24 = 1193022.47; with both
    // invalid it is 0.
    d->duration = d->timeMaximum - d->timeMinimum;
}

void kelvaraReferencePeriod::setStartDate(const QString &date)
{
    // Text that does not parse leaves an invalid date, which update() turns into the failure value
    // without reporting an error.
    d_func()->startDate = QDate::fromString(date, Qt::TextDate);
    update();
}

void kelvaraReferencePeriod::setEndDate(const QString &date)
{
    d_func()->endDate = QDate::fromString(date, Qt::TextDate);
    update();
}

void kelvaraReferencePeriod::setStartHour(const QString &hour)
{
    d_func()->startHour = QTime::fromString(hour, Qt::TextDate);
    update();
}

void kelvaraReferencePeriod::setEndHour(const QString &hour)
{
    d_func()->endHour = QTime::fromString(hour, Qt::TextDate);
    update();
}

void kelvaraReferencePeriod::setUnitOfTime(const QString &unit)
{
    d_func()->unitOfTime = unitCode(unit);
    update();
}

const double &kelvaraReferencePeriod::timeMinimum() const
{
    // The reference points into the private part, so it shows later updates and must not outlive
    // the object.
    return d_func()->timeMinimum;
}
const double &kelvaraReferencePeriod::timeMaximum() const
{
    return d_func()->timeMaximum;
}
const double &kelvaraReferencePeriod::duration() const
{
    return d_func()->duration;
}
const double &kelvaraReferencePeriod::scaleHour() const
{
    return d_func()->scaleHour;
}

moxAbstractData *createKelvaraReferencePeriod()
{
    return new kelvaraReferencePeriod;
}
