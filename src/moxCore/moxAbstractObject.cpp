/*
 * Implements the common base object: a built-in reference count, string properties limited to
 * declared values, and free-form metadata lists, all kept in a private part that the object owns.
 * The count starts at 0, and the release() that brings it back to 0 destroys the object, at once
 * or through the event loop. A property must be declared with addProperty() before setProperty()
 * accepts it, while metadata needs no declaration. Both kinds of change are stored first, then
 * passed to a hook, then signalled.
 */
#include "moxAbstractObject.h"
#include "moxAbstractObject_p.h"

#include <moxLog/moxLog>

#include <algorithm>

namespace {
// Gives key lists a fixed order whatever order the container yields. QString compares by character
// code, so "B" comes before "a".
QStringList sortedKeys(const QStringList &keys)
{
    QStringList result = keys;
    std::sort(result.begin(), result.end());
    return result;
}
} // namespace

moxAbstractObjectPrivate::moxAbstractObjectPrivate() : owner(nullptr), count(0), deferredDeletion(true) {}

moxAbstractObjectPrivate::moxAbstractObjectPrivate(moxAbstractObject *owner)
    : owner(owner), count(0), deferredDeletion(true)
{
}

// The copy belongs to a new object that nobody holds yet, so the count restarts at 0 and the owner
// stays null until the object's constructor sets it.
moxAbstractObjectPrivate::moxAbstractObjectPrivate(const moxAbstractObjectPrivate &other)
    : owner(nullptr), count(0), allowedValues(other.allowedValues), propertyValues(other.propertyValues),
      metadata(other.metadata), deferredDeletion(other.deferredDeletion)
{
}

moxAbstractObjectPrivate::~moxAbstractObjectPrivate() {}

moxAbstractObject::moxAbstractObject(moxAbstractObject *parent)
    : QObject(parent), mox_d_ptr(new moxAbstractObjectPrivate)
{
    mox_d_ptr->owner = this;
}

// A copy has no QObject parent: a copy held by value (a QVariant, a stack object) would otherwise be
// deleted by the parent as well as by its holder.
moxAbstractObject::moxAbstractObject(const moxAbstractObject &other)
    : QObject(nullptr), mox_d_ptr(new moxAbstractObjectPrivate(*other.mox_d_ptr))
{
    mox_d_ptr->owner = this;
    mox_d_ptr->deferredDeletion = true;
}

// Takes ownership of d, which must come from new and belong to no other object, since the
// destructor deletes it.
moxAbstractObject::moxAbstractObject(moxAbstractObjectPrivate &d, QObject *parent) : QObject(parent), mox_d_ptr(&d)
{
    mox_d_ptr->owner = this;
}

// The second argument only marks the call as a copy: d already carries the copied state, including
// the source's deferred-deletion setting, which is kept here.
moxAbstractObject::moxAbstractObject(moxAbstractObjectPrivate &d, const moxAbstractObject &)
    : QObject(nullptr), mox_d_ptr(&d)
{
    mox_d_ptr->owner = this;
}

moxAbstractObject::~moxAbstractObject()
{
    // Deletion goes ahead even when references remain; only a message is logged. Objects that were
    // never retained have a count of 0 and pass silently.
    if (mox_d_ptr->count.loadAcquire() != 0)
        moxDebug() << "Warning : deleting object of type " << "moxAbstractObject"
                   << " with non-zero reference count";
    delete mox_d_ptr;
    mox_d_ptr = nullptr;
}

// Builds a plain moxAbstractObject, without a parent and with a count of 0, that the caller owns.
// State added by a derived class is not carried over.
moxAbstractObject *moxAbstractObject::clone()
{
    return new moxAbstractObject(*this);
}

