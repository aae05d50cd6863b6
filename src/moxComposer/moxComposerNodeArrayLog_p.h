#ifndef MOXCOMPOSERNODEARRAYLOG_P_H
#define MOXCOMPOSERNODEARRAYLOG_P_H

// What the array nodes share: one log statement (the items in order, written only when the
// logger's level lets it through), label hints by position, and the read of an integer port.

#include "moxComposerTransmitterReceiver.h"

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
    if (port >= 0 && port < int(names.size()))
        return QString::fromLatin1(names.begin()[port]);
    return QString::fromLatin1(fallback);
}

// An integer port whose source carries nothing reads as not connected (null).
template <typename T> inline const T *integerOf(moxComposerTransmitterReceiver<T> &port)
{
    return port.isEmpty() ? nullptr : port.data();
}

} // namespace moxComposerArrayNode

#endif // MOXCOMPOSERNODEARRAYLOG_P_H
