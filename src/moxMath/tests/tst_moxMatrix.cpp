/*
 * Checks the matrix, square matrix, vector, 3D vector and quaternion templates by comparing their
 * results with small literal tables. Test data travels as nested QVector lists: make, vec and ivec
 * turn them into the types under test, and rowsOf and itemsOf turn results back into lists that
 * QCOMPARE can compare whole. Qt Test runs a slot whose name ends in _data first, then calls the
 * slot of the same name once for each table row, which fetches its columns by name. Many cases pin
 * behaviour at the edges: empty operands, mismatched shapes, a target that is also an operand,
 * zero pivots and integer wrapping.
 */
#include <moxMath/moxMatrix>
#include <moxMath/moxMatrixSquared>
#include <moxMath/moxQuaternion>
#include <moxMath/moxVector>
#include <moxMath/moxVector3D>

#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

typedef QVector<QVector<double>> Rows;
typedef QVector<double> Items;

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Builds an M from literal rows. The calls are qualified with the matrix base, so row access works
// even where M gives operator[] another meaning, as the vector types do by returning an item.
template <typename M>
M make(const Rows &rows)
{
    M m;
    // The width comes from the first row, so no later row may be longer or the loop writes outside
    // the allocation. An empty list asks for a 0 x 0 matrix.
    m.moxMatrix<double>::allocate(rows.size(), rows.isEmpty() ? 0 : rows.first().size());
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows.at(i).size(); ++j)
            m.moxMatrix<double>::operator[](i)[j] = rows.at(i).at(j);
    return m;
}

// A matrix without rows gives an empty list, which is why an empty table row can be compared with
// it directly.
Rows rowsOf(const moxMatrix<double> &m)
{
    Rows rows;
    for (unsigned int i = 0; i < m.numberOfRows(); ++i) {
        Items row;
        for (unsigned int j = 0; j < m.numberOfColumns(); ++j)
            row.append(m[i][j]);
        rows.append(row);
    }
    return rows;
}

// Takes the vector base by reference, so 3D vectors and quaternions are read through the same
// function.
Items itemsOf(const moxVector<double> &v)
{
    Items items;
    for (unsigned int i = 0; i < v.size(); ++i)
        items.append(v[i]);
    return items;
}

moxVector<double> vec(const Items &items)
{
    moxVector<double> v(items.size());
    for (int i = 0; i < items.size(); ++i)
        v[i] = items.at(i);
    return v;
}

// Integer counterpart of vec. It has its own name because a braced list such as {1, 2} could
// otherwise convert to either parameter type.
moxVector<long long> ivec(const QVector<long long> &items)
{
    moxVector<long long> v(items.size());
    for (int i = 0; i < items.size(); ++i)
        v[i] = items.at(i);
    return v;
}

QVector<long long> itemsOf(const moxVector<long long> &v)
{
    QVector<long long> items;
    for (unsigned int i = 0; i < v.size(); ++i)
        items.append(v[i]);
    return items;
}

// Equal as numbers (so -0 equals 0), with NaN matching NaN.
bool same(const Rows &a, const Rows &b)
{
    // Sizes are checked before items at both levels, so the at() calls on b stay in range.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).size() != b.at(i).size())
            return false;
        for (int j = 0; j < a.at(i).size(); ++j) {
            const double x = a.at(i).at(j), y = b.at(i).at(j);
            // Infinities match by == when their signs agree, so a swapped sign in a singular
            // inverse is caught. NaN differs from itself under == and needs the second test.
            if (!(x == y || (std::isnan(x) && std::isnan(y))))
                return false;
        }
    }
    return true;
}

// Formats rows for a failure message. Seventeen significant digits tell any two different doubles
// apart, so a mismatch in the last bit stays visible.
QByteArray text(const Rows &rows)
{
    QStringList lines;
    for (const Items &row : rows) {
        QStringList items;
        for (double v : row)
            items << QString::number(v, 'g', 17);
        lines << items.join(", ");
    }
    return lines.join("; ").toUtf8();
}

} // namespace

// The private slots are the test cases. A new data-driven case needs two slots, name and
// name_data, and the column names and types in one must match the QFETCH lines in the other.
class tst_moxMatrix : public QObject
{
    Q_OBJECT

private slots:
    void identities();
    void allocationAndCopies();
    void fillAndRowOperations();
    void transpose_data();
    void transpose();
    void equality();
    void description_data();
    void description();
    void identifiers_data();
    void identifiers();
    void products_data();
    void products();
    void productIntoOperand();
    void mismatchedOperandsChangeNothing();

    void realVectorArithmetic();
    void integerVectors_data();
    void integerVectors();

    void unity();
    void inverse_data();
    void inverse();
    void inverseOfLargerMatrix();
    void determinantAndTrace_data();
    void determinantAndTrace();
    void matrixTimesVector();

