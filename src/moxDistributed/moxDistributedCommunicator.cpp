/*
 * Supplies the default behaviour of the communicator, which moves no data: a typed overload adds
 * the matching DataType and goes through virtual dispatch to the untyped overload of the same
 * operation, which ends in a log line unless a subclass has overridden it. Buffers, references and
 * statuses handed to a default come back unchanged. No order of calls is enforced, since
 * initialize() records nothing that another method reads. The status class is a plain value that
 * owns its four fields through a private pointer. Loading this code also registers the
 * communicator's meta-types.
 */
#include "moxDistributedCommunicator.h"

#include <moxLog/moxLog>

// Empty, yet one is allocated for each communicator. The copy constructor and the assignment
// ignore the other object, so a field added here would need both of them changed to travel with a
// copy.
class moxDistributedCommunicatorPrivate
{
};

// The status class copies and assigns this with the compiler-generated operations, which is enough
// while the members are plain values. A raw owning pointer added here would end up shared by two
// statuses.
class moxDistributedCommunicatorStatusPrivate
{
public:
    int tag = 0;
    // -1 cannot be a real length, so it tells a status that nothing has filled from one with a
    // count of 0.
    qint64 count = -1;
    qint16 source = -1;
    // Starts at 0 and changes only through setError(), so a 0 alone does not show that a receive
    // took place.
    int error = 0;
};

namespace {
// Both names resolve to the meta-types the remote nodes pass between their ports.
const int communicatorType = qRegisterMetaType<moxDistributedCommunicator>("moxDistributedCommunicator");
// Initialising these constants is what performs the registration, during static initialisation.
// The pointer type lets a subclass object be passed on as itself, while a value of the type above
// is copied as the base class and loses its overrides.
const int communicatorPointerType =
    qRegisterMetaType<moxDistributedCommunicator *>("moxDistributedCommunicator *");
} // namespace

// The private part is allocated at once, so d is never null and the accessors need no check.
moxDistributedCommunicatorStatus::moxDistributedCommunicatorStatus()
    : d(new moxDistributedCommunicatorStatusPrivate)
{
}

// Makes a deep copy, so setters on one status do not show in the other and each destructor frees
// its own private part; a shared pointer would be freed twice. Temporaries are copied this way
// too, because declaring this constructor keeps the compiler from generating a move.
moxDistributedCommunicatorStatus::moxDistributedCommunicatorStatus(
    const moxDistributedCommunicatorStatus &other)
    : d(new moxDistributedCommunicatorStatusPrivate(*other.d))
{
}

// Copies the values into the private part this status already owns, so nothing is allocated or
// freed, and assigning a status to itself changes nothing.
moxDistributedCommunicatorStatus &
moxDistributedCommunicatorStatus::operator=(const moxDistributedCommunicatorStatus &other)
{
    *d = *other.d;
    return *this;
}

// Has to be defined where the private class is complete; the header only declares that class, and
// deleting an incomplete type can be undefined behaviour.
moxDistributedCommunicatorStatus::~moxDistributedCommunicatorStatus()
{
    delete d;
}

int moxDistributedCommunicatorStatus::tag() const
{
    return d->tag;
}
qint64 moxDistributedCommunicatorStatus::count() const
{
    return d->count;
}
qint16 moxDistributedCommunicatorStatus::source() const
{
    return d->source;
}
int moxDistributedCommunicatorStatus::error() const
{
    return d->error;
}
// No setter checks its value or touches the other fields. An override that reuses a status must
// therefore set all four, or values of the previous receive remain.
void moxDistributedCommunicatorStatus::setTag(int tag)
{
    d->tag = tag;
}
void moxDistributedCommunicatorStatus::setCount(qint64 count)
{
    d->count = count;
}
void moxDistributedCommunicatorStatus::setSource(qint16 source)
{
    d->source = source;
}
void moxDistributedCommunicatorStatus::setError(int error)
{
    d->error = error;
}

// No parent is given to QObject, so whoever creates the object has to delete it unless setParent()
// is called later.
moxDistributedCommunicator::moxDistributedCommunicator() : d(new moxDistributedCommunicatorPrivate)
{
    // Has no effect at run time; it gives the two constants a use, so that the compiler does not
    // report them as unused.
    Q_UNUSED(communicatorType)
    Q_UNUSED(communicatorPointerType)
}

