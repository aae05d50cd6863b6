/*
 * Turns a level into the word that opens its log line.
 */
#include "moxLogLevel.h"

QString moxLogLevel2String(moxLog::Level level)
{
    switch (level) {
    case moxLog::Trace:
        return QStringLiteral("TRACE");
    case moxLog::Debug:
        return QStringLiteral("DEBUG");
    case moxLog::Info:
        // Padded with a blank to the width of the longer words.
        return QStringLiteral("INFO ");
    case moxLog::Warn:
        return QStringLiteral("WARN ");
    case moxLog::Error:
        return QStringLiteral("ERROR");
    case moxLog::Fatal:
        return QStringLiteral("FATAL");
    }
    // Reached by values outside the enumerators, such as 2.
    return QStringLiteral("UNKNOWN");
}
