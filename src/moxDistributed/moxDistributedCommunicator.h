/*
 * Declares a base class for a transport to build on, along with the small status value that two of
 * the receive overloads can fill in. Callers work through the virtual methods; a transport
 * overrides the untyped overloads to make the typed ones work, and the object, text and byte-array
 * overloads separately. Overriding one overload of a name hides the others in the subclass's
 * scope, so calls made through the subclass type need a declaration such as using
 * moxDistributedCommunicator::send.
 */
#ifndef MOXDISTRIBUTEDCOMMUNICATOR_H
#define MOXDISTRIBUTEDCOMMUNICATOR_H

// The message-passing interface of a distributed computation: point-to-point operations addressed by
// rank and tag, and the collectives. Every default body logs that it is the default and answers an
// empty value; the typed forms forward to the untyped form of their family with their DataType.

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

// The interface uses this type only through pointers, so the declaration is enough here.
class moxAbstractData;
// Both private classes are defined in the source file, so changing their fields does not alter the
// size of the public classes.
class moxDistributedCommunicatorPrivate;
class moxDistributedCommunicatorStatusPrivate;

// What a completed receive reports.
class moxDistributedCommunicatorStatus
{
public:
    // Starts with tag 0, count -1, source -1 and error 0.
    moxDistributedCommunicatorStatus();
    moxDistributedCommunicatorStatus(const moxDistributedCommunicatorStatus &other);
    moxDistributedCommunicatorStatus &operator=(const moxDistributedCommunicatorStatus &other);
    virtual ~moxDistributedCommunicatorStatus();

    int tag() const;
    qint64 count() const;
    qint16 source() const;
    int error() const;
    void setTag(int tag);
    void setCount(qint64 count);
    void setSource(qint16 source);
    void setError(int error);

private:
    // Owned by this status alone; copies get their own.
    moxDistributedCommunicatorStatusPrivate *d;
};

// Not abstract: it can be created and copied as it stands, which the value meta-type below depends
// on. An operation that a subclass leaves out therefore shows up as a Debug line at run time, not
// as a compile error.
class moxDistributedCommunicator : public QObject
{
    Q_OBJECT

public:
    // Tells the untyped overloads what their void pointers point to. The enum is unscoped and
    // converts silently to integers: with an int pointer, send(values, 5, Int, 7) compiles as the
    // four-argument form, with target 2 and tag 7.
    enum DataType
    {
        Bool = 0,
        Char = 1,
        Int = 2,
        Long = 3,
        LongLong = 4,
        Float = 5,
        Double = 6
    };
    // Named for reduce; nothing interprets it.
    enum OperationType
    {
        Sum = 0,
        Product = 1,
        Minimum = 2,
        Maximum = 3
    };

    moxDistributedCommunicator();
    // A new communicator with its own empty private part.
    moxDistributedCommunicator(const moxDistributedCommunicator &other);
    // There is no state to copy.
    moxDistributedCommunicator &operator=(const moxDistributedCommunicator &other);
    ~moxDistributedCommunicator() override;

    virtual void initialize();
    // Like rank() and size(), this is not const, so it cannot be called through a const
    // communicator.
    virtual bool initialized();
    virtual void uninitialize();
    // Returns an int, while the operations take ranks as qint16; a rank above 32767 would not fit
    // their target and source arguments.
    virtual int rank();
    virtual int size();

    // The buffer is not const even for sending, so read-only data needs a copy or a cast.
    virtual void send(void *buffer, qint64 count, DataType type, qint16 target, int tag);
    virtual void send(bool *buffer, qint64 count, qint16 target, int tag);
    virtual void send(char *buffer, qint64 count, qint16 target, int tag);
    virtual void send(int *buffer, qint64 count, qint16 target, int tag);
    virtual void send(long *buffer, qint64 count, qint16 target, int tag);
    virtual void send(long long *buffer, qint64 count, qint16 target, int tag);
    virtual void send(float *buffer, qint64 count, qint16 target, int tag);
    virtual void send(double *buffer, qint64 count, qint16 target, int tag);
    virtual void send(moxAbstractData *data, qint16 target, int tag);
    virtual void send(const QString &text, qint16 target, int tag);
    virtual void send(QByteArray &bytes, qint16 target, int tag);

