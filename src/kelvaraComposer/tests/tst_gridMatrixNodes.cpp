// Structured-grid nodes, the sparse matrix builder and the sparse operators, run node by node on
// sources the test holds.

#include "nodeTestFixtures.h"

#include <kelvaraComposer/kelvaraComposerMetaTypes.h>
#include <kelvaraComposer/kelvaraComposerNodeSparseMatrixBuilder>
#include <kelvaraComposer/kelvaraComposerNodeSparseMatrixOperatorBinaryRightProductMV>
#include <kelvaraComposer/kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal>
#include <kelvaraComposer/kelvaraComposerNodeSparseMatrixOperatorModifierAllAdd>
#include <kelvaraComposer/kelvaraComposerNodeSparseMatrixOperatorModifierAllDivide>
#include <kelvaraComposer/kelvaraComposerNodeSparseMatrixOperatorModifierAllMult>
#include <kelvaraComposer/kelvaraComposerNodeSparseMatrixOperatorModifierAllSubstract>
#include <kelvaraComposer/kelvaraComposerNodeSparseMatrixOperatorModifierSubstractToDiagonal>
#include <kelvaraComposer/kelvaraComposerNodeStructuredGrid>
#include <kelvaraComposer/kelvaraComposerNodeStructuredGridBuilder>
#include <kelvaraComposer/kelvaraComposerNodeStructuredGridIndexes>
#include <kelvaraComposer/kelvaraComposerNodeStructuredGridIndexesExtractor>
#include <kelvaraComposer/kelvaraComposerNodeStructuredGridReader>
#include <kelvaraComposer/kelvaraComposerNodeStructuredGridReset>
#include <kelvaraHJB/kelvaraHJBSystemBuilders>
#include <kelvaraHJB/kelvaraStructuredGridReader>
#include <moxCore/moxAbstractDataFactory>

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A grid of the given point counts on [0, count - 1] per dimension.
kelvaraStructuredGrid makeGrid(const QVector<long long> &counts)
{
    // Counts {4, 3} give dimension d0 with 0, 1, 2, 3 and d1 with 0, 1, 2, so 12 points in all.
    // Each coordinate equals its own index, which keeps expected values easy to read.
    kelvaraStructuredGrid grid;
    // Set first, so that each index used in the loop names an existing dimension.
    grid.setNumberOfDimensions(counts.size());
    for (int d = 0; d < counts.size(); ++d) {
        grid.setDimensionName(d, QStringLiteral("d%1").arg(d));
        grid.setNumberOfPoints(d, counts[d]);
        moxContainerVector<double> c(counts[d]);
        for (long long k = 0; k < counts[d]; ++k)
            c.data()[k] = double(k);
        grid.setCoordinates(d, c);
    }
    return grid;
}

// Copies into a QVector so that QCOMPARE can compare whole arrays, here the line offsets and
// column ids of a matrix.
QVector<int> toVector(const moxContainerVector<int> &v)
{
    QVector<int> r;
    for (long long i = 0; i < v.count(); ++i)
        r << v.at(i);
    return r;
}

// The same for coordinates and coefficients.
QVector<double> toVector(const moxContainerVector<double> &v)
{
    QVector<double> r;
    for (long long i = 0; i < v.count(); ++i)
        r << v.at(i);
    return r;
}

} // namespace

// Each test builds its nodes directly, feeds their ports through tstFeeder, calls run() and reads
// the outputs. No application factory is created, so the global data registry holds just what
// dataFactoryFailures puts there.
class tst_gridMatrixNodes : public QObject
{
    Q_OBJECT

private slots:
    // Must stay the first slot. It needs an empty data registry and leaves both grid types
    // registered, and QtTest runs slots in the order of declaration. builderMatchesTheDriversGrid
    // relies on that registration when its reset node makes a grid.
    void dataFactoryFailures();
    void builderAddsDimensions_data();
    void builderAddsDimensions();
    void builderRefusesImpossibleCounts_data();
    void builderRefusesImpossibleCounts();
    void builderMatchesTheDriversGrid();
    void gridNodePointsIntoTheGrid();
    void indexesKinds_data();
    void indexesKinds();
    void extractorChecksTheIndex();
    void resetEmptiesTheGrid();
    void patterns_data();
    void patterns();
    void patternRebuildReusesTheMatrix();
    void productNode();
    void modifiersChangeTheReceivedMatrix_data();
    void modifiersChangeTheReceivedMatrix();
    void diagonalEntryInsertedOnlyIntoAFreeSlot();
};

