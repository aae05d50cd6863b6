#ifndef KELVARACOMPOSER_P_H
#define KELVARACOMPOSER_P_H

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class kelvaraComposerFactory;
class moxComposerCompass;
class moxComposerDownload;
class moxComposerEvaluator;
class moxComposerGraph;
class moxComposerMachine;
class moxComposerScene;
class moxComposerStack;
class moxComposerView;

class kelvaraComposerPrivate : public QObject
{
    Q_OBJECT

public:
    // Downloads the URL into a new temporary file; the downloaded file stays empty on failure and
    // a failed download leaves no file behind.
    void download(const QUrl &url);
    // A Warn line and true while a worker evaluates.
    bool refuse(const char *operation) const;
    // The evaluator's work on a worker of the global pool; an exception ends the evaluation, not
    // the program.
    QFuture<void> start(const char *operation, std::function<void(moxComposerEvaluator *)> work);

    moxComposerCompass *compass = nullptr;
    moxComposerEvaluator *evaluator = nullptr;
    moxComposerGraph *graph = nullptr;
    moxComposerMachine *machine = nullptr;
    moxComposerScene *scene = nullptr;
    moxComposerStack *stack = nullptr;
    moxComposerView *view = nullptr;
    kelvaraComposerFactory *factory = nullptr;
    QString fileName;
    QString downloadedFile;
    int requestId = 0;
    int done = 0;

    moxComposerDownload *downloader = nullptr;
    QFuture<void> worker;
    // What ended the last evaluation by an exception; empty when it ended otherwise. Written by the
    // worker before its future finishes, read after.
    QString runError;

public slots:
    void onRequestFinished(int id, bool error);
};

#endif // KELVARACOMPOSER_P_H
