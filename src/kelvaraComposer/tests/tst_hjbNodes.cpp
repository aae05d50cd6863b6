// HJB computing nodes, the sparse system solver with a real solver plugin and the value-function
// writer, node by node.

#include "nodeTestFixtures.h"

#include <kelvaraComposer/kelvaraComposerMetaTypes.h>
#include <kelvaraComposer/kelvaraComposerNodeHJBPolicyIterationStopCriterium>
#include <kelvaraComposer/kelvaraComposerNodeHJBSparseMatrixBuilderSolver>
#include <kelvaraComposer/kelvaraComposerNodeHJBVectorBuilder>
#include <kelvaraComposer/kelvaraComposerNodeHJBVectorBuilderRHS>
#include <kelvaraComposer/kelvaraComposerNodeHJBWriteValueFunction>
#include <kelvaraComposer/kelvaraComposerNodeSparseSystemSolver>
#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraHJB/kelvaraHJBSystemBuilders>
#include <moxCore/moxPluginManager>

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The coordinate of point k on axis d is 0.5 k + d, so axes differ even where their counts agree.
// makeGrid({3, 2}) has 0, 0.5, 1 on axis 0 and 1, 1.5 on axis 1, the values writerFiles() reads
// back from the file.
kelvaraStructuredGrid makeGrid(const QVector<long long> &counts)
{
    kelvaraStructuredGrid grid;
    grid.setNumberOfDimensions(counts.size());
    for (int d = 0; d < counts.size(); ++d) {
        grid.setDimensionName(d, QStringLiteral("d%1").arg(d));
        grid.setNumberOfPoints(d, counts[d]);
        moxContainerVector<double> c(counts[d]);
        for (long long k = 0; k < counts[d]; ++k)
            c.data()[k] = 0.5 * double(k) + d;
        grid.setCoordinates(d, c);
    }
    return grid;
}

moxContainerVector<double> vec(const QVector<double> &v)
{
    moxContainerVector<double> r(v.size());
    for (int i = 0; i < v.size(); ++i)
        r.data()[i] = v[i];
    return r;
}

// Copies into a type that QCOMPARE can compare as a whole, so one check covers both the length and
// the values.
QVector<double> toVector(const moxContainerVector<double> &v)
{
    QVector<double> r;
    for (long long i = 0; i < v.count(); ++i)
        r << v.at(i);
    return r;
}

// The 3-point 1D stencil with coefficients 1..7: [[1 2 0] [3 4 5] [0 6 7]].
std::unique_ptr<kelvaraSparseMatrix> sampleMatrix()
{
    // The grid is destroyed on return while the matrix goes on to the caller, so the helper relies
    // on the matrix not needing its grid after createSparseMatrix().
    kelvaraStructuredGrid grid = makeGrid({3});
    std::unique_ptr<kelvaraSparseMatrix> a(createSparseMatrix(&grid));
    // The two outer lines have two neighbours and the middle one three, hence 2 + 3 + 2 = 7
    // coefficients, given line by line.
    a->setCoefficients(vec({1, 2, 3, 4, 5, 6, 7}));
    return a;
}

// A file that cannot be opened gives the same empty array as a file of 0 bytes, so a caller that
// must tell them apart has to ask for existence as well.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot the rows of the slot of the same name
// with _data appended. The tests build their own node and inputs on the stack, so none depends on
// the node state left by another.
class tst_hjbNodes : public QObject
{
    Q_OBJECT

private slots:
    void vectorBuilderResizes();
    void rightHandSide_data();
    void rightHandSide();
    void rightHandSideRefusesShortInputs();
    void rightHandSideRefusesEmptyInputs_data();
    void rightHandSideRefusesEmptyInputs();
    void matrixBuilderSolver();
    void matrixBuilderSolverInsertsMissingDiagonal();
    void stopCriterium_data();
    void stopCriterium();
    void solverKeepsItsInputAndSolves();
    void writerFiles();
    void writerRefusals_data();
    void writerRefusals();
};