// Takes the registry through three states: nothing registered, the grid type alone, then grid and
// reader. The same two nodes are run again along the way, so a failure must not stick to a node.
void tst_gridMatrixNodes::dataFactoryFailures()
{
    // No application factory made the registrations in this program yet.
    tstLogCapture log;
    kelvaraComposerNodeStructuredGridReset reset;
    // With no grid connected the reset node asks the registry for a new one, which fails here.
    reset.run();
    QVERIFY(!output<kelvaraStructuredGrid>(&reset, 0));
    kelvaraComposerNodeStructuredGridReader reader;
    tstFeeder feed(&reader);
    // The path plays no part yet: the expected message shows that the node stops when it can't
    // create the grid.
    feed.feed(0, QStringLiteral("/nonexistent/grid.txt"));
    reader.run();
    QVERIFY(!output<kelvaraStructuredGrid>(&reader, 0));
    // One identical line per node, the reset first and the reader second. Comparing the whole list
    // also rules out further messages, and the trailing blank belongs to the text.
    QCOMPARE(log.messages(),
             QStringList({QStringLiteral("ERROR - Unable to create kelvaraStructuredGrid. "),
                          QStringLiteral("ERROR - Unable to create kelvaraStructuredGrid. ")}));
    // With the grid type but no reader type the reader node stops at the reader.
    QVERIFY(moxAbstractDataFactory::instance()->registerDataType(QStringLiteral("kelvaraStructuredGrid"),
                                                                 createKelvaraStructuredGrid));
    reader.run();
    QVERIFY(!output<kelvaraStructuredGrid>(&reader, 0));
    // The capture still holds the earlier lines, so the new one is searched for instead of
    // comparing the list.
    QVERIFY(log.contains(QStringLiteral("ERROR - Unable to create kelvaraStructuredGridReader.")));
    QVERIFY(moxAbstractDataFactory::instance()->registerDataReaderType(
        QStringLiteral("kelvaraStructuredGridReader"), QStringList(), createKelvaraStructuredGridReader));
    // Deletes the directory at the end of the test, so it has to outlive the reader's run.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("grid.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The last number on each line is the point count: 3 times 2 gives the 6 points checked below.
    file.write("Emission 0 1 3\nSpot 10 20 2\n");
    // Closing writes out the buffered text; before that the reader might find an empty file.
    file.close();
    feed.feed(0, file.fileName());
    reader.run();
    kelvaraStructuredGrid *grid = output<kelvaraStructuredGrid>(&reader, 0);
    QVERIFY(grid);
    QCOMPARE(grid->totalNumberOfPoints(), 6LL);
    // The reset node that failed at the start now gets its grid.
    reset.run();
    QVERIFY(output<kelvaraStructuredGrid>(&reset, 0));
}

// A false flag or a negative count means that port is not fed at all, which differs from feeding
// 0.
void tst_gridMatrixNodes::builderAddsDimensions_data()
{
    QTest::addColumn<bool>("withMin");
    QTest::addColumn<double>("min");
    QTest::addColumn<bool>("withMax");
    QTest::addColumn<double>("max");
    QTest::addColumn<long long>("count");
    QTest::addColumn<QVector<double>>("coordinates");
    // With neither bounds nor count the builder falls back to 0, 1 and two points.
    QTest::newRow("defaults") << false << 0.0 << false << 0.0 << -1LL << QVector<double>{0.0, 1.0};
    QTest::newRow("0..10 in 11") << true << 0.0 << true << 10.0 << 11LL
                                 << QVector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A single point leaves no interval: a step of (9 - 3.5) / (1 - 1) would divide by zero, so
    // the minimum alone is expected.
    QTest::newRow("one point sits at the minimum")
        << true << 3.5 << true << 9.0 << 1LL << QVector<double>{3.5};
}

