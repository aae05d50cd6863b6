#include "kelvaraComposer.h"
#include "kelvaraComposerFactory.h"
#include "kelvaraComposer_p.h"

#include <moxComposer/moxComposerCompass.h>
#include <moxComposer/moxComposerDownload.h>
#include <moxComposer/moxComposerEvaluator.h>
#include <moxComposer/moxComposerGraph.h>
#include <moxComposer/moxComposerMachine.h>
#include <moxComposer/moxComposerNodeRemote.h>
#include <moxComposer/moxComposerReader.h>
#include <moxComposer/moxComposerScene.h>
#include <moxComposer/moxComposerSceneNodeComposite.h>
#include <moxComposer/moxComposerSceneNodeControl.h>
#include <moxComposer/moxComposerStack.h>
#include <moxComposer/moxComposerView.h>
#include <moxLog/moxLog>
#include <moxNotification/moxNotify.h>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtConcurrent>

#include <exception>

void kelvaraComposerPrivate::download(const QUrl &url)
{
    // Whatever happens below, an earlier download is never opened again.
    downloadedFile.clear();
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kelvaraComposer-XXXXXX.mox"));
    file.setAutoRemove(false);
    if (!file.open()) {
        qDebug() << "void kelvaraComposerPrivate::download(const QUrl&)"
                 << "Unable to file for saving";
        return;
    }
    done = 0;
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    const QByteArray encoded =
        QUrl::toPercentEncoding(url.path(QUrl::FullyDecoded), QByteArrayLiteral("!$&'()*+,;=:@/"));
    if (encoded.isEmpty()) {
        qDebug() << "void kelvaraComposerPrivate::download(const QUrl&)"
                 << "Invalid path" << url.path();
        file.close();
        QFile::remove(path);
        return;
    }
    QUrl target;
    target.setScheme(url.scheme().toLower() == QLatin1String("https") ? QStringLiteral("https")
                                                                      : QStringLiteral("http"));
    target.setHost(url.host());
    if (url.port() != -1)
        target.setPort(url.port());
    target.setUserName(url.userName(QUrl::FullyDecoded));
    target.setPassword(url.password(QUrl::FullyDecoded));
    target.setPath(QString::fromLatin1(encoded), QUrl::TolerantMode);
    requestId = downloader->get(target, &file);
    const bool ok = downloader->wait(requestId);
    done = 1;
    file.close();
    if (!ok) {
        moxWarn() << "Can't download composition" << url.toString(QUrl::RemoveUserInfo)
                  << downloader->errorString();
        QFile::remove(path);
        return;
    }
    downloadedFile = path;
}

bool kelvaraComposerPrivate::refuse(const char *operation) const
{
    if (!worker.isRunning())
        return false;
    moxWarn() << "Composition is being evaluated, refusing" << operation;
    return true;
}

QFuture<void> kelvaraComposerPrivate::start(const char *operation,
                                            std::function<void(moxComposerEvaluator *)> work)
{
    moxComposerEvaluator *target = evaluator;
    const QString name = QString::fromLatin1(operation);
    worker = QtConcurrent::run(QThreadPool::globalInstance(), [target, work, name] {
        try {
            work(target);
        } catch (const std::exception &e) {
            moxError() << "Evaluation" << qPrintable(name) << "ended by an exception:" << e.what();
            moxNotify(
                QStringLiteral("Evaluation ended by an error: %1").arg(QString::fromLocal8Bit(e.what())),
                30000);
        } catch (...) {
            moxError() << "Evaluation" << qPrintable(name) << "ended by an exception";
            moxNotify(QStringLiteral("Evaluation ended by an error"), 30000);
        }
    });
    graph->update();
    return worker;
}

void kelvaraComposerPrivate::onRequestFinished(int id, bool)
{
    if (id == requestId)
        done = 1;
}

kelvaraComposer::kelvaraComposer(QWidget *parent) : QWidget(parent), d(new kelvaraComposerPrivate)
{
    d->machine = new moxComposerMachine;
    d->factory = new kelvaraComposerFactory;
    d->graph = new moxComposerGraph;
    d->stack = new moxComposerStack;
    d->scene = new moxComposerScene;
    d->evaluator = new moxComposerEvaluator;
    d->downloader = new moxComposerDownload(d);
    connect(d->downloader, &moxComposerDownload::requestFinished, d,
            &kelvaraComposerPrivate::onRequestFinished);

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

    connect(d->scene, &moxComposerScene::modified, this, &kelvaraComposer::modified);
    connect(d->evaluator, &moxComposerEvaluator::evaluationStopped, this,
            &kelvaraComposer::evaluationStopped);
}

