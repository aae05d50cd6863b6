/*
 * Runs a composition on a background worker while this widget keeps the scene, graph and evaluator
 * the worker uses. Operations that touch them first ask refuse() whether a worker is still running
 * and back out if so. run(), cont() and next() pass a small function to start(), which launches
 * it, keeps the future in the private part and turns exceptions into the runError text. step()
 * evaluates on the calling thread instead. Downloads land in a temporary file whose path is kept
 * in downloadedFile after a successful fetch.
 */
#include "kelvaraComposer.h"
#include "kelvaraComposerFactory.h"
#include "kelvaraComposer_p.h"

#include <moxComposer/moxComposerCompass>
#include <moxComposer/moxComposerDownload>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerMachine>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerView>
#include <moxComposer/widgets/moxComposerWidgetMembers_p.h>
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
#include <new>

void kelvaraComposerPrivate::download(const QUrl &url)
{
    // Whatever happens below, an earlier download is never opened again.
    downloadedFile.clear();
    // QTemporaryFile replaces the XXXXXX with a unique part and keeps the .mox ending.
    // Auto-removal is off because the file has to outlive this function's local object.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kelvaraComposer-XXXXXX.mox"));
    file.setAutoRemove(false);
    if (!file.open()) {
        qDebug() << "void kelvaraComposerPrivate::download(const QUrl&)"
                 << "Unable to file for saving";
        return;
    }
    done = 0;
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    // The path is decoded first and then encoded once, so existing escapes are not doubled:
    // "/a%20b.mox" becomes "/a b.mox" and then "/a%20b.mox" again. The slash is among the excluded
    // characters, which keeps the path's segments apart.
    const QByteArray encoded =
        QUrl::toPercentEncoding(url.path(QUrl::FullyDecoded), QByteArrayLiteral("!$&'()*+,;=:@/"));
    if (encoded.isEmpty()) {
        qDebug() << "void kelvaraComposerPrivate::download(const QUrl&)"
                 << "Invalid path" << url.path();
        // Auto-removal is off, so the empty file must be deleted by hand; it is closed first
        // because some platforms refuse to remove an open file.
        file.close();
        QFile::remove(path);
        return;
    }
    QUrl target;
    // Any scheme other than https, ftp for example, is requested as http.
    target.setScheme(url.scheme().toLower() == QLatin1String("https") ? QStringLiteral("https")
                                                                      : QStringLiteral("http"));
    target.setHost(url.host());
    // QUrl reports -1 when the address names no port; the scheme's default then applies.
    if (url.port() != -1)
        target.setPort(url.port());
    target.setUserName(url.userName(QUrl::FullyDecoded));
    target.setPassword(url.password(QUrl::FullyDecoded));
    target.setPath(QString::fromLatin1(encoded), QUrl::TolerantMode);
    if (moxComposerFetch(downloader, requestId, url, target, file, path, done))
        downloadedFile = path;
}

bool kelvaraComposerPrivate::refuse(const char *operation) const
{
    return moxComposerRefusedWhileRunning(worker, operation);
}

// The lambda holds its own copies of the work, the name and the pointers, since this function
// returns before the worker ends. The evaluator and runError must therefore outlive the worker,
// which the destructor ensures by waiting. Catching here also keeps an exception out of the
// future, where waitForFinished() would throw it again.
QFuture<void> kelvaraComposerPrivate::start(const char *operation,
                                            std::function<void(moxComposerEvaluator *)> work)
{
    moxComposerEvaluator *target = evaluator;
    const QString name = QString::fromLatin1(operation);
    // Cleared before the launch, so the worker is the sole writer from then on and an old error
    // cannot pass for a new one.
    runError.clear();
    QString *error = &runError;
    worker = QtConcurrent::run(QThreadPool::globalInstance(), [target, work, name, error] {
        try {
            work(target);
        } catch (const std::bad_alloc &) {
            *error = QStringLiteral("not enough memory");
            moxError() << "Evaluation" << qPrintable(name) << "ended by an exception:" << qPrintable(*error);
            moxNotify(QStringLiteral("Evaluation ended by an error: %1").arg(*error), 30000);
        } catch (const std::exception &e) {
            *error = QString::fromLocal8Bit(e.what());
            moxError() << "Evaluation" << qPrintable(name) << "ended by an exception:" << e.what();
            moxNotify(
                QStringLiteral("Evaluation ended by an error: %1").arg(QString::fromLocal8Bit(e.what())),
                30000);
        } catch (...) {
            *error = QStringLiteral("an unknown exception");
            moxError() << "Evaluation" << qPrintable(name) << "ended by an exception";
            moxNotify(QStringLiteral("Evaluation ended by an error"), 30000);
        }
    });
    graph->update();
    return worker;
}

