/*
 * Tests a structured grid and the boundary values attached to it, using small grids whose point
 * lists can be written out by hand. makeGrid builds a grid from its point counts, and toList turns
 * the lists it returns into a type that Qt Test can store and compare, order included. The
 * table-driven tests first fix the order of each list, then check that point ids follow that order
 * and that boundary and interior together cover the grid. The remaining tests cover empty and
 * cleared grids, copying, identifiers and the resetting of boundary values.
 */
#include <QtTest>

#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB/kelvaraStructuredGridBoundary>

using Indexes = QVector<QVector<long long>>;
// Needed for the table column that holds expected point lists.
Q_DECLARE_METATYPE(Indexes)

namespace {

// The caller owns the returned grid; the tests hand it to a QScopedPointer. Coordinates are spaced
// by 0.5 from 0, so point 1 of a dimension lies at 0.5, the value copyIsIndependent looks for.
kelvaraStructuredGrid *makeGrid(const QVector<long long> &counts)
{
    auto *grid = new kelvaraStructuredGrid;
    grid->setNumberOfDimensions(counts.count());
    for (int d = 0; d < counts.count(); ++d) {
        grid->setDimensionName(d, QStringLiteral("x%1").arg(d));
        grid->setNumberOfPoints(d, counts.at(d));
        moxContainerVector<double> coordinates(counts.at(d));
        for (long long k = 0; k < counts.at(d); ++k)
            coordinates[k] = 0.5 * k;
        grid->setCoordinates(d, coordinates);
    }
    return grid;
}

// Keeps the order of the points, so a comparison of two results also fails when the same points
// come in another order.
Indexes toList(const moxContainerVector<QVector<long long>> &points)
{
    Indexes result;
    for (long long i = 0; i < points.count(); ++i)
        result << points.at(i);
    return result;
}

} // namespace

class tst_structuredGrid : public QObject
{
    Q_OBJECT

private slots:
    void emptyGrid();
    void clearedGridWithDimensions();
    void pointLists_data();
    void pointLists();
    void pointIdFollowsListOrder_data();
    void pointIdFollowsListOrder();
    void allBoundariesListsEveryPointOnce_data();
    void allBoundariesListsEveryPointOnce();
    void copyIsIndependent();
    void identity();
    void boundaryInitialize();
};

void tst_structuredGrid::emptyGrid()
{
    kelvaraStructuredGrid grid;
    QCOMPARE(grid.numberOfDimensions(), 0);
    // With no dimensions the total is an empty product, 1, and the list agrees: one point that has
    // no indexes.
    QCOMPARE(grid.totalNumberOfPoints(), 1LL);
    const Indexes all = toList(grid.indexes(kelvaraStructuredGrid::AllPoints, -1, -1));
    QCOMPARE(all.count(), 1);
    QVERIFY(all.first().isEmpty());
}

void tst_structuredGrid::clearedGridWithDimensions()
{
    QScopedPointer<kelvaraStructuredGrid> grid(makeGrid({4, 3}));
    grid->clear();
    // Setting the dimensions again after clear must not bring back the old 4 and 3. Both counts
    // are 0, and so is their product, unlike the grid with no dimensions at all.
    grid->setNumberOfDimensions(2);
    QCOMPARE(grid->numberOfPoints(0), 0LL);
    QCOMPARE(grid->numberOfPoints(1), 0LL);
    QCOMPARE(grid->totalNumberOfPoints(), 0LL);
    QVERIFY(grid->dimensionName(1).isEmpty());
    QCOMPARE(grid->coordinates(1).count(), 0LL);
    // Goes through the four list types by number: 0 all points, 1 inside, 2 all boundaries, 3 one
    // boundary. Only the last needs the dimension and index given here.
    for (int type = 0; type < 4; ++type)
        QCOMPARE(grid->indexes(kelvaraStructuredGrid::IndexesType(type), 0, 0).count(), 0LL);
}

