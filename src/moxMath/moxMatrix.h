#ifndef MOXMATRIX_H
#define MOXMATRIX_H

#include "moxMathExport.h"
#include "moxUnity.h"
#include "moxZero.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <new>
#include <type_traits>
#include <typeinfo>

namespace moxMatrixDetail {
// Item arithmetic; integer items wrap modulo 2^N instead of overflowing.
template <typename T, bool = std::is_integral<T>::value && !std::is_same<T, bool>::value>
struct arithmetic
{
    static T add(const T &a, const T &b) { return a + b; }
    static T subtract(const T &a, const T &b) { return a - b; }
    static T multiply(const T &a, const T &b) { return a * b; }
};

template <typename T>
struct arithmetic<T, true>
{
    typedef typename std::make_unsigned<T>::type U;
    static T add(T a, T b) { return T(U(a) + U(b)); }
    static T subtract(T a, T b) { return T(U(a) - U(b)); }
    static T multiply(T a, T b) { return T(U(a) * U(b)); }
};
} // namespace moxMatrixDetail

// Dense matrix of items of type T: a row table over one contiguous row-major buffer.
// Copies are deep. Operands whose dimensions do not fit leave the target unchanged; integer items wrap.
template <typename T>
class moxMatrix
{
public:
    moxMatrix() { initialize(); }
    moxMatrix(unsigned int rows, unsigned int columns)
    {
        initialize();
        allocate(rows, columns);
    }
    moxMatrix(const moxMatrix<T> &other)
    {
        initialize();
        if (other.m_state != 0)
            *this = other;
    }
    virtual ~moxMatrix()
    {
        if (m_rows != 0)
            deallocate();
    }

    virtual QString identifier() const { return QString("moxMatrix<%1>").arg(typeid(T).name()); }

    // Items are set to zero. A matrix with no row or no column, or too many items for 32-bit
    // counting or for the memory, holds no storage and has both counts 0.
    void allocate(unsigned int rows, unsigned int columns)
    {
        if (m_state != 0)
            deallocate();
        const unsigned long long n = (unsigned long long)rows * columns;
        if (n == 0 || n > 0xFFFFFFFFULL) {
            initialize();
            return;
        }
        T **table = new (std::nothrow) T *[rows];
        T *buffer = table ? new (std::nothrow) T[n]() : nullptr;
        if (!buffer) {
            delete[] table;
            initialize();
            return;
        }
        for (unsigned int i = 0; i < rows; ++i)
            table[i] = buffer + (unsigned long long)i * columns;
        m_rows = rows;
        m_columns = columns;
        m_rowTable = table;
        m_state = 1;
    }
    void deallocate()
    {
        if (m_state == 1) {
            delete[] m_rowTable[0];
            delete[] m_rowTable;
        }
        initialize();
    }
    void initialize()
    {
        m_rows = 0;
        m_columns = 0;
        m_rowTable = nullptr;
        m_state = 0;
    }

    void fill(const T &value)
    {
        const T v = value;
        const unsigned long long n = itemCount();
        for (unsigned long long k = 0; k < n; ++k)
            m_rowTable[0][k] = v;
    }

    unsigned int numberOfRows() const { return m_rows; }
    unsigned int numberOfColumns() const { return m_columns; }

    T *operator[](unsigned int i) { return m_rowTable[i]; }
    const T *operator[](unsigned int i) const { return m_rowTable[i]; }

    void addRowToRow(unsigned int from, unsigned int to, const T &factor)
    {
        if (from >= m_rows || to >= m_rows)
            return;
        const T f = factor;
        for (unsigned int j = 0; j < m_columns; ++j)
            m_rowTable[to][j] = A::add(m_rowTable[to][j], A::multiply(m_rowTable[from][j], f));
    }
    void multiplyRow(unsigned int row, const T &factor)
    {
        if (row >= m_rows)
            return;
        const T f = factor;
        for (unsigned int j = 0; j < m_columns; ++j)
            m_rowTable[row][j] = A::multiply(m_rowTable[row][j], f);
    }

    // this = a x b. This matrix takes the dimensions a.rows x b.columns when it has others; it may be
    // a or b. Nothing happens when a's columns do not match b's rows.
    void storeProduct(const moxMatrix<T> &a, const moxMatrix<T> &b)
    {
        if (a.m_columns != b.m_rows)
            return;
        if (&a == this || &b == this) {
            moxMatrix<T> result;
            result.storeProduct(a, b);
            *this = result;
            return;
        }
        if (m_rows != a.m_rows || m_columns != b.m_columns)
            allocate(a.m_rows, b.m_columns);
        for (unsigned int i = 0; i < m_rows; ++i) {
            for (unsigned int j = 0; j < m_columns; ++j) {
                T sum = moxZero<T>();
                for (unsigned int k = 0; k < a.m_columns; ++k)
                    sum = A::add(sum, A::multiply(a.m_rowTable[i][k], b.m_rowTable[k][j]));
                m_rowTable[i][j] = sum;
            }
        }
    }

