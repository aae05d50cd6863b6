/*
 * Supplies the base behaviour of a computation: run() drives update() and turns its result into a
 * signal, while cancel() calls a hook and then announces the cancellation. The default readers,
 * writers, setters and getters log their own signature and give back false, null or nothing, so a
 * derived class overrides just those it supports. State lives in one private part handed down to
 * the moxAbstractObject constructor, and this layer adds no fields to it.
 */
#include "moxAbstractProcess.h"
#include "moxAbstractProcess_p.h"

moxAbstractProcessPrivate::~moxAbstractProcessPrivate() {}

moxAbstractProcess::moxAbstractProcess(moxAbstractProcess *parent)
    : moxAbstractObject(*new moxAbstractProcessPrivate, parent)
{
}

// The private part is copied as a moxAbstractProcessPrivate, and the copy starts with a reference
// count of 0 however many references other has.
moxAbstractProcess::moxAbstractProcess(const moxAbstractProcess &other)
    : moxAbstractObject(*new moxAbstractProcessPrivate(*other.d_func()), other)
{
}

// Derived classes pass their own private part through here, so that one object carries a single
// private part shared by all its class levels.
moxAbstractProcess::moxAbstractProcess(moxAbstractProcessPrivate &d, QObject *parent) : moxAbstractObject(d, parent)
{
}

moxAbstractProcess::moxAbstractProcess(moxAbstractProcessPrivate &d, const moxAbstractProcess &other)
    : moxAbstractObject(d, other)
{
}

moxAbstractProcess::~moxAbstractProcess() {}

// Builds a plain moxAbstractProcess. A derived class has to override this, or its clone loses the
// derived overrides and fields.
moxAbstractObject *moxAbstractProcess::clone()
{
    return new moxAbstractProcess(*this);
}

// There are no process fields to copy, so the base copy is enough; a derived class with fields
// extends this method.
void moxAbstractProcess::copy(const moxAbstractObject &other)
{
    moxAbstractObject::copy(other);
}

// Goes through the virtual copy(), so assigning through a base reference still runs the copy() of
// the derived class.
moxAbstractProcess &moxAbstractProcess::operator=(const moxAbstractProcess &other)
{
    copy(other);
    return *this;
}

// Does not interrupt update() by itself: a derived class has to react in onCanceled(), for
// instance by setting a flag that its update() polls.
void moxAbstractProcess::cancel()
{
    // The hook comes first, so directly connected slots of canceled() run when the process has
    // already handled the request.
    onCanceled();
    emit canceled();
}

// Runs the computation in the calling thread and returns the result of update() unchanged.
int moxAbstractProcess::run()
{
    const int result = update();
    // Any value other than 0 counts as failure: an update() that returns -1 leads to failure(),
    // and the caller receives -1.
    if (result == 0)
        emit success();
    else
        emit failure();
    return result;
}

// Returns 1, the value of MOX_FAILURE, so run() on a process without its own update() emits
// failure() instead of passing as a success.
int moxAbstractProcess::update()
{
    logDefaultImplementation("virtual int moxAbstractProcess::update()");
    return 1;
}

void moxAbstractProcess::onCanceled()
{
    logDefaultImplementation("virtual void moxAbstractProcess::onCanceled()");
}

// Returning false tells the caller that nothing was read, which holds for the write() defaults
// below as well.
bool moxAbstractProcess::read(const QString &)
{
    logDefaultImplementation("virtual bool moxAbstractProcess::read(const QString&)");
    return false;
}

bool moxAbstractProcess::read(const QStringList &)
{
    logDefaultImplementation("virtual bool moxAbstractProcess::read(const QStringList&)");
    return false;
}

bool moxAbstractProcess::write(const QString &)
{
    logDefaultImplementation("virtual bool moxAbstractProcess::write(const QString&)");
    return false;
}

bool moxAbstractProcess::write(const QStringList &)
{
    logDefaultImplementation("virtual bool moxAbstractProcess::write(const QStringList&)");
    return false;
}

// The setters and getters below only report that a derived class did not provide them.
#define MOX_PROCESS_DEFAULT_SETTER(params, names)                                                            \
    void moxAbstractProcess::params                                                                          \
    {                                                                                                        \
        logDefaultImplementation("virtual void moxAbstractProcess::" names);                                 \
    }

