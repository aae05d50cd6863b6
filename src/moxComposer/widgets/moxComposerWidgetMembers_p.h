/*
 * Builds the parts of a composer widget, wires them together, and supplies the bodies of its
 * public methods through a macro. moxComposerWidgetParts has to run before those methods are used,
 * since they work on the pointers it stores in d. A URL is fetched into a local file and then
 * opened like one: the running check, a reader pointed at the factory, scene and graph, the read,
 * and a box if that fails. The functions are templates or inline, so several sources can include
 * them, each with its own private class.
 */
#ifndef MOXCOMPOSERWIDGETMEMBERS_P_H
#define MOXCOMPOSERWIDGETMEMBERS_P_H

// What the framework's composer widget and the application's share, written once.
// The widget's private part d names its parts alike (evaluator, machine, factory, graph, scene,
// stack, view, compass, downloader, fileName, worker) and has refuse(operation) and
// download(url), which leaves the local copy in downloadedFile.

#include "moxComposerCompass.h"
#include <moxComposer/moxComposerDownload>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerMachine>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerStack>
#include "moxComposerView.h"

#include <moxLog/moxLog>

#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QUrl>

// The box of a file the composer widget refuses to open, with the reader's reason and line.
inline void moxComposerRefusalBox(QWidget *parent, const QString &file, const QString &reason)
{
    // The two-argument arg() fills both places in one pass, so a place marker inside the file name
    // stays plain text. With a file called a%2.xml, two chained arg() calls would write the reason
    // into the name as well. The folder is left out of the text.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Composition"),
                    QStringLiteral("Can't open %1: %2.").arg(QFileInfo(file).fileName(), reason), QMessageBox::Ok,
                    parent);
    // Not shown to the user; findChild or a style sheet can pick out this box by it.
    box.setObjectName(QStringLiteral("compositionRefused"));
    // Runs an event loop of its own until the box is closed, so open() and insert() return their
    // false only after the user has answered, and other events are handled meanwhile.
    box.exec();
}

// Makes the parts of a composer widget into its private part d and wires them: the factory given,
// scene, graph, undo stack, state machine, evaluator, download, and the view filling the widget
// with the compass following it.
template <typename Private, typename Factory>
void moxComposerWidgetParts(QWidget *widget, Private *d, Factory *factory)
{
    // Call this once per d. A second call would overwrite these pointers with new parts, leaving d
    // without a way to the first ones, and a widget that already has a layout doesn't take
    // another. All parts but the view are made before the wiring starts, because the setters below
    // pass them to one another.
    d->machine = new moxComposerMachine;
    // Taken from the caller, not made here. Its type is a template parameter, so a widget can
    // bring its own factory class, provided that the factory field of d and the scene's setFactory
    // both accept the pointer.
    d->factory = factory;
    d->graph = new moxComposerGraph;
    d->stack = new moxComposerStack;
    d->scene = new moxComposerScene;
    d->evaluator = new moxComposerEvaluator;
    d->downloader = new moxComposerDownload(d);
    // Needs Private to be a QObject with an accessible onRequestFinished whose arguments fit the
    // signal's. As d is the receiver, Qt drops the connection when d is destroyed, and no late
    // signal reaches a deleted object.
    QObject::connect(d->downloader, &moxComposerDownload::requestFinished, d, &Private::onRequestFinished);
    d->scene->setFactory(d->factory);
    d->scene->setMachine(d->machine);
    d->scene->setStack(d->stack);
    d->scene->setGraph(d->graph);
    // The widget is the view's parent, so Qt deletes the view along with it; code that deletes d
    // must not delete the view a second time after that.
    d->view = new moxComposerView(widget);
    // QGraphicsView doesn't take ownership of its scene: deleting the view leaves d->scene alive,
    // and the compass can be given the same scene below.
    d->view->setScene(d->scene);
    // Made without a parent and not added to the layout below, where the view alone takes the
    // space. A host reaches it through compass() to place it.
    d->compass = new moxComposerCompass;
    d->compass->setScene(d->scene);
    d->compass->setView(d->view);
    // The same graph as the scene's, and the one moxComposerReaderFor hands to a reader, so an
    // evaluation works on the composition that is opened and edited here. Replacing the graph of
    // one part means replacing it in the others too.
    d->evaluator->setGraph(d->graph);
    // A run on the worker holds the nodes it walks: no edit may free them meanwhile.
    d->stack->setEvaluating([d] { return d->worker.isRunning(); });
    // Constructed with the widget, the layout installs itself there; zero margins and spacing let
    // the view reach the widget's edges.
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->view);
}

// Fetches target into file, an open file at path, and closes it; a failed fetch removes the file,
// says so with url (without its user info), and gives false. finished is set once the wait is over.
template <typename Flag>
bool moxComposerFetch(moxComposerDownload *downloader, int &requestId, const QUrl &url, const QUrl &target,
                      QFile &file, const QString &path, Flag &finished)
{
    // The request goes to target, while the log line below names url, so the two may differ. As
    // requestId is a reference, the caller's field holds the new id before the wait starts, and a
    // slot run during the wait can compare against it.
    requestId = downloader->get(target, &file);
    const bool ok = downloader->wait(requestId);
    // Flag(1) becomes true for a bool such as downloadFinished and 1 for an integer type, so both
    // kinds of field work. It is set on failure too: it tells that the wait has ended, not that
    // the download succeeded.
    finished = Flag(1);
    // Comes before anything else touches the path. Closing flushes buffered data, so whoever opens
    // the path next reads the whole content, and some platforms, Windows among them, don't remove
    // a file that is still open.
    file.close();
    if (!ok) {
        moxWarn() << "Can't download composition" << url.toString(QUrl::RemoveUserInfo)
                  << downloader->errorString();
        // A transfer that broke off can leave part of a composition here, which must not be taken
        // for a complete one.
        QFile::remove(path);
    }
    // Only true means that there is a file at path to read; after false the caller has to treat
    // the path as gone.
    return ok;
}