void tst_gridMatrixNodes::builderAddsDimensions()
{
    QFETCH(bool, withMin);
    QFETCH(double, min);
    QFETCH(bool, withMax);
    QFETCH(double, max);
    QFETCH(long long, count);
    QFETCH(QVector<double>, coordinates);
    kelvaraComposerNodeStructuredGridBuilder node;
    tstFeeder feed(&node);
    // The returned pointer is the very object on the port, so the test can look at what the node
    // did to it.
    kelvaraStructuredGrid *grid = feed.feed(0, kelvaraStructuredGrid());
    feed.feed(1, QStringLiteral("Emission"));
    if (withMin)
        feed.feed(2, min);
    if (withMax)
        feed.feed(3, max);
    if (count >= 0)
        feed.feed(4, count);
    node.run();
    // Compares addresses: the builder extends the received grid and passes it on, without making
    // another.
    QCOMPARE(output<kelvaraStructuredGrid>(&node, 0), grid);
    QCOMPARE(grid->numberOfDimensions(), 1);
    QCOMPARE(grid->dimensionName(0), QStringLiteral("Emission"));
    QCOMPARE(grid->numberOfPoints(0), (long long)coordinates.size());
    QCOMPARE(toVector(grid->coordinates(0)), coordinates);
    // A second run adds a second dimension.
    node.run();
    // run() is not idempotent: it appends a dimension each time, even under the same name.
    QCOMPARE(grid->numberOfDimensions(), 2);
}

void tst_gridMatrixNodes::builderRefusesImpossibleCounts_data()
{
    QTest::addColumn<long long>("count");
    QTest::newRow("zero") << 0LL;
    QTest::newRow("negative") << -4LL;
    // One above the largest count allowed, 10000000.
    QTest::newRow("beyond the reader's limit") << 10000001LL;
}

// The count must be checked before the grid is touched, so a refused run leaves the received grid
// without dimensions and emits nothing.
void tst_gridMatrixNodes::builderRefusesImpossibleCounts()
{
    QFETCH(long long, count);
    tstLogCapture log;
    kelvaraComposerNodeStructuredGridBuilder node;
    tstFeeder feed(&node);
    kelvaraStructuredGrid *grid = feed.feed(0, kelvaraStructuredGrid());
    feed.feed(1, QStringLiteral("Emission"));
    feed.feed(4, count);
    node.run();
    QVERIFY(!output<kelvaraStructuredGrid>(&node, 0));
    QCOMPARE(grid->numberOfDimensions(), 0);
    // value(0) gives an empty string when nothing was logged, so the check fails cleanly.
    QVERIFY(log.messages().value(0).startsWith(QStringLiteral("ERROR")));
    QVERIFY(log.contains(QStringLiteral("is outside 1 ... 10000000")));
}

