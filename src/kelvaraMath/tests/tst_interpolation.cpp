/*
 * Checks interpolation and extrapolation against values worked out by hand, through both a stored
 * table and the static one-call form. One slot runs once per data row, and another covers tables
 * of two, one and no usable points.
 */
#include <kelvaraMath/Linear>

#include <QtTest>

#include <cmath>

using Maths::Interpolation::Linear;

class InterpolationTest : public QObject
{
    Q_OBJECT

private slots:
    void value_data();
    void value();
    void smallTables();
};

void InterpolationTest::value_data()
{
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("expected");
    QTest::newRow("inside the first segment") << 0.5 << 5.0;
    QTest::newRow("on the first abscissa") << 0.0 << 0.0;
    QTest::newRow("on an inner abscissa") << 1.0 << 10.0;
    QTest::newRow("inside the second segment") << 2.0 << 20.0;
    QTest::newRow("on the last abscissa") << 3.0 << 30.0;
    QTest::newRow("below the table") << -1.0 << -10.0;
    QTest::newRow("above the table") << 4.0 << 40.0;
}

void InterpolationTest::value()
{
    QFETCH(double, x0);
    QFETCH(double, expected);
    const double x[] = {0, 1, 3};
    const double y[] = {0, 10, 30};
    Linear table(3, x, y);
    // QCOMPARE on doubles uses a relative tolerance, which vanishes at an expected 0; adding 1 to
    // both sides moves that row away from zero.
    QCOMPARE(table.value(x0) + 1.0, expected + 1.0);
    QCOMPARE(Linear::value(3, x, y, x0) + 1.0, expected + 1.0);

    // A table with a change of slope: the segment ending on an abscissa gives its ordinate.
    const double bx[] = {0, 50, 100};
    const double by[] = {0, 25, 40};
    QCOMPARE(Linear::value(3, bx, by, 25), 12.5);
    QCOMPARE(Linear::value(3, bx, by, 50), 25.0);
    QCOMPARE(Linear::value(3, bx, by, 75), 32.5);
    // Past the end the last slope, 15 / 50 = 0.3, continues: 25 + 0.3 * 60 = 43.
    QCOMPARE(Linear::value(3, bx, by, 110), 43.0);
    QCOMPARE(Linear::value(3, bx, by, -10), -5.0);
}

void InterpolationTest::smallTables()
{
    const double x[] = {2, 4};
    const double y[] = {1, 5};
    QCOMPARE(Linear::value(2, x, y, 3), 3.0);
    // The slope (5 - 1) / (4 - 2) = 2 runs on below the table: 1 + 2 * (0 - 2) = -3.
    QCOMPARE(Linear::value(2, x, y, 0), -3.0);
    QCOMPARE(Linear::value(2, x, y, 5), 7.0);
    QCOMPARE(Linear::value(1, x, y, 100), 1.0);
    QVERIFY(std::isnan(Linear::value(0, x, y, 1)));
    QVERIFY(std::isnan(Linear::value(-3, x, y, 1)));
    QVERIFY(std::isnan(Linear::value(2, nullptr, y, 1)));
    // Equal neighbouring abscissae give a value that is not a number, not a crash.
    const double flat[] = {1, 1};
    // Both the numerator and the width of the segment are 0, so the formula divides 0 by 0.
    QVERIFY(std::isnan(Linear::value(2, flat, flat, 1)));
}

QTEST_APPLESS_MAIN(InterpolationTest)
#include "tst_interpolation.moc"