// Points a reader at the widget's factory, scene and graph.
template <typename Private> void moxComposerReaderFor(moxComposerReader &reader, const Private *d)
{
    // Has to come before read(). The const of d covers only its pointers, not what they point to,
    // so the reader can still change the scene and graph. open() and insert() each make a fresh
    // reader, so an error text from one file can't show up with the next.
    reader.setFactory(d->factory);
    reader.setScene(d->scene);
    reader.setGraph(d->graph);
}

// True, with a Warn line, while an evaluation runs: the operation is refused then.
inline bool moxComposerRefusedWhileRunning(const QFuture<void> &worker, const char *operation)
{
    // A default-constructed QFuture isn't running, so nothing is refused before the first
    // evaluation. The answer holds for this moment only, which is why each operation asks again
    // when it starts.
    if (!worker.isRunning())
        return false;
    moxWarn() << "Composition is being evaluated, refusing" << operation;
    return true;
}

// Expand it once per widget, in a source file, as the bodies aren't inline. An empty file name
// gives true and reads nothing, so open(url) tests downloadedFile itself; otherwise a failed
// download would count as success. It then goes through open(file), which asks refuse again, so an
// evaluation begun during the download still blocks the read, and fileName becomes the local
// copy's path. insert() reads with true instead of false and leaves fileName alone. A box needs a
// reason from the reader, a visible widget and a run that isn't headless.
#define MOX_COMPOSER_WIDGET_MEMBERS(Widget, Factory)                                                         \
    moxComposerEvaluator *Widget::evaluator() const                                                          \
    {                                                                                                        \
        return d->evaluator;                                                                                 \
    }                                                                                                        \
    moxComposerMachine *Widget::machine() const                                                              \
    {                                                                                                        \
        return d->machine;                                                                                   \
    }                                                                                                        \
    Factory *Widget::factory() const                                                                         \
    {                                                                                                        \
        return d->factory;                                                                                   \
    }                                                                                                        \
    moxComposerGraph *Widget::graph() const                                                                  \
    {                                                                                                        \
        return d->graph;                                                                                     \
    }                                                                                                        \
    moxComposerScene *Widget::scene() const                                                                  \
    {                                                                                                        \
        return d->scene;                                                                                     \
    }                                                                                                        \
    moxComposerStack *Widget::stack() const                                                                  \
    {                                                                                                        \
        return d->stack;                                                                                     \
    }                                                                                                        \
    moxComposerView *Widget::view() const                                                                    \
    {                                                                                                        \
        return d->view;                                                                                      \
    }                                                                                                        \
    moxComposerCompass *Widget::compass() const                                                              \
    {                                                                                                        \
        return d->compass;                                                                                   \
    }                                                                                                        \
    moxComposerDownload *Widget::download() const                                                            \
    {                                                                                                        \
        return d->downloader;                                                                                \
    }                                                                                                        \
    QString Widget::fileName() const                                                                         \
    {                                                                                                        \
        return d->fileName;                                                                                  \
    }                                                                                                        \
    bool Widget::isRunning() const                                                                           \
    {                                                                                                        \
        return d->worker.isRunning();                                                                        \
    }                                                                                                        \
    bool Widget::open(QString file)                                                                          \
    {                                                                                                        \
        if (d->refuse("open"))                                                                               \
            return false;                                                                                    \
        if (file.isEmpty())                                                                                  \
            return true;                                                                                     \
        moxComposerReader reader;                                                                            \
        moxComposerReaderFor(reader, d);                                                                     \
        if (!reader.read(file, false)) {                                                                     \
            if (!reader.errorString().isEmpty() && !moxComposerReader::headless() && isVisible())            \
                moxComposerRefusalBox(this, file, reader.errorString());                                     \
            return false;                                                                                    \
        }                                                                                                    \
        d->fileName = file;                                                                                  \
        return true;                                                                                         \
    }                                                                                                        \
    bool Widget::open(const QUrl &url)                                                                       \
    {                                                                                                        \
        if (d->refuse("open"))                                                                               \
            return false;                                                                                    \
        d->download(url);                                                                                    \
        if (d->downloadedFile.isEmpty())                                                                     \
            return false;                                                                                    \
        return open(d->downloadedFile);                                                                      \
    }                                                                                                        \
    bool Widget::insert(QString file)                                                                        \
    {                                                                                                        \
        if (d->refuse("insert"))                                                                             \
            return false;                                                                                    \
        if (file.isEmpty())                                                                                  \
            return true;                                                                                     \
        moxComposerReader reader;                                                                            \
        moxComposerReaderFor(reader, d);                                                                     \
        if (!reader.read(file, true)) {                                                                      \
            if (!reader.errorString().isEmpty() && !moxComposerReader::headless() && isVisible())            \
                moxComposerRefusalBox(this, file, reader.errorString());                                     \
            return false;                                                                                    \
        }                                                                                                    \
        return true;                                                                                         \
    }                                                                                                        \
    void Widget::updateRemotes(moxComposerSceneNodeComposite *composite)                                     \
    {                                                                                                        \
        moxComposerNodeRemote::updateCompositions(d->scene, composite);                                      \
    }                                                                                                        \
    void Widget::stop()                                                                                      \
    {                                                                                                        \
        d->evaluator->stop();                                                                                \
    }

#endif // MOXCOMPOSERWIDGETMEMBERS_P_H