void tst_hjbNodes::vectorBuilderResizes()
{
    kelvaraComposerNodeHJBVectorBuilder node;
    tstLogCapture log;
    // With nothing connected this node still emits a vector, an empty one, whereas the right-hand
    // side node emits a null output in that case.
    node.run();
    moxContainerVector<double> *v = outputVector<double>(&node, 0);
    QVERIFY(v);
    QCOMPARE(v->count(), 0LL);
    QVERIFY(log.contains(QStringLiteral("DEBUG - No input specified. Nothing is done.")));
    kelvaraStructuredGrid grid = makeGrid({3, 4});
    tstFeeder feed(&node);
    feed.feedPointer(0, &grid);
    node.run();
    QCOMPARE(toVector(*v), QVector<double>(12, 0.0));
    // Index 3 is the last one that survives the change from 12 to 4 values, so the 5 would show up
    // below if the node resized the vector without setting it to zero again.
    v->data()[3] = 5.0;
    // The node was fed the address of this object, so assigning to it changes the input without
    // feeding it again.
    grid = makeGrid({2, 2});
    node.run();
    // The same vector object must be resized in place, so that a pointer taken from the output
    // before the second run still holds.
    QCOMPARE(outputVector<double>(&node, 0), v);
    QCOMPARE(toVector(*v), QVector<double>(4, 0.0));
}

void tst_hjbNodes::rightHandSide_data()
{
    QTest::addColumn<bool>("withMatrix");
    QTest::addColumn<double>("s");
    QTest::addColumn<QVector<double>>("expected");
    // U = (1, 2, 3), F = (10, 20, 30), A U = (5, 26, 33).
    QTest::newRow("s = 0 copies U") << true << 0.0 << QVector<double>{1, 2, 3};
    // Negative zero compares equal to 0 although its bits differ, so it has to lead to the same
    // result as the row above, here without a matrix.
    QTest::newRow("s = -0 copies U") << false << -0.0 << QVector<double>{1, 2, 3};
    QTest::newRow("U + s F") << false << 0.5 << QVector<double>{1 + 0.5 * 10, 2 + 0.5 * 20, 3 + 0.5 * 30};
    // The lines of A U are 1 + 4 = 5, 3 + 8 + 15 = 26 and 12 + 21 = 33. Adding F and halving gives
    // 7.5, 23 and 31.5, so the expected result is 8.5, 25, 34.5.
    QTest::newRow("U + s (A U + F)") << true << 0.5
                                     << QVector<double>{1 + 0.5 * (5 + 10), 2 + 0.5 * (26 + 20),
                                                        3 + 0.5 * (33 + 30)};
}

void tst_hjbNodes::rightHandSide()
{
    QFETCH(bool, withMatrix);
    QFETCH(double, s);
    QFETCH(QVector<double>, expected);
    std::unique_ptr<kelvaraSparseMatrix> a = sampleMatrix();
    kelvaraComposerNodeHJBVectorBuilderRHS node;
    tstLogCapture log;
    // Run before anything is fed, to check that the node reports the missing input and leaves its
    // output null.
    node.run();
    QVERIFY(
        log.contains(QStringLiteral("No input specified in HJB Vector Builder RHS node. Nothing is done.")));
    QVERIFY(!outputVector<double>(&node, 0));
    tstFeeder feed(&node);
    // The matrix is an optional input: left unconnected, the A U term drops out and U + s F
    // remains.
    if (withMatrix)
        feed.feedPointer(0, a.get());
    // The pointer to the fed vector is kept so that the test can check afterwards that the node
    // did not compute in place on U.
    moxContainerVector<double> *u = feed.feedVector(1, vec({1, 2, 3}));
    feed.feed(2, s);
    feed.feedVector(3, vec({10, 20, 30}));
    node.run();
    moxContainerVector<double> *result = outputVector<double>(&node, 0);
    QVERIFY(result);
    QCOMPARE(toVector(*result), expected);
    QCOMPARE(toVector(*u), (QVector<double>{1, 2, 3}));
    // A repeated run must fill the vector already emitted instead of putting a new one on the
    // output.
    node.run();
    QCOMPARE(outputVector<double>(&node, 0), result);
}

void tst_hjbNodes::rightHandSideRefusesShortInputs()
{
    std::unique_ptr<kelvaraSparseMatrix> a = sampleMatrix();
    kelvaraComposerNodeHJBVectorBuilderRHS node;
    tstFeeder feed(&node);
    feed.feedPointer(0, a.get());
    // With four values in U, both F (3 values) and the matrix (3 lines) are too short at first,
    // and the report on F is expected. Appending a value to F further down leaves the matrix as
    // the only misfit.
    feed.feedVector(1, vec({1, 2, 3, 4}));
    // A step other than 0 makes both F and the matrix part of the sum.
    feed.feed(2, 1.0);
    moxContainerVector<double> *f = feed.feedVector(3, vec({1, 2, 3}));
    tstLogCapture log;
    node.run();
    QVERIFY(log.contains(QStringLiteral("Vector F holds 3 values for 4")));
    QVERIFY(!outputVector<double>(&node, 0));
    // The append works on the vector the node is already connected to, so the next run sees four
    // values without a new feed.
    f->append(4.0);
    node.run();
    QVERIFY(log.contains(QStringLiteral("Sparse Matrix of 3 lines does not fit a vector of 4")));
}

