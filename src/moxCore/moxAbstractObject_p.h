#ifndef MOXABSTRACTOBJECT_P_H
#define MOXABSTRACTOBJECT_P_H

// Private part of moxAbstractObject; the private parts of derived classes derive from it.

#include <QAtomicInt>
#include <QHash>
#include <QString>
#include <QStringList>

class moxAbstractObject;

class moxAbstractObjectPrivate
{
public:
    moxAbstractObjectPrivate();
    // For the private part of a derived class that knows its owner already.
    explicit moxAbstractObjectPrivate(moxAbstractObject *owner);
    // Member-wise copy, except that the copy starts with a reference count of 0.
    moxAbstractObjectPrivate(const moxAbstractObjectPrivate &other);
    virtual ~moxAbstractObjectPrivate();

    moxAbstractObject *owner;
    QAtomicInt count;
    QHash<QString, QStringList> allowedValues;
    QHash<QString, QString> propertyValues;
    QHash<QString, QStringList> metadata;
    bool deferredDeletion;

private:
    moxAbstractObjectPrivate &operator=(const moxAbstractObjectPrivate &) = delete;
};

#endif
