#ifndef MOXLOGLEVEL_H
#define MOXLOGLEVEL_H

// The log levels, ordered by value, and their five-character words.

#include <QString>

namespace moxLog {
enum Level { Trace = 0, Debug = 1, Info = 16, Warn = 17, Error = 256, Fatal = 257 };
}

QString moxLogLevel2String(moxLog::Level level);

#endif
