#ifndef MOXLOGGER_H
#define MOXLOGGER_H

// The process-wide logger: its level and the destinations that receive every finished line.

#include "moxLogLevel.h"

#include <QString>

class QPlainTextEdit;
class moxLogModel;
class moxLoggerPrivate;

class moxLogger
{
public:
    static moxLogger *instance();

    moxLog::Level level() const;
    void setLevel(moxLog::Level level);
    void setLevel(QString word);

    // Hands a finished line to every attached destination; called by moxLogEngine under the mutex.
    void write(const QString &line);

    void attachConsole();
    void detachConsole();
    void attachFile(const QString &path);
    void detachFile(const QString &path);
    void attachText(QPlainTextEdit *editor);
    void detachText(QPlainTextEdit *editor);
    void attachModel(moxLogModel *model);
    void detachModel(moxLogModel *model);

private:
    moxLogger();
    ~moxLogger();
    Q_DISABLE_COPY(moxLogger)
    friend class moxLoggerPrivate;
    moxLoggerPrivate *d;
};

#endif
