/*
 * Holds the state behind moxLogger: the threshold, a registry for each kind of destination keyed
 * by path or pointer, so that a detach given only the key can find its shared destination, and the
 * mutex that attach and detach take.
 */
#ifndef MOXLOGGER_P_H
#define MOXLOGGER_P_H

#include "moxLogDestination.h"
#include "moxLogger.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QMutex>
#include <QSharedPointer>

#include <atomic>

class moxLoggerPrivate
{
public:
    static moxLoggerPrivate *get(moxLogger *logger) { return logger->d; }

    // Attach and detach take the mutex too, so no line is written to a destination being removed.
    void attach(const QSharedPointer<moxLogDestination> &destination);
    void detach(const QSharedPointer<moxLogDestination> &destination);

    // Atomic, so it can be read without taking the mutex; the threshold starts at Info.
    std::atomic<int> level{moxLog::Info};
    QSharedPointer<moxLogDestination> console;
    QMap<QString, QSharedPointer<moxLogDestination>> files;
    QMap<QPlainTextEdit *, QSharedPointer<moxLogDestination>> texts;
    QMap<QPlainTextEdit *, QMetaObject::Connection> textWatches;
    QMap<moxLogModel *, QSharedPointer<moxLogDestination>> models;
    QList<QSharedPointer<moxLogDestination>> attached;
    QMutex mutex;
};

#endif
