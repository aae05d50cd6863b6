#ifndef MOXLOG_H
#define MOXLOG_H

// Leveled log statements: moxDebug() << "text" << value;
// A statement below the logger's level evaluates none of its items.

#include "moxLogLevel.h"
#include "moxLogEngine.h"
#include "moxLogger.h"

#define MOX_LOG_STATEMENT(statementLevel_)                                                                             \
    for (bool moxLogOnce_ = moxLogger::instance()->level() <= (statementLevel_); moxLogOnce_; moxLogOnce_ = false)     \
    moxLogEngine(statementLevel_).stream()

#define moxTrace() MOX_LOG_STATEMENT(moxLog::Trace)
#define moxDebug() MOX_LOG_STATEMENT(moxLog::Debug)
#define moxInfo() MOX_LOG_STATEMENT(moxLog::Info)
#define moxWarn() MOX_LOG_STATEMENT(moxLog::Warn)
#define moxError() MOX_LOG_STATEMENT(moxLog::Error)
#define moxFatal() MOX_LOG_STATEMENT(moxLog::Fatal)

#endif
