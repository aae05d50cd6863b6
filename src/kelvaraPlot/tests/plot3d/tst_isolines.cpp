/*
 * Checks the isoline code from its parts up to whole lines. Axis choice, point comparison and the
 * segments of a single cell come first, then complete lines on small meshes whose answer is known.
 * The last two tests chain segments with the code under test and with a slow reference kept here,
 * and demand the same points bit for bit, so the order of lines and points belongs to what is
 * tested.
 */
#include <QtTest>

#include "surfaceMesh.h"
#include "../logCapture.h"

#include <kelvaraPlot/kelvaraIsolines>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

typedef kelvaraIsolines::Point Point;
typedef kelvaraIsolines::Segment Segment;
typedef kelvaraIsolines::Polyline Polyline;

namespace {

// The chaining as first described: a full rescan from the lowest segment after every match.
QList<Polyline> rescanningChain(const QVector<Segment>& segments)
{
    QList<Polyline> result;
    QVector<bool> taken(segments.size(), false);
    // Appends points until no free segment touches the end. Every match restarts the search at
    // index 0, so of several candidates the lowest-numbered one wins; a faster chaining has to
    // make the same choice.
    auto growFrom = [&](Polyline& line, Point end, bool secondFirst) {
        bool matched = true;
        while (matched) {
            matched = false;
            for (int k = 0; k < segments.size() && !matched; ++k) {
                if (taken[k])
                    continue;
                const Point& p = segments[k].first;
                const Point& q = segments[k].second;
                // Decides which end is tried first when both ends of a segment match. The point
                // appended is the opposite one, and two practically equal points may differ in
                // their bits, so the order shows in the result. The growing end is passed first
                // because the comparison is not symmetric.
                const bool viaFirst = secondFirst ? (!kelvaraIsolines::practicallyEqual(end, q)
                                                     && kelvaraIsolines::practicallyEqual(end, p))
                                                  : kelvaraIsolines::practicallyEqual(end, p);
                const bool viaSecond = !viaFirst && kelvaraIsolines::practicallyEqual(end, q);
                if (viaFirst || viaSecond) {
                    taken[k] = true;
                    end = viaFirst ? q : p;
                    line.append(end);
                    matched = true;
                }
            }
        }
    };
    for (int s = 0; s < segments.size(); ++s) {
        if (taken[s])
            continue;
        taken[s] = true;
        // A line starts at the end with the smaller first coordinate; with equal ones the segment
        // keeps its direction.
        const bool reversed = segments[s].second.first < segments[s].first.first;
        const Point start = reversed ? segments[s].second : segments[s].first;
        const Point other = reversed ? segments[s].first : segments[s].second;
        Polyline line;
        line << start;
        // The line grows backwards from its start, is turned round and then grows forwards from
        // the other end. With segments 1-2 and 0-1 it goes from (1) to (1, 0), reversed (0, 1),
        // and with the other end (0, 1, 2).
        growFrom(line, start, false);
        std::reverse(line.begin(), line.end());
        line << other;
        growFrom(line, other, true);
        result << line;
    }
    return result;
}

// Exact comparison: the same points, bit for bit, in the same order.
bool identical(const QList<Polyline>& a, const QList<Polyline>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (int k = 0; k < a[i].size(); ++k) {
            // Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
            if (std::memcmp(&a[i][k].first, &b[i][k].first, sizeof(double)) != 0
                || std::memcmp(&a[i][k].second, &b[i][k].second, sizeof(double)) != 0)
                return false;
        }
    }
    return true;
}

// Moves a value by that many representable doubles, up for positive steps and down for negative
// ones; 0 steps return it unchanged.
double nudged(double v, int steps)
{
    for (int i = 0; i < std::abs(steps); ++i)
        v = std::nextafter(v, steps > 0 ? INFINITY : -INFINITY);
    return v;
}

} // namespace

class tst_isolines : public QObject
{
    Q_OBJECT

private slots:
    void levelAxis_data();
    void levelAxis();
    void practicallyEqual_data();
    void practicallyEqual();
    void segmentsOfCells_data();
    void segmentsOfCells();
    void levelLineOfPlane();
    void closedLevelCurve();
    void levelOutsideRange_data();
    void levelOutsideRange();
    void levelThroughNode();
    void badAxesAndCells();
    void sameAsRescanningChain_data();
    void sameAsRescanningChain();
    void nearlyEqualEndPoints_data();
    void nearlyEqualEndPoints();
};

void tst_isolines::levelAxis_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("axis");
    QTest::newRow("y x") << 1 << 0 << 2;
    QTest::newRow("x y") << 0 << 1 << 2;
    QTest::newRow("x z") << 0 << 2 << 1;
    QTest::newRow("z y") << 2 << 1 << 0;
    // With a repeated axis there is no single remaining one; the expected result is the lowest
    // axis that differs from it.
    QTest::newRow("x x") << 0 << 0 << 1;
    QTest::newRow("z z") << 2 << 2 << 0;
}