void tst_hjbNodes::rightHandSideRefusesEmptyInputs_data()
{
    QTest::addColumn<bool>("withMatrix");
    QTest::addColumn<double>("s");
    QTest::addColumn<QVector<double>>("f");
    QTest::newRow("both empty") << false << 1.0 << QVector<double>();
    QTest::newRow("both empty, matrix") << true << 1.0 << QVector<double>();
    QTest::newRow("empty U, F of 3") << false << 0.5 << QVector<double>{1, 2, 3};
    // With s = 0 the result would be a plain copy of U, yet an empty U is refused here too instead
    // of giving an empty output.
    QTest::newRow("empty U, s = 0") << false << 0.0 << QVector<double>();
}

void tst_hjbNodes::rightHandSideRefusesEmptyInputs()
{
    QFETCH(bool, withMatrix);
    QFETCH(double, s);
    QFETCH(QVector<double>, f);
    std::unique_ptr<kelvaraSparseMatrix> a = sampleMatrix();
    kelvaraComposerNodeHJBVectorBuilderRHS node;
    tstFeeder feed(&node);
    if (withMatrix)
        feed.feedPointer(0, a.get());
    // A connected vector of length 0 differs from a missing input: it has its own message, and the
    // output stays null as well.
    feed.feedVector(1, vec(QVector<double>()));
    feed.feed(2, s);
    feed.feedVector(3, vec(f));
    tstLogCapture log;
    node.run();
    QVERIFY(log.contains(QStringLiteral("Vector holds no values in HJB Vector Builder RHS node. Nothing is done.")));
    QVERIFY(!outputVector<double>(&node, 0));
}

// The node builds I - s A in a matrix of its own. The test first runs it with no input, then with
// the matrix alone, and expects the message for the input that is lacking at that stage.
void tst_hjbNodes::matrixBuilderSolver()
{
    std::unique_ptr<kelvaraSparseMatrix> a = sampleMatrix();
    kelvaraComposerNodeHJBSparseMatrixBuilderSolver node;
    tstFeeder feed(&node);
    tstLogCapture log;
    node.run();
    QVERIFY(log.contains(QStringLiteral("no matrix specified in HJB Sparse Matrix Builder Solver node")));
    feed.feedPointer(0, a.get());
    node.run();
    QVERIFY(log.contains(QStringLiteral("no scalar specified in HJB Sparse Matrix Builder Solver node")));
    // The returned pointer addresses the value the node reads, which lets the test change s later
    // without feeding it again.
    double *s = feed.feed(1, 0.0);
    node.run();
    kelvaraSparseMatrix *m = output<kelvaraSparseMatrix>(&node, 0);
    QVERIFY(m && m != a.get());
    // With s = 0 the result is the identity stored in the pattern of A: the diagonal sits at
    // positions 0, 3 and 6, and the neighbours stay in the pattern with the value 0.
    QCOMPARE(toVector(m->coefficients()), (QVector<double>{1, 0, 0, 1, 0, 0, 1}));
    *s = 0.5; // I - 0.5 A
    node.run();
    QCOMPARE(output<kelvaraSparseMatrix>(&node, 0), m);
    // Diagonal entries are 1 - 0.5 a, so 1, 4, 7 become 0.5, -1, -2.5. The others are -0.5 a, so
    // 2, 3, 5, 6 become -1, -1.5, -2.5, -3.
    QCOMPARE(toVector(m->coefficients()), (QVector<double>{0.5, -1, -1.5, -1, -2.5, -3, -2.5}));
    // The input must stay as it was: if the node wrote into A, the second run would start from the
    // result of the first.
    QCOMPARE(toVector(a->coefficients()), (QVector<double>{1, 2, 3, 4, 5, 6, 7}));
}