// QObject cannot be copied, so its part is built afresh: parent, children, object name and
// connections are not taken over. The result has this base class even when other is a subclass
// object, so calls on it reach the default bodies.
moxDistributedCommunicator::moxDistributedCommunicator(const moxDistributedCommunicator &other)
    : QObject(), d(new moxDistributedCommunicatorPrivate)
{
    Q_UNUSED(other)
}

// Leaves the QObject part alone as well. Without this definition an assignment would not compile,
// because QObject disables its own.
moxDistributedCommunicator &moxDistributedCommunicator::operator=(const moxDistributedCommunicator &other)
{
    Q_UNUSED(other)
    return *this;
}

// Does not call uninitialize(), so a subclass that holds resources has to release them in its own
// destructor.
moxDistributedCommunicator::~moxDistributedCommunicator()
{
    delete d;
}

// metaObject() is virtual, so the line names the object's actual class, provided it has Q_OBJECT;
// a subclass without the macro appears under its nearest base that has it. The signature is a
// literal written out at each call and must be edited together with the declaration.
void moxDistributedCommunicator::logDefault(const char *signature) const
{
    moxDebug() << "Using default implementation of" << signature << "for" << metaObject()->className();
}

// Leaves no mark, so initialized() still answers false afterwards; a subclass that overrides one
// should override both.
void moxDistributedCommunicator::initialize()
{
    logDefault("virtual void moxDistributedCommunicator::initialize()");
}

bool moxDistributedCommunicator::initialized()
{
    logDefault("virtual bool moxDistributedCommunicator::initialized()");
    return false;
}

// There is nothing to release, so calling it twice or without initialize() only adds log lines.
void moxDistributedCommunicator::uninitialize()
{
    logDefault("virtual void moxDistributedCommunicator::uninitialize()");
}

// -1 matches no rank counted from 0, which fits a size() of 0.
int moxDistributedCommunicator::rank()
{
    logDefault("virtual int moxDistributedCommunicator::rank()");
    return -1;
}

// With 0, a loop over the ranks from 0 up to size() runs no iteration and so addresses nobody.
int moxDistributedCommunicator::size()
{
    logDefault("virtual int moxDistributedCommunicator::size()");
    return 0;
}

// The seven typed pointer forms below end here, so overriding this one serves them all. count is
// passed on as the caller gave it, not multiplied by an element size: 10 doubles arrive as count
// 10 with Double, and an override has to work out the bytes, 80 where a double takes 8.
void moxDistributedCommunicator::send(void *buffer, qint64 count, DataType type, qint16 target, int tag)
{
    Q_UNUSED(buffer)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(target)
    Q_UNUSED(tag)
    logDefault("virtual void moxDistributedCommunicator::send(void*, qint64, "
               "moxDistributedCommunicator::DataType, qint16, int)");
}

// The additional DataType argument is what selects the five-argument overload; without it the call
// would match a typed form again and never end.
void moxDistributedCommunicator::send(bool *buffer, qint64 count, qint16 target, int tag)
{
    send(static_cast<void *>(buffer), count, Bool, target, tag);
}

// Serves plain char only. Pointers to signed char and unsigned char are distinct types that match
// no typed form, so their callers cast or use the untyped one.
void moxDistributedCommunicator::send(char *buffer, qint64 count, qint16 target, int tag)
{
    send(static_cast<void *>(buffer), count, Char, target, tag);
}

void moxDistributedCommunicator::send(int *buffer, qint64 count, qint16 target, int tag)
{
    send(static_cast<void *>(buffer), count, Int, target, tag);
}

// long takes 4 bytes on 64-bit Windows and 8 on 64-bit Linux, so an override cannot assume one
// element size for Long on both.
void moxDistributedCommunicator::send(long *buffer, qint64 count, qint16 target, int tag)
{
    send(static_cast<void *>(buffer), count, Long, target, tag);
}

// A qint64 buffer lands here, since Qt defines qint64 as long long.
void moxDistributedCommunicator::send(long long *buffer, qint64 count, qint16 target, int tag)
{
    send(static_cast<void *>(buffer), count, LongLong, target, tag);
}