// Chains reset, emission and spot through real ports, then compares the result with a grid
// computed by hand here.
void tst_gridMatrixNodes::builderMatchesTheDriversGrid()
{
    // Two builders on one reset grid, as the HJB composition adds emission then spot.
    kelvaraComposerNodeStructuredGridReset reset;
    reset.run();
    kelvaraStructuredGrid *grid = output<kelvaraStructuredGrid>(&reset, 0);
    QVERIFY(grid);
    kelvaraComposerNodeStructuredGridBuilder emission, spot;
    tstFeeder a(&emission), b(&spot);
    // Port 0 comes from the reset node, while the feeder fills the other ports. The spot builder
    // is linked to the emission builder in the same way further down.
    connectPorts(reset.emitters().value(0), emission.receivers().value(0));
    a.feed(1, QStringLiteral("Emission"));
    a.feed(2, 0.0);
    a.feed(3, 0.3);
    a.feed(4, 7LL);
    connectPorts(emission.emitters().value(0), spot.receivers().value(0));
    b.feed(1, QStringLiteral("Spot"));
    b.feed(2, 10.0);
    b.feed(3, 110.0);
    b.feed(4, 5LL);
    // The order matters: the spot builder receives the grid from the emission builder, and
    // dimension 0 has to be Emission.
    emission.run();
    spot.run();
    // The driver's buildGrid forms min + k h the same way.
    kelvaraStructuredGrid expected;
    for (auto row : {std::make_tuple("Emission", 0.0, 0.3, 7LL), std::make_tuple("Spot", 10.0, 110.0, 5LL)}) {
        // The current count is the index of the dimension about to be added.
        const int d = expected.numberOfDimensions();
        expected.setNumberOfDimensions(d + 1);
        expected.setDimensionName(d, QString::fromLatin1(std::get<0>(row)));
        const long long n = std::get<3>(row);
        expected.setNumberOfPoints(d, n);
        // Emission has h = 0.3 / 6 = 0.05 and Spot has h = 100 / 4 = 25, giving 10, 35, 60, 85,
        // 110. Both counts are above 1, so there is no division by zero.
        const double h = (std::get<2>(row) - std::get<1>(row)) / double(n - 1);
        moxContainerVector<double> c(n);
        // Multiplies k by h instead of adding h repeatedly; a running sum could round differently
        // and break the comparison.
        for (long long k = 0; k < n; ++k)
            c.data()[k] = std::get<1>(row) + double(k) * h;
        expected.setCoordinates(d, c);
    }
    QCOMPARE(grid->numberOfDimensions(), 2);
    for (int d = 0; d < 2; ++d) {
        QCOMPARE(grid->dimensionName(d), expected.dimensionName(d));
        QCOMPARE(grid->numberOfPoints(d), expected.numberOfPoints(d));
        QCOMPARE(toVector(grid->coordinates(d)), toVector(expected.coordinates(d)));
    }
    // The grid made by the reset node went through both builders without being copied.
    QCOMPARE(output<kelvaraStructuredGrid>(&spot, 0), grid);
}

// Outputs 1 to 3 are compared by address: they point at the grid's own name, point count and
// coordinates. The grid must therefore outlive any use of these outputs.
void tst_gridMatrixNodes::gridNodePointsIntoTheGrid()
{
    kelvaraStructuredGrid grid = makeGrid({4, 3});
    kelvaraComposerNodeStructuredGrid node;
    tstFeeder feed(&node);
    feed.feedPointer(0, &grid);
    node.run(); // without the index: nothing
    QVERIFY(!output<long long>(&node, 0));
    long long *index = feed.feed(1, 1LL);
    node.run();
    // Output 0 is the number of dimensions, 2 for this grid, whichever index is fed.
    QCOMPARE(*output<long long>(&node, 0), 2LL);
    QCOMPARE(output<QString>(&node, 1), &grid.dimensionName(1));
    QCOMPARE(output<long long>(&node, 2), &grid.numberOfPoints(1));
    QCOMPARE(outputVector<double>(&node, 3), &grid.coordinates(1));
    // An index outside the dimensions emits nothing new.
    tstLogCapture log;
    *index = 2;
    // Valid indexes are 0 and 1, so 2 is refused. The output must keep the pointer from the
    // previous run instead of turning null or moving to other memory.
    long long *before = output<long long>(&node, 2);
    node.run();
    QCOMPARE(output<long long>(&node, 2), before);
    QVERIFY(log.contains(QStringLiteral("outside the grid's")));
}

// kind is the number cast to IndexesType in the test. Text that isn't matched exactly gives 0,
// lower-case "inside" included. A dimension and value of -1 stand for "not given", and "Boundary"
// without an index keeps kind 3 with both at -1.
void tst_gridMatrixNodes::indexesKinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withIndex");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dimension");
    QTest::addColumn<long long>("value");
    QTest::newRow("Inside") << QStringLiteral("Inside") << true << 1 << -1 << -1LL;
    QTest::newRow("All boundaries") << QStringLiteral("All boundaries") << true << 2 << -1 << -1LL;
    QTest::newRow("Boundary 1 = 2") << QStringLiteral("Boundary") << true << 3 << 1 << 2LL;
    QTest::newRow("Boundary without index") << QStringLiteral("Boundary") << false << 3 << -1 << -1LL;
    QTest::newRow("inside in lower case") << QStringLiteral("inside") << true << 0 << -1 << -1LL;
    QTest::newRow("other text") << QStringLiteral("x") << true << 0 << -1 << -1LL;
}

