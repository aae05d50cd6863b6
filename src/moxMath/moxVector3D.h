/*
 * Fixes a vector at three items by its constructors and adds the cross product, the mixed product
 * and a direct norm. Operators forward to moxVector and return the derived type, so results can be
 * used in further cross products. Both operator% and moxMixedProduct rely on storeOuterProduct for
 * the cross product. An inherited allocate can still change the size, which is why the methods
 * that name three items check it first.
 */
#ifndef MOXVECTOR3D_H
#define MOXVECTOR3D_H

#include "moxVector.h"

// Vector of three items x, y, z with the cross product (operator%).
template <typename T>
class moxVector3D : public moxVector<T>
{
public:
    moxVector3D() : moxVector<T>(3) {}
    moxVector3D(const T &x, const T &y, const T &z) : moxVector<T>(3)
    {
        (*this)[0] = x;
        (*this)[1] = y;
        (*this)[2] = z;
    }
    moxVector3D(const moxVector3D<T> &other) : moxVector<T>(other) {}
    ~moxVector3D() override {}

    moxVector3D<T> &operator=(const moxVector3D<T> &other)
    {
        moxVector<T>::operator=(other);
        return *this;
    }

    QString identifier() const override { return QString("moxVector3D<%1>").arg(typeid(T).name()); }

protected:
    bool acceptsShape(unsigned int rows, unsigned int columns) const override
    {
        return rows == 3 && columns == 1;
    }

public:
    moxVector3D<T> &operator+=(const moxVector3D<T> &other)
    {
        moxVector<T>::operator+=(other);
        return *this;
    }
    moxVector3D<T> &operator-=(const moxVector3D<T> &other)
    {
        moxVector<T>::operator-=(other);
        return *this;
    }
    moxVector3D<T> &operator*=(const T &s)
    {
        moxVector<T>::operator*=(s);
        return *this;
    }
    moxVector3D<T> &operator/=(const T &s)
    {
        moxVector<T>::operator/=(s);
        return *this;
    }
    moxVector3D<T> operator+(const moxVector3D<T> &other) const
    {
        moxVector3D<T> result(*this);
        result += other;
        return result;
    }
    moxVector3D<T> operator-(const moxVector3D<T> &other) const
    {
        moxVector3D<T> result(*this);
        result -= other;
        return result;
    }
    T operator*(const moxVector3D<T> &other) const { return moxVector<T>::operator*(other); }

    // % has the same precedence as * and groups from the left, so a dot product with a cross
    // product needs parentheses: a * (b % c).
    moxVector3D<T> operator%(const moxVector3D<T> &other) const
    {
        moxVector3D<T> result;
        result.storeOuterProduct(*this, other);
        return result;
    }

    // this = a x b; all six items are read first, so this may be a or b. Operands without three
    // items leave this vector unchanged.
    void storeOuterProduct(const moxVector3D<T> &a, const moxVector3D<T> &b)
    {
        if (a.size() < 3 || b.size() < 3)
            return;
        // For a = (1, 2, 3) and b = (4, 5, 6) the items become 2*6 - 3*5 = -3, 3*4 - 6*1 = 6 and
        // 5*1 - 2*4 = -3. Swapping a and b flips each sign.
        const T a0 = a[0], a1 = a[1], a2 = a[2];
        const T b0 = b[0], b1 = b[1], b2 = b[2];
        if (this->size() != 3)
            this->allocate(3);
        (*this)[0] = a1 * b2 - a2 * b1;
        (*this)[1] = a2 * b0 - b2 * a0;
        (*this)[2] = b1 * a0 - a1 * b0;
    }

    // Writes the sum out for three items, so (2, 3, 6) gives the root of 49, 7; another size falls
    // back to the general loop. It hides the base method and is not virtual, so a call through a
    // moxVector reference runs the base version.
    T norm() const
    {
        if (this->size() != 3)
            return moxVector<T>::norm();
        const moxVector3D<T> &v = *this;
        return this->normOf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
    // Repeated here because the inherited makeUnit is bound to moxVector's own norm.
    void makeUnit() { *this /= norm(); }
};

// a . (b x c)
template <typename T>
T moxMixedProduct(const moxVector3D<T> &a, const moxVector3D<T> &b, const moxVector3D<T> &c)
{
    // The result is the signed volume spanned by the three vectors: (2,0,0), (0,3,0) and (0,0,4)
    // give the cross product (12,0,0) and then 24. Exchanging two of them changes the sign, and
    // vectors in one plane give 0.
    moxVector3D<T> cross;
    cross.storeOuterProduct(b, c);
    return a * cross;
}

typedef moxVector3D<double> moxVector3DReal;

Q_DECLARE_METATYPE(moxVector3DReal)
Q_DECLARE_METATYPE(moxVector3DReal *)

#endif // MOXVECTOR3D_H
