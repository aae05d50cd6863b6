/*
 * Checks how kelvaraReferencePeriod turns date and hour texts into a start, an end and a duration
 * in hours since the epoch, and a unit name into a scale factor. Start and end each need both a
 * date and an hour, and the setters recompute the results from the stored texts, so the tests call
 * them in steps and look at the values in between. A bound that cannot be formed takes one fixed
 * value, invalidHours, rather than raising an error. The expected numbers hold only in UTC, which
 * is checked before anything else.
 */
#include <kelvaraCore/kelvaraReferencePeriod>

#include <QtTest>

#include <memory>

// Tests run with TZ=UTC: local time is UTC.
class ReferencePeriodTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newPeriod();
    void unitOfTime_data();
    void unitOfTime();
    void bounds_data();
    void bounds();
    void onlyStartSet();
    void everySetterRecomputes();
    void copies();
};

namespace {
// The bound, in hours, expected when a date or hour is missing or does not parse, or when the
// moment lies before the epoch. It is an ordinary finite number, so durations computed from it
// look like normal values.
const double invalidHours = 1193046.4708333334;
}

// Qt Test runs this first and skips the test functions if it fails, so a wrong time zone gives one
// clear message instead of many shifted bounds.
void ReferencePeriodTest::initTestCase()
{
    QCOMPARE(qgetenv("TZ"), QByteArray("UTC"));
}

void ReferencePeriodTest::newPeriod()
{
    std::unique_ptr<moxAbstractData> created(createKelvaraReferencePeriod());
    auto *period = qobject_cast<kelvaraReferencePeriod *>(created.get());
    QVERIFY(period);
    QVERIFY(!period->parent());
    QCOMPARE(period->identifier(), QString("kelvaraReferencePeriod"));
    QCOMPARE(period->timeMinimum(), 0.0);
    QCOMPARE(period->timeMaximum(), 0.0);
    QCOMPARE(period->duration(), 0.0);
    // Zero until a setter has run; onlyStartSet() shows the scale becoming 1.0 without any unit
    // being given.
    QCOMPARE(period->scaleHour(), 0.0);
    QVERIFY(*period == *period);
    kelvaraReferencePeriod other;
    // Both periods hold the same default values, so equality goes by object, not by content.
    QVERIFY(!(*period == other));
}

void ReferencePeriodTest::unitOfTime_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("scale");
    QTest::newRow("Hour") << "Hour" << 1.0;
    QTest::newRow("Day") << "Day" << 0.041666666666666664;
    // This is slightly more than 1/168 (0.0059524), and the comparison is exact, so the plain
    // hours-per-week quotient would fail.
    QTest::newRow("Week") << "Week" << 0.005956330707762557;
    QTest::newRow("Month") << "Month" << 0.0013698630136986301;
    QTest::newRow("Year") << "Year" << 0.00011415525114155251;
    // Unit names are matched with their case; a name that is not recognised, the empty one
    // included, gets the Year factor.
    QTest::newRow("lower-case week") << "week" << 0.00011415525114155251;
    QTest::newRow("empty") << "" << 0.00011415525114155251;
}

void ReferencePeriodTest::unitOfTime()
{
    QFETCH(QString, unit);
    QFETCH(double, scale);
    kelvaraReferencePeriod period;
    period.setUnitOfTime(unit);
    // QCOMPARE allows a small relative difference between doubles, so the operator is used
    // instead.
    QVERIFY(period.scaleHour() == scale); // exact
}

void ReferencePeriodTest::bounds_data()
{
    QTest::addColumn<QString>("startDate");
    QTest::addColumn<QString>("startHour");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<QString>("endHour");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("duration");
    QTest::newRow("36 hours") << "Mon Jan 2 2012"
                              << "00:00:00"
                              << "Tue Jan 3 2012"
                              << "12:00:00" << 1325462400.0 / 3600.0 << 36.0;
    // The epoch itself is a valid start with minimum 0, unlike the day before it in a later row.
    QTest::newRow("epoch") << "Thu Jan 1 1970"
                           << "00:00:00"
                           << "Thu Jan 1 1970"
                           << "01:30:00" << 0.0 << 1.5;
    // A reversed period is neither swapped nor clamped: 368208 to 368184 hours gives -24.
    QTest::newRow("end before start") << "Tue Jan 3 2012"
                                      << "00:00:00"
                                      << "Mon Jan 2 2012"
                                      << "00:00:00" << 1325548800.0 / 3600.0 << -24.0;
    // 2012 is a leap year: 366 * 24 = 8784 hours.
    QTest::newRow("a year") << "Sun Jan 1 2012"
                            << "00:00:00"
                            << "Tue Jan 1 2013"
                            << "00:00:00" << 1325376000.0 / 3600.0 << 8784.0;
    QTest::newRow("before the epoch") << "Wed Dec 31 1969"
                                      << "00:00:00"
                                      << "Thu Jan 1 1970"
                                      << "00:00:00" << invalidHours << 0.0 - invalidHours;
    // The start date is in ISO form, while the rows that parse use the "Mon Jan 2 2012" form. Only
    // the start becomes invalid; the end stays at 368220, so the duration is a large negative
    // number.
    QTest::newRow("text that does not parse")
        << "2012-01-02"
        << "00:00:00"
        << "Tue Jan 3 2012"
        << "12:00:00" << invalidHours << 1325592000.0 / 3600.0 - invalidHours;
    QTest::newRow("hour that does not parse")
        << "Mon Jan 2 2012"
        << "noon"
        << "Tue Jan 3 2012"
        << "12:00:00" << invalidHours << 1325592000.0 / 3600.0 - invalidHours;
    QTest::newRow("missing end hour") << "Mon Jan 2 2012"
                                      << "00:00:00"
                                      << "Tue Jan 3 2012"
                                      << "" << 1325462400.0 / 3600.0 << invalidHours - 1325462400.0 / 3600.0;
}

