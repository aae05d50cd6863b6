#ifndef MOXCONTAINERVECTORWRAPPER_H
#define MOXCONTAINERVECTORWRAPPER_H

// Container wrapper data over one moxContainerVector<T>, not owned: items go in as QVariants
// converted to T and come out as QVariants. Copies and clones refer to the same container.

#include "moxAbstractContainerWrapper.h"
#include "moxContainerVector.h"

#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <typeinfo>

template <typename T> class moxContainerVectorWrapper : public moxAbstractContainerWrapper
{
public:
    explicit moxContainerVectorWrapper(moxContainerVector<T> *vector) : m_vector(vector) { init(this); }
    moxContainerVectorWrapper(const moxContainerVectorWrapper<T> &other)
        : moxAbstractContainerWrapper(), m_vector(other.m_vector), m_created(other.m_created)
    {
        moxAbstractData::operator=(other);
        init(this);
    }
    ~moxContainerVectorWrapper() override { m_vector = nullptr; }

    moxContainerVectorWrapper<T> &operator=(const moxContainerVectorWrapper<T> &other)
    {
        if (&other != this) {
            m_vector = other.m_vector;
            m_created = other.m_created;
            moxAbstractData::operator=(other);
        }
        return *this;
    }

    moxContainerVector<T> *vector() const { return m_vector; }
    // The former container is left alone.
    void setVector(moxContainerVector<T> *vector) { m_vector = vector; }

    moxContainerVectorWrapper<T> *clone() override { return new moxContainerVectorWrapper<T>(*this); }

    bool isEqual(const moxAbstractObject &other) const override
    {
        if (&other == this)
            return true;
        if (other.identifier() != identifier())
            return false;
        const moxAbstractContainerWrapper *wrapper =
            qobject_cast<const moxAbstractContainerWrapper *>(&other);
        if (!wrapper || wrapper->type() != 1)
            return false;
        // A handle that holds such a wrapper reports the same identifier and type, and still differs.
        const moxContainerVectorWrapper<T> *typed =
            dynamic_cast<const moxContainerVectorWrapper<T> *>(&other);
        if (!typed)
            return false;
        if (!m_vector || !typed->m_vector)
            return m_vector == typed->m_vector;
        return *m_vector == *typed->m_vector;
    }

    QString description() const override
    {
        if (m_vector)
            return m_vector->description();
        return QStringLiteral("moxContainerVectorWrapper<%1> is void! It might not be what you expect.")
            .arg(QLatin1String(typeid(T).name()));
    }

    QString identifier() const override
    {
        return QStringLiteral("moxContainerVectorWrapper<%1>").arg(QLatin1String(typeid(T).name()));
    }

    // The new container belongs to the new wrapper and its clones: it lives until the last of them is gone.
    moxContainerVectorWrapper<T> *voidClone() override
    {
        QSharedPointer<moxContainerVector<T>> created(new moxContainerVector<T>);
        moxContainerVectorWrapper<T> *wrapper = new moxContainerVectorWrapper<T>(created.data());
        wrapper->m_created = created;
        return wrapper;
    }

    int type() const override { return 1; }

    // Without a container the operations change nothing and give the results of an empty handle.
    void clear() override
    {
        if (m_vector)
            m_vector->clear();
    }
    void append(const QVariant &value) override
    {
        if (m_vector)
            m_vector->append(itemFrom(value));
    }
    void prepend(const QVariant &value) override
    {
        if (m_vector)
            m_vector->prepend(itemFrom(value));
    }
    void remove(const QVariant &value) override
    {
        if (m_vector)
            m_vector->remove(itemFrom(value));
    }
    void insert(const QVariant &value, qlonglong index) override
    {
        if (m_vector)
            m_vector->insert(index, itemFrom(value));
    }
    void replace(const QVariant &value, qlonglong index) override
    {
        if (m_vector)
            m_vector->replace(index, itemFrom(value));
    }
    void resize(qlonglong size) override
    {
        if (m_vector)
            m_vector->resize(size);
    }
    bool isEmpty() const override { return m_vector ? m_vector->isEmpty() : true; }
    bool contains(const QVariant &value) const override
    {
        return m_vector ? m_vector->contains(itemFrom(value)) : false;
    }
    qlonglong count() const override { return m_vector ? m_vector->count() : -1; }
    qlonglong indexOf(const QVariant &value, qlonglong from) const override
    {
        return m_vector ? m_vector->indexOf(itemFrom(value), from) : -1;
    }
    // An index outside the container gives an invalid QVariant.
    QVariant at(qlonglong index) const override
    {
        if (!m_vector || index < 0 || index >= m_vector->count())
            return QVariant();
        return QVariant::fromValue(m_vector->at(index));
    }

private:
    static T itemFrom(const QVariant &value) { return value.value<T>(); }

    moxContainerVector<T> *m_vector;
    // Set only over a container made by voidClone, which the wrappers sharing it free.
    QSharedPointer<moxContainerVector<T>> m_created;
};

template <typename T> inline moxContainerVector<T> *moxAbstractContainerWrapper::vector()
{
    if (type() != 1)
        return nullptr;
    moxContainerVectorWrapper<T> *typed = dynamic_cast<moxContainerVectorWrapper<T> *>(typedWrapper());
    return typed ? typed->vector() : nullptr;
}

template <typename T> inline void moxAbstractContainerWrapper::setVector(moxContainerVector<T> *vector)
{
    if (type() != 1)
        return;
    if (moxContainerVectorWrapper<T> *typed = dynamic_cast<moxContainerVectorWrapper<T> *>(typedWrapper()))
        typed->setVector(vector);
}

#endif // MOXCONTAINERVECTORWRAPPER_H
