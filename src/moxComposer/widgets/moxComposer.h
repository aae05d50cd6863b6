#ifndef MOXCOMPOSER_H
#define MOXCOMPOSER_H

// The framework's ready-made composer: one widget that wires factory, scene, undo stack, state
// machine, graph, evaluator, view and mini-map, with open, save, insert and the run controls.

#include <moxComposer/moxComposerWriter>

#include <QUrl>
#include <QWidget>

class moxComposerCompass;
class moxComposerDownload;
class moxComposerEvaluator;
class moxComposerFactory;
class moxComposerGraph;
class moxComposerMachine;
class moxComposerScene;
class moxComposerSceneNodeComposite;
class moxComposerStack;
class moxComposerView;
class moxComposerPrivate;

class moxComposer : public QWidget
{
    Q_OBJECT

public:
    explicit moxComposer(QWidget *parent = nullptr);
    // Machine, factory, graph, stack, evaluator, then the scene, then the compass unless the
    // caller gave it a parent.
    ~moxComposer() override;

    // Deletes the current factory and keeps this one; false while a run goes on, the caller then
    // keeps the factory.
    bool setFactory(moxComposerFactory *factory);

    moxComposerEvaluator *evaluator() const;
    moxComposerMachine *machine() const;
    moxComposerFactory *factory() const;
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
    // Waits for the worker of run, cont or next, if any.
    void waitForEvaluation();

public slots:
    virtual bool open(const QUrl &url);
    virtual bool open(QString fileName);
    virtual bool save(QString fileName = QString(),
                      moxComposerWriter::Type type = moxComposerWriter::PlainText);
    virtual bool saveNode(moxComposerSceneNodeComposite *composite, QString fileName = QString(),
                          moxComposerWriter::Type type = moxComposerWriter::PlainText);
    virtual bool insert(QString fileName);

    void run();
    void step();
    void cont();
    void next();
    void stop();
    void reset();

signals:
    void modified(bool modified);

protected:
    void updateRemotes(moxComposerSceneNodeComposite *composite);

private:
    moxComposerPrivate *d;
};

#endif // MOXCOMPOSER_H