void tst_gridMatrixNodes::indexesKinds()
{
    QFETCH(QString, text);
    QFETCH(bool, withIndex);
    QFETCH(int, kind);
    QFETCH(int, dimension);
    QFETCH(long long, value);
    kelvaraStructuredGrid grid = makeGrid({4, 3});
    kelvaraComposerNodeStructuredGridIndexes node;
    tstFeeder feed(&node);
    feed.feedPointer(0, &grid);
    feed.feed(1, text);
    // The index ports are also fed for kinds that don't use them. Those rows still expect -1 and
    // -1, so the node has to ignore the fed 1 and 2.
    if (withIndex) {
        feed.feed(2, 1LL);
        feed.feed(3, 2LL);
    }
    node.run();
    // The expected lists come from the grid itself: the test checks how the node turns text and
    // ports into this call, not how the grid finds the points.
    const auto expected = grid.indexes(kelvaraStructuredGrid::IndexesType(kind), dimension, value);
    auto *lists = outputVector<QVector<long long>>(&node, 0);
    QVERIFY(lists);
    QVERIFY(*lists == expected);
    QCOMPARE(*output<long long>(&node, 1), expected.count());
    // A second run refills the same list.
    node.run();
    QCOMPARE(outputVector<QVector<long long>>(&node, 0), lists);
    // An unchanged count shows that the list is emptied before it is filled again; appending would
    // double it.
    QCOMPARE(lists->count(), expected.count());
}

// Adds one input at a time: no lists, lists without an index, a good index, then an index past the
// end.
void tst_gridMatrixNodes::extractorChecksTheIndex()
{
    moxContainerVector<QVector<long long>> lists;
    lists.append(QVector<long long>{1, 2});
    lists.append(QVector<long long>{7});
    kelvaraComposerNodeStructuredGridIndexesExtractor node;
    tstFeeder feed(&node);
    tstLogCapture log(moxLog::Info);
    node.run();
    QVERIFY(log.contains(
        QStringLiteral("WARN  - no vector specified in structured grid indexes extractor node")));
    feed.feedVectorPointer(0, &lists);
    node.run();
    QVERIFY(log.contains(QStringLiteral("no index specified in structured grid indexes extractor node")));
    // Index 1 picks the second list, {7}. The pointer is kept so that the index can be changed
    // without feeding again.
    long long *index = feed.feed(1, 1LL);
    node.run();
    QCOMPARE(*output<QVector<long long>>(&node, 0), (QVector<long long>{7}));
    *index = 2;
    node.run();
    QVERIFY(log.contains(QStringLiteral("index 2 outside the 2 vectors")));
    // The refused index leaves the last good output in place.
    QCOMPARE(*output<QVector<long long>>(&node, 0), (QVector<long long>{7}));
}

// A connected grid is emptied and passed on, so the caller's own object changes and no new grid is
// requested from the registry.
void tst_gridMatrixNodes::resetEmptiesTheGrid()
{
    kelvaraStructuredGrid grid = makeGrid({3, 3});
    kelvaraComposerNodeStructuredGridReset node;
    tstFeeder feed(&node);
    feed.feedPointer(0, &grid);
    node.run();
    QCOMPARE(output<kelvaraStructuredGrid>(&node, 0), &grid);
    QCOMPARE(grid.numberOfDimensions(), 0);
}