void moxDistributedCommunicator::send(float *buffer, qint64 count, qint16 target, int tag)
{
    send(static_cast<void *>(buffer), count, Float, target, tag);
}

void moxDistributedCommunicator::send(double *buffer, qint64 count, qint16 target, int tag)
{
    send(static_cast<void *>(buffer), count, Double, target, tag);
}

// The object, text and byte-array forms do not forward to the untyped one, so a subclass has to
// override each of them that it supports.
void moxDistributedCommunicator::send(moxAbstractData *data, qint16 target, int tag)
{
    Q_UNUSED(data)
    Q_UNUSED(target)
    Q_UNUSED(tag)
    logDefault("virtual void moxDistributedCommunicator::send(moxAbstractData*, qint16, int)");
}

void moxDistributedCommunicator::send(const QString &text, qint16 target, int tag)
{
    Q_UNUSED(text)
    Q_UNUSED(target)
    Q_UNUSED(tag)
    logDefault("virtual void moxDistributedCommunicator::send(const QString&, qint16, int)");
}

// The reference is not const, so an override may alter the array and the caller has to pass a
// modifiable variable.
void moxDistributedCommunicator::send(QByteArray &bytes, qint16 target, int tag)
{
    Q_UNUSED(bytes)
    Q_UNUSED(target)
    Q_UNUSED(tag)
    logDefault("virtual void moxDistributedCommunicator::send(QByteArray&, qint16, int)");
}

// Returns at once instead of waiting for a message, and buffer keeps what it held before.
void moxDistributedCommunicator::receive(void *buffer, qint64 count, DataType type, qint16 source, int tag)
{
    Q_UNUSED(buffer)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(source)
    Q_UNUSED(tag)
    logDefault("virtual void moxDistributedCommunicator::receive(void*, qint64, "
               "moxDistributedCommunicator::DataType, qint16, int)");
}

// Neither untyped receive calls the other, so a subclass needs to override both. A newly made
// status still has count -1 after this default.
void moxDistributedCommunicator::receive(void *buffer, qint64 count, DataType type, qint16 source, int tag,
                                         moxDistributedCommunicatorStatus &status)
{
    Q_UNUSED(buffer)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(source)
    Q_UNUSED(tag)
    Q_UNUSED(status)
    logDefault("virtual void moxDistributedCommunicator::receive(void*, qint64, "
               "moxDistributedCommunicator::DataType, qint16, int, moxDistributedCommunicatorStatus&)");
}

// The typed forms use the overload without a status. A caller that wants one for a typed buffer
// calls the six-argument form and names the DataType itself.
void moxDistributedCommunicator::receive(bool *buffer, qint64 count, qint16 source, int tag)
{
    receive(static_cast<void *>(buffer), count, Bool, source, tag);
}

void moxDistributedCommunicator::receive(char *buffer, qint64 count, qint16 source, int tag)
{
    receive(static_cast<void *>(buffer), count, Char, source, tag);
}

void moxDistributedCommunicator::receive(int *buffer, qint64 count, qint16 source, int tag)
{
    receive(static_cast<void *>(buffer), count, Int, source, tag);
}

void moxDistributedCommunicator::receive(long *buffer, qint64 count, qint16 source, int tag)
{
    receive(static_cast<void *>(buffer), count, Long, source, tag);
}

void moxDistributedCommunicator::receive(long long *buffer, qint64 count, qint16 source, int tag)
{
    receive(static_cast<void *>(buffer), count, LongLong, source, tag);
}

void moxDistributedCommunicator::receive(float *buffer, qint64 count, qint16 source, int tag)
{
    receive(static_cast<void *>(buffer), count, Float, source, tag);
}

void moxDistributedCommunicator::receive(double *buffer, qint64 count, qint16 source, int tag)
{
    receive(static_cast<void *>(buffer), count, Double, source, tag);
}

// The pointer is passed by reference so that an override can make the caller's variable point to
// another object. This default does not assign it, so a caller should initialise it, for instance
// to nullptr, before testing it.
void moxDistributedCommunicator::receive(moxAbstractData *&data, qint16 source, int tag)
{
    Q_UNUSED(data)
    Q_UNUSED(source)
    Q_UNUSED(tag)
    logDefault("virtual void moxDistributedCommunicator::receive(moxAbstractData*&, qint16, int)");
}

