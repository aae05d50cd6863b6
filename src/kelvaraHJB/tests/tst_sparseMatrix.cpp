/*
 * Checks a sparse matrix that stores its entries line by line: an array of line starts, one longer
 * than the number of lines, and a column id and a value for each slot. The number of slots is
 * fixed by initialize; an insertion takes a free slot at the end of its line and moves the later
 * lines up. The tests fill small matrices through the different setters and compare the raw arrays
 * with ones worked out by hand. Calls that cannot be carried out must log a warning and leave the
 * matrix as it was, which is checked with a log capture.
 */
#include <QtTest>

#include "kelvaraHJBLogCapture.h"

#include <kelvaraHJB/kelvaraSparseMatrix>

namespace {

// Copies the container into a Qt vector, so that the tests can compare it with a literal list.
QVector<int> ints(const moxContainerVector<int> &values)
{
    QVector<int> result;
    for (long long i = 0; i < values.count(); ++i)
        result << values.at(i);
    return result;
}

QVector<double> doubles(const moxContainerVector<double> &values)
{
    QVector<double> result;
    for (long long i = 0; i < values.count(); ++i)
        result << values.at(i);
    return result;
}

// The result is given its full size first, because the loop assigns to existing elements and does
// not append.
moxContainerVector<double> vector(const QVector<double> &values)
{
    moxContainerVector<double> result(values.count());
    for (int i = 0; i < values.count(); ++i)
        result[i] = values.at(i);
    return result;
}

// Counts (2, 3, 2) with columns (0, 1 | 0, 1, 2 | 1, 2), values 1 .. 7 in slot order.
void buildTridiagonal(kelvaraSparseMatrix &matrix)
{
    // Seven slots for seven entries: the matrix is full afterwards, which the test of refused
    // insertions relies on. The lines read 1 2 0, then 3 4 5, then 0 6 7.
    matrix.initialize(3, 7);
    matrix.setNonZeroCoefficientLineByLine({2, 3, 2}, {0, 1, 0, 1, 2, 1, 2});
    matrix.setCoefficients(vector({1, 2, 3, 4, 5, 6, 7}));
}

} // namespace

// Each test builds its own matrices, so no state passes from one to the next and they can be run
// singly.
class tst_sparseMatrix : public QObject
{
    Q_OBJECT

private slots:
    void initializeZeroes();
    void structureLineByLine();
    void insertionKeepsLinesApart();
    void insertionMovesLaterLines();
    void insertionWithoutFreeSlotIsRefused();
    void blockStructure();
    void diagonalAndIdentityLines();
    void scaling_data();
    void scaling();
    void divisionByZeroIsRefused();
    void productVector();
    void slotsAndStructureStamp();
    void indexShiftRoundTrip();
    void copyAndCompare();
    void debugText();
};

void tst_sparseMatrix::initializeZeroes()
{
    kelvaraSparseMatrix matrix;
    matrix.initialize(3, 7);
    QCOMPARE(matrix.lineNumber(), 3);
    // This is the number of slots asked for, not of entries set: it is 7 while every line is still
    // empty.
    QCOMPARE(matrix.nonZeroCoefficientsNumber(), 7);
    // Line i takes the slots from start i up to start i + 1, so three lines need four starts; all
    // equal means that no line has an entry.
    QCOMPARE(ints(matrix.lines()), QVector<int>(4, 0));
    QCOMPARE(ints(matrix.columns()), QVector<int>(7, 0));
    QCOMPARE(doubles(matrix.coefficients()), QVector<double>(7, 0.0));
    QCOMPARE(matrix.identifier(), QStringLiteral("kelvaraSparseMatrix"));
}