// A line has one entry for the point itself and one for each direct neighbour, so the total is
// points + 2 * neighbouring pairs. For 3 x 3 that is 9 + 2 * (6 + 6) = 33.
void tst_gridMatrixNodes::patterns_data()
{
    QTest::addColumn<QVector<long long>>("counts");
    QTest::addColumn<int>("nonZeros");
    QTest::addColumn<QVector<int>>("firstColumns");
    // The end points have one neighbour and the middle has two: 2 + 3 + 2 = 7. All three lines are
    // listed here.
    QTest::newRow("1D of 3") << QVector<long long>{3} << 7 << QVector<int>{0, 1, 0, 1, 2, 1, 2};
    QTest::newRow("3 x 3") << QVector<long long>{3, 3} << 33 << QVector<int>{0, 1, 3};
    QTest::newRow("one point") << QVector<long long>{1, 1} << 1 << QVector<int>{0};
    // 20 points, 16 pairs along the first dimension and 15 along the second: 20 + 2 * 31 = 82.
    QTest::newRow("5 x 4") << QVector<long long>{5, 4} << 5 * 4 + 2 * (4 * 4 + 5 * 3)
                           << QVector<int>{0, 1, 5};
}

void tst_gridMatrixNodes::patterns()
{
    QFETCH(QVector<long long>, counts);
    QFETCH(int, nonZeros);
    QFETCH(QVector<int>, firstColumns);
    kelvaraStructuredGrid grid = makeGrid(counts);
    kelvaraComposerNodeSparseMatrixBuilder node;
    tstFeeder feed(&node);
    feed.feedPointer(0, &grid);
    node.run();
    kelvaraSparseMatrix *m = output<kelvaraSparseMatrix>(&node, 0);
    QVERIFY(m);
    // The matrix has one line per grid point.
    QCOMPARE((long long)m->lineNumber(), grid.totalNumberOfPoints());
    QCOMPARE(m->nonZeroCoefficientsNumber(), nonZeros);
    const QVector<int> columns = toVector(m->columns());
    // Compares the leading columns only, as many as the row lists.
    QCOMPARE(columns.mid(0, firstColumns.size()), firstColumns);
    // The console solver's function gives the same arrays.
    std::unique_ptr<kelvaraSparseMatrix> shared(createSparseMatrix(&grid));
    QCOMPARE(toVector(shared->lines()), toVector(m->lines()));
    QCOMPARE(toVector(shared->columns()), columns);
    // The builder sets the pattern and leaves the coefficients at zero.
    for (int k = 0; k < m->nonZeroCoefficientsNumber(); ++k)
        QCOMPARE(m->coefficient(k), 0.0);
    // Column ids ascend within each line.
    for (int i = 0; i < m->lineNumber(); ++i) {
        // lines() holds start offsets, and entry i + 1 marks the end of line i. Starting one past
        // the beginning gives each entry a predecessor in the same line; a line with one entry is
        // skipped.
        for (int k = m->lines().at(i) + 1; k < m->lines().at(i + 1); ++k)
            QVERIFY(m->columns().at(k - 1) < m->columns().at(k));
    }
}

void tst_gridMatrixNodes::patternRebuildReusesTheMatrix()
{
    kelvaraStructuredGrid grid = makeGrid({3, 3});
    kelvaraComposerNodeSparseMatrixBuilder node;
    tstFeeder feed(&node);
    feed.feedPointer(0, &grid);
    node.run();
    kelvaraSparseMatrix *first = output<kelvaraSparseMatrix>(&node, 0);
    // Assigns to the object the node already points to, so the next run sees the new shape without
    // feeding.
    grid = makeGrid({4, 2});
    node.run();
    // The same matrix object is refilled, so pointers held by later nodes stay valid while its
    // size goes from 9 lines to 8.
    QCOMPARE(output<kelvaraSparseMatrix>(&node, 0), first);
    QCOMPARE(first->lineNumber(), 8);
    std::unique_ptr<kelvaraSparseMatrix> shared(createSparseMatrix(&grid));
    QCOMPARE(toVector(first->columns()), toVector(shared->columns()));
}