void tst_structuredGrid::pointLists_data()
{
    QTest::addColumn<QVector<long long>>("counts");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dimension");
    QTest::addColumn<long long>("index");
    QTest::addColumn<Indexes>("expected");

    QTest::newRow("4x3 inside") << QVector<long long>{4, 3} << 1 << -1 << -1LL << Indexes{{1, 1}, {2, 1}};
    // The faces of dimension 0 come first, index 0 and then 3, each with the full range of
    // dimension 1. The faces of dimension 1 follow with only the inner indexes 1 and 2 of
    // dimension 0, so corners are not repeated: 2 * 3 + 2 * 2 = 10 points.
    QTest::newRow("4x3 all boundaries")
        << QVector<long long>{4, 3} << 2 << -1 << -1LL
        << Indexes{{0, 0}, {0, 1}, {0, 2}, {3, 0}, {3, 1}, {3, 2}, {1, 0}, {2, 0}, {1, 2}, {2, 2}};
    QTest::newRow("4x3 boundary dim 1 index 0")
        << QVector<long long>{4, 3} << 3 << 1 << 0LL << Indexes{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    QTest::newRow("4x3 boundary dim 0 index 3")
        << QVector<long long>{4, 3} << 3 << 0 << 3LL << Indexes{{3, 0}, {3, 1}, {3, 2}};
    // The first dimension runs fastest, the order that pointId numbers.
    QTest::newRow("4x3 all points") << QVector<long long>{4, 3} << 0 << -1 << -1LL
                                    << Indexes{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1},
                                               {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}};
    QTest::newRow("unknown type is all points")
        << QVector<long long>{2, 2} << 7 << -1 << -1LL << Indexes{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // The faces of dimension 0 already hold all four points. Dimension 1 adds none, because
    // dimension 0 has no inner index left.
    QTest::newRow("2x2 all boundaries")
        << QVector<long long>{2, 2} << 2 << -1 << -1LL << Indexes{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // One dimension without inner points empties the whole interior, even though the other has
    // three.
    QTest::newRow("interior of 2 points is empty")
        << QVector<long long>{2, 5} << 1 << -1 << -1LL << Indexes{};
    QTest::newRow("interior of 3 points") << QVector<long long>{3} << 1 << -1 << -1LL << Indexes{{1}};
    // The low and the high face are the same index 0, and each lists it. A boundary list is
    // therefore free of duplicates only if every dimension has at least two points.
    QTest::newRow("single point listed twice")
        << QVector<long long>{1} << 2 << -1 << -1LL << Indexes{{0}, {0}};
    // Dimension 2 stays at index 1 while the other two run, dimension 0 fastest.
    QTest::newRow("3-D boundary face") << QVector<long long>{2, 2, 2} << 3 << 2 << 1LL
                                       << Indexes{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
}

void tst_structuredGrid::pointLists()
{
    QFETCH(QVector<long long>, counts);
    QFETCH(int, type);
    QFETCH(int, dimension);
    QFETCH(long long, index);
    QFETCH(Indexes, expected);
    QScopedPointer<kelvaraStructuredGrid> grid(makeGrid(counts));
    QCOMPARE(toList(grid->indexes(kelvaraStructuredGrid::IndexesType(type), dimension, index)), expected);
}

void tst_structuredGrid::pointIdFollowsListOrder_data()
{
    QTest::addColumn<QVector<long long>>("counts");
    QTest::newRow("4x3") << QVector<long long>{4, 3};
    // Three dimensions with different counts show a wrong stride: the id is i0 + 3 i1 + 15 i2, so
    // the last point {2, 4, 1} gets 2 + 12 + 15 = 29.
    QTest::newRow("3x5x2") << QVector<long long>{3, 5, 2};
}

void tst_structuredGrid::pointIdFollowsListOrder()
{
    QFETCH(QVector<long long>, counts);
    QScopedPointer<kelvaraStructuredGrid> grid(makeGrid(counts));
    const Indexes all = toList(grid->indexes(kelvaraStructuredGrid::AllPoints, -1, -1));
    QCOMPARE(static_cast<long long>(all.count()), grid->totalNumberOfPoints());
    for (int i = 0; i < all.count(); ++i)
        QCOMPARE(grid->pointId(all.at(i)), static_cast<long long>(i));
    if (counts == QVector<long long>{4, 3}) {
        // On the 4x3 grid the id is i0 + 4 i1, so {2, 1} gives 2 + 4 = 6 and {3, 2} gives 3 + 8 =
        // 11.
        QCOMPARE(grid->pointId({2, 1}), 6LL);
        QCOMPARE(grid->pointId({3, 2}), 11LL);
    }
}

void tst_structuredGrid::allBoundariesListsEveryPointOnce_data()
{
    pointIdFollowsListOrder_data();
    // The 3x5x2 grid has no interior, as its last dimension has two points. This one has 3 * 2 * 1
    // = 6 inner points and 54 on the boundary, 60 in all.
    QTest::newRow("5x4x3") << QVector<long long>{5, 4, 3};
}

void tst_structuredGrid::allBoundariesListsEveryPointOnce()
{
    QFETCH(QVector<long long>, counts);
    QScopedPointer<kelvaraStructuredGrid> grid(makeGrid(counts));
    const Indexes boundary = toList(grid->indexes(kelvaraStructuredGrid::AllBoundaries, -1, -1));
    const Indexes inside = toList(grid->indexes(kelvaraStructuredGrid::Inside, -1, -1));
    QSet<long long> ids;
    for (const QVector<long long> &point : boundary) {
        bool onBoundary = false;
        for (int d = 0; d < counts.count(); ++d)
            onBoundary = onBoundary || point.at(d) == 0 || point.at(d) == counts.at(d) - 1;
        QVERIFY(onBoundary);
        ids.insert(grid->pointId(point));
    }
    // A set drops repeated ids, so equal counts mean that no boundary point is listed twice. With
    // the interior count the sum must then reach the total, which shows that none is left out.
    QCOMPARE(ids.count(), boundary.count());
    QCOMPARE(static_cast<long long>(boundary.count() + inside.count()), grid->totalNumberOfPoints());
}

void tst_structuredGrid::copyIsIndependent()
{
    QScopedPointer<kelvaraStructuredGrid> source(makeGrid({4, 3}));
    kelvaraStructuredGrid copy(*source);
    QCOMPARE(copy.numberOfDimensions(), 2);
    QCOMPARE(copy.numberOfPoints(0), 4LL);
    QCOMPARE(copy.dimensionName(1), QStringLiteral("x1"));
    QCOMPARE(copy.coordinates(0), source->coordinates(0));

    // The edits touch a coordinate, a name and a point count, so data shared with the source in
    // any of the three would show there.
    copy.setCoordinate(0, 1, 42.0);
    copy.setDimensionName(0, QStringLiteral("changed"));
    copy.setNumberOfPoints(1, 9);
    QCOMPARE(source->coordinate(0, 1), 0.5);
    QCOMPARE(source->dimensionName(0), QStringLiteral("x0"));
    QCOMPARE(source->numberOfPoints(1), 3LL);

    kelvaraStructuredGrid assigned;
    assigned = copy;
    QCOMPARE(assigned.coordinate(0, 1), 42.0);
    QCOMPARE(assigned.numberOfPoints(1), 9LL);
    // The assigned grid has just been shown to carry the copied values, yet it compares unequal to
    // the grid they came from and equal to itself. Equality here does not mean equal contents.
    QVERIFY(!(assigned == copy));
    QVERIFY(assigned == assigned);
}

void tst_structuredGrid::identity()
{
    kelvaraStructuredGrid grid;
    kelvaraStructuredGridBoundary boundary;
    QCOMPARE(grid.identifier(), QStringLiteral("kelvaraStructuredGrid"));
    QCOMPARE(grid.description(), QStringLiteral("kelvaraStructuredGrid"));
    QCOMPARE(boundary.identifier(), QStringLiteral("kelvaraStructuredGridBoundary"));
    QCOMPARE(boundary.description(), QStringLiteral("kelvaraStructuredGridBoundary"));
    // The factory result is held through the base class, so the identifier has to come from the
    // actual type. The scoped pointer deletes the object.
    QScopedPointer<moxAbstractData> made(createKelvaraStructuredGrid());
    QCOMPARE(made->identifier(), QStringLiteral("kelvaraStructuredGrid"));
    QScopedPointer<moxAbstractData> madeBoundary(createKelvaraStructuredGridBoundary());
    QCOMPARE(madeBoundary->identifier(), QStringLiteral("kelvaraStructuredGridBoundary"));
}

void tst_structuredGrid::boundaryInitialize()
{
    kelvaraStructuredGridBoundary boundary;
    boundary.initialize(); // no grid: nothing happens
    QScopedPointer<kelvaraStructuredGrid> grid(makeGrid({4, 3}));
    boundary.setStructuredGrid(grid.data());
    boundary.initialize();
    for (int d = 0; d < 2; ++d) {
        // QCOMPARE on doubles is relative, so a comparison with 0.0 accepts nothing but zero.
        QCOMPARE(boundary.minimum(d), 0.0);
        QCOMPARE(boundary.maximum(d), 0.0);
    }
    // Different values on different sides and dimensions reveal a copy that swaps minimum and
    // maximum or mixes up the dimensions.
    boundary.setMinimum(1, 2.5);
    boundary.setMaximum(0, -1.0);
    kelvaraStructuredGridBoundary copy(boundary);
    QCOMPARE(copy.minimum(1), 2.5);
    QCOMPARE(copy.maximum(0), -1.0);
    // The copy refers to the same grid object instead of duplicating it; the grid stays owned by
    // the scoped pointer.
    QCOMPARE(copy.structuredGrid(), grid.data());

    // A second initialize resets the values and follows the grid's dimensions.
    grid->setNumberOfDimensions(3);
    // Changing the grid's dimensions is followed by initialize before dimension 2 is read, since
    // that call is what fits the values to the grid.
    boundary.initialize();
    for (int d = 0; d < 3; ++d) {
        QCOMPARE(boundary.minimum(d), 0.0);
        QCOMPARE(boundary.maximum(d), 0.0);
    }
    // The copy keeps 2.5 although the reset put the original's value back to 0: the grid is
    // shared, the boundary values are not.
    QCOMPARE(copy.minimum(1), 2.5);
}

QTEST_GUILESS_MAIN(tst_structuredGrid)
#include "tst_structuredGrid.moc"