void tst_hjbNodes::matrixBuilderSolverInsertsMissingDiagonal()
{
    kelvaraSparseMatrix a;
    a.initialize(2, 3);
    a.setNonZeroCoefficientLineByLine({1, 1}, {0, 0});
    a.setCoefficients(vec({2, 4, 0}));
    kelvaraComposerNodeHJBSparseMatrixBuilderSolver node;
    tstFeeder feed(&node);
    feed.feedPointer(0, &a);
    feed.feed(1, 1.0);
    node.run();
    kelvaraSparseMatrix *m = output<kelvaraSparseMatrix>(&node, 0);
    // The entry has to exist before its coefficient is read by slot. With s = 1 the values are 1 -
    // 0 = 1 at (1, 1), 1 - 2 = -1 at (0, 0) and -4 at (1, 0).
    QVERIFY(m->slot(1, 1) >= 0);
    QCOMPARE(m->coefficient(m->slot(1, 1)), 1.0);
    QCOMPARE(m->coefficient(m->slot(0, 0)), -1.0);
    QCOMPARE(m->coefficient(m->slot(1, 0)), -4.0);
}

void tst_hjbNodes::stopCriterium_data()
{
    QTest::addColumn<QVector<double>>("older");
    QTest::addColumn<QVector<double>>("newer");
    QTest::addColumn<double>("expected");
    // The criterion is one quotient of two maxima, not a maximum of quotients: the largest change
    // 0.5 over the largest new value 2 gives 0.25, while dividing component by component would
    // give 0.5 / 1.5.
    QTest::newRow("0.5 / 2") << QVector<double>{1, 2} << QVector<double>{1.5, 2} << 0.25;
    QTest::newRow("equal") << QVector<double>{1, -3} << QVector<double>{1, -3} << 0.0;
    QTest::newRow("0 / 0") << QVector<double>{0, 0} << QVector<double>{0, 0}
                           << std::numeric_limits<double>::quiet_NaN();
    // Shows that the divisor comes from the newer vector: the change is 1 and the newer maximum 0,
    // hence infinity. Dividing by the older maximum would give 1.
    QTest::newRow("d / 0") << QVector<double>{1, 0} << QVector<double>{0, 0}
                           << std::numeric_limits<double>::infinity();
    // The first component has a NaN change and a NaN value, and neither enters its maximum. The
    // second one decides: a change of 1 over a value of 2.
    QTest::newRow("NaN never a maximum") << QVector<double>{1, 1} << QVector<double>{std::nan(""), 2} << 0.5;
}

void tst_hjbNodes::stopCriterium()
{
    QFETCH(QVector<double>, older);
    QFETCH(QVector<double>, newer);
    QFETCH(double, expected);
    kelvaraComposerNodeHJBPolicyIterationStopCriterium node;
    tstFeeder feed(&node);
    // Only the older iterate is connected for the first run. One vector is not enough for a
    // quotient, so the node reports it and the output stays null.
    feed.feedVector(1, vec(older));
    tstLogCapture log;
    node.run();
    QVERIFY(log.contains(QStringLiteral("No input specified. Nothing is done.")));
    QVERIFY(!output<double>(&node, 0));
    feed.feedVector(2, vec(newer));
    node.run();
    const double result = *output<double>(&node, 0);
    // NaN is not equal to itself, so the 0 / 0 row is checked with isnan() instead of a
    // comparison.
    if (std::isnan(expected))
        QVERIFY(std::isnan(result));
    else
        QCOMPARE(result, expected);
}

