/*
 * Pins the byte form that serialize and deserialize share: two 32-bit big-endian counts, rows then
 * columns, followed by the items row by row as 8-byte big-endian doubles. The tests check exact
 * bytes, round trips into targets of other shapes, and malformed input, which must be refused with
 * the target unchanged. The last group deserializes through the matrix base into types with a
 * restricted shape, which must still enforce that shape.
 */
#include <moxMath/moxMatrix>
#include <moxMath/moxMatrixSquared>
#include <moxMath/moxQuaternion>
#include <moxMath/moxVector3D>
#include <moxMath/moxVector>

#include <QtTest>

#include <memory>

namespace {

// Items count 1, 2, 3 and so on along the rows, so a swapped, shifted or transposed item changes
// the comparison.
moxMatrix<double> counting(unsigned int rows, unsigned int columns)
{
    moxMatrix<double> m(rows, columns);
    double v = 1;
    for (unsigned int i = 0; i < rows; ++i)
        for (unsigned int j = 0; j < columns; ++j)
            m[i][j] = v++;
    return m;
}

// QDataStream writes big-endian by default, which gives the same eight header bytes as the matrix
// format.
QByteArray header(quint32 rows, quint32 columns)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s << rows << columns;
    return bytes;
}

// Zero bytes stand for n doubles of value 0.0; the refused cases depend on the length alone.
QByteArray doubles(int n)
{
    return QByteArray(8 * n, '\0');
}

} // namespace

class tst_moxMatrixBytes : public QObject
{
    Q_OBJECT

private slots:
    void layoutOfTwoByThree();
    void roundTrip_data();
    void roundTrip();
    void emptyMatrixHasNoBytes();
    void refused_data();
    void refused();
    void fixedShapes_data();
    void fixedShapes();
};

void tst_moxMatrixBytes::layoutOfTwoByThree()
{
    const moxMatrix<double> m = counting(2, 3);
    // serialize returns an array that the caller must delete, hence the unique_ptr.
    std::unique_ptr<QByteArray> bytes(m.serialize());
    QVERIFY(bytes);
    // 8 header bytes and 6 items of 8 bytes make 56. The sixth item, 6.0, therefore starts at 8 +
    // 5 * 8 = 48.
    QCOMPARE(bytes->size(), 56);
    QCOMPARE(bytes->left(8).toHex(), QByteArray("0000000200000003"));
    QCOMPARE(bytes->mid(8, 8).toHex(), QByteArray("3ff0000000000000"));
    QCOMPARE(bytes->mid(16, 8).toHex(), QByteArray("4000000000000000"));
    QCOMPARE(bytes->mid(48, 8).toHex(), QByteArray("4018000000000000"));
    QCOMPARE(bytes->mid(8).toHex(),
             QByteArray("3ff0000000000000400000000000000040080000000000004010000000000000"
                        "40140000000000004018000000000000"));
}

// The target columns give the shape held before deserializing, so the table covers growing,
// shrinking and keeping the same storage size.
void tst_moxMatrixBytes::roundTrip_data()
{
    QTest::addColumn<uint>("rows");
    QTest::addColumn<uint>("columns");
    QTest::addColumn<uint>("targetRows");
    QTest::addColumn<uint>("targetColumns");

    QTest::newRow("2 x 3 into empty") << 2u << 3u << 0u << 0u;
    QTest::newRow("2 x 3 into 4 x 4") << 2u << 3u << 4u << 4u;
    QTest::newRow("1 x 1 into 1 x 1") << 1u << 1u << 1u << 1u;
    QTest::newRow("column of 4") << 4u << 1u << 2u << 2u;
    QTest::newRow("100 x 7") << 100u << 7u << 0u << 0u;
}

void tst_moxMatrixBytes::roundTrip()
{
    QFETCH(uint, rows);
    QFETCH(uint, columns);
    QFETCH(uint, targetRows);
    QFETCH(uint, targetColumns);

    const moxMatrix<double> m = counting(rows, columns);
    std::unique_ptr<QByteArray> bytes(m.serialize());
    QVERIFY(bytes);
    QCOMPARE(bytes->size(), int(8 + 8 * rows * columns));
    moxMatrix<double> target = counting(targetRows, targetColumns);
    QVERIFY(target.deserialize(*bytes));
    QCOMPARE(target.numberOfRows(), rows);
    QCOMPARE(target.numberOfColumns(), columns);
    QVERIFY(target == m);
}

void tst_moxMatrixBytes::emptyMatrixHasNoBytes()
{
    // An empty matrix gives null and not a bare header, so callers must test the pointer before
    // using it.
    QVERIFY(!moxMatrix<double>().serialize());
    QVERIFY(!moxMatrix<double>(0, 5).serialize());
    moxVector<double> v(4);
    v.fill(0.5);
    std::unique_ptr<QByteArray> bytes(v.serialize());
    QVERIFY(bytes);
    // A vector is written as a one-column matrix: 4 rows, 1 column.
    QCOMPARE(bytes->left(8).toHex(), QByteArray("0000000400000001"));
    moxVector3D<double> a(1, 2, 3);
    std::unique_ptr<QByteArray> b3(a.serialize());
    moxVector3D<double> c;
    QVERIFY(c.deserialize(*b3));
    QVERIFY(c == a);
    // Integer matrices have no byte form even when they hold items, and they refuse bytes that a
    // real 3D vector accepts.
    QVERIFY(!moxMatrix<long long>(2, 2).serialize());
    moxMatrix<long long> integers;
    QVERIFY(!integers.deserialize(*b3));
}