// Covers the label hints, a run without inputs, a product, and a vector of the wrong length, all
// on one node so that the result is followed across the runs.
void tst_gridMatrixNodes::productNode()
{
    kelvaraStructuredGrid grid = makeGrid({3});
    // The pattern of three points has 7 slots, stored line by line, which fixes where each value
    // below lands.
    std::unique_ptr<kelvaraSparseMatrix> a(createSparseMatrix(&grid));
    moxContainerVector<double> values(7);
    for (int k = 0; k < 7; ++k)
        values.data()[k] = k + 1.0; // [[1 2 0] [3 4 5] [0 6 7]]
    a->setCoefficients(values);
    kelvaraComposerNodeSparseMatrixOperatorBinaryRightProductMV node;
    QCOMPARE(node.type(), QStringLiteral("kelvaraSparseMatrixProductVector"));
    // Hints are asked for port numbers beyond the two inputs fed here as well: 0 gives matrix, 5
    // gives vector.
    QCOMPARE(node.inputLabelHint(0), QStringLiteral("matrix"));
    QCOMPARE(node.inputLabelHint(5), QStringLiteral("vector"));
    QCOMPARE(node.outputLabelHint(3), QStringLiteral("vector"));
    tstLogCapture log;
    node.run();
    QVERIFY(log.contains(QStringLiteral("Inputs not specified. Nothing is done")));
    QVERIFY(outputVector<double>(&node, 0)); // the empty result is emitted
    tstFeeder feed(&node);
    feed.feedPointer(0, a.get());
    moxContainerVector<double> x(3);
    x.data()[0] = 1;
    x.data()[1] = 2;
    x.data()[2] = 3;
    moxContainerVector<double> *input = feed.feedVector(1, x);
    node.run();
    moxContainerVector<double> *result = outputVector<double>(&node, 0);
    // 1*1 + 2*2 = 5, then 3*1 + 4*2 + 5*3 = 26, then 6*2 + 7*3 = 33.
    QCOMPARE(toVector(*result), (QVector<double>{5, 26, 33}));
    // Lengthens the vector already on the port to 4 entries against 3 matrix columns.
    input->append(4.0);
    node.run();
    QVERIFY(
        log.contains(QStringLiteral("Matrix's row and vector's column are different size. Nothing is done")));
    // The refused run keeps both the result object and the values of the last good product.
    QCOMPARE(outputVector<double>(&node, 0), result);
    QCOMPARE(toVector(*result), (QVector<double>{5, 26, 33}));
}

// The stored order is line by line, so the diagonal sits in slots 0 and 3 and the diagonal rows
// change just those two values. Dividing by 0 must leave the matrix as it was.
void tst_gridMatrixNodes::modifiersChangeTheReceivedMatrix_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("v");
    QTest::addColumn<QVector<double>>("expected");
    // [[1 2] [3 4]] stored 1 2 3 4.
    QTest::newRow("mult") << QStringLiteral("kelvaraSparseMatrixAllMult") << 2.0
                          << QVector<double>{2, 4, 6, 8};
    QTest::newRow("divide") << QStringLiteral("kelvaraSparseMatrixAllDivide") << 2.0
                            << QVector<double>{0.5, 1, 1.5, 2};
    QTest::newRow("divide by 0") << QStringLiteral("kelvaraSparseMatrixAllDivide") << 0.0
                                 << QVector<double>{1, 2, 3, 4};
    QTest::newRow("add") << QStringLiteral("kelvaraSparseMatrixAllAdd") << 1.0 << QVector<double>{2, 3, 4, 5};
    QTest::newRow("substract") << QStringLiteral("kelvaraSparseMatrixAllSubstract") << 1.0
                               << QVector<double>{0, 1, 2, 3};
    QTest::newRow("diagonal +") << QStringLiteral("kelvaraSparseMatrixAddToDiagonal") << 1.0
                                << QVector<double>{2, 2, 3, 5};
    QTest::newRow("diagonal -") << QStringLiteral("kelvaraSparseMatrixSubstractToDiagonal") << 1.0
                                << QVector<double>{0, 2, 3, 3};
}