    void crossProduct_data();
    void crossProduct();
    void crossProductIntoOperand();
    void vector3DOperations();
    void quaternionProduct_data();
    void quaternionProduct();
    void quaternionOperations();

    void metaTypes();
};

void tst_moxMatrix::identities()
{
    QCOMPARE(double(moxZero<double>()), 0.0);
    QCOMPARE(double(moxUnity<double>()), 1.0);
    QCOMPARE((long long)moxZero<long long>(), 0LL);
    QCOMPARE((long long)moxUnity<long long>(), 1LL);
}

void tst_moxMatrix::allocationAndCopies()
{
    moxMatrix<double> m(2, 3);
    QCOMPARE(m.numberOfRows(), 2u);
    QCOMPARE(m.numberOfColumns(), 3u);
    // One zero dimension empties the matrix in both directions: the columns read back as 0, not 5.
    m.allocate(0, 5);
    QCOMPARE(m.numberOfRows(), 0u);
    QCOMPARE(m.numberOfColumns(), 0u);
    QCOMPARE(m.description(), QString("[  ]"));
    // 65536 * 65536 is 2^32, which becomes 0 in 32 bits. The request must end in an empty matrix,
    // not in one that claims 65536 rows without storage for them.
    m.allocate(65536, 65536); // more items than 32-bit counting allows
    QCOMPARE(m.numberOfRows(), 0u);

    const moxMatrix<double> empty;
    const moxMatrix<double> emptyCopy(empty);
    QCOMPARE(emptyCopy.numberOfRows(), 0u);

    moxMatrix<double> a = make<moxMatrix<double>>({{1, 2, 3}, {4, 5, 6}});
    moxMatrix<double> b(a);
    QVERIFY(b == a);
    // Writing to the copy must leave the source alone, so a copy has items of its own.
    b[0][0] = 10;
    QCOMPARE(a[0][0], 1.0);
    QVERIFY(b != a);

    moxMatrix<double> small = make<moxMatrix<double>>({{1, 2}, {3, 4}});
    const moxMatrix<double> big = make<moxMatrix<double>>({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Assignment takes over the shape of the source, here growing 2 x 2 to 3 x 3.
    small = big;
    QCOMPARE(rowsOf(small), Rows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    moxMatrix<double> target;
    target = a;
    QCOMPARE(rowsOf(target), Rows({{1, 2, 3}, {4, 5, 6}}));
    // Self-assignment must keep the items. Releasing the old storage before copying would destroy
    // the source here.
    target = target;
    QCOMPARE(rowsOf(target), Rows({{1, 2, 3}, {4, 5, 6}}));
    target = empty;
    QCOMPARE(target.numberOfRows(), 0u);
    // The matrix is already empty at this point, so deallocate has to accept being called with
    // nothing to release.
    target.deallocate();
    QCOMPARE(target.numberOfRows(), 0u);
}

void tst_moxMatrix::fillAndRowOperations()
{
    moxMatrix<double> m(2, 3);
    m.fill(2.5);
    QCOMPARE(rowsOf(m), Rows({{2.5, 2.5, 2.5}, {2.5, 2.5, 2.5}}));
    moxMatrix<double> empty;
    // Filling an empty matrix is allowed and has nothing to write.
    empty.fill(1.0);

    moxMatrix<double> r = make<moxMatrix<double>>({{1, 2}, {3, 4}});
    // Arguments are source row, target row and factor: row 1 becomes {3, 4} + -2 * {1, 2} = {1,
    // 0}, and row 0 stays.
    r.addRowToRow(0, 1, -2);
    QCOMPARE(rowsOf(r), Rows({{1, 2}, {1, 0}}));
    r.multiplyRow(0, 3);
    QCOMPARE(rowsOf(r), Rows({{3, 6}, {1, 0}}));
    // Row indexes 2 and 5 lie outside this two-row matrix. Both calls are expected to do nothing,
    // so the next comparison repeats the previous rows.
    r.addRowToRow(0, 2, 1);
    r.multiplyRow(5, 2);
    QCOMPARE(rowsOf(r), Rows({{3, 6}, {1, 0}}));
    r *= 2;
    QCOMPARE(rowsOf(r), Rows({{6, 12}, {2, 0}}));
    // Adding ones gives {7, 13}, {3, 1}; subtracting 2 from the second column then gives {7, 11},
    // {3, -1}.
    r += make<moxMatrix<double>>({{1, 1}, {1, 1}});
    r -= make<moxMatrix<double>>({{0, 2}, {0, 2}});
    QCOMPARE(rowsOf(r), Rows({{7, 11}, {3, -1}}));
}

void tst_moxMatrix::transpose_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Rows>("expected");

    QTest::newRow("2 x 2") << Rows{{1, 2}, {3, 4}} << Rows{{1, 3}, {2, 4}};
    QTest::newRow("1 x 1") << Rows{{5}} << Rows{{5}};
    QTest::newRow("3 x 3") << Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}} << Rows{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}};
    // Transposing happens in place and applies to square matrices. Other shapes keep both their
    // size and their items, so callers can't rely on it to turn a row into a column.
    QTest::newRow("not square: unchanged") << Rows{{1, 2, 3}} << Rows{{1, 2, 3}};
}

