#ifndef MOXCONTAINERVECTOR_H
#define MOXCONTAINERVECTOR_H

#include "moxAbstractContainerOrdered.h"

#include <moxMath/moxVector3D.h>

#include <QMetaType>
#include <QString>
#include <QVector>

#include <climits>
#include <typeinfo>
#include <vector>

// Ordered container of items of type T kept in one implicitly shared QVector.
// Copies share the items until one side changes. Reading an index outside 0 .. count() - 1 is a
// precondition violation (asserted in debug builds); changing operations given an index outside the
// range, a negative size or a source that does not fit leave the container unchanged.
template <typename T>
class moxContainerVector : public moxAbstractContainerOrdered<T>
{
public:
    moxContainerVector() {}
    explicit moxContainerVector(long long size) : m_items(fitsSize(size) ? int(size) : 0) {}
    moxContainerVector(long long size, const T &value) : m_items(fitsSize(size) ? int(size) : 0, value) {}
    moxContainerVector(const moxContainerVector<T> &other)
        : moxAbstractContainerOrdered<T>(other), m_items(other.m_items)
    {
        other.m_writable = nullptr;
    }
    ~moxContainerVector() override {}

    moxContainerVector<T> &operator=(const moxContainerVector<T> &other)
    {
        other.m_writable = nullptr;
        edit() = other.m_items;
        return *this;
    }

    // Reading

    long long count() const final { return m_items.size(); }
    bool isEmpty() const final { return m_items.isEmpty(); }

    const T &at(long long i) const final
    {
        Q_ASSERT_X(i >= 0 && i < m_items.size(), "moxContainerVector::at", "index out of range");
        return m_items.constData()[i];
    }
    const T &operator[](long long i) const final
    {
        Q_ASSERT_X(i >= 0 && i < m_items.size(), "moxContainerVector::operator[]", "index out of range");
        return m_items.constData()[i];
    }
    const T &first() const override { return at(0); }
    const T &last() const override { return at(count() - 1); }

    long long indexOf(const T &v, long long from = 0) const override
    {
        const long long n = count();
        if (from < 0)
            from = qMax(0LL, n + from);
        if (from >= n)
            return -1;
        return m_items.indexOf(v, int(from));
    }
    long long lastIndexOf(const T &v, long long from = -1) const override
    {
        const long long n = count();
        if (from < 0)
            from = n + from;
        else if (from >= n)
            from = n - 1;
        if (from < 0)
            return -1;
        return m_items.lastIndexOf(v, int(from));
    }
    moxContainerVector<long long> indicesOf(const T &v, long long from = 0) const override
    {
        moxContainerVector<long long> indices;
        for (long long i = indexOf(v, from); i >= 0; i = indexOf(v, i + 1))
            indices.append(i);
        return indices;
    }
    bool contains(const T &v) const override { return m_items.contains(v); }
    bool contains(const moxAbstractContainer<T> &other) const override
    {
        moxContainerVector<T> keep;
        long long n = 0;
        const T *items = sourceItems(other, keep, n);
        bool result = true;
        for (long long i = 0; i < n && result; ++i)
            result = contains(items[i]);
        return result;
    }

    bool isEqual(const moxAbstractContainer<T> &other) const override
    {
        if (&other == static_cast<const moxAbstractContainer<T> *>(this))
            return true;
        if (count() != other.count())
            return false;
        if (this->type() != other.type())
            return false;
        // Read through the const view: a comparison must not unshare the other container.
        long long n = 0;
        const T *items = other.toArray(n);
        const T *mine = m_items.constData();
        for (long long i = 0; i < n; ++i) {
            if (!(mine[i] == items[i]))
                return false;
        }
        return true;
    }
    bool operator==(const moxContainerVector<T> &other) const { return m_items == other.m_items; }
    bool operator!=(const moxContainerVector<T> &other) const { return !(m_items == other.m_items); }

    const T *toArray(long long &n) const final
    {
        n = count();
        return m_items.constData();
    }
    const T *array() const { return m_items.constData(); }
    const T *constData() const { return m_items.constData(); }

    QString identifier() const override { return QString("moxContainerVector<%1>").arg(typeid(T).name()); }
    QString description() const override { return QStringLiteral("[  ]"); }

    moxContainerVector<T> *clone() const override { return new moxContainerVector<T>(*this); }