// text is not cleared, so content from an earlier use is still there after this default.
void moxDistributedCommunicator::receive(QString &text, qint16 source, int tag)
{
    Q_UNUSED(text)
    Q_UNUSED(source)
    Q_UNUSED(tag)
    logDefault("virtual void moxDistributedCommunicator::receive(QString&, qint16, int)");
}

void moxDistributedCommunicator::receive(QByteArray &bytes, qint16 source, int tag)
{
    Q_UNUSED(bytes)
    Q_UNUSED(source)
    Q_UNUSED(tag)
    logDefault("virtual void moxDistributedCommunicator::receive(QByteArray&, qint16, int)");
}

// Does not fall back on the form without a status, even if a subclass has overridden that one.
void moxDistributedCommunicator::receive(QByteArray &bytes, qint16 source, int tag,
                                         moxDistributedCommunicatorStatus &status)
{
    Q_UNUSED(bytes)
    Q_UNUSED(source)
    Q_UNUSED(tag)
    Q_UNUSED(status)
    logDefault("virtual void moxDistributedCommunicator::receive(QByteArray&, qint16, int, "
               "moxDistributedCommunicatorStatus&)");
}

// Does not wait for other ranks, so code that relies on it for ordering needs an override.
void moxDistributedCommunicator::barrier()
{
    logDefault("virtual void moxDistributedCommunicator::barrier()");
}

// Takes one buffer where scatter takes two. All seven typed forms below end here.
void moxDistributedCommunicator::broadcast(void *buffer, qint64 count, DataType type, qint16 source)
{
    Q_UNUSED(buffer)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(source)
    logDefault("virtual void moxDistributedCommunicator::broadcast(void*, qint64, "
               "moxDistributedCommunicator::DataType, qint16)");
}

void moxDistributedCommunicator::broadcast(bool *buffer, qint64 count, qint16 source)
{
    broadcast(static_cast<void *>(buffer), count, Bool, source);
}

void moxDistributedCommunicator::broadcast(char *buffer, qint64 count, qint16 source)
{
    broadcast(static_cast<void *>(buffer), count, Char, source);
}

void moxDistributedCommunicator::broadcast(int *buffer, qint64 count, qint16 source)
{
    broadcast(static_cast<void *>(buffer), count, Int, source);
}

void moxDistributedCommunicator::broadcast(long *buffer, qint64 count, qint16 source)
{
    broadcast(static_cast<void *>(buffer), count, Long, source);
}

void moxDistributedCommunicator::broadcast(long long *buffer, qint64 count, qint16 source)
{
    broadcast(static_cast<void *>(buffer), count, LongLong, source);
}

void moxDistributedCommunicator::broadcast(float *buffer, qint64 count, qint16 source)
{
    broadcast(static_cast<void *>(buffer), count, Float, source);
}

void moxDistributedCommunicator::broadcast(double *buffer, qint64 count, qint16 source)
{
    broadcast(static_cast<void *>(buffer), count, Double, source);
}

// Inside the body, send and receive are the buffers and hide the methods of those names, so an
// override built on point-to-point calls has to write this->send(...). Only five typed forms
// exist; for long and long long, callers pass Long or LongLong to this form directly.
void moxDistributedCommunicator::gather(void *send, void *receive, qint64 count, DataType type, qint16 target,
                                        bool all)
{
    Q_UNUSED(send)
    Q_UNUSED(receive)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(target)
    Q_UNUSED(all)
    logDefault("virtual void moxDistributedCommunicator::gather(void*, void*, qint64, "
               "moxDistributedCommunicator::DataType, qint16, bool)");
}

// The one count serves both buffers and is not multiplied by size(); how much receive must hold is
// up to the override.
void moxDistributedCommunicator::gather(bool *send, bool *receive, qint64 count, qint16 target, bool all)
{
    gather(static_cast<void *>(send), static_cast<void *>(receive), count, Bool, target, all);
}

void moxDistributedCommunicator::gather(char *send, char *receive, qint64 count, qint16 target, bool all)
{
    gather(static_cast<void *>(send), static_cast<void *>(receive), count, Char, target, all);
}