void tst_moxMatrix::transpose()
{
    QFETCH(Rows, rows);
    QFETCH(Rows, expected);

    moxMatrix<double> m = make<moxMatrix<double>>(rows);
    m.makeTranspose();
    QCOMPARE(rowsOf(m), expected);
}

void tst_moxMatrix::equality()
{
    QVERIFY(make<moxMatrix<double>>({{1, 2}}) == make<moxMatrix<double>>({{1, 2}}));
    // Both matrices hold 1, 2 in the same order and differ only in shape, so comparing items alone
    // would wrongly call them equal.
    QVERIFY(!(make<moxMatrix<double>>({{1, 2}}) == make<moxMatrix<double>>({{1}, {2}})));
    // Zero and negative zero have different bits but are equal as numbers, which rules out a
    // bytewise comparison.
    QVERIFY(make<moxMatrix<double>>({{0.0}}) == make<moxMatrix<double>>({{-0.0}}));
    const moxMatrix<double> withNaN = make<moxMatrix<double>>({{1, notANumber}});
    // A matrix holding NaN differs even from itself, so operator== can't take a shortcut when both
    // sides are the same object.
    QVERIFY(!(withNaN == withNaN));
    QVERIFY(moxMatrix<double>() == moxMatrix<double>());
}

// Columns are separated by commas and rows by semicolons. A vector is a single column, so its
// items are separated by semicolons.
void tst_moxMatrix::description_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2 x 2") << make<moxMatrix<double>>({{1, 0.5}, {-2, 10000000}}).description()
                           << "[ 1, 0.5; -2, 1e+07 ]";
    QTest::newRow("empty") << moxMatrix<double>().description() << "[  ]";
    // Numbers show six significant digits: 123456 fits as it is, while 1234567 needs seven and
    // turns into 1.23457e+06. Small values switch to exponent form below 0.0001.
    QTest::newRow("six digits") << make<moxMatrix<double>>({{1.23456789, 123456, 1234567, 0.0001, 0.00001}})
                                        .description()
                                << "[ 1.23457, 123456, 1.23457e+06, 0.0001, 1e-05 ]";
    QTest::newRow("vector") << vec({1, 2, 3}).description() << "[ 1; 2; 3 ]";
    QTest::newRow("3D vector") << moxVector3D<double>(1, -2, 0.25).description() << "[ 1; -2; 0.25 ]";
    QTest::newRow("integer vector") << ivec({7, -8}).description() << "[ 7; -8 ]";
}

// The table already holds the finished strings, because the rows describe objects of different
// types and a column has one type.
void tst_moxMatrix::description()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// The letter in angle brackets stands for the item type: d for double and x for long long.
void tst_moxMatrix::identifiers_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("expected");

    QTest::newRow("real matrix") << moxMatrix<double>().identifier() << "moxMatrix<d>";
    QTest::newRow("integer matrix") << moxMatrix<long long>().identifier() << "moxMatrix<x>";
    QTest::newRow("real vector") << moxVector<double>().identifier() << "moxVector<d>";
    QTest::newRow("integer vector") << moxVector<long long>().identifier() << "moxVector<x>";
    QTest::newRow("square") << moxMatrixSquared<double>().identifier() << "moxMatrixSquared<d>";
    QTest::newRow("3D vector") << moxVector3D<double>().identifier() << "moxVector3D<d>";
    QTest::newRow("quaternion") << moxQuaternion<double>().identifier() << "moxQuaternion<d>";
    moxVector3D<double> v;
    const moxMatrix<double> &base = v;
    // The call goes through a matrix reference but must name the 3D vector, so the result follows
    // the object and not the type of the reference.
    QTest::newRow("through the base") << base.identifier() << "moxVector3D<d>";
}

void tst_moxMatrix::identifiers()
{
    QFETCH(QString, identifier);
    QFETCH(QString, expected);
    QCOMPARE(identifier, expected);
    // serialize gives null for a default integer vector. The check doesn't depend on the fetched
    // data and repeats for each table row.
    QVERIFY(!moxVector<long long>().serialize());
}