void tst_sparseMatrix::structureLineByLine()
{
    kelvaraSparseMatrix matrix;
    matrix.initialize(3, 7);
    matrix.setNonZeroCoefficientLineByLine({2, 3, 2}, {0, 1, 0, 1, 2, 1, 2});
    // The starts are the running sums of the counts 2, 3, 2.
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 2, 5, 7}));
    QCOMPARE(matrix.lineId(1), 2);
    QCOMPARE(matrix.columnId(4), 2);
    // The arguments are value, line, column. The entry (1, 2) already has slot 4, so just its
    // value changes.
    matrix.setCoefficient(4.0, 1, 2);
    QCOMPARE(matrix.coefficient(4), 4.0);
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 2, 5, 7})); // no entry added

    // A structure larger than the capacity changes nothing.
    kelvaraHJBLogCapture capture(moxLog::Warn);
    // 3 + 3 + 2 = 8 entries are one more than the seven slots.
    matrix.setNonZeroCoefficientLineByLine({3, 3, 2}, {0, 1, 2, 0, 1, 2, 1, 2});
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 2, 5, 7}));
    QCOMPARE(capture.messages(QStringLiteral("WARN")).count(), 1);
}

void tst_sparseMatrix::insertionKeepsLinesApart()
{
    kelvaraSparseMatrix matrix;
    matrix.initialize(3, 6);
    matrix.setCoefficient(5.0, 0, 2);
    matrix.setCoefficient(6.0, 1, 0);
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 1, 2, 2}));
    // Setting an entry that exists replaces its value and takes no second slot; adding to it,
    // below, gives 7 + 1 = 8.
    matrix.setCoefficient(7.0, 0, 2);
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 1, 2, 2}));
    QCOMPARE(matrix.coefficient(0), 7.0);
    matrix.addCoefficient(1.0, 0, 2);
    QCOMPARE(matrix.coefficient(0), 8.0);
    matrix.addCoefficient(2.5, 2, 1); // a missing entry is inserted with the value
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 1, 2, 3}));
    QCOMPARE(matrix.columnId(2), 1);
    QCOMPARE(matrix.coefficient(2), 2.5);
}

void tst_sparseMatrix::insertionMovesLaterLines()
{
    kelvaraSparseMatrix matrix;
    matrix.initialize(2, 4);
    matrix.setCoefficient(1.0, 0, 0);
    matrix.setCoefficient(2.0, 1, 0);
    matrix.setCoefficient(3.0, 1, 1);
    matrix.setCoefficient(4.0, 0, 1); // into line 0: line 1 moves up one slot
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 2, 4}));
    QCOMPARE(ints(matrix.columns()), (QVector<int>{0, 1, 0, 1}));
    QCOMPARE(doubles(matrix.coefficients()), (QVector<double>{1, 4, 2, 3}));

    // A structural insertion moves only the column ids.
    kelvaraSparseMatrix structure;
    structure.initialize(2, 3);
    structure.setCoefficient(9.0, 1, 1);
    structure.setNonZeroCoefficient(0, 0);
    structure.setNonZeroCoefficient(0, 0); // already there: nothing
    QCOMPARE(ints(structure.lines()), (QVector<int>{0, 1, 2}));
    QCOMPARE(ints(structure.columns()), (QVector<int>{0, 1, 0}));
    QCOMPARE(doubles(structure.coefficients()), (QVector<double>{9, 0, 0}));
}

void tst_sparseMatrix::insertionWithoutFreeSlotIsRefused()
{
    kelvaraSparseMatrix matrix;
    buildTridiagonal(matrix);
    // Taken before the refused calls, to show that none of the three arrays was touched.
    const QVector<int> lines = ints(matrix.lines());
    const QVector<int> columns = ints(matrix.columns());
    const QVector<double> values = doubles(matrix.coefficients());
    kelvaraHJBLogCapture capture(moxLog::Warn);
    // Neither (0, 2) nor (2, 0) is part of the structure, so each of these calls would need an
    // eighth slot.
    matrix.setCoefficient(1.0, 0, 2);
    matrix.addCoefficient(1.0, 2, 0);
    matrix.setNonZeroCoefficient(0, 2);
    matrix.setCoefficient(1.0, 5, 0); // line outside the matrix
    // One warning for each of the four calls.
    QCOMPARE(capture.messages(QStringLiteral("WARN")).count(), 4);
    QCOMPARE(ints(matrix.lines()), lines);
    QCOMPARE(ints(matrix.columns()), columns);
    QCOMPARE(doubles(matrix.coefficients()), values);
}

