#ifndef MOXLOGLEVEL_H
#define MOXLOGLEVEL_H

// The log levels, ordered by value, and their five-character words.

#include <QString>

namespace moxLog {
// Fixed underlying type: any int a caller passes (say from a composer node) is a valid value.
enum Level : int { Trace = 0, Debug = 1, Info = 16, Warn = 17, Error = 256, Fatal = 257 };
}

QString moxLogLevel2String(moxLog::Level level);

#endif