void tst_moxMatrix::products_data()
{
    QTest::addColumn<Rows>("a");
    QTest::addColumn<Rows>("b");
    QTest::addColumn<Rows>("expected");

    QTest::newRow("2 x 2") << Rows{{1, 2}, {3, 4}} << Rows{{0, 1}, {1, 0}} << Rows{{2, 1}, {4, 3}};
    QTest::newRow("identity") << Rows{{1, 0}, {0, 1}} << Rows{{5, 6}, {7, 8}} << Rows{{5, 6}, {7, 8}};
    // The first result row is 1*1 + 2*0 + 3*1 = 4 and 1*0 + 2*1 + 3*1 = 5; the second is 4 + 6 =
    // 10 and 5 + 6 = 11.
    QTest::newRow("2 x 3 by 3 x 2") << Rows{{1, 2, 3}, {4, 5, 6}} << Rows{{1, 0}, {0, 1}, {1, 1}}
                                    << Rows{{4, 5}, {10, 11}};
    QTest::newRow("row by column") << Rows{{1, 2, 3}} << Rows{{4}, {5}, {6}} << Rows{{32}};
}

// Each product is stored twice, into a target of the right size and into an empty one, since
// storeProduct must size its target itself.
void tst_moxMatrix::products()
{
    QFETCH(Rows, a);
    QFETCH(Rows, b);
    QFETCH(Rows, expected);

    const moxMatrix<double> ma = make<moxMatrix<double>>(a);
    const moxMatrix<double> mb = make<moxMatrix<double>>(b);
    moxMatrix<double> product(expected.size(), expected.first().size());
    product.storeProduct(ma, mb);
    QCOMPARE(rowsOf(product), expected);
    moxMatrix<double> unsized;
    unsized.storeProduct(ma, mb);
    QCOMPARE(rowsOf(unsized), expected);
    // The square type's operators apply only to square operands. The condition looks at the row
    // count of b alone, so a table row with a square a needs a square b as well.
    if (a.size() == a.first().size() && b.size() == a.size()) {
        const moxMatrixSquared<double> sa = make<moxMatrixSquared<double>>(a);
        const moxMatrixSquared<double> sb = make<moxMatrixSquared<double>>(b);
        QCOMPARE(rowsOf(sa * sb), expected);
        // Adding and subtracting sb returns exactly to a because the table holds small whole
        // numbers, which doubles represent without rounding.
        QCOMPARE(rowsOf(sa + sb - sb), a);
    }
}

// The target may also be the left operand or both operands. Writing straight into it would spoil
// later sums: with a[0][0] already set to 2, the next item would be 2*1 + 2*0 = 2 instead of 1.
void tst_moxMatrix::productIntoOperand()
{
    moxMatrix<double> a = make<moxMatrix<double>>({{1, 2}, {3, 4}});
    const moxMatrix<double> b = make<moxMatrix<double>>({{0, 1}, {1, 0}});
    a.storeProduct(a, b);
    QCOMPARE(rowsOf(a), Rows({{2, 1}, {4, 3}}));
    moxMatrix<double> c = make<moxMatrix<double>>({{1, 1}, {0, 1}});
    c.storeProduct(c, c);
    QCOMPARE(rowsOf(c), Rows({{1, 2}, {0, 1}}));
}