void tst_sparseMatrix::blockStructure()
{
    kelvaraSparseMatrix matrix;
    matrix.initialize(3, 7);
    matrix.setNonZeroCoefficientByBlockLineByLine(0, 0, 2);
    matrix.setNonZeroCoefficientByBlockLineByLine(1, 0, 3);
    matrix.setNonZeroCoefficientByBlockLineByLine(1, 1, 3); // line 1 already holds column 1
    matrix.setNonZeroCoefficientByBlockLineByLine(2, 1, 2);
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 2, 5, 7}));
    QCOMPARE(ints(matrix.columns()), (QVector<int>{0, 1, 0, 1, 2, 1, 2}));
}

void tst_sparseMatrix::diagonalAndIdentityLines()
{
    kelvaraSparseMatrix matrix;
    matrix.initialize(3, 6);
    matrix.setCoefficient(1.0, 0, 0);
    matrix.setCoefficient(3.0, 1, 2);
    matrix.setCoefficient(4.0, 2, 2);
    // The columns go from 0 | 2 | 2 to 0 | 2, 1 | 2: the inserted diagonal entry comes after
    // column 2, so the columns within a line need not be in rising order.
    matrix.addCoefficientDiagonal(2.0); // adds to (0,0) and (2,2), inserts (1,1)
    QCOMPARE(ints(matrix.lines()), (QVector<int>{0, 1, 3, 4}));
    // Four of the six slots are in use; the two free ones are left out of the comparison.
    QCOMPARE(ints(matrix.columns()).mid(0, 4), (QVector<int>{0, 2, 1, 2}));
    QCOMPARE(doubles(matrix.coefficients()).mid(0, 4), (QVector<double>{3, 3, 2, 6}));

    matrix.setLineToIdentity(1);
    // Slot 1 is the entry (1, 2) and is cleared but kept in the structure; slot 2 is the diagonal
    // entry and becomes 1.
    QCOMPARE(matrix.coefficient(1), 0.0);
    QCOMPARE(matrix.coefficient(2), 1.0);

    kelvaraSparseMatrix noDiagonal;
    noDiagonal.initialize(2, 2);
    noDiagonal.setCoefficient(5.0, 0, 1);
    noDiagonal.setLineToIdentity(0);
    QCOMPARE(noDiagonal.coefficient(0), 0.0);
    QCOMPARE(ints(noDiagonal.lines()), (QVector<int>{0, 1, 1}));
}

void tst_sparseMatrix::scaling_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<double>("x");
    QTest::addColumn<QVector<double>>("expected");
    // The first column picks the operator in the switch of the test, and the expected values come
    // from the entries 1 to 7. The additive operators change stored entries and do not fill in the
    // missing ones.
    QTest::newRow("+=") << 0 << 1.0 << QVector<double>{2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("-=") << 1 << 1.0 << QVector<double>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("*=") << 2 << 2.0 << QVector<double>{2, 4, 6, 8, 10, 12, 14};
    QTest::newRow("/=") << 3 << 2.0 << QVector<double>{0.5, 1, 1.5, 2, 2.5, 3, 3.5};
}

void tst_sparseMatrix::scaling()
{
    QFETCH(int, operation);
    QFETCH(double, x);
    QFETCH(QVector<double>, expected);
    kelvaraSparseMatrix matrix;
    buildTridiagonal(matrix);
    switch (operation) {
    case 0:
        matrix += x;
        break;
    case 1:
        matrix -= x;
        break;
    case 2:
        matrix *= x;
        break;
    // Stands for operation 3, the division.
    default:
        matrix /= x;
        break;
    }
    QCOMPARE(doubles(matrix.coefficients()), expected);
    matrix.setZeroAllCoefficients();
    QCOMPARE(doubles(matrix.coefficients()), QVector<double>(7, 0.0));
}