// Requests with other ids are ignored. The unnamed flag is not consulted: a failed request also
// counts as done.
void kelvaraComposerPrivate::onRequestFinished(int id, bool)
{
    if (id == requestId)
        done = 1;
}

kelvaraComposer::kelvaraComposer(QWidget *parent) : QWidget(parent), d(new kelvaraComposerPrivate)
{
    moxComposerWidgetParts(this, d, new kelvaraComposerFactory);
    // Both signals are relayed by automatic connections, so an emission from the worker thread
    // would be queued to the widget's thread.
    connect(d->scene, &moxComposerScene::modified, this, &kelvaraComposer::modified);
    connect(d->evaluator, &moxComposerEvaluator::evaluationStopped, this,
            &kelvaraComposer::evaluationStopped);
}

kelvaraComposer::~kelvaraComposer()
{
    // The order matters: stop() asks the evaluation to end, and the wait keeps evaluator and
    // runError alive until the worker has left them.
    d->evaluator->stop();
    d->worker.waitForFinished();
    d->view->setScene(nullptr);
    d->compass->setScene(nullptr);
    // Copied out because both are still needed after d is deleted.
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

MOX_COMPOSER_WIDGET_MEMBERS(kelvaraComposer, kelvaraComposerFactory)

QString kelvaraComposer::runError() const
{
    return d->runError;
}

bool kelvaraComposer::read(const QString &text)
{
    if (d->refuse("read"))
        return false;
    if (text.isEmpty())
        return true;
    moxComposerReader reader;
    moxComposerReaderFor(reader, d);
    return reader.readString(text, false, false);
}

bool kelvaraComposer::save(QString file, moxComposerWriter::Type type)
{
    if (d->refuse("save"))
        return false;
    // Without a name the composition goes to the file it was last associated with.
    const QString target = file.isEmpty() ? d->fileName : file;
    if (target.isEmpty()) {
        moxWarn() << "No file name to save the composition to";
        return false;
    }
    moxComposerWriter writer;
    writer.setScene(d->scene);
    if (!writer.write(target, type))
        return false;
    // Set after a successful write, so a failed save keeps the old name. The absolute form makes a
    // later save() independent of the working directory: "a.mox" saved in /tmp is remembered as
    // "/tmp/a.mox".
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

QFuture<void> kelvaraComposer::run()
{
    if (d->refuse("run"))
        return d->worker;
    // Remote nodes get their sub-compositions here, on the calling thread, before the worker
    // starts.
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
    // The returned future can be dropped: d->worker keeps a copy, and destroying a QFuture does
    // not wait.
    d->start("cont", [](moxComposerEvaluator *evaluator) { evaluator->cont(false); });
}

void kelvaraComposer::next()
{
    if (d->refuse("next"))
        return;
    d->start("next", [](moxComposerEvaluator *evaluator) { evaluator->next(false); });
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
    // With a modal dialog setValue() also processes pending events, which lets the dialog appear
    // before the clearing starts.
    dialog.setValue(10);
    d->scene->clear();
    d->graph->clear();
    dialog.setValue(100);
    dialog.hide();
}