kelvaraComposer::~kelvaraComposer()
{
    d->evaluator->stop();
    d->worker.waitForFinished();
    d->view->setScene(nullptr);
    d->compass->setScene(nullptr);
    moxComposerScene *scene = d->scene;
    moxComposerCompass *compass = d->compass;
    delete d->machine;
    delete d->factory;
    d->graph->clear();
    delete d->graph;
    delete d->stack;
    delete d->evaluator;
    delete d;
    // The scene last: graph, stack and evaluator referred to it.
    delete scene;
    if (!compass->parent())
        delete compass;
}

moxComposerEvaluator *kelvaraComposer::evaluator() const
{
    return d->evaluator;
}

moxComposerMachine *kelvaraComposer::machine() const
{
    return d->machine;
}

kelvaraComposerFactory *kelvaraComposer::factory() const
{
    return d->factory;
}

moxComposerGraph *kelvaraComposer::graph() const
{
    return d->graph;
}

moxComposerScene *kelvaraComposer::scene() const
{
    return d->scene;
}

moxComposerStack *kelvaraComposer::stack() const
{
    return d->stack;
}

moxComposerView *kelvaraComposer::view() const
{
    return d->view;
}

moxComposerCompass *kelvaraComposer::compass() const
{
    return d->compass;
}

moxComposerDownload *kelvaraComposer::download() const
{
    return d->downloader;
}

QString kelvaraComposer::fileName() const
{
    return d->fileName;
}

bool kelvaraComposer::isRunning() const
{
    return d->worker.isRunning();
}

bool kelvaraComposer::open(const QUrl &url)
{
    if (d->refuse("open"))
        return false;
    d->download(url);
    if (d->downloadedFile.isEmpty())
        return false;
    return open(d->downloadedFile);
}

bool kelvaraComposer::open(QString file)
{
    if (d->refuse("open"))
        return false;
    if (file.isEmpty())
        return true;
    moxComposerReader reader;
    reader.setFactory(d->factory);
    reader.setScene(d->scene);
    reader.setGraph(d->graph);
    if (!reader.read(file, false))
        return false;
    d->fileName = file;
    return true;
}

bool kelvaraComposer::read(const QString &text)
{
    if (d->refuse("read"))
        return false;
    if (text.isEmpty())
        return true;
    moxComposerReader reader;
    reader.setFactory(d->factory);
    reader.setScene(d->scene);
    reader.setGraph(d->graph);
    return reader.readString(text, false, false);
}

bool kelvaraComposer::insert(QString file)
{
    if (d->refuse("insert"))
        return false;
    if (file.isEmpty())
        return true;
    moxComposerReader reader;
    reader.setFactory(d->factory);
    reader.setScene(d->scene);
    reader.setGraph(d->graph);
    return reader.read(file, true);
}

bool kelvaraComposer::save(QString file, moxComposerWriter::Type type)
{
    if (d->refuse("save"))
        return false;
    const QString target = file.isEmpty() ? d->fileName : file;
    if (target.isEmpty()) {
        moxWarn() << "No file name to save the composition to";
        return false;
    }
    moxComposerWriter writer;
    writer.setScene(d->scene);
    if (!writer.write(target, type))
        return false;
    d->fileName = QFileInfo(target).absoluteFilePath();
    return true;
}

bool kelvaraComposer::save(QString file)
{
    return save(file, moxComposerWriter::PlainText);
}

bool kelvaraComposer::save()
{
    return save(QString(), moxComposerWriter::PlainText);
}

void kelvaraComposer::updateRemotes(moxComposerSceneNodeComposite *composite)
{
    moxComposerNodeRemote::updateCompositions(d->scene, composite);
}

QFuture<void> kelvaraComposer::run()
{
    if (d->refuse("run"))
        return d->worker;
    updateRemotes(d->scene->root());
    // Nodes read since the last layout join the graph's scene before the worker walks it.
    d->graph->synchronize();
    return d->start("run", [](moxComposerEvaluator *evaluator) { evaluator->run(false); });
}

void kelvaraComposer::step()
{
    if (d->refuse("step"))
        return;
    d->evaluator->step(false);
    d->evaluator->logStack();
    d->graph->update();
}

void kelvaraComposer::cont()
{
    if (d->refuse("cont"))
        return;
    d->start("cont", [](moxComposerEvaluator *evaluator) { evaluator->cont(false); });
}

void kelvaraComposer::next()
{
    if (d->refuse("next"))
        return;
    d->start("next", [](moxComposerEvaluator *evaluator) { evaluator->next(false); });
}

void kelvaraComposer::stop()
{
    d->evaluator->stop();
}

void kelvaraComposer::clear()
{
    if (d->refuse("clear"))
        return;
    QProgressDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Update..."));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setLabelText(QStringLiteral("Update..."));
    dialog.show();
    dialog.raise();
    dialog.setValue(10);
    d->scene->clear();
    d->graph->clear();
    dialog.setValue(100);
    dialog.hide();
}
