/*
 * Stores a quaternion as a four-item column vector, so dot product, norm and makeUnit come
 * unchanged from moxVector. The compound operators forward to the base and return the derived
 * type, which keeps chained expressions quaternions. The binary operators copy or create a result
 * and leave their operands alone. The quaternion product goes through storeProduct, which can also
 * be called directly to write into an existing object.
 */
#ifndef MOXQUATERNION_H
#define MOXQUATERNION_H

#include "moxVector.h"

// Quaternion of four items: items 0, 1, 2 are the coefficients of i, j, k and item 3 the scalar part.
template <typename T>
class moxQuaternion : public moxVector<T>
{
public:
    moxQuaternion() : moxVector<T>(4) {}
    moxQuaternion(const T &q0, const T &q1, const T &q2, const T &q3) : moxVector<T>(4)
    {
        (*this)[0] = q0;
        (*this)[1] = q1;
        (*this)[2] = q2;
        (*this)[3] = q3;
    }
    moxQuaternion(const moxQuaternion<T> &other) : moxVector<T>(other) {}
    ~moxQuaternion() override {}

    moxQuaternion<T> &operator=(const moxQuaternion<T> &other)
    {
        moxVector<T>::operator=(other);
        return *this;
    }

    QString identifier() const override { return QString("moxQuaternion<%1>").arg(typeid(T).name()); }

protected:
    // Consulted by moxMatrix<double>::deserialize before it builds the new matrix, so bytes
    // announcing a 3 x 1 shape are refused and the four items stay as they were.
    bool acceptsShape(unsigned int rows, unsigned int columns) const override
    {
        return rows == 4 && columns == 1;
    }

public:
    moxQuaternion<T> &operator+=(const moxQuaternion<T> &other)
    {
        moxVector<T>::operator+=(other);
        return *this;
    }
    moxQuaternion<T> &operator-=(const moxQuaternion<T> &other)
    {
        moxVector<T>::operator-=(other);
        return *this;
    }
    moxQuaternion<T> &operator*=(const T &s)
    {
        moxVector<T>::operator*=(s);
        return *this;
    }
    moxQuaternion<T> &operator/=(const T &s)
    {
        moxVector<T>::operator/=(s);
        return *this;
    }
    moxQuaternion<T> operator+(const moxQuaternion<T> &other) const
    {
        moxQuaternion<T> result(*this);
        result += other;
        return result;
    }
    moxQuaternion<T> operator-(const moxQuaternion<T> &other) const
    {
        moxQuaternion<T> result(*this);
        result -= other;
        return result;
    }
    // Declaring this hides the inherited dot product, which the using line below brings back. For
    // two quaternions this overload is the exact match and is chosen.
    moxQuaternion<T> operator*(const moxQuaternion<T> &other) const
    {
        moxQuaternion<T> result;
        result.storeProduct(*this, other);
        return result;
    }
    using moxVector<T>::operator*;

    // Hamilton product this = a b; all eight items are read first, so this may be a or b. Operands
    // without four items leave this quaternion unchanged.
    void storeProduct(const moxQuaternion<T> &a, const moxQuaternion<T> &b)
    {
        if (a.size() < 4 || b.size() < 4)
            return;
        // The order of the operands matters: i times j, (1,0,0,0) and (0,1,0,0), gives item 2 = a0
        // * b1 = 1, which is k; swapped, item 2 = -a1 * b0 = -1, which is -k.
        const T a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
        const T b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3];
        if (this->size() != 4)
            this->allocate(4);
        (*this)[0] = a0 * b3 + a1 * b2 - a2 * b1 + a3 * b0;
        (*this)[1] = -a0 * b2 + a1 * b3 + a2 * b0 + a3 * b1;
        (*this)[2] = a0 * b1 - a1 * b0 + a2 * b3 + a3 * b2;
        (*this)[3] = -a0 * b0 - a1 * b1 - a2 * b2 + a3 * b3;
    }
};

typedef moxQuaternion<double> moxQuaternionReal;

Q_DECLARE_METATYPE(moxQuaternionReal)
Q_DECLARE_METATYPE(moxQuaternionReal *)

#endif // MOXQUATERNION_H
