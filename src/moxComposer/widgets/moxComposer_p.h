#ifndef MOXCOMPOSER_P_H
#define MOXCOMPOSER_P_H

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>

class moxComposerCompass;
class moxComposerDownload;
class moxComposerEvaluator;
class moxComposerFactory;
class moxComposerGraph;
class moxComposerMachine;
class moxComposerScene;
class moxComposerStack;
class moxComposerView;

class moxComposerPrivate : public QObject
{
    Q_OBJECT

public:
    // Downloads the URL into a new temporary file; the downloaded file stays empty on failure.
    void download(const QUrl &url);
    // A Warn line and true while a worker evaluates.
    bool refuse(const char *operation) const;

    moxComposerCompass *compass = nullptr;
    moxComposerEvaluator *evaluator = nullptr;
    moxComposerFactory *factory = nullptr;
    moxComposerGraph *graph = nullptr;
    moxComposerMachine *machine = nullptr;
    moxComposerScene *scene = nullptr;
    moxComposerStack *stack = nullptr;
    moxComposerView *view = nullptr;
    QString fileName;
    QString downloadedFile;
    int requestId = 0;
    bool downloadFinished = false;
    moxComposerDownload *downloader = nullptr;
    QFuture<void> worker;

public slots:
    void onRequestFinished(int id, bool error);
};

#endif // MOXCOMPOSER_P_H