void moxDistributedCommunicator::gather(int *send, int *receive, qint64 count, qint16 target, bool all)
{
    gather(static_cast<void *>(send), static_cast<void *>(receive), count, Int, target, all);
}

void moxDistributedCommunicator::gather(float *send, float *receive, qint64 count, qint16 target, bool all)
{
    gather(static_cast<void *>(send), static_cast<void *>(receive), count, Float, target, all);
}

void moxDistributedCommunicator::gather(double *send, double *receive, qint64 count, qint16 target, bool all)
{
    gather(static_cast<void *>(send), static_cast<void *>(receive), count, Double, target, all);
}

// Has a source in place of gather's target and no all flag. The default leaves receive untouched
// on the source rank too.
void moxDistributedCommunicator::scatter(void *send, void *receive, qint64 count, DataType type,
                                         qint16 source)
{
    Q_UNUSED(send)
    Q_UNUSED(receive)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(source)
    logDefault("virtual void moxDistributedCommunicator::scatter(void*, void*, qint64, "
               "moxDistributedCommunicator::DataType, qint16)");
}

void moxDistributedCommunicator::scatter(bool *send, bool *receive, qint64 count, qint16 source)
{
    scatter(static_cast<void *>(send), static_cast<void *>(receive), count, Bool, source);
}

void moxDistributedCommunicator::scatter(char *send, char *receive, qint64 count, qint16 source)
{
    scatter(static_cast<void *>(send), static_cast<void *>(receive), count, Char, source);
}

void moxDistributedCommunicator::scatter(int *send, int *receive, qint64 count, qint16 source)
{
    scatter(static_cast<void *>(send), static_cast<void *>(receive), count, Int, source);
}

void moxDistributedCommunicator::scatter(float *send, float *receive, qint64 count, qint16 source)
{
    scatter(static_cast<void *>(send), static_cast<void *>(receive), count, Float, source);
}

void moxDistributedCommunicator::scatter(double *send, double *receive, qint64 count, qint16 source)
{
    scatter(static_cast<void *>(send), static_cast<void *>(receive), count, Double, source);
}

// DataType and OperationType do not convert to each other, so swapping the two arguments does not
// compile. An override has to settle what each pair means, such as Sum over Bool.
void moxDistributedCommunicator::reduce(void *send, void *receive, qint64 count, DataType type,
                                        OperationType operation, qint16 target, bool all)
{
    Q_UNUSED(send)
    Q_UNUSED(receive)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(operation)
    Q_UNUSED(target)
    Q_UNUSED(all)
    logDefault(
        "virtual void moxDistributedCommunicator::reduce(void*, void*, qint64, "
        "moxDistributedCommunicator::DataType, moxDistributedCommunicator::OperationType, qint16, bool)");
}

// The operation is passed on unchecked: 3 flags with Maximum arrive as count 3, Bool, Maximum.
void moxDistributedCommunicator::reduce(bool *send, bool *receive, qint64 count, OperationType operation,
                                        qint16 target, bool all)
{
    reduce(static_cast<void *>(send), static_cast<void *>(receive), count, Bool, operation, target, all);
}

void moxDistributedCommunicator::reduce(char *send, char *receive, qint64 count, OperationType operation,
                                        qint16 target, bool all)
{
    reduce(static_cast<void *>(send), static_cast<void *>(receive), count, Char, operation, target, all);
}

void moxDistributedCommunicator::reduce(int *send, int *receive, qint64 count, OperationType operation,
                                        qint16 target, bool all)
{
    reduce(static_cast<void *>(send), static_cast<void *>(receive), count, Int, operation, target, all);
}

void moxDistributedCommunicator::reduce(float *send, float *receive, qint64 count, OperationType operation,
                                        qint16 target, bool all)
{
    reduce(static_cast<void *>(send), static_cast<void *>(receive), count, Float, operation, target, all);
}

// As with gather, long and long long have no form of their own and need the untyped one.
void moxDistributedCommunicator::reduce(double *send, double *receive, qint64 count, OperationType operation,
                                        qint16 target, bool all)
{
    reduce(static_cast<void *>(send), static_cast<void *>(receive), count, Double, operation, target, all);
}