// The reference count of the target is kept: holders of this object keep their references.
void moxAbstractObject::copy(const moxAbstractObject &other)
{
    if (&other == this)
        return;
    Q_D(moxAbstractObject);
    // Unlike the copy constructor, this adopts the source's parent. The check keeps the object
    // from becoming its own parent when the source is its child.
    if (other.parent() != this)
        setParent(other.parent());
    // The containers are assigned directly, so no hook runs and no signal is sent for the copied
    // values.
    d->allowedValues = other.d_func()->allowedValues;
    d->propertyValues = other.d_func()->propertyValues;
    d->metadata = other.d_func()->metadata;
    d->deferredDeletion = true;
}

moxAbstractObject &moxAbstractObject::operator=(const moxAbstractObject &other)
{
    copy(other);
    return *this;
}

// Compares declared values, set values and metadata; parent, object name, count and deletion mode
// play no part. Lists compare in order, so {"a","b"} differs from {"b","a"}.
bool moxAbstractObject::isEqual(const moxAbstractObject &other) const
{
    if (&other == this)
        return true;
    Q_D(const moxAbstractObject);
    const moxAbstractObjectPrivate *o = other.d_func();
    return d->allowedValues == o->allowedValues && d->propertyValues == o->propertyValues &&
           d->metadata == o->metadata;
}

bool moxAbstractObject::operator==(const moxAbstractObject &other) const
{
    return isEqual(other);
}

QString moxAbstractObject::description() const
{
    logDefaultImplementation("virtual QString moxAbstractObject::description() const");
    return QString();
}

QString moxAbstractObject::identifier() const
{
    logDefaultImplementation("virtual QString moxAbstractObject::identifier() const");
    return QString();
}

QString moxAbstractObject::name() const
{
    return objectName();
}

int moxAbstractObject::count() const
{
    return mox_d_ptr->count.loadAcquire();
}

// The atomic add returns the old count, hence the + 1: the first retain() gives 1.
int moxAbstractObject::retain() const
{
    return mox_d_ptr->count.fetchAndAddOrdered(1) + 1;
}

int moxAbstractObject::release() const
{
    // The old value decides, not a second read of the count, so only one of several concurrent
    // callers sees 1. From 2 the call returns 1 and keeps the object; from 1 it returns 0 and
    // destroys it. A call at 0 gives -1 and deletes nothing.
    const int before = mox_d_ptr->count.fetchAndAddOrdered(-1);
    if (before == 1) {
        moxAbstractObject *self = const_cast<moxAbstractObject *>(this);
        // deleteLater() leaves the object in place until its thread's event loop handles the
        // request, and a later retain() does not cancel it. A plain delete ends the object here,
        // so only the local variable may be used afterwards.
        if (mox_d_ptr->deferredDeletion)
            self->deleteLater();
        else
            delete self;
    }
    return before - 1;
}

void moxAbstractObject::enableDeferredDeletion(bool value)
{
    mox_d_ptr->deferredDeletion = value;
}

bool moxAbstractObject::isDeferredDeletionEnabled() const
{
    return mox_d_ptr->deferredDeletion;
}

// Declares the key and its permitted values, replacing an earlier declaration. A value already set
// is neither checked again nor removed.
void moxAbstractObject::addProperty(const QString &key, const QStringList &values)
{
    mox_d_ptr->allowedValues.insert(key, values);
}

void moxAbstractObject::addProperty(const QString &key, const QString &value)
{
    addProperty(key, QStringList(value));
}

// Sets a declared property; unknown keys and values are only logged and leave the state unchanged.
// These properties are separate from QObject's own, which use a different overload.
void moxAbstractObject::setProperty(const QString &key, const QString &value)
{
    Q_D(moxAbstractObject);
    const auto allowed = d->allowedValues.constFind(key);
    if (allowed == d->allowedValues.constEnd()) {
        moxDebug() << metaObject()->className() << " has no such property:" << key;
        return;
    }
    // The match is exact: with {"on","off"} declared, "On" is rejected.
    if (!allowed->contains(value, Qt::CaseSensitive)) {
        moxDebug() << metaObject()->className() << " has no such value:" << value << " for key: " << key;
        return;
    }
    // Stored before the hook and the signal, so both find the new value through property().
    // Setting the same value again notifies again.
    d->propertyValues.insert(key, value);
    onPropertySet(key, value);
    emit propertySet(key, value);
}