// The first argument is the declarator with unnamed parameters, the second its text, which the
// preprocessor output joins to the prefix as adjacent string literals. The first line thus defines
// setParameter(int) and logs "virtual void moxAbstractProcess::setParameter(int)". Commas inside
// the parentheses do not split the macro argument.
MOX_PROCESS_DEFAULT_SETTER(setParameter(int), "setParameter(int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(int, int), "setParameter(int, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(int, int, int), "setParameter(int, int, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(int *), "setParameter(int*)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(int *, int), "setParameter(int*, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(int *, int, int), "setParameter(int*, int, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(qlonglong), "setParameter(qlonglong)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(qlonglong, int), "setParameter(qlonglong, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(qlonglong, int, int), "setParameter(qlonglong, int, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(qlonglong *), "setParameter(qlonglong*)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(qlonglong *, int), "setParameter(qlonglong*, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(qlonglong *, int, int), "setParameter(qlonglong*, int, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(double), "setParameter(double)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(double, int), "setParameter(double, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(double, int, int), "setParameter(double, int, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(double *, int), "setParameter(double*, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(double *, int, int), "setParameter(double*, int, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(double *, int, int, int), "setParameter(double*, int, int, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(moxAbstractObject *), "setParameter(moxAbstractObject*)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(moxAbstractObject *, int), "setParameter(moxAbstractObject*, int)")
MOX_PROCESS_DEFAULT_SETTER(setParameter(moxAbstractObject *, int, int),
                           "setParameter(moxAbstractObject*, int, int)")
MOX_PROCESS_DEFAULT_SETTER(setInput(moxAbstractData *), "setInput(moxAbstractData*)")
MOX_PROCESS_DEFAULT_SETTER(setInput(moxAbstractData *, int), "setInput(moxAbstractData*, int)")
MOX_PROCESS_DEFAULT_SETTER(setInput(moxAbstractData *, int, int), "setInput(moxAbstractData*, int, int)")
MOX_PROCESS_DEFAULT_SETTER(setData(void *), "setData(void*)")
MOX_PROCESS_DEFAULT_SETTER(setData(void *, int), "setData(void*, int)")
MOX_PROCESS_DEFAULT_SETTER(setData(void *, int, int), "setData(void*, int, int)")

#undef MOX_PROCESS_DEFAULT_SETTER

moxAbstractData *moxAbstractProcess::output()
{
    logDefaultImplementation("virtual moxAbstractData* moxAbstractProcess::output()");
    return nullptr;
}

moxAbstractData *moxAbstractProcess::output(int)
{
    logDefaultImplementation("virtual moxAbstractData* moxAbstractProcess::output(int)");
    return nullptr;
}

moxAbstractData *moxAbstractProcess::output(int, int)
{
    logDefaultImplementation("virtual moxAbstractData* moxAbstractProcess::output(int, int)");
    return nullptr;
}

void *moxAbstractProcess::data()
{
    logDefaultImplementation("virtual void* moxAbstractProcess::data()");
    return nullptr;
}

void *moxAbstractProcess::data(int)
{
    logDefaultImplementation("virtual void* moxAbstractProcess::data(int)");
    return nullptr;
}

void *moxAbstractProcess::data(int, int)
{
    logDefaultImplementation("virtual void* moxAbstractProcess::data(int, int)");
    return nullptr;
}

// Returns 0 without logging, so a loop over the channels of a process that has none simply does
// nothing.
int moxAbstractProcess::channelCount()
{
    return 0;
}

QDebug operator<<(QDebug debug, const moxAbstractProcess &process)
{
    // Spacing is switched back on without writing a blank after the identifier.
    debug.nospace() << process.identifier();
    debug.setAutoInsertSpaces(true);
    return debug;
}

// Accepts null, so a pointer can be streamed without a check; otherwise the identifier is printed
// rather than the address.
QDebug operator<<(QDebug debug, moxAbstractProcess *process)
{
    if (!process) {
        debug << "moxAbstractProcess(0x0)";
        return debug;
    }
    return operator<<(debug, *process);
}