void tst_sparseMatrix::divisionByZeroIsRefused()
{
    kelvaraSparseMatrix matrix;
    buildTridiagonal(matrix);
    QStringList warnings;
    {
        // The capture lives in its own block, so it has ended before the results are compared and
        // the second matrix is divided.
        kelvaraHJBLogCapture capture(moxLog::Warn);
        matrix /= 0.0;
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    QCOMPARE(warnings, QStringList{QStringLiteral("Divide values of sparse matrix by a null value")});
    QCOMPARE(doubles(matrix.coefficients()), (QVector<double>{1, 2, 3, 4, 5, 6, 7}));

    // Free slots are scaled too.
    kelvaraSparseMatrix spare;
    spare.initialize(1, 2);
    // No line has an entry here, so both slots are free; the values are written and divided all
    // the same, as both calls work on slots and not on lines.
    spare.setCoefficients(vector({4, 8}));
    spare /= 2.0;
    QCOMPARE(doubles(spare.coefficients()), (QVector<double>{2, 4}));
}

void tst_sparseMatrix::productVector()
{
    kelvaraSparseMatrix matrix;
    buildTridiagonal(matrix);
    // Starts at -1, so a product added to y instead of replacing it would show.
    moxContainerVector<double> y(3, -1.0);
    matrix.productVector(vector({1, 1, 1}), y);
    // With a vector of ones each result is the sum of its line: 1 + 2, 3 + 4 + 5 and 6 + 7.
    QCOMPARE(doubles(y), (QVector<double>{3, 12, 13}));
    matrix.productVector(vector({1, 2, 3}), y);
    QCOMPARE(doubles(y), (QVector<double>{5, 3 + 8 + 15, 12 + 21}));

    // A vector that is too short is refused, y keeps its values.
    kelvaraHJBLogCapture capture(moxLog::Warn);
    // Two entries cannot serve three columns; the values from the product before, 5, 26 and 33,
    // must still be there.
    matrix.productVector(vector({1, 2}), y);
    QCOMPARE(doubles(y), (QVector<double>{5, 26, 33}));
    QCOMPARE(capture.messages(QStringLiteral("WARN")).count(), 1);

    kelvaraSparseMatrix emptyLine;
    emptyLine.initialize(2, 1);
    emptyLine.setCoefficient(3.0, 0, 0);
    moxContainerVector<double> z(2, 9.0);
    emptyLine.productVector(vector({2, 2}), z);
    QCOMPARE(doubles(z), (QVector<double>{6, 0}));
}

void tst_sparseMatrix::slotsAndStructureStamp()
{
    kelvaraSparseMatrix matrix;
    matrix.initialize(3, 7);
    // Six entries in seven slots leave one free for the insertion further down.
    matrix.setNonZeroCoefficientLineByLine({2, 2, 2}, {0, 1, 0, 1, 1, 2});
    QCOMPARE(matrix.slot(1, 1), 3);
    QCOMPARE(matrix.slot(1, 2), -1);
    QCOMPARE(matrix.slot(3, 0), -1);
    QCOMPARE(matrix.slot(-1, 0), -1);

    // Values leave the stamp; an insertion, a shift and write access to the structure change it.
    const quint64 built = matrix.structureStamp();
    matrix.setCoefficient(2.0, 1, 1);
    matrix *= 3.0;
    QCOMPARE(matrix.structureStamp(), built);
    kelvaraSparseMatrix copy(matrix);
    // A copy takes over the stamp along with the structure, and keeps it when the original is
    // changed later.
    QCOMPARE(copy.structureStamp(), built);
    matrix.setCoefficient(5.0, 1, 2);
    QCOMPARE(matrix.slot(1, 2), 4);
    const quint64 inserted = matrix.structureStamp();
    QVERIFY(inserted != built);
    QCOMPARE(copy.structureStamp(), built);
    matrix.startAtOneArrays();
    matrix.startAtZeroArrays();
    // The two shifts bring the indices back to what they were, yet the stamp differs: it marks
    // changes and does not compare contents. Equal stamps mean equal structure, different stamps
    // do not mean different structure.
    QVERIFY(matrix.structureStamp() != inserted);
    const quint64 shifted = matrix.structureStamp();
    // Asking for the pointer is enough to change the stamp, since the matrix cannot notice writes
    // made through it later.
    matrix.pointerColumnVector();
    QVERIFY(matrix.structureStamp() != shifted);
    // Another matrix of the same structure has its own stamp.
    kelvaraSparseMatrix other;
    other.initialize(3, 7);
    other.setNonZeroCoefficientLineByLine({2, 2, 2}, {0, 1, 0, 1, 1, 2});
    QVERIFY(other.structureStamp() != built);
}

void tst_sparseMatrix::indexShiftRoundTrip()
{
    kelvaraSparseMatrix matrix;
    matrix.initialize(3, 9); // two free slots
    matrix.setNonZeroCoefficientLineByLine({2, 3, 2}, {0, 1, 0, 1, 2, 1, 2});
    const QVector<int> lines = ints(matrix.lines());
    const QVector<int> columns = ints(matrix.columns());
    matrix.startAtOneArrays();
    QCOMPARE(ints(matrix.lines()), (QVector<int>{1, 3, 6, 8}));
    // The shift covers all nine slots: the two free ones go from 0 to 1 as well, and the way back
    // must treat them alike.
    QCOMPARE(ints(matrix.columns()), (QVector<int>{1, 2, 1, 2, 3, 2, 3, 1, 1}));
    QCOMPARE(matrix.pointerLineVector()[3], 8);
    matrix.startAtZeroArrays();
    QCOMPARE(ints(matrix.lines()), lines);
    QCOMPARE(ints(matrix.columns()), columns);
}

void tst_sparseMatrix::copyAndCompare()
{
    kelvaraSparseMatrix matrix;
    buildTridiagonal(matrix);
    kelvaraSparseMatrix assigned;
    assigned = matrix;
    QCOMPARE(assigned.lineNumber(), 3);
    QCOMPARE(assigned.nonZeroCoefficientsNumber(), 7);
    QCOMPARE(ints(assigned.lines()), ints(matrix.lines()));
    QCOMPARE(ints(assigned.columns()), ints(matrix.columns()));
    QVERIFY(assigned == matrix);
    // (2, 2) is in the structure, so this replaces a value in the full matrix; the original
    // keeping its 7 in slot 6 shows that the copy has values of its own.
    assigned.setCoefficient(0.5, 2, 2);
    QVERIFY(!(assigned == matrix));
    QCOMPARE(matrix.coefficient(6), 7.0);

    // The caller owns the clone, and the scoped pointer deletes it also when a check leaves the
    // test early.
    QScopedPointer<kelvaraSparseMatrix> clone(matrix.clone());
    QVERIFY(clone->isEqual(matrix));
    QCOMPARE(clone->coefficient(3), 4.0);

    // Copying from another data type keeps the matrix.
    moxAbstractData other;
    QStringList warnings;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        clone->copy(other);
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    // Asks that this message is among the warnings, so others logged by the same call do no harm.
    QVERIFY(warnings.contains(QStringLiteral("Other is not of same type than this, slicing is occuring.")));
    QCOMPARE(clone->lineNumber(), 3);
    QVERIFY(!clone->isEqual(other));
}

void tst_sparseMatrix::debugText()
{
    kelvaraSparseMatrix matrix;
    matrix.initialize(2, 2);
    matrix.setCoefficient(1.0, 0, 0);
    matrix.setCoefficient(2.0, 1, 1);
    QString text;
    // The temporary stream ends with the statement, which flushes it, so the text is complete when
    // it is compared.
    QDebug(&text) << matrix;
    // The size comes first, then each line in full with 0 for entries not stored. The quotes and
    // the spaces between the pieces are how QDebug writes strings.
    QCOMPARE(text, QStringLiteral("\"kelvaraSparseMatrix: (2, 2)\" \"line 0 => 1 0 \" \"line 1 => 0 2 \" "));
    QString viaPointer;
    // A pointer must print the matrix and not its address.
    QDebug(&viaPointer) << &matrix;
    QCOMPARE(viaPointer, text);
}

QTEST_GUILESS_MAIN(tst_sparseMatrix)
#include "tst_sparseMatrix.moc"