void tst_isolines::levelAxis()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, axis);
    QCOMPARE(kelvaraIsolines::levelAxis(a, b), axis);
}

void tst_isolines::practicallyEqual_data()
{
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("w");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << 0.3 << 0.3 << true;
    // One representable step still counts as equal and three do not. The limit is relative to the
    // value, not a fixed distance.
    QTest::newRow("one step") << 0.3 << nudged(0.3, 1) << true;
    QTest::newRow("three steps") << 0.3 << nudged(0.3, 3) << false;
    QTest::newRow("zero and zero") << 0.0 << 0.0 << true;
    QTest::newRow("minus zero") << -0.0 << 0.0 << true;
    // The comparison depends on the order of its arguments: a subnormal first and zero second are
    // equal, but not the other way round.
    QTest::newRow("subnormal against zero") << DBL_MIN / 4 << 0.0 << true;
    QTest::newRow("zero against subnormal") << 0.0 << DBL_MIN / 4 << false;
    QTest::newRow("tiny normal against zero") << DBL_MIN * 2 << 0.0 << false;
    QTest::newRow("opposite signs") << 1e-300 << -1e-300 << false;
    QTest::newRow("power of two, step down") << 1.0 << nudged(1.0, -1) << true;
}

void tst_isolines::practicallyEqual()
{
    QFETCH(double, u);
    QFETCH(double, w);
    QFETCH(bool, equal);
    // The pair is tried in each coordinate while the other is held at 5, so both coordinates must
    // follow the same rule.
    QCOMPARE(kelvaraIsolines::practicallyEqual(Point(u, 5.0), Point(w, 5.0)), equal);
    QCOMPARE(kelvaraIsolines::practicallyEqual(Point(5.0, u), Point(5.0, w)), equal);
}

void tst_isolines::segmentsOfCells_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    // Unit square, z = x + 2y: 0, 1, 3, 2 at (0,0), (1,0), (1,1), (0,1).
    QTest::newRow("two crossings") << 0.5 << 1 << 0.5 << 0.0;
    // The level meets the cell only in its corner (0, 0), which two edges share, so one segment of
    // zero length results.
    QTest::newRow("corner only") << 0.0 << 1 << 0.0 << 0.0;
    // The edges, taken round the cell, give (1, 0), (1, 0) again and (0, 0.5). Joining the first
    // two would give a segment without length; the first and third give the real one, with x from
    // 1 to 0.
    QTest::newRow("three crossings take 0 and 2") << 1.0 << 1 << 1.0 << 0.0;
    QTest::newRow("below") << -1.0 << 0 << 0.0 << 0.0;
}

void tst_isolines::segmentsOfCells()
{
    QFETCH(double, level);
    QFETCH(int, count);
    QFETCH(double, x0);
    QFETCH(double, x1);
    const surfaceMesh mesh({0, 1}, {0, 1}, [](double x, double y) { return x + 2 * y; });
    const QVector<Segment> segments = kelvaraIsolines::segments(mesh.nodes, mesh.cells, 0, 1, level);
    QCOMPARE(segments.size(), count);
    if (count) {
        QCOMPARE(segments[0].first.first, x0);
        QCOMPARE(segments[0].second.first, x1);
    }
}

void tst_isolines::levelLineOfPlane()
{
    // z = x on x, y in {0, 1, 2}; level 0.5 of z in (y, x).
    const surfaceMesh mesh({0, 1, 2}, {0, 1, 2}, [](double x, double) { return x; });
    // Axes 1 and 0 put y first and x second in each point. The two cells between x = 0 and 1 give
    // one segment each, and these share the point (1, 0.5).
    const QList<Polyline> lines = kelvaraIsolines::isolinesOf(mesh.nodes, mesh.cells, 1, 0, 0.5);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0], Polyline({Point(0, 0.5), Point(1, 0.5), Point(2, 0.5)}));
}

void tst_isolines::closedLevelCurve()
{
    // 17 points have a spacing of 0.25, so the heights at the nodes are multiples of 0.0625. The
    // level 1.7 is none of them and crosses edges only between nodes; its radius of about 1.3
    // stays inside the mesh.
    const std::vector<double> axis = surfaceMesh::range(-2, 2, 17);
    const surfaceMesh mesh(axis, axis, [](double x, double y) { return x * x + y * y; });
    const QList<Polyline> lines = kelvaraIsolines::isolinesOf(mesh.nodes, mesh.cells, 0, 1, 1.7);
    QCOMPARE(lines.size(), 1);
    const Polyline& line = lines[0];
    QVERIFY(line.size() > 8);
    QCOMPARE(line.first(), line.last());
    for (const Point& p : line)
        QVERIFY(std::fabs(std::hypot(p.first, p.second) - std::sqrt(1.7)) < 0.05);
    // The first segment runs towards growing x.
    QVERIFY(line[0].first <= line[1].first);
}

void tst_isolines::levelOutsideRange_data()
{
    QTest::addColumn<double>("level");
    // The surface x + y spans 0 to 4 here, so 9 and -0.5 miss it on either side.
    QTest::newRow("above") << 9.0;
    QTest::newRow("below") << -0.5;
    QTest::newRow("not a number") << double(NAN);
}