void tst_gridMatrixNodes::modifiersChangeTheReceivedMatrix()
{
    QFETCH(QString, type);
    QFETCH(double, v);
    QFETCH(QVector<double>, expected);
    // Built directly from the type's ending, without a factory. An unmatched type would fall to
    // AddToDiagonal, and the type() comparison below would then fail.
    std::unique_ptr<kelvaraComposerNodeSparseMatrixOperatorModifier> node;
    if (type.endsWith(QLatin1String("AllMult")))
        node.reset(new kelvaraComposerNodeSparseMatrixOperatorModifierAllMult);
    else if (type.endsWith(QLatin1String("AllDivide")))
        node.reset(new kelvaraComposerNodeSparseMatrixOperatorModifierAllDivide);
    else if (type.endsWith(QLatin1String("AllAdd")))
        node.reset(new kelvaraComposerNodeSparseMatrixOperatorModifierAllAdd);
    else if (type.endsWith(QLatin1String("AllSubstract")))
        node.reset(new kelvaraComposerNodeSparseMatrixOperatorModifierAllSubstract);
    else if (type.endsWith(QLatin1String("SubstractToDiagonal")))
        node.reset(new kelvaraComposerNodeSparseMatrixOperatorModifierSubstractToDiagonal);
    else
        node.reset(new kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal);
    QCOMPARE(node->type(), type);
    QCOMPARE(node->inputLabelHint(3), QStringLiteral("value"));
    QCOMPARE(node->outputLabelHint(0), QStringLiteral("matrix"));
    kelvaraSparseMatrix m;
    m.initialize(2, 4);
    m.setNonZeroCoefficientLineByLine({2, 2}, {0, 1, 0, 1});
    moxContainerVector<double> values(4);
    for (int k = 0; k < 4; ++k)
        values.data()[k] = k + 1.0;
    m.setCoefficients(values);
    tstLogCapture log;
    tstFeeder feed(node.get());
    feed.feedPointer(0, &m);
    // Runs with the matrix but no value. It must emit nothing and must not change m, or the
    // expected values after the second run would be off.
    node->run();
    QVERIFY(log.contains(QStringLiteral("Inputs not specified. Nothing is done")));
    QVERIFY(!output<kelvaraSparseMatrix>(node.get(), 0));
    feed.feed(1, v);
    node->run();
    // The operators work in place: the output is the received matrix, so whoever shares it sees
    // the changed coefficients.
    QCOMPARE(output<kelvaraSparseMatrix>(node.get(), 0), &m);
    QCOMPARE(toVector(m.coefficients()), expected);
}

void tst_gridMatrixNodes::diagonalEntryInsertedOnlyIntoAFreeSlot()
{
    // Line 1 lacks its diagonal entry; with a spare slot it is inserted, without one the matrix warns.
    for (int capacity : {3, 2}) {
        kelvaraSparseMatrix m;
        // Room for 3 entries in the first pass and 2 in the second, while the pattern below uses
        // 2.
        m.initialize(2, capacity);
        // Each line has a single entry, at column 0, so (0, 0) exists and (1, 1) doesn't.
        m.setNonZeroCoefficientLineByLine({1, 1}, {0, 0});
        kelvaraComposerNodeSparseMatrixOperatorModifierAddToDiagonal node;
        tstFeeder feed(&node);
        feed.feedPointer(0, &m);
        feed.feed(1, 1.0);
        // Created anew for each capacity, so a warning from one pass can't reach the other.
        tstLogCapture log;
        node.run();
        // The matrix is emitted in both cases, even when one diagonal entry could not be added.
        QCOMPARE(output<kelvaraSparseMatrix>(&node, 0), &m);
        if (capacity == 3) {
            QCOMPARE(m.nonZeroCoefficientsNumber(), 3);
            // A negative slot means the entry is absent, so this is checked before the slot is
            // used to read a coefficient.
            QVERIFY(m.slot(1, 1) >= 0);
            QCOMPARE(m.coefficient(m.slot(1, 1)), 1.0);
            QVERIFY(!log.contains(QStringLiteral("No free slot")));
        } else {
            QCOMPARE(m.nonZeroCoefficientsNumber(), 2);
            QVERIFY(log.contains(QStringLiteral("No free slot left in the sparse matrix")));
        }
        QCOMPARE(m.coefficient(m.slot(0, 0)), 1.0);
    }
}

// Creates a QCoreApplication, so these tests run without a display; no view node is used here.
QTEST_GUILESS_MAIN(tst_gridMatrixNodes)
#include "tst_gridMatrixNodes.moc"
