/*
 * Covers the composer widget's set-up and teardown, saving, download to a temporary file and run
 * controls. run, cont and next hand the evaluator to a thread of the global pool and keep the
 * future in d->worker; while it is busy, refuse() turns away saves, a new factory and further run
 * commands. step evaluates in the caller's thread. A new operation on the shared scene or
 * evaluator should ask refuse() first.
 */
#include "moxComposer.h"
#include "moxComposerCompass.h"
#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerDownload>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerMachine>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerStack>
#include "moxComposerView.h"
#include "moxComposerWidgetMembers_p.h"
#include "moxComposer_p.h"

#include <moxLog/moxLog>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtConcurrent>

// Returns nothing: downloadedFile tells the outcome, empty on failure and the absolute path of the
// temporary file on success.
void moxComposerPrivate::download(const QUrl &url)
{
    downloadedFile.clear();
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/moxComposer-XXXXXX.mox"));
    // The path is used after this QTemporaryFile object is gone, so the file must stay on disk.
    file.setAutoRemove(false);
    if (!file.open()) {
        qDebug() << "void moxComposerPrivate::download(const QUrl&)"
                 << "Unable to file for saving";
        return;
    }
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    // Cleared before the request starts, or the flag left by an earlier download would pass for
    // the end of this one.
    downloadFinished = false;
    if (moxComposerFetch(downloader, requestId, url, url, file, path, downloadFinished))
        downloadedFile = path;
}

bool moxComposerPrivate::refuse(const char *operation) const
{
    return moxComposerRefusedWhileRunning(worker, operation);
}

void moxComposerPrivate::onRequestFinished(int id, bool)
{
    // Other ids are ignored, so a late report of an earlier request does not end the current one.
    if (id == requestId)
        downloadFinished = true;
}

moxComposer::moxComposer(QWidget *parent) : QWidget(parent), d(new moxComposerPrivate)
{
    moxComposerWidgetParts(this, d, new moxComposerFactory);
    // Needs d->scene, which the call above fills in.
    connect(d->scene, &moxComposerScene::modified, this, &moxComposer::modified);
}

moxComposer::~moxComposer()
{
    // The worker holds a bare pointer to the evaluator, so it has to be stopped and waited for
    // before anything is deleted.
    d->evaluator->stop();
    d->worker.waitForFinished();
    d->view->setScene(nullptr);
    d->compass->setScene(nullptr);
    delete d->machine;
    delete d->factory;
    d->graph->clear();
    delete d->graph;
    delete d->stack;
    delete d->evaluator;
    delete d->scene;
    if (!d->compass->parent())
        delete d->compass;
    delete d;
}

bool moxComposer::setFactory(moxComposerFactory *factory)
{
    if (d->refuse("setFactory") || !factory)
        return false;
    // Without this test, passing the current factory would delete the very object that is to be
    // kept.
    if (factory == d->factory)
        return true;
    delete d->factory;
    d->factory = factory;
    d->scene->setFactory(factory);
    return true;
}

MOX_COMPOSER_WIDGET_MEMBERS(moxComposer, moxComposerFactory)

void moxComposer::waitForEvaluation()
{
    // On the GUI thread, views the worker hands over still run while it is waited for.
    if (QThread::currentThread() != thread()) {
        d->worker.waitForFinished();
        return;
    }
    while (d->worker.isRunning()) {
        // Delivers queued calls only, so the worker's hand-overs run while input and paint events
        // stay queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QThread::msleep(1);
    }
    d->worker.waitForFinished();
}

bool moxComposer::save(QString fileName, moxComposerWriter::Type type)
{
    return saveNode(d->scene->root(), fileName, type);
}

bool moxComposer::saveNode(moxComposerSceneNodeComposite *composite, QString fileName,
                           moxComposerWriter::Type type)
{
    if (d->refuse("save"))
        return false;
    const QString name = fileName.isEmpty() ? d->fileName : fileName;
    if (name.isEmpty()) {
        moxWarn() << "No file name to save the composition to";
        return false;
    }
    moxComposerWriter writer;
    writer.setScene(d->scene);
    if (!writer.writeNode(composite, name, type))
        return false;
    // Set only after a successful write, so a failed save keeps the old name. It is absolute, so a
    // later change of working directory does not matter.
    d->fileName = QFileInfo(name).absoluteFilePath();
    return true;
}

void moxComposer::run()
{
    if (d->refuse("run"))
        return;
    // A layout the edits asked for runs now: an evaluation never meets one.
    d->graph->flushLayout();
    updateRemotes(d->scene->root());
    moxComposerEvaluator *evaluator = d->evaluator;
    d->worker = QtConcurrent::run(QThreadPool::globalInstance(), [evaluator] { evaluator->run(false); });
    d->graph->update();
}

void moxComposer::step()
{
    if (d->refuse("step"))
        return;
    d->graph->flushLayout();
    // Runs to its end right here, so the stack can be logged straight after.
    d->evaluator->step(false);
    d->evaluator->logStack();
    d->graph->update();
}

void moxComposer::cont()
{
    if (d->refuse("cont"))
        return;
    d->graph->flushLayout();
    updateRemotes(d->scene->root());
    moxComposerEvaluator *evaluator = d->evaluator;
    d->worker = QtConcurrent::run(QThreadPool::globalInstance(), [evaluator] { evaluator->cont(false); });
    d->graph->update();
}

void moxComposer::next()
{
    if (d->refuse("next"))
        return;
    d->graph->flushLayout();
    moxComposerEvaluator *evaluator = d->evaluator;
    d->worker = QtConcurrent::run(QThreadPool::globalInstance(), [evaluator] { evaluator->next(false); });
    d->graph->update();
}

void moxComposer::reset()
{
    if (d->refuse("reset"))
        return;
    if (moxLogger::instance()->level() <= moxLog::Trace)
        moxTrace() << "Resetting composition ";
    moxComposerWriter writer;
    writer.setScene(d->scene);
    // The text comes from the scene as it is now, not from the saved file, so unsaved edits go
    // through the round trip.
    const QString text = moxComposerDocumentText(writer.toXML(d->scene->root(), false));
    moxComposerReader reader;
    moxComposerReaderFor(reader, d);
    reader.readString(text, false, false);
    d->evaluator->reset();
}