// Mismatched shapes are not reported. In-place operations leave the target as it was, and
// operators that return a value give zero or an empty result, so callers must check shapes
// themselves if they need to know.
void tst_moxMatrix::mismatchedOperandsChangeNothing()
{
    moxMatrix<double> m = make<moxMatrix<double>>({{1, 2}, {3, 4}});
    // The left operand has 3 columns and the right one has 1 row, so no product exists and m keeps
    // its items.
    m.storeProduct(make<moxMatrix<double>>({{1, 2, 3}}), make<moxMatrix<double>>({{1, 2}}));
    QCOMPARE(rowsOf(m), Rows({{1, 2}, {3, 4}}));
    m += make<moxMatrix<double>>({{1}});
    m -= moxMatrix<double>();
    QCOMPARE(rowsOf(m), Rows({{1, 2}, {3, 4}}));
    moxVector<double> v = vec({1, 2, 3});
    // The scalar product runs over the length of the left vector. A shorter right operand gives 0;
    // a longer one is accepted and its extra items are ignored, so {1, 2, 3} with four ones gives
    // 6.
    QCOMPARE(v * vec({1, 2}), 0.0);
    QCOMPARE(v * vec({1, 1, 1, 1}), 6.0);
    const moxMatrixSquared<double> s2 = make<moxMatrixSquared<double>>({{1, 0}, {0, 1}});
    const moxMatrixSquared<double> s3 = make<moxMatrixSquared<double>>({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    QCOMPARE((s2 * s3).size(), 0u);
}

void tst_moxMatrix::realVectorArithmetic()
{
    moxVector<double> v = vec({3, 4});
    QCOMPARE(v.size(), 2u);
    QCOMPARE(v.numberOfColumns(), 1u);
    QCOMPARE(v.norm(), 5.0);
    QCOMPARE(v * vec({1, 2}), 11.0);
    QCOMPARE(itemsOf(v + vec({1, 1})), Items({4, 5}));
    QCOMPARE(itemsOf(v - vec({1, 1})), Items({2, 3}));
    // The binary operators return new vectors, so v still holds its starting items.
    QCOMPARE(itemsOf(v), Items({3, 4}));
    v.makeUnit();
    // 3 * (1 / 5.0) rounds to 0.6000000000000001 while 3 / 5.0 gives 0.6, so this value fits
    // scaling by the reciprocal of the norm.
    QCOMPARE(v[0], 0.6000000000000001);
    QCOMPARE(v[1], 0.8);
    // QCOMPARE on two doubles allows a small relative difference and would accept 0.6 above. This
    // exact comparison is what tells the two ways of scaling apart.
    QVERIFY(v[0] != 0.6);

    moxVector<double> w = vec({1, 2});
    w *= 3;
    w /= 2;
    QCOMPARE(itemsOf(w), Items({1.5, 3}));
    // Real division by zero isn't intercepted: the items become infinite, unlike in integer
    // vectors, which stay unchanged.
    w /= 0;
    QVERIFY(std::isinf(w[0]) && std::isinf(w[1]));
    moxVector<double> zero = vec({0, 0});
    // The norm is 0, so making a unit vector of it yields NaN items and no error.
    zero.makeUnit();
    QVERIFY(std::isnan(zero[0]));
    QCOMPARE(moxVector<double>().norm(), 0.0);
}

// The expected values follow from multiplying by a truncated integer reciprocal. Dividing by 2
// uses 1 / 2 = 0 and clears the vector, while dividing by 1 or -1 is exact. makeUnit does the same
// with the norm, so (3, 4) with norm 5 becomes (0, 0), and only a norm of 1 keeps nonzero items.
void tst_moxMatrix::integerVectors_data()
{
    QTest::addColumn<QVector<long long>>("items");
    QTest::addColumn<long long>("divisor");
    QTest::addColumn<long long>("norm");
    QTest::addColumn<QVector<long long>>("divided");
    QTest::addColumn<QVector<long long>>("unit");

    typedef QVector<long long> I;
    QTest::newRow("(6, 8) by -1") << I{6, 8} << -1LL << 10LL << I{-6, -8} << I{0, 0};
    QTest::newRow("(6, 8) by 2 gives zero") << I{6, 8} << 2LL << 10LL << I{0, 0} << I{0, 0};
    QTest::newRow("(3, 4) by 1") << I{3, 4} << 1LL << 5LL << I{3, 4} << I{0, 0};
    QTest::newRow("(1, 1) has norm 1") << I{1, 1} << 1LL << 1LL << I{1, 1} << I{1, 1};
    // The root of 4 + 9 = 13 is about 3.6, and the integer norm drops the fraction.
    QTest::newRow("(2, 3) norm truncated") << I{2, 3} << 1LL << 3LL << I{2, 3} << I{0, 0};
    QTest::newRow("(0, 1) unit kept") << I{0, 1} << 1LL << 1LL << I{0, 1} << I{0, 1};
    QTest::newRow("by zero: unchanged") << I{0, 0} << 0LL << 0LL << I{0, 0} << I{0, 0};
    // A zero divisor leaves the items as they are, since an integer reciprocal of zero doesn't
    // exist.
    QTest::newRow("(5, 0) by zero: unchanged") << I{5, 0} << 0LL << 5LL << I{5, 0} << I{0, 0};
}

void tst_moxMatrix::integerVectors()
{
    QFETCH(QVector<long long>, items);
    QFETCH(long long, divisor);
    QFETCH(long long, norm);
    QFETCH(QVector<long long>, divided);
    QFETCH(QVector<long long>, unit);

    moxVector<long long> v = ivec(items);
    QCOMPARE(v.norm(), norm);
    // Division and makeUnit work in place, so each gets a fresh copy of v.
    moxVector<long long> d(v);
    d /= divisor;
    QCOMPARE(itemsOf(d), divided);
    moxVector<long long> u(v);
    u.makeUnit();
    QCOMPARE(itemsOf(u), unit);
    // Integer sums wrap instead of overflowing.
    const moxVector<long long> big = ivec({1LL << 62, 1LL << 62});
    // Each term is 2^62 * 4 = 2^64, which wraps to 0 in 64 bits.
    QCOMPARE(big * ivec({4, 4}), 0LL);
    moxVector<long long> wrapping = ivec({LLONG_MAX, 1});
    // Twice LLONG_MAX is 2^64 - 2, which wraps to -2.
    wrapping *= 2;
    QCOMPARE(itemsOf(wrapping), QVector<long long>({-2, 2}));
    // Traced for the first item: -2 + LLONG_MIN wraps to LLONG_MAX - 1, and subtracting 1 leaves
    // LLONG_MAX - 2. For the second, 2 - LLONG_MIN wraps to LLONG_MIN + 2.
    wrapping += ivec({LLONG_MIN, 0});
    wrapping -= ivec({1, LLONG_MIN});
    QCOMPARE(itemsOf(wrapping), QVector<long long>({LLONG_MAX - 2, LLONG_MIN + 2}));
}

void tst_moxMatrix::unity()
{
    moxMatrixSquared<double> m(3);
    // Starting from sevens shows that makeUnity also clears the items off the diagonal.
    m.fill(7);
    m.makeUnity();
    QCOMPARE(rowsOf(m), Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    moxMatrixSquared<double> empty;
    empty.makeUnity();
    QCOMPARE(empty.size(), 0u);
    // Unity and inverse of an empty square matrix must leave it empty without touching any item.
    empty.makeInverse();
    QCOMPARE(empty.size(), 0u);
}

// These inverses are compared without tolerance, so a change in the order of the elimination steps
// may fail a row through rounding alone.
void tst_moxMatrix::inverse_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<Rows>("expected");

    QTest::newRow("diagonal") << Rows{{2, 0}, {0, 4}} << Rows{{0.5, 0}, {0, 0.25}};
    QTest::newRow("general") << Rows{{1, 2}, {3, 4}} << Rows{{-2, 1}, {1.5, -0.5}};
    QTest::newRow("zero pivot repaired") << Rows{{0, 1}, {1, 0}} << Rows{{0, 1}, {1, 0}};
    // The first column has its nonzero item in the last row, so the search for a replacement pivot
    // must go beyond the next row.
    QTest::newRow("zero pivot, later row") << Rows{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}
                                           << Rows{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    // A singular matrix is not reported but shows up as infinities. Elimination leaves a second
    // row of {0, 0} beside {-2, 1}; scaling by 1 / 0 gives -inf and inf, and taking twice that
    // from the first row gives inf and -inf.
    QTest::newRow("singular") << Rows{{1, 2}, {2, 4}} << Rows{{inf, -inf}, {-inf, inf}};
    // With no usable pivot at all, the result is NaN throughout, so a caller has to test for both
    // infinity and NaN.
    QTest::newRow("zero matrix") << Rows{{0, 0}, {0, 0}}
                                 << Rows{{notANumber, notANumber}, {notANumber, notANumber}};
    QTest::newRow("1 x 1") << Rows{{4}} << Rows{{0.25}};
}

void tst_moxMatrix::inverse()
{
    QFETCH(Rows, rows);
    QFETCH(Rows, expected);

    moxMatrixSquared<double> m = make<moxMatrixSquared<double>>(rows);
    m.makeInverse();
    QVERIFY2(same(rowsOf(m), expected), text(rowsOf(m)).constData());
}

// Covers a 4 x 4 matrix that starts with a zero pivot. Its inverse is checked by property instead
// of by literal values: the product with m must be the identity and the two determinants must
// multiply to 1, within 1e-12 for rounding.
void tst_moxMatrix::inverseOfLargerMatrix()
{
    const moxMatrixSquared<double> m =
        make<moxMatrixSquared<double>>({{0, 2, 1, 0}, {1, 1, 0, 3}, {2, 0, 1, 1}, {0, 1, 0, 2}});
    moxMatrixSquared<double> inverse(m);
    inverse.makeInverse();
    const moxMatrixSquared<double> product = m * inverse;
    for (unsigned int i = 0; i < 4; ++i)
        for (unsigned int j = 0; j < 4; ++j)
            QVERIFY(std::fabs(product[i][j] - (i == j ? 1.0 : 0.0)) < 1e-12);
    QVERIFY(std::fabs(moxDeterminant(m) * moxDeterminant(inverse) - 1.0) < 1e-12);
}

void tst_moxMatrix::determinantAndTrace_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<double>("determinant");
    QTest::addColumn<double>("trace");

    QTest::newRow("general") << Rows{{1, 2}, {3, 4}} << -2.0 << 5.0;
    // Exchanging the two rows to get a pivot flips the sign, so the determinant is -1 and not 1.
    QTest::newRow("zero pivot") << Rows{{0, 1}, {1, 0}} << -1.0 << 0.0;
    QTest::newRow("singular") << Rows{{1, 2}, {2, 4}} << 0.0 << 5.0;
    QTest::newRow("diagonal") << Rows{{2, 0, 0}, {0, 3, 0}, {0, 0, 4}} << 24.0 << 9.0;
    // An empty matrix has determinant 1, the empty product, and trace 0, the empty sum.
    QTest::newRow("empty") << Rows{} << 1.0 << 0.0;
}

void tst_moxMatrix::determinantAndTrace()
{
    QFETCH(Rows, rows);
    QFETCH(double, determinant);
    QFETCH(double, trace);

    const moxMatrixSquared<double> m = make<moxMatrixSquared<double>>(rows);
    QCOMPARE(moxDeterminant(m), determinant);
    QCOMPARE(moxMatrixSquaredTrace(m), trace);
    // Finding a determinant by elimination changes rows, so it must work on a copy; m has to read
    // back as it was built.
    QCOMPARE(rowsOf(m), rows);
}

void tst_moxMatrix::matrixTimesVector()
{
    const moxMatrixSquared<double> m = make<moxMatrixSquared<double>>({{1, 2}, {3, 4}});
    QCOMPARE(itemsOf(m * vec({1, 1})), Items({3, 7}));
    // One item can't match two columns, and the mismatch gives an empty vector.
    QCOMPARE((m * vec({1})).size(), 0u);
}

// The products are right-handed: x by y gives z, and swapping the operands flips the sign. The
// general row is 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
void tst_moxMatrix::crossProduct_data()
{
    QTest::addColumn<Items>("a");
    QTest::addColumn<Items>("b");
    QTest::addColumn<Items>("expected");

    QTest::newRow("x by y") << Items{1, 0, 0} << Items{0, 1, 0} << Items{0, 0, 1};
    QTest::newRow("y by x") << Items{0, 1, 0} << Items{1, 0, 0} << Items{0, 0, -1};
    QTest::newRow("y by z") << Items{0, 1, 0} << Items{0, 0, 1} << Items{1, 0, 0};
    QTest::newRow("z by x") << Items{0, 0, 1} << Items{1, 0, 0} << Items{0, 1, 0};
    QTest::newRow("itself") << Items{2, 3, 4} << Items{2, 3, 4} << Items{0, 0, 0};
    QTest::newRow("general") << Items{1, 2, 3} << Items{4, 5, 6} << Items{-3, 6, -3};
}

void tst_moxMatrix::crossProduct()
{
    QFETCH(Items, a);
    QFETCH(Items, b);
    QFETCH(Items, expected);

    const moxVector3D<double> va(a[0], a[1], a[2]);
    const moxVector3D<double> vb(b[0], b[1], b[2]);
    QCOMPARE(itemsOf(va % vb), expected);
}

// Either operand may be the target. Storing the first item, -3, into a too early would make the
// second 3*4 - (-3)*6 = 30 instead of 6.
void tst_moxMatrix::crossProductIntoOperand()
{
    moxVector3D<double> a(1, 2, 3);
    const moxVector3D<double> b(4, 5, 6);
    moxVector3D<double> fresh;
    fresh.storeOuterProduct(a, b);
    a.storeOuterProduct(a, b);
    QCOMPARE(itemsOf(a), itemsOf(fresh));
    moxVector3D<double> c(4, 5, 6);
    c.storeOuterProduct(moxVector3D<double>(1, 2, 3), c);
    QCOMPARE(itemsOf(c), itemsOf(fresh));

    moxVector3D<double> emptied(1, 2, 3);
    // deallocate strips even a 3D vector of its three items, so the product must check its
    // operands before reading them.
    emptied.deallocate();
    moxVector3D<double> target(7, 8, 9);
    target.storeOuterProduct(emptied, b);
    QCOMPARE(itemsOf(target), Items({7, 8, 9}));
    // An emptied target gets its three items back, and a vector multiplied by itself gives zeros.
    emptied.storeOuterProduct(b, b);
    QCOMPARE(itemsOf(emptied), Items({0, 0, 0}));
}

void tst_moxMatrix::vector3DOperations()
{
    const moxVector3D<double> x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // The mixed product of the three axes in order is 1, the volume of the unit cube; repeating a
    // vector flattens the volume to 0.
    QCOMPARE(moxMixedProduct(x, y, z), 1.0);
    QCOMPARE(moxMixedProduct(x, x, z), 0.0);
    QCOMPARE(moxMixedProduct(x, y, y), 0.0);
    QCOMPARE(moxVector3D<double>(2, 3, 6).norm(), 7.0);
    // Unlike a plain vector, a default 3D vector already has its three items.
    QCOMPARE(moxVector3D<double>().size(), 3u);
    QCOMPARE(itemsOf(moxVector3D<double>(1, 2, 3) + moxVector3D<double>(1, 1, 1)), Items({2, 3, 4}));
    QCOMPARE(itemsOf(moxVector3D<double>(1, 2, 3) - moxVector3D<double>(1, 1, 1)), Items({0, 1, 2}));
    QCOMPARE(moxVector3D<double>(1, 2, 3) * moxVector3D<double>(4, 5, 6), 32.0);
    moxVector3D<double> v(2, 4, 8);
    v /= 2;
    v *= 3;
    QCOMPARE(itemsOf(v), Items({3, 6, 12}));
    moxVector3D<double> u(0, 3, 4);
    u.makeUnit();
    // Comparing lists uses exact equality of items, so 0.6000000000000001 is checked to the last
    // bit here without a separate test.
    QCOMPARE(itemsOf(u), Items({0, 0.6000000000000001, 0.8}));
    moxVector3D<double> copy;
    copy = v;
    QVERIFY(copy == v);
}

// Items are stored as i, j, k and then the scalar part, so {0, 0, 0, 1} is the identity. In the
// general row the scalar is 4*8 - 1*5 - 2*6 - 3*7 = -6.
void tst_moxMatrix::quaternionProduct_data()
{
    QTest::addColumn<Items>("a");
    QTest::addColumn<Items>("b");
    QTest::addColumn<Items>("expected");

    QTest::newRow("i j = k") << Items{1, 0, 0, 0} << Items{0, 1, 0, 0} << Items{0, 0, 1, 0};
    QTest::newRow("j i = -k") << Items{0, 1, 0, 0} << Items{1, 0, 0, 0} << Items{0, 0, -1, 0};
    QTest::newRow("i i = -1") << Items{1, 0, 0, 0} << Items{1, 0, 0, 0} << Items{0, 0, 0, -1};
    QTest::newRow("j k = i") << Items{0, 1, 0, 0} << Items{0, 0, 1, 0} << Items{1, 0, 0, 0};
    QTest::newRow("identity on the left") << Items{0, 0, 0, 1} << Items{1, 2, 3, 4} << Items{1, 2, 3, 4};
    QTest::newRow("identity on the right") << Items{1, 2, 3, 4} << Items{0, 0, 0, 1} << Items{1, 2, 3, 4};
    QTest::newRow("general") << Items{1, 2, 3, 4} << Items{5, 6, 7, 8} << Items{24, 48, 48, -6};
}

void tst_moxMatrix::quaternionProduct()
{
    QFETCH(Items, a);
    QFETCH(Items, b);
    QFETCH(Items, expected);

    const moxQuaternion<double> qa(a[0], a[1], a[2], a[3]);
    const moxQuaternion<double> qb(b[0], b[1], b[2], b[3]);
    QCOMPARE(itemsOf(qa * qb), expected);
    moxQuaternion<double> inPlace(qa);
    // The target is also the left operand, so the product must not overwrite items it still has to
    // read.
    inPlace.storeProduct(inPlace, qb);
    QCOMPARE(itemsOf(inPlace), expected);
}

void tst_moxMatrix::quaternionOperations()
{
    const moxQuaternion<double> q(1, 2, 2, 4);
    QCOMPARE(q.norm(), 5.0);
    QCOMPARE(q.size(), 4u);
    // Between quaternions * is the quaternion product. The cast selects the vector's scalar
    // product, 1 + 4 + 4 + 16 = 25.
    QCOMPARE(static_cast<const moxVector<double> &>(q) * q, 25.0);
    QCOMPARE(itemsOf(q + q), Items({2, 4, 4, 8}));
    QCOMPARE(itemsOf(q - q), Items({0, 0, 0, 0}));
    moxQuaternion<double> h(q);
    h /= 2;
    QCOMPARE(itemsOf(h), Items({0.5, 1, 1, 2}));
    moxQuaternion<double> u(0, 0, 0, 2);
    u.makeUnit();
    QCOMPARE(itemsOf(u), Items({0, 0, 0, 1}));
}

// The registered names are the alias names, and value and pointer types are registered separately.
// Code that looks types up by name depends on these exact strings.
void tst_moxMatrix::metaTypes()
{
    QCOMPARE(QMetaType::typeName(qMetaTypeId<moxVectorReal>()), "moxVectorReal");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<moxVectorReal *>()), "moxVectorReal*");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<moxVectorInteger>()), "moxVectorInteger");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<moxMatrixReal *>()), "moxMatrixReal*");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<moxMatrixSquareReal>()), "moxMatrixSquareReal");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<moxVector3DReal>()), "moxVector3DReal");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<moxQuaternionReal *>()), "moxQuaternionReal*");
    const QVariant v = QVariant::fromValue(moxVector3DReal(1, 2, 3));
    QCOMPARE(itemsOf(v.value<moxVector3DReal>()), Items({1, 2, 3}));
    // A variant holding a pointer must give back the same address; it neither copies nor owns q.
    moxQuaternionReal q(1, 2, 3, 4);
    QCOMPARE(QVariant::fromValue(&q).value<moxQuaternionReal *>(), &q);
}

// The tests need no application object, so this main creates none. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_moxMatrix)
#include "tst_moxMatrix.moc"