    // Items whose index lies outside the container are left out.
    moxContainerVector<T> *subContainer(const moxAbstractContainerOrdered<long long> &indices) const override
    {
        moxContainerVector<T> *result = new moxContainerVector<T>;
        result->reserve(indices.count());
        const long long n = count();
        for (long long j = 0; j < indices.count(); ++j) {
            const long long index = indices.at(j);
            if (index >= 0 && index < n)
                result->append(m_items.constData()[index]);
        }
        return result;
    }
    // An empty container for a step that is not positive or for to < from; indices past the end are left out.
    moxContainerVector<T> *subContainer(long long from, long long to, long long step = 1) const override
    {
        moxContainerVector<T> *result = new moxContainerVector<T>;
        if (step <= 0 || from < 0 || to <= from)
            return result;
        const long long n = count();
        const long long wanted = (to - from) / step;
        long long available = 0;
        if (from < n)
            available = (n - 1 - from) / step + 1;
        const long long taken = qMin(wanted, available);
        result->reserve(taken);
        long long index = from;
        for (long long k = 0; k < taken; ++k) {
            result->append(m_items.constData()[index]);
            index += step;
        }
        return result;
    }

    // Changing

    T &operator[](long long i) final
    {
        Q_ASSERT_X(i >= 0 && i < m_items.size(), "moxContainerVector::operator[]", "index out of range");
        T *items = m_writable;
        if (Q_UNLIKELY(!items))
            items = writable();
        return items[i];
    }
    T *toArray(long long &n) final
    {
        n = count();
        return writable();
    }
    T *array() { return writable(); }
    T *data() { return writable(); }

    void clear() override { edit() = QVector<T>(); }
    void resize(long long n)
    {
        if (fitsSize(n))
            edit().resize(int(n));
    }
    void reserve(long long n)
    {
        if (fitsSize(n))
            edit().reserve(int(n));
    }
    void squeeze() { edit().squeeze(); }
    void fill(const T &v)
    {
        const T value = v;
        edit().fill(value);
    }

    void append(const T &v) override { edit().append(v); }
    moxContainerVector<T> &operator<<(const T &v)
    {
        edit().append(v);
        return *this;
    }
    moxContainerVector<T> &operator<<(const moxContainerVector<T> &other)
    {
        append(other);
        return *this;
    }
    void append(const moxAbstractContainer<T> &other) override
    {
        moxContainerVector<T> keep;
        long long n = 0;
        const T *items = sourceItems(other, keep, n);
        if (!fitsSize(count() + n))
            return;
        edit().reserve(int(count() + n));
        for (long long i = 0; i < n; ++i)
            edit().append(items[i]);
    }
    void prepend(const T &v) override { edit().prepend(v); }
    // Each item of other goes to the front in turn, so other's items end up in reverse order.
    void prepend(const moxAbstractContainer<T> &other) override
    {
        moxContainerVector<T> keep;
        long long n = 0;
        const T *items = sourceItems(other, keep, n);
        if (!fitsSize(count() + n))
            return;
        QVector<T> result;
        result.reserve(int(count() + n));
        for (long long i = n - 1; i >= 0; --i)
            result.append(items[i]);
        result.append(m_items);
        edit() = result;
    }

    void insert(long long i, const T &v) override
    {
        if (i < 0 || i > count() || !fitsSize(count() + 1))
            return;
        edit().insert(int(i), v);
    }
    void insert(long long from, const moxAbstractContainer<T> &other) override { insert(from, 1, other); }
    void insert(int from, const moxAbstractContainer<T> &other) { insert((long long)from, 1, other); }
    // Item i of other ends at position from + i * step of the result.
    void insert(long long from, long long step, const moxAbstractContainer<T> &other) override
    {
        moxContainerVector<T> keep;
        long long n = 0;
        const T *items = sourceItems(other, keep, n);
        const long long start = count();
        if (n == 0 || !fitsSize(start + n) || !fitsSize(qAbs(step)))
            return;
        for (long long i = 0; i < n; ++i) {
            const long long position = from + i * step;
            if (position < 0 || position > start + i)
                return;
        }
        edit().reserve(int(start + n));
        for (long long i = 0; i < n; ++i)
            edit().insert(int(from + i * step), items[i]);
        edit().squeeze();
    }
    // Item i of other goes before indices[i] of the container as it is at that moment.
    void insert(long long *indices, const moxAbstractContainer<T> &other) override
    {
        moxContainerVector<T> keep;
        long long n = 0;
        const T *items = sourceItems(other, keep, n);
        const long long start = count();
        if (n == 0 || !indices || !fitsSize(start + n))
            return;
        for (long long i = 0; i < n; ++i) {
            if (indices[i] < 0 || indices[i] > start + i)
                return;
        }
        edit().reserve(int(start + n));
        for (long long i = 0; i < n; ++i)
            edit().insert(int(indices[i]), items[i]);
    }