void tst_isolines::levelOutsideRange()
{
    QFETCH(double, level);
    const surfaceMesh mesh({0, 1, 2}, {0, 1, 2}, [](double x, double y) { return x + y; });
    QVERIFY(kelvaraIsolines::isolinesOf(mesh.nodes, mesh.cells, 0, 1, level).isEmpty());
    QVERIFY(kelvaraIsolines::isolinesOf(Qwt3D::TripleField(), Qwt3D::CellField(), 0, 1, 1.0).isEmpty());
}

void tst_isolines::levelThroughNode()
{
    // The level touches the surface in its single top node: zero-length segments chained into one line.
    const surfaceMesh mesh({-1, 0, 1}, {-1, 0, 1}, [](double x, double y) { return -(x * x + y * y); });
    const QList<Polyline> lines = kelvaraIsolines::isolinesOf(mesh.nodes, mesh.cells, 0, 1, 0.0);
    QCOMPARE(lines.size(), 1);
    for (const Point& p : lines[0])
        QCOMPARE(p, Point(0, 0));
    // Four cells meet in the top node and give one segment each; four chained segments have five
    // points.
    QCOMPARE(lines[0].size(), 5);
}

void tst_isolines::badAxesAndCells()
{
    logCapture log;
    const surfaceMesh mesh({0, 1}, {0, 1}, [](double x, double) { return x; });
    QVERIFY(kelvaraIsolines::isolinesOf(mesh.nodes, mesh.cells, 3, 0, 0.5).isEmpty());
    // Each count covers only the lines logged since the previous one, so both calls must warn
    // exactly once.
    QCOMPARE(log.warnings(), 1);
    Qwt3D::CellField cells = mesh.cells;
    // The mesh has four nodes, so this index points past them.
    cells[0][2] = 99;
    QVERIFY(kelvaraIsolines::isolinesOf(mesh.nodes, cells, 0, 1, 0.5).isEmpty());
    QCOMPARE(log.warnings(), 1);
}

void tst_isolines::sameAsRescanningChain_data()
{
    QTest::addColumn<int>("surface");
    QTest::addColumn<double>("level");
    QTest::newRow("sinusoid") << 0 << 0.2;
    QTest::newRow("sinusoid at zero") << 0 << 0.0;
    QTest::newRow("saddles") << 1 << 0.0;
    QTest::newRow("saddles off zero") << 1 << 0.3;
    QTest::newRow("steps through nodes") << 2 << 1.0;
    QTest::newRow("random heights") << 3 << 0.5;
}

void tst_isolines::sameAsRescanningChain()
{
    QFETCH(int, surface);
    QFETCH(double, level);
    // A fixed seed keeps the random surface the same in every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<double> axis = surfaceMesh::range(-3, 3, 31);
    const std::function<double(double, double)> functions[] = {
        [](double x, double y) { return std::sin(2 * x) * std::cos(3 * y); },
        [](double x, double y) { return x * y; },
        [](double x, double y) { return std::floor(x + y); },
        [&](double, double) { return unit(random); }};
    const surfaceMesh mesh(axis, axis, functions[surface]);
    // All nine pairs are run, including those that name one axis twice.
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            // Both chainings get the same segments, so a difference can come only from the
            // chaining.
            const QVector<Segment> segments = kelvaraIsolines::segments(mesh.nodes, mesh.cells, a, b, level);
            const QList<Polyline> expected = rescanningChain(segments);
            QVERIFY2(identical(kelvaraIsolines::chain(segments), expected),
                     qPrintable(QString("axes %1 %2").arg(a).arg(b)));
        }
    }
}

void tst_isolines::nearlyEqualEndPoints_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 8; ++seed)
        QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
}

void tst_isolines::nearlyEqualEndPoints()
{
    // Segments over a few shared points, each end moved by up to three representable steps,
    // with zeros and subnormals among the coordinates: matches decided by the practically-equal test.
    QFETCH(int, seed);
    std::mt19937 random(seed);
    const double bases[] = {0.0, -0.0, DBL_MIN / 8, 1.0, -1.0, 0.1, 1e-300, 3.5, 1024.0};
    // The range must match the nine entries of the array above.
    std::uniform_int_distribution<int> pick(0, 8);
    std::uniform_int_distribution<int> steps(-3, 3);
    auto point = [&]() {
        return Point(nudged(bases[pick(random)], steps(random)), nudged(bases[pick(random)], steps(random)));
    };
    QVector<Segment> segments;
    // 800 end points fall on at most 81 base points, so many segments compete for each end and the
    // order of choice is put to the test.
    for (int i = 0; i < 400; ++i)
        segments << Segment(point(), point());
    QVERIFY(identical(kelvaraIsolines::chain(segments), rescanningChain(segments)));
}

QTEST_GUILESS_MAIN(tst_isolines)
#include "tst_isolines.moc"
