#include "moxLogEngine.h"
#include "moxLogEngine_p.h"
#include "moxLogger.h"
#include "moxLogger_p.h"

#include <QDateTime>
#include <QMutexLocker>

moxLogEngine::moxLogEngine(moxLog::Level level) : d(new moxLogEnginePrivate(level)) {}

moxLogEngine::~moxLogEngine()
{
    // Formed outside the lock; the multi-argument arg() substitutes in one pass, so percent
    // sequences inside the message stay as they are.
    const QString line = QStringLiteral("%1 - %2 - %3")
                             .arg(moxLogLevel2String(d->level),
                                  QDateTime::currentDateTime().toString(Qt::TextDate), d->buffer);
    moxLogger *logger = moxLogger::instance();
    {
        QMutexLocker lock(&moxLoggerPrivate::get(logger)->mutex);
        logger->write(line);
    }
    delete d;
}

moxLogStream moxLogEngine::stream()
{
    return moxLogStream(d->stream);
}
