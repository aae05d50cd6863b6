#ifndef KELVARACOMPOSER_H
#define KELVARACOMPOSER_H

// The application's composer widget: the framework's composer parts around the application node
// factory; it opens, reads, inserts and saves compositions and runs them on a worker thread.

#include <moxComposer/moxComposerWriter>

#include <QFuture>
#include <QUrl>
#include <QWidget>

class kelvaraComposerFactory;
class moxComposerCompass;
class moxComposerDownload;
class moxComposerEvaluator;
class moxComposerGraph;
class moxComposerMachine;
class moxComposerScene;
class moxComposerSceneNodeComposite;
class moxComposerStack;
class moxComposerView;
class kelvaraComposerPrivate;

class kelvaraComposer : public QWidget
{
    Q_OBJECT

public:
    explicit kelvaraComposer(QWidget *parent = nullptr);
    // Machine, factory, graph, stack, evaluator, the private part, then the scene and the compass
    // unless a layout took it.
    ~kelvaraComposer() override;

    // Replaces the composition by the text; an empty text reads nothing. The reader's result.
    bool read(const QString &text);
    // Empties scene and graph behind a short progress dialog.
    void clear();
    // Gives every remote node below the composite its sub-composition.
    void updateRemotes(moxComposerSceneNodeComposite *composite);

    moxComposerEvaluator *evaluator() const;
    moxComposerMachine *machine() const;
    kelvaraComposerFactory *factory() const;
    moxComposerGraph *graph() const;
    moxComposerScene *scene() const;
    moxComposerStack *stack() const;
    moxComposerView *view() const;
    moxComposerCompass *compass() const;

    // The download used by open(url), for its certificates and time-out.
    moxComposerDownload *download() const;
    QString fileName() const;
    // True while a worker of run, cont or next evaluates.
    bool isRunning() const;
    // What ended the last run, cont or next by an exception ("not enough memory" for std::bad_alloc);
    // empty when it ended otherwise. Read it once the run's future has finished.
    QString runError() const;

public slots:
    bool open(const QUrl &url);
    bool open(QString file);
    bool save(QString file, moxComposerWriter::Type type);
    bool save(QString file);
    bool save();
    bool insert(QString file);
    QFuture<void> run();
    void step();
    void cont();
    void next();
    void stop();

signals:
    void modified(bool modified);
    void evaluationStopped();

private:
    kelvaraComposerPrivate *d;
};

#endif // KELVARACOMPOSER_H