// An undeclared key is logged; a declared key that has no value yet gives a null string without a
// message.
QString moxAbstractObject::property(const QString &key) const
{
    Q_D(const moxAbstractObject);
    if (!d->allowedValues.contains(key)) {
        moxDebug() << metaObject()->className() << "has no such property:" << key;
        return QString();
    }
    return d->propertyValues.value(key);
}

// Lists the keys that have been given a value. A key that is only declared is absent here,
// although hasProperty() returns true for it.
QStringList moxAbstractObject::propertyList() const
{
    return sortedKeys(mox_d_ptr->propertyValues.keys());
}

// Returns the permitted values of the key, not its current value.
QStringList moxAbstractObject::propertyValues(const QString &key) const
{
    return mox_d_ptr->allowedValues.value(key);
}

bool moxAbstractObject::hasProperty(const QString &key) const
{
    return mox_d_ptr->allowedValues.contains(key);
}

void moxAbstractObject::addMetaData(const QString &key, const QStringList &values)
{
    // Appends and keeps duplicates: {"x"} plus {"a","b"} becomes {"x","a","b"}. A missing key is
    // created, even when values is empty.
    mox_d_ptr->metadata[key] << values;
    for (const QString &value : values)
        onMetaDataSet(key, value);
    // A second loop, so the hook has handled all the new values before the first slot runs; for
    // {"a","b"} the order is hook a, hook b, signal a, signal b.
    for (const QString &value : values)
        emit metaDataSet(key, value);
}

void moxAbstractObject::addMetaData(const QString &key, const QString &value)
{
    addMetaData(key, QStringList(value));
}

// Replaces the whole list. An empty list leaves the key present but without values, and then
// neither hook nor signal fires.
void moxAbstractObject::setMetaData(const QString &key, const QStringList &values)
{
    mox_d_ptr->metadata.insert(key, values);
    for (const QString &value : values)
        onMetaDataSet(key, value);
    for (const QString &value : values)
        emit metaDataSet(key, value);
}

void moxAbstractObject::setMetaData(const QString &key, const QString &value)
{
    setMetaData(key, QStringList(value));
}

QString moxAbstractObject::metadata(const QString &key) const
{
    Q_D(const moxAbstractObject);
    const auto it = d->metadata.constFind(key);
    if (it == d->metadata.constEnd()) {
        moxDebug() << metaObject()->className() << "has no such property:" << key;
        return QString();
    }
    // Returns the first value only; the check is needed because first() must not be called on an
    // empty list.
    return it->isEmpty() ? QString() : it->first();
}

QStringList moxAbstractObject::metadatas(const QString &key) const
{
    Q_D(const moxAbstractObject);
    const auto it = d->metadata.constFind(key);
    if (it == d->metadata.constEnd()) {
        moxDebug() << metaObject()->className() << "has no such property:" << key;
        return QStringList();
    }
    return *it;
}

QStringList moxAbstractObject::metaDataList() const
{
    return sortedKeys(mox_d_ptr->metadata.keys());
}

// Same result as metadatas(), but a missing key gives an empty list without a log message.
QStringList moxAbstractObject::metaDataValues(const QString &key) const
{
    return mox_d_ptr->metadata.value(key);
}

bool moxAbstractObject::hasMetaData(const QString &key) const
{
    return mox_d_ptr->metadata.contains(key);
}

// Does nothing by default; setProperty() calls it after storing the value and before sending the
// signal.
void moxAbstractObject::onPropertySet(const QString &, const QString &) {}

void moxAbstractObject::onMetaDataSet(const QString &, const QString &) {}

// metaObject() gives the runtime class, so the message names the subclass that lacks its own
// implementation, provided it declares Q_OBJECT.
void moxAbstractObject::logDefaultImplementation(const char *signature) const
{
    moxDebug() << "Using default implementation of" << signature << "for" << metaObject()->className();
}
