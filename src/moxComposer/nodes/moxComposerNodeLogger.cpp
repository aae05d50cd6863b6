/*
 * Writes the data arriving on the value port to the log, one line for each pair of identifier and
 * description. run() first reads the optional header text and level word, then builds each line
 * and checks it against the logger's own level. Nothing is published, as the node has receivers
 * only.
 */
#include "moxComposerNodeLogger.h"
#include "moxComposerNodeLogger_p.h"

#include <moxLog/moxLog>

namespace {
// The comparison is exact and case-sensitive, so "Warn" or an unknown word falls through to Info.
moxLog::Level levelOf(const QString &word)
{
    if (word == QLatin1String("trace"))
        return moxLog::Trace;
    if (word == QLatin1String("debug"))
        return moxLog::Debug;
    if (word == QLatin1String("info"))
        return moxLog::Info;
    if (word == QLatin1String("warn"))
        return moxLog::Warn;
    if (word == QLatin1String("error"))
        return moxLog::Error;
    if (word == QLatin1String("fatal"))
        return moxLog::Fatal;
    return moxLog::Info;
}
} // namespace

moxComposerNodeLogger::moxComposerNodeLogger() : d(new moxComposerNodeLoggerPrivate)
{
    appendReceiver(&d->value);
    appendReceiver(&d->header);
    appendReceiver(&d->level);
}

moxComposerNodeLogger::~moxComposerNodeLogger()
{
    delete d;
}

QString moxComposerNodeLogger::type()
{
    return QStringLiteral("logger");
}

QString moxComposerNodeLogger::titleHint()
{
    return QStringLiteral("Logger");
}

QString moxComposerNodeLogger::inputLabelHint(int port)
{
    if (port == 1)
        return QStringLiteral("header");
    if (port == 2)
        return QStringLiteral("level");
    // Port 0 and any port number without a label of its own get this one.
    return QStringLiteral("value");
}

void moxComposerNodeLogger::run()
{
    const QStringList descriptions = d->value.allDataDescription();
    const QStringList identifiers = d->value.allDataIdentifier();

    QString header;
    const bool hasHeader = !d->header.isEmpty();
    if (hasHeader) {
        if (QString *text = d->header.data())
            header = *text;
    }
    // Info stays in force when the level port is empty or its data is null.
    moxLog::Level level = moxLog::Info;
    if (!d->level.isEmpty()) {
        if (QString *word = d->level.data())
            level = levelOf(*word);
    }

    // The shorter list sets the limit, so at() stays in range for both even if their lengths
    // differ.
    const int count = qMin(descriptions.count(), identifiers.count());
    for (int i = 0; i < count; ++i) {
        QString message;
        if (hasHeader)
            message = header + QLatin1Char(' ');
        // With header "step", identifier "double" and description "2.5" the line reads "step
        // double: 2.5"; without a header it starts at "double".
        message += identifiers.at(i) + QStringLiteral(": ") + descriptions.at(i);
        // Fatal lines are written whatever the logger's level.
        if (level == moxLog::Fatal || moxLogger::instance()->level() <= level)
            moxLogEngine(level).stream() << message;
    }
}
