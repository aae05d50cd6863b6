/*
 * Holds the submit node's transmitters for its inputs and its job id output, together with the
 * state through which the evaluation thread waits for the server's answer.
 */
#ifndef MOXCOMPOSERNODEREMOTESUBMIT_P_H
#define MOXCOMPOSERNODEREMOTESUBMIT_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <QMutex>
#include <QPointer>
#include <QString>

class QEventLoop;

class moxComposerNodeRemoteSubmitPrivate
{
public:
    moxComposerTransmitterEmitter<QString> emitter_jobid;
    moxComposerTransmitterReceiver<QString> receiver_cluster;
    moxComposerTransmitterReceiver<long long> receiver_nodes;
    moxComposerTransmitterReceiver<long long> receiver_cores;
    moxComposerTransmitterReceiver<QString> receiver_walltime;
    moxComposerTransmitterReceiver<QString> receiver_queuename;
    QString slave_name = QStringLiteral("moxComposerEvaluatorSlave");
    QString jobid;

    // The submission wait: the answer slot (GUI thread) ends the loop of the evaluation thread.
    QMutex waitLock;
    // Reads as null once the loop is destroyed; QPointer itself does no locking between threads,
    // so waitLock has to cover its use.
    QPointer<QEventLoop> waitLoop;
};

#endif // MOXCOMPOSERNODEREMOTESUBMIT_P_H
