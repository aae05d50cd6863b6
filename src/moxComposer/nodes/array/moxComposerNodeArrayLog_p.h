#ifndef MOXCOMPOSERNODEARRAYLOG_P_H
#define MOXCOMPOSERNODEARRAYLOG_P_H

// What the array nodes share: one log statement (the items in order, written only when the
// logger's level lets it through), label hints by position, and the read of an integer port.

#include <moxComposer/nodes/moxComposerNodeOperatorMembers_p.h>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <moxLog/moxLogEngine.h>
#include <moxLog/moxLogger.h>

#include <QString>

#include <initializer_list>

namespace moxComposerArrayLog {

template <typename... Items> inline void write(moxLog::Level level, const Items &...items)
{
    if (moxLogger::instance()->level() > level)
        return;
    moxLogEngine engine(level);
    moxLogStream stream = engine.stream();
    (void)std::initializer_list<int>{((void)(stream << items), 0)...};
}

template <typename... Items> inline void warn(const Items &...items)
{
    write(moxLog::Warn, items...);
}

template <typename... Items> inline void error(const Items &...items)
{
    write(moxLog::Error, items...);
}

} // namespace moxComposerArrayLog

namespace moxComposerArrayNode {

// The name of the port at a position, the fallback for any other position.
inline QString label(int port, std::initializer_list<const char *> names, const char *fallback = "port")
{
    return moxComposerPortLabel(names, port, fallback);
}

// An integer port whose source carries nothing reads as not connected (null).
template <typename T> inline const T *integerOf(moxComposerTransmitterReceiver<T> &port)
{
    return port.isEmpty() ? nullptr : port.data();
}

// The end of the part of an array of count items that starts at from and has the length port's
// value (lengthIfUnset when it carries none), cut at the array's end; -1, with its Warn line, for
// a start outside the array or a negative length.
inline long long partEnd(long long from, moxComposerTransmitterReceiver<long long> &lengthIn, long long count,
                         long long lengthIfUnset)
{
    if (from < 0 || from >= count) {
        moxComposerArrayLog::warn("Starting value from is greater than array size:", from, ">=", count);
        return -1;
    }
    long long length = lengthIfUnset;
    if (const long long *given = integerOf(lengthIn))
        length = *given;
    if (length < 0) {
        moxComposerArrayLog::warn("Length value is negative:", length, "<", 0);
        return -1;
    }
    // Compared without forming from + length, which may overflow.
    return length > count - from ? count : from + length;
}

} // namespace moxComposerArrayNode

#endif // MOXCOMPOSERNODEARRAYLOG_P_H