    virtual void receive(void *buffer, qint64 count, DataType type, qint16 source, int tag);
    // For raw buffers this is the only overload with a status; the byte-array form below is the
    // other one.
    virtual void receive(void *buffer, qint64 count, DataType type, qint16 source, int tag,
                         moxDistributedCommunicatorStatus &status);
    virtual void receive(bool *buffer, qint64 count, qint16 source, int tag);
    virtual void receive(char *buffer, qint64 count, qint16 source, int tag);
    virtual void receive(int *buffer, qint64 count, qint16 source, int tag);
    virtual void receive(long *buffer, qint64 count, qint16 source, int tag);
    virtual void receive(long long *buffer, qint64 count, qint16 source, int tag);
    virtual void receive(float *buffer, qint64 count, qint16 source, int tag);
    virtual void receive(double *buffer, qint64 count, qint16 source, int tag);
    virtual void receive(moxAbstractData *&data, qint16 source, int tag);
    virtual void receive(QString &text, qint16 source, int tag);
    virtual void receive(QByteArray &bytes, qint16 source, int tag);
    virtual void receive(QByteArray &bytes, qint16 source, int tag, moxDistributedCommunicatorStatus &status);

    virtual void barrier();

    // The collectives take no tag, so nothing in the arguments tells two successive broadcasts
    // apart.
    virtual void broadcast(void *buffer, qint64 count, DataType type, qint16 source);
    virtual void broadcast(bool *buffer, qint64 count, qint16 source);
    virtual void broadcast(char *buffer, qint64 count, qint16 source);
    virtual void broadcast(int *buffer, qint64 count, qint16 source);
    virtual void broadcast(long *buffer, qint64 count, qint16 source);
    virtual void broadcast(long long *buffer, qint64 count, qint16 source);
    virtual void broadcast(float *buffer, qint64 count, qint16 source);
    virtual void broadcast(double *buffer, qint64 count, qint16 source);

    // No parameter has a default value, so each caller states all explicitly, here and in reduce.
    virtual void gather(void *send, void *receive, qint64 count, DataType type, qint16 target, bool all);
    virtual void gather(bool *send, bool *receive, qint64 count, qint16 target, bool all);
    virtual void gather(char *send, char *receive, qint64 count, qint16 target, bool all);
    virtual void gather(int *send, int *receive, qint64 count, qint16 target, bool all);
    virtual void gather(float *send, float *receive, qint64 count, qint16 target, bool all);
    virtual void gather(double *send, double *receive, qint64 count, qint16 target, bool all);

    virtual void scatter(void *send, void *receive, qint64 count, DataType type, qint16 source);
    virtual void scatter(bool *send, bool *receive, qint64 count, qint16 source);
    virtual void scatter(char *send, char *receive, qint64 count, qint16 source);
    virtual void scatter(int *send, int *receive, qint64 count, qint16 source);
    virtual void scatter(float *send, float *receive, qint64 count, qint16 source);
    virtual void scatter(double *send, double *receive, qint64 count, qint16 source);

    // operation follows type here, but directly follows count in the typed forms.
    virtual void reduce(void *send, void *receive, qint64 count, DataType type, OperationType operation,
                        qint16 target, bool all);
    virtual void reduce(bool *send, bool *receive, qint64 count, OperationType operation, qint16 target,
                        bool all);
    virtual void reduce(char *send, char *receive, qint64 count, OperationType operation, qint16 target,
                        bool all);
    virtual void reduce(int *send, int *receive, qint64 count, OperationType operation, qint16 target,
                        bool all);
    virtual void reduce(float *send, float *receive, qint64 count, OperationType operation, qint16 target,
                        bool all);
    virtual void reduce(double *send, double *receive, qint64 count, OperationType operation, qint16 target,
                        bool all);

protected:
    // The Debug line of a default body: the signature and this object's class name.
    void logDefault(const char *signature) const;

private:
    // Private and without an accessor, so a subclass cannot reach it and keeps its state in
    // members of its own.
    moxDistributedCommunicatorPrivate *d;
};

// The value form relies on the default constructor, copy constructor and destructor, so these must
// stay public. Both macros belong after the class, which has to be complete, and outside any
// namespace.
Q_DECLARE_METATYPE(moxDistributedCommunicator)
Q_DECLARE_METATYPE(moxDistributedCommunicator *)

#endif