void ReferencePeriodTest::bounds()
{
    QFETCH(QString, startDate);
    QFETCH(QString, startHour);
    QFETCH(QString, endDate);
    QFETCH(QString, endHour);
    QFETCH(double, minimum);
    QFETCH(double, duration);
    kelvaraReferencePeriod period;
    period.setUnitOfTime("Hour");
    period.setStartDate(startDate);
    period.setStartHour(startHour);
    period.setEndDate(endDate);
    period.setEndHour(endHour);
    QCOMPARE(period.timeMinimum(), minimum);
    // The duration is a difference of values near 368184, whose rounding can exceed the relative
    // tolerance of QCOMPARE on a result as small as 36. Adding 1e6 to both sides widens the
    // tolerance to about 1e-6 hours.
    QCOMPARE(period.duration() + 1e6, duration + 1e6);
    QCOMPARE(period.timeMaximum(), period.timeMinimum() + period.duration());
    QCOMPARE(period.scaleHour(), 1.0);
}

void ReferencePeriodTest::onlyStartSet()
{
    kelvaraReferencePeriod period;
    period.setStartDate("Mon Jan 2 2012");
    period.setStartHour("00:00:00");
    QVERIFY(period.timeMaximum() == invalidHours);
    // 1325462400 s / 3600 = 368184, valid although the end is not.
    QCOMPARE(period.timeMinimum(), 368184.0);
    QCOMPARE(period.duration(), invalidHours - 368184.0);
    QCOMPARE(period.scaleHour(), 1.0); // unit code 0
}

void ReferencePeriodTest::everySetterRecomputes()
{
    kelvaraReferencePeriod period;
    period.setUnitOfTime("Day");
    QVERIFY(period.timeMinimum() == invalidHours); // nothing set yet: both bounds invalid
    QCOMPARE(period.duration(), 0.0);
    period.setStartDate("Mon Jan 2 2012");
    period.setStartHour("06:00:00");
    QCOMPARE(period.timeMinimum(), 368190.0);
    period.setEndDate("Mon Jan 2 2012");
    // A valid date without an hour is no date-time: the end is the invalid one.
    QVERIFY(period.timeMaximum() == invalidHours);
    period.setEndHour("18:00:00");
    // 368202 - 368190 = 12: the end became valid as soon as its hour arrived.
    QCOMPARE(period.duration(), 12.0);
    period.setStartHour("bad");
    QVERIFY(period.timeMinimum() == invalidHours); // an hour that does not parse
    QCOMPARE(period.duration(), 368202.0 - invalidHours);
    period.setStartHour("12:00:00");
    QCOMPARE(period.duration(), 6.0);
    // The unit changes only the scale; the duration stays in hours.
    period.setUnitOfTime("Month");
    QCOMPARE(period.scaleHour(), 0.0013698630136986301);
    QCOMPARE(period.duration(), 6.0);
}

void ReferencePeriodTest::copies()
{
    kelvaraReferencePeriod period;
    period.setUnitOfTime("Week");
    period.setStartDate("Mon Jan 2 2012");
    period.setStartHour("00:00:00");
    period.setEndDate("Tue Jan 3 2012");
    period.setEndHour("12:00:00");
    kelvaraReferencePeriod copy(period);
    QCOMPARE(copy.timeMinimum(), period.timeMinimum());
    QCOMPARE(copy.duration(), 36.0);
    QCOMPARE(copy.scaleHour(), 0.005956330707762557);
    // The copy keeps the dates and hours: changing one end recomputes from the copied others.
    copy.setEndHour("00:00:00");
    QCOMPARE(copy.duration(), 24.0);
    QCOMPARE(period.duration(), 36.0);

    kelvaraReferencePeriod assigned;
    assigned = period;
    QCOMPARE(assigned.duration(), 36.0);
    QCOMPARE(assigned.scaleHour(), 0.005956330707762557);
    // This recomputes from the stored texts. Had the assignment copied only the results, both
    // bounds would now be invalid and the duration 0.
    assigned.setUnitOfTime("Hour");
    QCOMPARE(assigned.duration(), 36.0);
}

QTEST_GUILESS_MAIN(ReferencePeriodTest)
#include "tst_referencePeriod.moc"
