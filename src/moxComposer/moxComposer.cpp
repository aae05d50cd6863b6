/*
 * Builds the composition editor widget and passes requests on to its parts: the constructor
 * creates scene, graph, factory, stack, evaluator, downloader, view and compass and links them,
 * and the other methods load, save or evaluate what the scene holds. run(), cont() and next()
 * start the evaluator on a pool thread and keep its future in worker, while step() evaluates on
 * the calling thread. Opening, saving, inserting, resetting, replacing the factory and starting an
 * evaluation first ask refuse(), which turns them down as long as that future runs.
 */
#include "moxComposer.h"
#include "moxComposerCompass.h"
#include "moxComposerDocument.h"
#include "moxComposerDownload.h"
#include "moxComposerEvaluator.h"
#include "moxComposerFactory.h"
#include "moxComposerGraph.h"
#include "moxComposerMachine.h"
#include "moxComposerNodeRemote.h"
#include "moxComposerReader.h"
#include "moxComposerScene.h"
#include "moxComposerSceneNodeComposite.h"
#include "moxComposerSceneNodeControl.h"
#include "moxComposerStack.h"
#include "moxComposerView.h"
#include "moxComposer_p.h"

#include <moxLog/moxLog>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtConcurrent>

// Leaves the path of the fetched file in downloadedFile, which stays empty on any failure;
// open(const QUrl &) tells success by that alone.
void moxComposerPrivate::download(const QUrl &url)
{
    downloadedFile.clear();
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/moxComposer-XXXXXX.mox"));
    // The file has to outlive this object, since open() reads it by its path after this method has
    // returned. The failed download below therefore removes it by hand.
    file.setAutoRemove(false);
    if (!file.open()) {
        qDebug() << "void moxComposerPrivate::download(const QUrl&)"
                 << "Unable to file for saving";
        return;
    }
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    downloadFinished = false;
    requestId = downloader->get(url, &file);
    const bool ok = downloader->wait(requestId);
    downloadFinished = true;
    // Closing writes out what is still buffered, before the path is handed on to a reader.
    file.close();
    if (!ok) {
        moxWarn() << "Can't download composition" << url.toString(QUrl::RemoveUserInfo)
                  << downloader->errorString();
        QFile::remove(path);
        return;
    }
    downloadedFile = path;
}

// Looks only at the worker's future, so a step(), which never sets it, does not count as a running
// evaluation.
bool moxComposerPrivate::refuse(const char *operation) const
{
    if (!worker.isRunning())
        return false;
    moxWarn() << "Composition is being evaluated, refusing" << operation;
    return true;
}

void moxComposerPrivate::onRequestFinished(int id, bool)
{
    if (id == requestId)
        downloadFinished = true;
}

// The parts are all created before the setters link them. The compass gets no parent here, so that
// a host can place it in a widget of its own.
moxComposer::moxComposer(QWidget *parent) : QWidget(parent), d(new moxComposerPrivate)
{
    d->machine = new moxComposerMachine;
    d->factory = new moxComposerFactory;
    d->graph = new moxComposerGraph;
    d->stack = new moxComposerStack;
    d->scene = new moxComposerScene;
    d->evaluator = new moxComposerEvaluator;
    d->downloader = new moxComposerDownload(d);
    connect(d->downloader, &moxComposerDownload::requestFinished, d, &moxComposerPrivate::onRequestFinished);
    d->scene->setFactory(d->factory);
    d->scene->setMachine(d->machine);
    d->scene->setStack(d->stack);
    d->scene->setGraph(d->graph);
    d->view = new moxComposerView(this);
    d->view->setScene(d->scene);
    d->compass = new moxComposerCompass;
    d->compass->setScene(d->scene);
    d->compass->setView(d->view);
    d->evaluator->setGraph(d->graph);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->view);
    connect(d->scene, &moxComposerScene::modified, this, &moxComposer::modified);
}

moxComposer::~moxComposer()
{
    // The worker thread must be done before anything it uses is deleted: stop() asks the evaluator
    // to end, and the wait blocks until the future has finished.
    d->evaluator->stop();
    d->worker.waitForFinished();
    // The view is a child of this widget and is deleted only after this body has run, and the
    // compass may belong to another parent, so both let go of the scene before it is deleted.
    d->view->setScene(nullptr);
    d->compass->setScene(nullptr);
    delete d->machine;
    delete d->factory;
    // Graph items sit in the scene, so the graph is emptied and deleted while the scene still
    // exists.
    d->graph->clear();
    delete d->graph;
    delete d->stack;
    delete d->evaluator;
    delete d->scene;
    // A compass that was given a parent is left for that parent to delete.
    if (!d->compass->parent())
        delete d->compass;
    delete d;
}

// Takes ownership of the factory: the former one is deleted here, the last one by the destructor.
// Null gives false; the factory already in use gives true and is left alone, as deleting it would
// leave d->factory dangling.
bool moxComposer::setFactory(moxComposerFactory *factory)
{
    if (d->refuse("setFactory") || !factory)
        return false;
    if (factory == d->factory)
        return true;
    delete d->factory;
    d->factory = factory;
    d->scene->setFactory(factory);
    return true;
}

