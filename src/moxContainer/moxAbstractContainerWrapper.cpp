/*
 * Implements a QVariant container interface as a handle that passes each operation to a wrapper
 * knowing the item type. The shared state is one pointer in the private object: null makes an
 * empty handle, the object itself marks a typed wrapper, and another object is owned and forwarded
 * to. init() sets that pointer, and the operations read it through forwardTarget(), falling back
 * to a neutral result when it yields nothing. Handles may hold handles, so a call can travel
 * several steps before a typed override answers.
 */
#include "moxAbstractContainerWrapper.h"
#include "moxAbstractContainerWrapper_p.h"

#include <moxLog/moxLog>

namespace {

const char *const voidDescription = "moxAbstractContainerWrapper is void! It might not be what you expect.";

// A copy of the typed wrapper behind other; clone() is not const in the object model but changes nothing.
moxAbstractContainerWrapper *cloneOf(const moxAbstractContainerWrapper &other)
{
    // A handle passes clone() down its chain, so the result is a typed wrapper owned by the
    // caller, or null when the chain ends empty.
    return const_cast<moxAbstractContainerWrapper &>(other).clone();
}

void registerContainerWrapperTypes()
{
    qRegisterMetaType<moxAbstractContainerWrapper>("moxAbstractContainerWrapper");
    qRegisterMetaType<moxAbstractContainerWrapper *>("moxAbstractContainerWrapper*");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerContainerWrapperTypes)

moxAbstractContainerWrapperPrivate::~moxAbstractContainerWrapperPrivate() {}

moxAbstractContainerWrapper::moxAbstractContainerWrapper()
    : moxAbstractData(*new moxAbstractContainerWrapperPrivate, nullptr)
{
}

// The cast selects the private constructor that takes only the data part; the private class
// deletes its own copy constructor. Copying a typed wrapper this way yields a handle that owns a
// clone of it.
moxAbstractContainerWrapper::moxAbstractContainerWrapper(const moxAbstractContainerWrapper &other)
    : moxAbstractData(*new moxAbstractContainerWrapperPrivate(
                          static_cast<const moxAbstractDataPrivate &>(*other.d_func())),
                      other)
{
    d_func()->wrapper = cloneOf(other);
}

moxAbstractContainerWrapper::~moxAbstractContainerWrapper()
{
    Q_D(moxAbstractContainerWrapper);
    // A typed wrapper holds itself, so deleting the pointer there would enter this destructor
    // again.
    if (d->wrapper != this)
        delete d->wrapper;
    d->wrapper = nullptr;
}

moxAbstractContainerWrapper &moxAbstractContainerWrapper::operator=(const moxAbstractContainerWrapper &other)
{
    // Going on would swap the held wrapper for its own clone and leave pointers obtained from
    // container() dangling.
    if (&other == this)
        return *this;
    Q_D(moxAbstractContainerWrapper);
    // other may be the former wrapper: it is deleted only once everything has been taken from it.
    moxAbstractContainerWrapper *former = d->wrapper;
    d->wrapper = cloneOf(other);
    // Both sides now report the same identifier, so the data part is copied without slicing.
    moxAbstractData::operator=(other);
    if (former != this)
        delete former;
    return *this;
}

// Null empties the handle, and passing the object itself marks it as typed. After a refusal the
// held wrapper is unchanged and the argument still belongs to the caller.
void moxAbstractContainerWrapper::init(moxAbstractContainerWrapper *wrapper)
{
    Q_D(moxAbstractContainerWrapper);
    // A chain of handles leading back to this object would forward for ever.
    if (wrapper != this) {
        // With A already holding B, B.init(A) visits A, then B, which is this object, and is
        // refused.
        for (moxAbstractContainerWrapper *w = wrapper; w;) {
            if (w == this) {
                moxWarn() << "moxAbstractContainerWrapper::init: refusing a wrapper that leads back to"
                          << objectName();
                return;
            }
            moxAbstractContainerWrapper *next = w->d_func()->wrapper;
            // A self-holding wrapper ends the chain; following its pointer would loop for ever.
            w = next == w ? nullptr : next;
        }
    }
    d->wrapper = wrapper;
}

moxAbstractContainerWrapper *moxAbstractContainerWrapper::container()
{
    return d_func()->wrapper;
}

bool moxAbstractContainerWrapper::isReset() const
{
    // Looks one step only: a handle holding an empty handle is not reset, although its operations
    // find no container.
    return !d_func()->wrapper;
}

void moxAbstractContainerWrapper::reset()
{
    Q_D(moxAbstractContainerWrapper);
    if (d->wrapper == this)
        return;
    delete d->wrapper;
    d->wrapper = nullptr;
}

void moxAbstractContainerWrapper::setName(const QString &name)
{
    setObjectName(name);
}

QString moxAbstractContainerWrapper::name() const
{
    return objectName();
}

// Returning null for a self-holding object keeps the base methods from calling themselves
// endlessly when a typed wrapper does not override them.
moxAbstractContainerWrapper *moxAbstractContainerWrapper::forwardTarget() const
{
    moxAbstractContainerWrapper *wrapper = d_func()->wrapper;
    return wrapper == this ? nullptr : wrapper;
}

// For handle A holding handle B holding typed T, the walk goes from B to T and stops, since T
// holds itself. vector() and setVector() need this concrete object for their dynamic_cast.
moxAbstractContainerWrapper *moxAbstractContainerWrapper::typedWrapper()
{
    moxAbstractContainerWrapper *w = d_func()->wrapper;
    while (w && w->d_func()->wrapper != w)
        w = w->d_func()->wrapper;
    return w;
}

moxAbstractContainerWrapper *moxAbstractContainerWrapper::clone()
{
    moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->clone() : nullptr;
}

moxAbstractContainerWrapper *moxAbstractContainerWrapper::voidClone()
{
    moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->voidClone() : nullptr;
}

// Only this side is unwrapped; other is passed on as it is. An empty handle equals nothing, itself
// included.
bool moxAbstractContainerWrapper::isEqual(const moxAbstractObject &other) const
{
    const moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->isEqual(other) : false;
}

QString moxAbstractContainerWrapper::description() const
{
    const moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->description() : QString::fromLatin1(voidDescription);
}

QString moxAbstractContainerWrapper::identifier() const
{
    const moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->identifier() : QStringLiteral("moxAbstractContainerWrapper");
}

// Zero means nothing is held. vector() and setVector() go on only when this is 1, the value a
// vector wrapper reports.
int moxAbstractContainerWrapper::type() const
{
    const moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->type() : 0;
}

void moxAbstractContainerWrapper::clear()
{
    if (moxAbstractContainerWrapper *target = forwardTarget())
        target->clear();
}

// The vector wrapper converts value to its item type; a QVariant that cannot be converted arrives
// as a default-constructed item.
void moxAbstractContainerWrapper::append(const QVariant &value)
{
    if (moxAbstractContainerWrapper *target = forwardTarget())
        target->append(value);
}

void moxAbstractContainerWrapper::prepend(const QVariant &value)
{
    if (moxAbstractContainerWrapper *target = forwardTarget())
        target->prepend(value);
}

void moxAbstractContainerWrapper::remove(const QVariant &value)
{
    if (moxAbstractContainerWrapper *target = forwardTarget())
        target->remove(value);
}

// In a vector wrapper, index may run from 0 to count(), the latter appending; other values change
// nothing. replace() stops at count() - 1.
void moxAbstractContainerWrapper::insert(const QVariant &value, qlonglong index)
{
    if (moxAbstractContainerWrapper *target = forwardTarget())
        target->insert(value, index);
}

void moxAbstractContainerWrapper::replace(const QVariant &value, qlonglong index)
{
    if (moxAbstractContainerWrapper *target = forwardTarget())
        target->replace(value, index);
}

void moxAbstractContainerWrapper::resize(qlonglong size)
{
    if (moxAbstractContainerWrapper *target = forwardTarget())
        target->resize(size);
}

bool moxAbstractContainerWrapper::isEmpty() const
{
    const moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->isEmpty() : true;
}

bool moxAbstractContainerWrapper::contains(const QVariant &value) const
{
    const moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->contains(value) : false;
}

// Returns -1 without a container, which tells that case apart from an empty container's 0;
// isEmpty() is true for both.
qlonglong moxAbstractContainerWrapper::count() const
{
    const moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->count() : -1;
}

// A vector wrapper counts a negative from back from the end: with 5 items, -2 starts at index 3.
qlonglong moxAbstractContainerWrapper::indexOf(const QVariant &value, qlonglong from) const
{
    const moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->indexOf(value, from) : -1;
}

QVariant moxAbstractContainerWrapper::at(qlonglong index) const
{
    const moxAbstractContainerWrapper *target = forwardTarget();
    return target ? target->at(index) : QVariant();
}

bool moxAbstractContainerWrapper::operator==(const moxAbstractContainerWrapper &other) const
{
    return isEqual(other);
}

bool moxAbstractContainerWrapper::operator!=(const moxAbstractContainerWrapper &other) const
{
    return !isEqual(other);
}
