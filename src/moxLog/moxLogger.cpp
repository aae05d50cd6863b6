/*
 * Keeps the list of attached destinations and sends every line to each of them in the order of
 * attachment. Files, editors and models are also entered in maps by path or pointer, which keep
 * out duplicates and let a detach find its destination again. The mutex taken to change the list
 * is the one moxLogEngine holds while it writes a line.
 */
#include "moxLogger.h"
#include "moxLogDestinationConsole.h"
#include "moxLogDestinationFile.h"
#include "moxLogDestinationModel.h"
#include "moxLogDestinationText.h"
#include "moxLogger_p.h"

#include <QMutexLocker>
#include <QPlainTextEdit>

#include <memory>

void moxLoggerPrivate::attach(const QSharedPointer<moxLogDestination> &destination)
{
    QMutexLocker lock(&mutex);
    attached.append(destination);
}

void moxLoggerPrivate::detach(const QSharedPointer<moxLogDestination> &destination)
{
    // Waits for a line being written, so the destination gets none after this returns.
    QMutexLocker lock(&mutex);
    attached.removeOne(destination);
}

moxLogger::moxLogger() : d(new moxLoggerPrivate)
{
    // Created once and kept; attaching and detaching only move it in and out of the list.
    d->console.reset(new moxLogDestinationConsole);
}

moxLogger::~moxLogger()
{
    delete d;
}

moxLogger *moxLogger::instance()
{
    // Function-local statics are initialised once, even on a first use from two threads.
    static moxLogger logger;
    return &logger;
}

moxLog::Level moxLogger::level() const
{
    // Relaxed order is enough here: the level is a single value that publishes no other data.
    return static_cast<moxLog::Level>(d->level.load(std::memory_order_relaxed));
}

void moxLogger::setLevel(moxLog::Level level)
{
    d->level.store(level, std::memory_order_relaxed);
}

void moxLogger::setLevel(QString word)
{
    static const struct {
        const char *word;
        moxLog::Level level;
    } words[] = {{"trace", moxLog::Trace}, {"debug", moxLog::Debug}, {"info", moxLog::Info},
                 {"warn", moxLog::Warn},   {"error", moxLog::Error}, {"fatal", moxLog::Fatal}};
    // The match is exact: "warn" sets Warn, while "WARN" or an unknown word leaves the level
    // unchanged.
    for (const auto &entry : words) {
        if (word == QLatin1String(entry.word)) {
            setLevel(entry.level);
            return;
        }
    }
}

void moxLogger::write(const QString &line)
{
    // Takes no lock itself; the caller must hold the mutex.
    for (const QSharedPointer<moxLogDestination> &destination : qAsConst(d->attached))
        destination->write(line);
}

void moxLogger::attachConsole()
{
    d->attach(d->console);
}

void moxLogger::detachConsole()
{
    d->detach(d->console);
}

void moxLogger::attachFile(const QString &path)
{
    if (d->files.contains(path))
        return;
    std::unique_ptr<moxLogDestinationFile> file(new moxLogDestinationFile(path));
    // A file that could not be opened is not kept, so that a later attach tries again.
    if (!file->isOpen())
        return;
    const QSharedPointer<moxLogDestination> destination(file.release());
    d->files.insert(path, destination);
    d->attach(destination);
}

void moxLogger::detachFile(const QString &path)
{
    // An unknown path yields a null pointer and nothing is detached. Otherwise this copy keeps the
    // destination alive until the lock is released.
    QSharedPointer<moxLogDestination> destination = d->files.take(path);
    if (destination)
        d->detach(destination);
}

void moxLogger::attachText(QPlainTextEdit *editor)
{
    if (!editor || d->texts.contains(editor))
        return;
    QSharedPointer<moxLogDestination> destination(new moxLogDestinationText(editor));
    d->texts.insert(editor, destination);
    d->attach(destination);
    // An editor destroyed while attached leaves the logger, so nothing is posted to it any more.
    d->textWatches.insert(
        editor, QObject::connect(editor, &QObject::destroyed, [this, editor]() { detachText(editor); }));
}

// Uses the editor only as a key, since it is already partly destroyed when its destroyed signal
// leads here.
void moxLogger::detachText(QPlainTextEdit *editor)
{
    QObject::disconnect(d->textWatches.take(editor));
    QSharedPointer<moxLogDestination> destination = d->texts.take(editor);
    if (destination)
        d->detach(destination);
}

void moxLogger::attachModel(moxLogModel *model)
{
    if (!model || d->models.contains(model))
        return;
    // Needs no watch as editors do, because a model detaches itself in its destructor.
    QSharedPointer<moxLogDestination> destination(new moxLogDestinationModel(model));
    d->models.insert(model, destination);
    d->attach(destination);
}

void moxLogger::detachModel(moxLogModel *model)
{
    QSharedPointer<moxLogDestination> destination = d->models.take(model);
    if (destination)
        d->detach(destination);
}