    void replace(long long i, const T &v) override
    {
        if (i < 0 || i >= count())
            return;
        edit().replace(int(i), v);
    }
    void replace(long long from, const moxAbstractContainer<T> &other) override { replace(from, 1, other); }
    void replace(int from, const moxAbstractContainer<T> &other) { replace((long long)from, 1, other); }
    void replace(long long from, long long step, const moxAbstractContainer<T> &other) override
    {
        moxContainerVector<T> keep;
        long long n = 0;
        const T *items = sourceItems(other, keep, n);
        const long long size = count();
        if (n == 0 || !fitsSize(qAbs(step)))
            return;
        for (long long i = 0; i < n; ++i) {
            const long long position = from + i * step;
            if (position < 0 || position >= size)
                return;
        }
        T *mine = writable();
        for (long long i = 0; i < n; ++i)
            mine[from + i * step] = items[i];
    }
    void replace(long long *indices, const moxAbstractContainer<T> &other) override
    {
        moxContainerVector<T> keep;
        long long n = 0;
        const T *items = sourceItems(other, keep, n);
        const long long size = count();
        if (n == 0 || !indices)
            return;
        for (long long i = 0; i < n; ++i) {
            if (indices[i] < 0 || indices[i] >= size)
                return;
        }
        T *mine = writable();
        for (long long i = 0; i < n; ++i)
            mine[indices[i]] = items[i];
    }

    void remove(const T &v) override { edit().removeAll(v); }
    void remove(const moxAbstractContainer<T> &other) override
    {
        moxContainerVector<T> keep;
        long long n = 0;
        const T *items = sourceItems(other, keep, n);
        for (long long i = 0; i < n; ++i)
            remove(items[i]);
    }
    void removeAt(long long i) override
    {
        if (i < 0 || i >= count())
            return;
        edit().remove(int(i));
    }
    // Removes (to - from) / step items, those at from, from + step, ... before the call.
    void removeAt(long long from, long long to, long long step) override
    {
        if (step <= 0)
            return;
        const long long n = (to - from) / step;
        if (n <= 0 || from < 0 || from + (n - 1) * step >= count())
            return;
        long long index = from;
        for (long long k = 0; k < n; ++k) {
            removeAt(index);
            index = index + step - 1;
        }
    }

private:
    // The storage for a change of its size or content; forgets the writable pointer.
    QVector<T> &edit()
    {
        m_writable = nullptr;
        return m_items;
    }
    // Unshares the storage and remembers the pointer until the storage is shared or reallocated.
    T *writable()
    {
        m_writable = m_items.data();
        return m_writable;
    }

    static bool fitsSize(long long n) { return n >= 0 && n <= INT_MAX; }

    // The items of a source container; a copy is kept when the source is this container, so that
    // changing this container does not move the items being read.
    const T *sourceItems(const moxAbstractContainer<T> &other, moxContainerVector<T> &keep, long long &n) const
    {
        if (&other == static_cast<const moxAbstractContainer<T> *>(this)) {
            keep = *this;
            return static_cast<const moxContainerVector<T> &>(keep).toArray(n);
        }
        return other.toArray(n);
    }

    QVector<T> m_items;
    // Pointer to the items while this container alone holds them; null once they may be shared or moved.
    // Every copy of the storage goes through the copy constructor or the assignment, which clear it on both sides.
    mutable T *m_writable = nullptr;
};

// A copy of the items in a standard vector.
template <typename T>
inline std::vector<T> moxContainerVectorToStdVector(const moxContainerVector<T> &container)
{
    const T *items = container.constData();
    return std::vector<T>(items, items + container.count());
}

typedef moxContainerVector<double> moxContainerVectorReal;
typedef moxContainerVector<moxVector3D<double>> moxContainerVectorVector3DReal;

Q_DECLARE_METATYPE(moxContainerVectorReal *)
Q_DECLARE_METATYPE(moxContainerVectorVector3DReal)

#endif // MOXCONTAINERVECTOR_H