void tst_hjbNodes::solverKeepsItsInputAndSolves()
{
    // The solver implementation comes from a plugin, so the path has to be set and the plugins
    // loaded before createProcess() can find it by name.
    moxPluginManager::instance()->setPath(QStringLiteral(KELVARA_PLUGIN_DIR));
    moxPluginManager::instance()->initialize();
    kelvaraComposerNodeSparseSystemSolver node;
    tstFeeder feed(&node);
    // A diagonally dominant system: [[4 1 0] [1 4 1] [0 1 4]] x = (5, 6, 5), solution (1, 1, 1).
    kelvaraStructuredGrid grid = makeGrid({3});
    std::unique_ptr<kelvaraSparseMatrix> a(createSparseMatrix(&grid));
    a->setCoefficients(vec({4, 1, 1, 4, 1, 1, 4}));
    feed.feedPointer(0, a.get());
    moxContainerVector<double> *lhs = feed.feedVector(1, vec({0, 0, 0}));
    feed.feedVector(2, vec({5, 6, 5}));
    feed.feed(3, 1LL);
    feed.feed(4, 1LL);
    tstLogCapture log;
    // All inputs are connected but no implementation is chosen yet. The node must report that and
    // emit nothing, not even the start vector.
    node.run();
    QVERIFY(log.contains(QStringLiteral("No solver implementation found in HJB Sparse System Solver node!")));
    QVERIFY(!outputVector<double>(&node, 0));
    // In this matrix the neighbours in a line sum to at most 2 against a diagonal of 4, so a
    // Jacobi sweep at least halves the largest error and the iteration converges from any start
    // vector.
    QVERIFY(node.createProcess(QStringLiteral("kelvaraSparseSystemSolverJacobi")));
    node.run();
    moxContainerVector<double> *x = outputVector<double>(&node, 0);
    // The solver overwrites its start vector with the solution, so the node must hand it a copy;
    // otherwise the input would hold the solution after the run.
    QVERIFY(x && x != lhs);
    QCOMPARE(toVector(*lhs), (QVector<double>{0, 0, 0}));
    // The method is iterative, so the result is compared within a tolerance and not for equality.
    for (long long i = 0; i < 3; ++i)
        QVERIFY(std::fabs(x->at(i) - 1.0) < 1e-4);
    // A second solve starts again from the input's values and fills the same copy.
    lhs->data()[0] = 7.0;
    node.run();
    QCOMPARE(outputVector<double>(&node, 0), x);
    // The changed start value 7 must still be in the input, which shows that the second solve
    // worked on the copy as well.
    QCOMPARE(lhs->at(0), 7.0);
    QVERIFY(std::fabs(x->at(0) - 1.0) < 1e-4);
}

void tst_hjbNodes::writerFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vf.bin"));
    kelvaraStructuredGrid grid = makeGrid({3, 2});
    kelvaraComposerNodeHJBWriteValueFunction node;
    QCOMPARE(node.outputLabelHint(0), QStringLiteral("output"));
    // The inputs fed below are 0 to 4, so index 5 lies past them and gets the plain label.
    QCOMPARE(node.inputLabelHint(5), QStringLiteral("input"));
    tstFeeder feed(&node);
    feed.feed(0, path);
    feed.feedPointer(1, &grid);
    moxContainerVector<double> *values = feed.feedVector(2, vec({1, 2, 3, 4, 5, 6}));
    // Time 0 creates the file and later times append to it. The pointer is kept to step the time
    // in the loop below.
    long long *time = feed.feed(3, 0LL);
    // The maximum time is inclusive: times 0 to 4 make a file of 5 blocks.
    feed.feed(4, 4LL);
    node.run();
    // The header takes 12 + 8 (3 + 2) = 52 bytes, and a block of 3 x 2 doubles takes 48. After
    // time 0 the file holds the header and one block.
    QCOMPARE(QFileInfo(path).size(), 52LL + 48);
    for (long long t = 1; t <= 4; ++t) {
        *time = t;
        // The values carry their time, 10 t + i, so a block read back tells which run wrote it:
        // time 4 gives 40 to 45.
        for (int i = 0; i < 6; ++i)
            values->data()[i] = 10.0 * t + i;
        node.run();
    }
    kelvaraValueFunctionFile file;
    QVERIFY2(file.open(path), qPrintable(file.errorString()));
    QCOMPARE(file.count(), 5);
    // Axis 0 of the grid is stored as emission and axis 1 as spot, so swapping the dimensions
    // would show here.
    QCOMPARE(file.emission(), (QVector<double>{0, 0.5, 1}));
    QCOMPARE(file.spot(), (QVector<double>{1, 1.5}));
    QVector<double> block(6);
    // readBlock() counts in the order of writing: block 0 is the one of time 0, block 4 the one of
    // time 4.
    QVERIFY(file.readBlock(0, block.data()));
    QCOMPARE(block, (QVector<double>{1, 2, 3, 4, 5, 6}));
    QVERIFY(file.readBlock(4, block.data()));
    QCOMPARE(block, (QVector<double>{40, 41, 42, 43, 44, 45}));
    // Level p at 12 + 8 (nE + nS) + 8 nE nS (count - 1 - p): level 0 is the last block written.
    const QByteArray bytes = readAll(path);
    double first = 0;
    // The offset is 52 + 48 x 4 = 244, which is not a multiple of 8, so the bytes are copied out
    // instead of being read through a double pointer.
    memcpy(&first, bytes.constData() + 52 + 48 * (5 - 1 - 0), 8);
    QCOMPARE(first, 40.0);
    file.close();
    // The file is full: another block is refused, the file stays.
    tstLogCapture log;
    *time = 5;
    node.run();
    QVERIFY(log.contains(QStringLiteral("already holds its 5 blocks")));
    QCOMPARE(QFileInfo(path).size(), 52LL + 5 * 48);
    // Time 0 starts the file again.
    *time = 0;
    node.run();
    QCOMPARE(QFileInfo(path).size(), 52LL + 48);
}

