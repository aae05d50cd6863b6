#ifndef MOXMATRIXSQUARED_H
#define MOXMATRIXSQUARED_H

#include "moxMatrix.h"
#include "moxVector.h"

// Square matrix of size() rows and columns, with identity, in-place inverse and product.
template <typename T>
class moxMatrixSquared : public moxMatrix<T>
{
public:
    moxMatrixSquared() {}
    explicit moxMatrixSquared(unsigned int n) : moxMatrix<T>(n, n) {}
    moxMatrixSquared(const moxMatrixSquared<T> &other) : moxMatrix<T>(other) {}
    ~moxMatrixSquared() override {}

    moxMatrixSquared<T> &operator=(const moxMatrixSquared<T> &other)
    {
        moxMatrix<T>::operator=(other);
        return *this;
    }

    QString identifier() const override { return QString("moxMatrixSquared<%1>").arg(typeid(T).name()); }

protected:
    bool acceptsShape(unsigned int rows, unsigned int columns) const override { return rows == columns; }

public:
    void allocate(unsigned int n) { moxMatrix<T>::allocate(n, n); }
    unsigned int size() const { return this->m_rows; }

    void makeUnity()
    {
        for (unsigned int i = 0; i < this->m_rows; ++i)
            for (unsigned int j = 0; j < this->m_columns; ++j)
                this->m_rowTable[i][j] = (i == j) ? T(moxUnity<T>()) : T(moxZero<T>());
    }

    // Gauss-Jordan elimination without pivoting by magnitude: a zero pivot is repaired by adding the
    // first later row that is not zero in that column. A singular matrix gives infinite or NaN items.
    // A matrix whose rows and columns differ is left unchanged.
    void makeInverse()
    {
        if (this->m_rows != this->m_columns)
            return;
        moxMatrixSquared<T> w(*this);
        const unsigned int n = w.size();
        makeUnity();
        for (unsigned int i = 0; i < n; ++i) {
            if (w[i][i] == T(moxZero<T>())) {
                for (unsigned int j = i + 1; j < n; ++j) {
                    if (!(w[j][i] == T(moxZero<T>()))) {
                        w.addRowToRow(j, i, moxUnity<T>());
                        this->addRowToRow(j, i, moxUnity<T>());
                        break;
                    }
                }
            }
            const T r = T(moxUnity<T>()) / w[i][i];
            w.multiplyRow(i, r);
            this->multiplyRow(i, r);
            for (unsigned int j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const T f = -w[j][i];
                w.addRowToRow(i, j, f);
                this->addRowToRow(i, j, f);
            }
        }
    }

    moxMatrixSquared<T> &operator+=(const moxMatrixSquared<T> &other)
    {
        moxMatrix<T>::operator+=(other);
        return *this;
    }
    moxMatrixSquared<T> &operator-=(const moxMatrixSquared<T> &other)
    {
        moxMatrix<T>::operator-=(other);
        return *this;
    }
    moxMatrixSquared<T> operator+(const moxMatrixSquared<T> &other) const
    {
        moxMatrixSquared<T> result(*this);
        result += other;
        return result;
    }
    moxMatrixSquared<T> operator-(const moxMatrixSquared<T> &other) const
    {
        moxMatrixSquared<T> result(*this);
        result -= other;
        return result;
    }
    // Operands of different sizes give an empty matrix.
    moxMatrixSquared<T> operator*(const moxMatrixSquared<T> &other) const
    {
        moxMatrixSquared<T> result;
        if (other.size() != size() || this->m_columns != this->m_rows)
            return result;
        result.allocate(size());
        result.storeProduct(*this, other);
        return result;
    }
};

// Determinant by the elimination of makeInverse, as the product of the pivots. An empty matrix gives 1;
// a matrix whose rows and columns differ gives 0.
template <typename T>
T moxDeterminant(const moxMatrixSquared<T> &m)
{
    if (m.numberOfRows() != m.numberOfColumns())
        return moxZero<T>();
    moxMatrixSquared<T> w(m);
    const unsigned int n = w.size();
    T d = moxUnity<T>();
    for (unsigned int i = 0; i < n; ++i) {
        if (w[i][i] == T(moxZero<T>())) {
            for (unsigned int j = i + 1; j < n; ++j) {
                if (!(w[j][i] == T(moxZero<T>()))) {
                    w.addRowToRow(j, i, moxUnity<T>());
                    break;
                }
            }
        }
        d = d * w[i][i];
        if (d == T(moxZero<T>()))
            return d;
        w.multiplyRow(i, T(moxUnity<T>()) / w[i][i]);
        for (unsigned int j = 0; j < n; ++j) {
            if (j != i)
                w.addRowToRow(i, j, -w[j][i]);
        }
    }
    return d;
}

template <typename T>
T moxMatrixSquaredTrace(const moxMatrixSquared<T> &m)
{
    T sum = moxZero<T>();
    const unsigned int n = qMin(m.numberOfRows(), m.numberOfColumns());
    for (unsigned int i = 0; i < n; ++i)
        sum = moxMatrixDetail::arithmetic<T>::add(sum, m[i][i]);
    return sum;
}

// m v; a vector with fewer items than m has columns gives an empty vector.
template <typename T>
moxVector<T> operator*(const moxMatrixSquared<T> &m, const moxVector<T> &v)
{
    moxVector<T> result;
    if (v.size() < m.numberOfColumns() || m.numberOfRows() == 0)
        return result;
    result.allocate(m.numberOfRows());
    for (unsigned int i = 0; i < m.numberOfRows(); ++i) {
        T sum = moxZero<T>();
        for (unsigned int k = 0; k < m.numberOfColumns(); ++k)
            sum = moxMatrixDetail::arithmetic<T>::add(sum, moxMatrixDetail::arithmetic<T>::multiply(m[i][k], v[k]));
        result[i] = sum;
    }
    return result;
}

typedef moxMatrixSquared<double> moxMatrixSquareReal;

Q_DECLARE_METATYPE(moxMatrixSquareReal)
Q_DECLARE_METATYPE(moxMatrixSquareReal *)

#endif // MOXMATRIXSQUARED_H