    // Square matrices only; other matrices are left unchanged.
    void makeTranspose()
    {
        if (m_rows != m_columns)
            return;
        for (unsigned int i = 0; i < m_rows; ++i) {
            for (unsigned int j = i + 1; j < m_columns; ++j) {
                const T t = m_rowTable[i][j];
                m_rowTable[i][j] = m_rowTable[j][i];
                m_rowTable[j][i] = t;
            }
        }
    }

    moxMatrix<T> &operator+=(const moxMatrix<T> &other)
    {
        if (!covers(other))
            return *this;
        for (unsigned int i = 0; i < m_rows; ++i)
            for (unsigned int j = 0; j < m_columns; ++j)
                m_rowTable[i][j] = A::add(m_rowTable[i][j], other.m_rowTable[i][j]);
        return *this;
    }
    moxMatrix<T> &operator-=(const moxMatrix<T> &other)
    {
        if (!covers(other))
            return *this;
        for (unsigned int i = 0; i < m_rows; ++i)
            for (unsigned int j = 0; j < m_columns; ++j)
                m_rowTable[i][j] = A::subtract(m_rowTable[i][j], other.m_rowTable[i][j]);
        return *this;
    }
    moxMatrix<T> &operator*=(const T &s)
    {
        const T factor = s;
        const unsigned long long n = itemCount();
        for (unsigned long long k = 0; k < n; ++k)
            m_rowTable[0][k] = A::multiply(m_rowTable[0][k], factor);
        return *this;
    }

    bool operator==(const moxMatrix<T> &other) const
    {
        if (m_rows != other.m_rows || m_columns != other.m_columns)
            return false;
        const unsigned long long n = itemCount();
        for (unsigned long long k = 0; k < n; ++k) {
            if (!(m_rowTable[0][k] == other.m_rowTable[0][k]))
                return false;
        }
        return true;
    }
    bool operator!=(const moxMatrix<T> &other) const { return !(*this == other); }

    moxMatrix<T> &operator=(const moxMatrix<T> &other)
    {
        if (&other == this)
            return *this;
        if (m_rows != other.m_rows || m_columns != other.m_columns || m_state != other.m_state)
            allocate(other.m_rows, other.m_columns);
        const unsigned long long n = itemCount();
        for (unsigned long long k = 0; k < n; ++k)
            m_rowTable[0][k] = other.m_rowTable[0][k];
        return *this;
    }

    // "[ a, b; c, d ]": rows separated by "; ", items by ", ", each in the general format with
    // six significant digits.
    QString description() const
    {
        QString text = QStringLiteral("[ ");
        for (unsigned int i = 0; i < m_rows; ++i) {
            if (i > 0)
                text += QStringLiteral("; ");
            for (unsigned int j = 0; j < m_columns; ++j) {
                if (j > 0)
                    text += QStringLiteral(", ");
                text += QString("%1").arg(m_rowTable[i][j]);
            }
        }
        text += QStringLiteral(" ]");
        return text;
    }

    // The byte-array form exists for real matrices only (libmoxMath); other item types give null / false.
    QByteArray *serialize() const { return nullptr; }
    bool deserialize(const QByteArray &) { return false; }

protected:
    typedef moxMatrixDetail::arithmetic<T> A;

    // The shapes a type can hold; deserialize refuses any other. Fixed-shape types narrow it.
    virtual bool acceptsShape(unsigned int, unsigned int) const { return true; }

    unsigned long long itemCount() const { return m_state == 1 ? (unsigned long long)m_rows * m_columns : 0; }
    bool covers(const moxMatrix<T> &other) const
    {
        return other.m_rows >= m_rows && other.m_columns >= m_columns && (m_state == 0 || other.m_state == 1);
    }
    void swap(moxMatrix<T> &other)
    {
        qSwap(m_rows, other.m_rows);
        qSwap(m_columns, other.m_columns);
        qSwap(m_rowTable, other.m_rowTable);
        qSwap(m_state, other.m_state);
    }

    unsigned int m_rows;
    unsigned int m_columns;
    T **m_rowTable;
    int m_state;
};

template <>
MOXMATH_EXPORT QByteArray *moxMatrix<double>::serialize() const;
template <>
MOXMATH_EXPORT bool moxMatrix<double>::deserialize(const QByteArray &bytes);

typedef moxMatrix<double> moxMatrixReal;

Q_DECLARE_METATYPE(moxMatrixReal)
Q_DECLARE_METATYPE(moxMatrixReal *)

#endif // MOXMATRIX_H