// The length must match the header exactly: 2 x 2 needs 8 + 32 bytes, and one byte more or less is
// refused.
void tst_moxMatrixBytes::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty array") << QByteArray();
    QTest::newRow("shorter than the header") << QByteArray(7, '\0');
    QTest::newRow("0 x 5") << header(0, 5) + doubles(0);
    QTest::newRow("5 x 0 with items") << header(5, 0) + doubles(5);
    QTest::newRow("2 x 2 holding two items") << header(2, 2) + doubles(2);
    QTest::newRow("2 x 2 holding five items") << header(2, 2) + doubles(5);
    QTest::newRow("2 x 2 with a stray byte") << header(2, 2) + doubles(4) + QByteArray(1, 'x');
    QTest::newRow("2 x 2 missing a byte") << header(2, 2) + doubles(4).left(31);
    // Counted in 32 bits, 0xFFFFFFFF squared wraps to 1 and would match the single double that
    // follows, so the item count needs a wider type.
    QTest::newRow("huge header") << header(0xFFFFFFFFu, 0xFFFFFFFFu) + doubles(1);
    // Here the 32-bit product wraps to 0, which would match the absence of items.
    QTest::newRow("product wrapping to 32 bits") << header(65536, 65536) + doubles(0);
    QTest::newRow("header only") << header(1, 1);
}

void tst_moxMatrixBytes::refused()
{
    QFETCH(QByteArray, bytes);

    moxMatrix<double> m = counting(2, 3);
    // The copy lets the test show that a refusal leaves the items untouched as well as the shape.
    const moxMatrix<double> before(m);
    QVERIFY(!m.deserialize(bytes));
    QCOMPARE(m.numberOfRows(), 2u);
    QCOMPARE(m.numberOfColumns(), 3u);
    QVERIFY(m == before);

    moxMatrix<double> empty;
    QVERIFY(!empty.deserialize(bytes));
    QCOMPARE(empty.numberOfRows(), 0u);
    QCOMPARE(empty.numberOfColumns(), 0u);
}

namespace {

// Broken keeps a wrong result apart from a plain refusal, so it fails whether the table row
// expects acceptance or not.
enum Outcome
{
    Refused,
    Accepted,
    Broken
};

// Deserializes bytes of the given shape into a T through its matrix base, as generic code does.
// Broken: accepted with another shape, or refused with the value changed.
template <typename T> Outcome deserializeInto(T value, unsigned int rows, unsigned int columns)
{
    const moxMatrix<double> source = counting(rows, columns);
    // The shape must have no zero dimension, because serialize would then give null and the
    // pointer is dereferenced below.
    std::unique_ptr<QByteArray> bytes(source.serialize());
    const T before(value);
    // The call sees only a matrix, so the shape rule of the real type has to take effect through
    // the base.
    moxMatrix<double> &base = value;
    if (base.deserialize(*bytes))
        return value.numberOfRows() == rows && value.numberOfColumns() == columns ? Accepted : Broken;
    const bool untouched = value == before && value.numberOfRows() == before.numberOfRows() &&
                           value.numberOfColumns() == before.numberOfColumns();
    return untouched ? Refused : Broken;
}

} // namespace

void tst_moxMatrixBytes::fixedShapes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<unsigned int>("rows");
    QTest::addColumn<unsigned int>("columns");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("vector 5 x 1") << "vector" << 5u << 1u << true;
    QTest::newRow("vector 1 x 2") << "vector" << 1u << 2u << false;
    QTest::newRow("3D vector 3 x 1") << "vector3D" << 3u << 1u << true;
    QTest::newRow("3D vector 1 x 2") << "vector3D" << 1u << 2u << false;
    QTest::newRow("3D vector 4 x 1") << "vector3D" << 4u << 1u << false;
    // The item count fits a 3D vector but the layout is a row, so checking the count alone isn't
    // enough. The 2 x 2 quaternion case tests the same.
    QTest::newRow("3D vector 1 x 3") << "vector3D" << 1u << 3u << false;
    QTest::newRow("quaternion 4 x 1") << "quaternion" << 4u << 1u << true;
    QTest::newRow("quaternion 3 x 1") << "quaternion" << 3u << 1u << false;
    QTest::newRow("quaternion 2 x 2") << "quaternion" << 2u << 2u << false;
    QTest::newRow("square 3 x 3") << "square" << 3u << 3u << true;
    QTest::newRow("square 2 x 3") << "square" << 2u << 3u << false;
    QTest::newRow("matrix 2 x 3") << "matrix" << 2u << 3u << true;
}

void tst_moxMatrixBytes::fixedShapes()
{
    QFETCH(QString, type);
    QFETCH(unsigned int, rows);
    QFETCH(unsigned int, columns);
    QFETCH(bool, accepted);

    Outcome result = Broken;
    if (type == "vector") {
        moxVector<double> v(2);
        v.fill(7);
        result = deserializeInto(v, rows, columns);
    } else if (type == "vector3D") {
        result = deserializeInto(moxVector3D<double>(1, 2, 3), rows, columns);
    } else if (type == "quaternion") {
        result = deserializeInto(moxQuaternion<double>(1, 2, 3, 4), rows, columns);
    } else if (type == "square") {
        moxMatrixSquared<double> m(2);
        m.makeUnity();
        result = deserializeInto(m, rows, columns);
    } else {
        // Any type name not matched above lands here, so a misspelt name in the table would be
        // tested as a plain matrix.
        result = deserializeInto(counting(1, 1), rows, columns);
    }
    // Compared as int, a failure prints 0 for Refused, 1 for Accepted and 2 for Broken.
    QCOMPARE(int(result), int(accepted ? Accepted : Refused));
}

QTEST_APPLESS_MAIN(tst_moxMatrixBytes)
#include "tst_moxMatrixBytes.moc"
