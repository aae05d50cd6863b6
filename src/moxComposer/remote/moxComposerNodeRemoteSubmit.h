#ifndef MOXCOMPOSERNODEREMOTESUBMIT_H
#define MOXCOMPOSERNODEREMOTESUBMIT_H

// Submits a cluster job that runs the slave evaluator and gives the job id the server answered,
// for the "jobid" input of a remote node.

#include <moxComposer/moxComposerNodeLeaf>

#include <QObject>
#include <QString>

class moxComposerNodeRemoteSubmitPrivate;

class moxComposerNodeRemoteSubmit : public QObject, public moxComposerNodeLeaf
{
    Q_OBJECT

public:
    moxComposerNodeRemoteSubmit();
    ~moxComposerNodeRemoteSubmit() override;

    void run() override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

    void setSlaveName(QString name);
    QString slaveName() const;
    // The job of the last run; empty after a failure.
    QString jobId() const;

    // The error of a cluster URL that may not be submitted to; empty for an acceptable one.
    static QString checkClusterUrl(const QString &text);

public slots:
    void onJobQueued(const QString &job_id);

private:
    moxComposerNodeRemoteSubmitPrivate *d;
};

#endif // MOXCOMPOSERNODEREMOTESUBMIT_H