moxComposerEvaluator *moxComposer::evaluator() const
{
    return d->evaluator;
}

moxComposerMachine *moxComposer::machine() const
{
    return d->machine;
}

moxComposerFactory *moxComposer::factory() const
{
    return d->factory;
}

moxComposerGraph *moxComposer::graph() const
{
    return d->graph;
}

moxComposerScene *moxComposer::scene() const
{
    return d->scene;
}

moxComposerStack *moxComposer::stack() const
{
    return d->stack;
}

moxComposerView *moxComposer::view() const
{
    return d->view;
}

moxComposerCompass *moxComposer::compass() const
{
    return d->compass;
}

moxComposerDownload *moxComposer::download() const
{
    return d->downloader;
}

QString moxComposer::fileName() const
{
    return d->fileName;
}

bool moxComposer::isRunning() const
{
    return d->worker.isRunning();
}

void moxComposer::waitForEvaluation()
{
    // On the GUI thread, views the worker hands over still run while it is waited for.
    if (QThread::currentThread() != thread()) {
        d->worker.waitForFinished();
        return;
    }
    while (d->worker.isRunning()) {
        // Only queued calls are delivered; other posted events stay in the queue. A worker that
        // blocks on a call into this thread could not finish without this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QThread::msleep(1);
    }
    d->worker.waitForFinished();
}

bool moxComposer::open(const QUrl &url)
{
    if (d->refuse("open"))
        return false;
    d->download(url);
    if (d->downloadedFile.isEmpty())
        return false;
    return open(d->downloadedFile);
}

// An empty name counts as success and changes nothing. The stored file name changes only after a
// successful read, so a failed one leaves save() with the former name.
bool moxComposer::open(QString fileName)
{
    if (d->refuse("open"))
        return false;
    if (fileName.isEmpty())
        return true;
    moxComposerReader reader;
    reader.setFactory(d->factory);
    reader.setScene(d->scene);
    reader.setGraph(d->graph);
    if (!reader.read(fileName, false))
        return false;
    d->fileName = fileName;
    return true;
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
    // Without a name, the one kept from the last open or save is used.
    const QString name = fileName.isEmpty() ? d->fileName : fileName;
    if (name.isEmpty()) {
        moxWarn() << "No file name to save the composition to";
        return false;
    }
    moxComposerWriter writer;
    writer.setScene(d->scene);
    if (!writer.writeNode(composite, name, type))
        return false;
    // Kept as an absolute path, so that a later change of the working directory does not redirect
    // the next save.
    d->fileName = QFileInfo(name).absoluteFilePath();
    return true;
}

// Reads with the same set-up as open(), but does not take over the file name: a later save()
// without a name still goes to the composition's own file.
bool moxComposer::insert(QString fileName)
{
    if (d->refuse("insert"))
        return false;
    if (fileName.isEmpty())
        return true;
    moxComposerReader reader;
    reader.setFactory(d->factory);
    reader.setScene(d->scene);
    reader.setGraph(d->graph);
    return reader.read(fileName, true);
}

void moxComposer::updateRemotes(moxComposerSceneNodeComposite *composite)
{
    moxComposerNodeRemote::updateCompositions(d->scene, composite);
}

void moxComposer::run()
{
    if (d->refuse("run"))
        return;
    // A layout the edits asked for runs now: an evaluation never meets one.
    d->graph->flushLayout();
    // Comes before the worker starts, while refuse() has just ruled out a running evaluation.
    updateRemotes(d->scene->root());
    moxComposerEvaluator *evaluator = d->evaluator;
    // The lambda holds the evaluator's pointer and not this; the destructor waits for the future
    // before it deletes the evaluator.
    d->worker = QtConcurrent::run(QThreadPool::globalInstance(), [evaluator] { evaluator->run(false); });
    d->graph->update();
}

void moxComposer::step()
{
    if (d->refuse("step"))
        return;
    d->graph->flushLayout();
    // Blocks the caller until the step is done, so the stack logged next is the one it left.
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
    // Unlike run() and cont(), this goes on without updating the remotes.
    if (d->refuse("next"))
        return;
    d->graph->flushLayout();
    moxComposerEvaluator *evaluator = d->evaluator;
    d->worker = QtConcurrent::run(QThreadPool::globalInstance(), [evaluator] { evaluator->next(false); });
    d->graph->update();
}

// Not held back by refuse(), since a running evaluation is what it has to reach. It does not wait
// for the worker; waitForEvaluation() does.
void moxComposer::stop()
{
    d->evaluator->stop();
}

void moxComposer::reset()
{
    if (d->refuse("reset"))
        return;
    if (moxLogger::instance()->level() <= moxLog::Trace)
        moxTrace() << "Resetting composition ";
    moxComposerWriter writer;
    writer.setScene(d->scene);
    // The composition goes through its own text in memory and is read back, so neither a file nor
    // the stored file name is involved.
    const QString text = moxComposerDocumentText(writer.toXML(d->scene->root(), false));
    moxComposerReader reader;
    reader.setFactory(d->factory);
    reader.setScene(d->scene);
    reader.setGraph(d->graph);
    reader.readString(text, false, false);
    d->evaluator->reset();
}