// The fault name selects the set-up in writerRefusals(). The message is a part of the expected log
// line and the level is its beginning.
void tst_hjbNodes::writerRefusals_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("level");
    QTest::newRow("append to a missing file") << "missing"
                                              << "the file does not exist"
                                              << "WARN";
    QTest::newRow("append to another grid's file") << "otherGrid"
                                                   << "holds 4 emission points, not 3"
                                                   << "WARN";
    QTest::newRow("append to a cut file") << "cut"
                                          << "does not end on a whole block"
                                          << "WARN";
    QTest::newRow("time 0 without Maximum time") << "noMaximum"
                                                 << "would give a file of 0 blocks"
                                                 << "WARN";
    QTest::newRow("3 dimensions") << "threeD"
                                  << "the grid has 3 dimensions"
                                  << "WARN";
    QTest::newRow("short vector") << "short"
                                  << "holds 5 values for 6 grid points"
                                  << "WARN";
    // The one row that expects an ERROR: here opening the file fails, while the other rows are
    // refused because the inputs or the existing file do not fit.
    QTest::newRow("unwritable path") << "unwritable"
                                     << "cannot be opened for writing"
                                     << "ERROR";
}

void tst_hjbNodes::writerRefusals()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QString, level);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("vf.bin"));
    kelvaraStructuredGrid grid = makeGrid({3, 2});
    QByteArray before;
    // Only these two faults need a file beforehand. The cut file gets 3 emission points and 6
    // values like the grid, so its sizes fit and the trouble is at its end. The other file gets 4
    // points and 8 values.
    if (fault == QLatin1String("otherGrid") || fault == QLatin1String("cut")) {
        kelvaraValueFunctionFile file;
        const QVector<double> e{0, 1, 2, 3}, s{0, 1};
        QVERIFY(file.create(path, e.constData(), fault == QLatin1String("cut") ? 3 : 4, s.constData(), 2, 3));
        const QVector<double> block(8, 1.0);
        QVERIFY(file.writeBlock(block.constData(), fault == QLatin1String("cut") ? 6 : 8));
        QVERIFY(file.finish());
        if (fault == QLatin1String("cut")) {
            // Three extra bytes are not a whole block of 48. The QFile closes at the end of this
            // scope, so they are on disk when the content is read for the later comparison.
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write("abc");
        }
        before = readAll(path);
    }
    if (fault == QLatin1String("threeD"))
        grid = makeGrid({3, 2, 1});
    if (fault == QLatin1String("unwritable"))
        path = dir.filePath(QStringLiteral("no/such/dir/vf.bin"));
    kelvaraComposerNodeHJBWriteValueFunction node;
    tstFeeder feed(&node);
    feed.feed(0, path);
    feed.feedPointer(1, &grid);
    feed.feedVector(2,
                    vec(fault == QLatin1String("short") ? QVector<double>(5, 1.0) : QVector<double>(6, 1.0)));
    // These faults concern an existing or absent file, so they run at time 2, which appends. The
    // others run at time 0, where the file would be created.
    const bool appending = fault == QLatin1String("missing") || fault == QLatin1String("otherGrid") ||
                           fault == QLatin1String("cut");
    feed.feed(3, appending ? 2LL : 0LL);
    if (fault != QLatin1String("noMaximum"))
        feed.feed(4, 3LL);
    tstLogCapture log;
    node.run();
    // A refusal gives a single log line: the node must stop at the first fault it finds.
    QCOMPARE(log.messages().size(), 1);
    QVERIFY2(log.messages().at(0).startsWith(level), qPrintable(log.messages().at(0)));
    QVERIFY2(log.contains(message), qPrintable(log.messages().at(0)));
    // An existing file must stay as it was byte by byte, including the one with the extra bytes.
    QCOMPARE(readAll(path), before);
    // The content alone cannot tell a missing file from an empty one. This check makes sure that a
    // refused run leaves no new file behind.
    QCOMPARE(QFileInfo::exists(path), !before.isEmpty());
}

// The main function sets up a QCoreApplication, so the tests need no display. The moc include has
// to follow because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_hjbNodes)
#include "tst_hjbNodes.moc"
