#ifndef MOXCOMPOSERNODEREMOTE_P_H
#define MOXCOMPOSERNODEREMOTE_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <moxDistributed/moxDistributedCommunicator>

#include <QByteArray>
#include <QDomDocument>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QEventLoop;
class moxDistributedCommunicatorTcp;
class moxDistributedController;
class moxDistributedMessage;
class moxDistributedSlave;
class moxDistributedSocket;
class moxComposerNodeRemote;

class moxComposerNodeRemotePrivate
{
public:
    moxComposerTransmitterReceiver<QString> receiver_jobid;
    moxComposerTransmitterEmitter<moxDistributedCommunicator> emitter_communicator;
    QDomDocument composition;
    QByteArray current_hash;
    QByteArray last_sent_hash;
    moxDistributedController *controller = nullptr;
    moxDistributedCommunicator *communicator = nullptr;
    moxDistributedCommunicatorTcp *server = nullptr;
    moxDistributedSlave *slave = nullptr;
    QString jobid;
    QString last_jobid;
    QString title = QStringLiteral("Remote");

    // The bytes that begin sends as the composition.
    QByteArray compositionBytes;
    // True once begin has sent this run's composition and inputs: end reads only then.
    bool exchanged = false;
    // The server that `server` is connected to.
    QString serverHost;
    quint16 serverPort = 0;

    // The job-start wait: onJobStarted (GUI thread) ends the loop of the evaluation thread.
    QMutex waitLock;
    QPointer<QEventLoop> waitLoop;
    std::atomic<bool> started{false};

    // Test hook: runs after the start signal is connected and before the job is checked.
    static std::function<void()> &beforeStartCheck();

    // Every value output to a missing value.
    void clearOutputs(moxComposerNodeRemote *node);
    // The controller's job wait; false when it ended before the job started.
    bool waitForJob(moxComposerNodeRemote *node);
    // The own connection to the job's server, made anew when that server changed; false on failure.
    bool connectServer();
    // One message to the server (controller) or to the slave's server (slave).
    bool send(moxDistributedSocket *socket, int method, qint16 rank, const QString &type,
              const QByteArray &content);
    // The next DATA of this job from the rank, of one of the types (any type for size 0), within
    // the wait; other messages are dropped. Null when none came.
    std::unique_ptr<moxDistributedMessage> receive(moxDistributedSocket *socket, const QString &from,
                                                   const QStringList &types, int milliseconds);
};

#endif // MOXCOMPOSERNODEREMOTE_P_H
