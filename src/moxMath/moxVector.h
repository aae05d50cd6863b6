/*
 * Treats a one-column matrix as a vector: storage, sums and scaling stay in moxMatrix, while
 * indexing drops the column. The dot product and the norm both go through dot, which walks the
 * items as one contiguous run starting at the first row. Tags built from std::is_integral choose
 * between integer and floating arithmetic at compile time. makeUnit joins norm with the division
 * by a scalar.
 */
#ifndef MOXVECTOR_H
#define MOXVECTOR_H

#include "moxMatrix.h"

#include <cmath>
#include <type_traits>

// Column vector: a matrix of size() rows and one column.
template <typename T>
class moxVector : public moxMatrix<T>
{
public:
    moxVector() {}
    explicit moxVector(unsigned int size) : moxMatrix<T>(size, 1) {}
    moxVector(const moxVector<T> &other) : moxMatrix<T>(other) {}
    ~moxVector() override {}

    moxVector<T> &operator=(const moxVector<T> &other)
    {
        moxMatrix<T>::operator=(other);
        return *this;
    }

    QString identifier() const override { return QString("moxVector<%1>").arg(typeid(T).name()); }

protected:
    bool acceptsShape(unsigned int, unsigned int columns) const override { return columns == 1; }

public:
    // Hides the two-argument allocate of the matrix, so an unqualified call on a vector keeps it
    // at one column.
    void allocate(unsigned int size) { moxMatrix<T>::allocate(size, 1); }
    unsigned int size() const { return this->m_rows; }

    // Gives the item itself, where indexing a matrix gives a row; i must be below size().
    T &operator[](unsigned int i) { return this->m_rowTable[i][0]; }
    const T &operator[](unsigned int i) const { return this->m_rowTable[i][0]; }

    moxVector<T> &operator+=(const moxVector<T> &other)
    {
        moxMatrix<T>::operator+=(other);
        return *this;
    }
    moxVector<T> &operator-=(const moxVector<T> &other)
    {
        moxMatrix<T>::operator-=(other);
        return *this;
    }
    moxVector<T> &operator*=(const T &s)
    {
        moxMatrix<T>::operator*=(s);
        return *this;
    }
    // Multiplies by the reciprocal computed in T, so for integers 1 / s (zero unless s is 1 or -1).
    // An integer vector divided by zero is left unchanged.
    moxVector<T> &operator/=(const T &s)
    {
        // Integer division by zero is undefined in C++, so it must be stopped before the
        // reciprocal; a floating zero goes on to the division.
        if (std::is_integral<T>::value && s == T(moxZero<T>()))
            return *this;
        // Kept in a local, so s may refer to an item of this very vector. Dividing (4, 6) by 2
        // multiplies by 0.5 for double, giving (2, 3), but by 1 / 2 = 0 for integers.
        const T reciprocal = T(moxUnity<T>()) / s;
        moxMatrix<T>::operator*=(reciprocal);
        return *this;
    }

    moxVector<T> operator+(const moxVector<T> &other) const
    {
        moxVector<T> result(*this);
        result += other;
        return result;
    }
    moxVector<T> operator-(const moxVector<T> &other) const
    {
        moxVector<T> result(*this);
        result -= other;
        return result;
    }

    // Dot product over this vector's items; integer sums wrap modulo 2^64. A shorter other gives zero.
    T operator*(const moxVector<T> &other) const
    {
        if (other.size() < size())
            return moxZero<T>();
        return dot(other);
    }

    // Integer norms are the square root of the sum of squares truncated toward zero.
    T norm() const { return normOf(dot(*this)); }

    // For double, (3, 4) has norm 5 and becomes about (0.6, 0.8). A zero vector of doubles becomes
    // NaN, as 0 is multiplied by an infinite reciprocal.
    void makeUnit() { *this /= norm(); }

protected:
    // The caller must ensure that other has at least size() items: operator* checks it, and norm
    // passes the vector itself.
    T dot(const moxVector<T> &other) const
    {
        const unsigned int n = size();
        // Without rows there is no first row to take the item pointer from.
        if (n == 0)
            return moxZero<T>();
        const T *a = this->m_rowTable[0];
        const T *b = other.m_rowTable[0];
        return sumOfProducts(a, b, n, std::is_integral<T>());
    }

    static T sumOfProducts(const T *a, const T *b, unsigned int n, std::false_type)
    {
        T sum = moxZero<T>();
        for (unsigned int i = 0; i < n; ++i)
            sum = sum + a[i] * b[i];
        return sum;
    }
    // Sums in the unsigned type, where overflow wraps by definition; in the signed type it would
    // be undefined.
    static T sumOfProducts(const T *a, const T *b, unsigned int n, std::true_type)
    {
        typedef typename std::make_unsigned<T>::type U;
        U sum = 0;
        for (unsigned int i = 0; i < n; ++i)
            sum = sum + U(a[i]) * U(b[i]);
        return T(sum);
    }

    static T normOf(const T &squares) { return normOf(squares, std::is_integral<T>()); }
    static T normOf(const T &squares, std::false_type) { return std::sqrt(squares); }
    // Reads the sum as unsigned again, since a large one turns negative in T. For long long,
    // 3037000500 squared is 9223372037000250000, above the signed maximum but still correct as
    // unsigned.
    static T normOf(const T &squares, std::true_type)
    {
        typedef typename std::make_unsigned<T>::type U;
        return T(std::sqrt((long double)U(squares)));
    }
};

typedef moxVector<double> moxVectorReal;
typedef moxVector<long long> moxVectorInteger;

Q_DECLARE_METATYPE(moxVectorReal)
Q_DECLARE_METATYPE(moxVectorReal *)
Q_DECLARE_METATYPE(moxVectorInteger)
Q_DECLARE_METATYPE(moxVectorInteger *)

#endif // MOXVECTOR_H
