/*
 * Writes the bodies of a widget's plain members from one macro, so that two widget classes with
 * different factory types behave alike. The getters hand out what the private part d holds, and
 * the pointers stay the same objects that d uses. Opening a URL is the one member with several
 * steps: it may be refused, then downloads, then goes on through the widget's own open for a local
 * file. Running and stopping are passed to the worker and the evaluator held in d.
 */
#ifndef MOXCOMPOSERWIDGETMEMBERS_P_H
#define MOXCOMPOSERWIDGETMEMBERS_P_H

// The members that the framework's composer widget and the application's share, written once.
// The widget's private part d names its parts alike (evaluator, machine, factory, graph, scene,
// stack, view, compass, downloader, fileName, worker) and has refuse(operation) and
// download(url), which leaves the local copy in downloadedFile.

#include "moxComposerNodeRemote.h"

// Expand this once for each widget, in a source file where the type behind d is complete: the
// bodies are not inline, so a second expansion would define them twice. The widget class must
// declare these members and supply the open overload that takes downloadedFile. In open(url) the
// refuse test comes first, so a refused call starts no download, and an empty downloadedFile after
// download returns false before any file is opened. isRunning asks the worker while stop speaks to
// the evaluator. Factory is used just as a return type. Each line but the last needs its trailing
// backslash.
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
    bool Widget::open(const QUrl &url)                                                                       \
    {                                                                                                        \
        if (d->refuse("open"))                                                                               \
            return false;                                                                                    \
        d->download(url);                                                                                    \
        if (d->downloadedFile.isEmpty())                                                                     \
            return false;                                                                                    \
        return open(d->downloadedFile);                                                                      \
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
