/*
 * Runs the content of a composite as a cluster job, from either end of a TCP connection. With a
 * controller, begin() waits for the job, connects to its server and sends the composition and
 * inputs, and end() reads the outputs back. With a communicator instead, begin() takes the inputs
 * on rank 0 and hands them to the other ranks, and end() sends the outputs from rank 0. Both ends
 * walk the ports in index order with one message per port, so their port lists must match. The
 * connection outlives a run; last_jobid and last_sent_hash record what was already sent over it.
 */
#include "moxComposerNodeRemote.h"
#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerEvaluator>
#include "moxComposerNodeRemote_p.h"
#include "moxComposerRemoteCalls_p.h"
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxComposer/moxComposerWriter>

#include <moxDistributed/moxDistributedAuthenticate>
#include <moxDistributed/moxDistributedCommunicatorTcp>
#include <moxDistributed/moxDistributedController>
#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedSlave>
#include <moxDistributed/moxDistributedSocket>
#include <moxDistributed/moxDistributedSocket_p.h>
#include <moxDistributed/moxDistributedWaits_p.h>
#include <moxLog/moxLog>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

// Milliseconds, passed through moxDistributedWaits::scaled() where they are used. readWait applies
// to each awaited message, not to a whole begin() or end().
const int connectWait = 30000;
const int writeWait = 30000;
const int readWait = 60000;
// How often a job-start wait looks at the evaluator's stop flag.
const int stopPoll = 100;

// The controller side registers under this rank with SETRANK. The slave side addresses the outputs
// to it and expects its text, "-3", as the sender of the inputs.
const qint16 remoteRank = -3;

// The communicator and its socket follow the thread that uses them; between two uses they belong
// to no thread, so that the next run, on any worker, can take them.
void attach(moxDistributedCommunicatorTcp *server)
{
    QThread *current = QThread::currentThread();
    // Qt lets a thread pull in an object that belongs to no thread, but not one that lives in
    // another thread. Such an object is left where it is, and usable() then returns false.
    if (!server->thread())
        server->moveToThread(current);
    if (moxDistributedSocket *socket = server->socket())
        if (!socket->thread())
            socket->moveToThread(current);
}

void detach(moxDistributedCommunicatorTcp *server)
{
    // An object can be pushed away only from the thread it lives in, so a communicator held
    // elsewhere is left alone.
    if (!server || server->thread() != QThread::currentThread())
        return;
    if (moxDistributedSocket *socket = server->socket())
        if (socket->thread() == QThread::currentThread())
            socket->moveToThread(nullptr);
    server->moveToThread(nullptr);
}

// True when the communicator and its socket both live in the calling thread, as socket calls
// require. Check it after attach(), which can't take over what another thread still holds. The
// server must not be null.
bool usable(moxDistributedCommunicatorTcp *server)
{
    QThread *current = QThread::currentThread();
    return server->thread() == current && server->socket() && server->socket()->thread() == current;
}

// Deletes at once what this thread may delete; what another thread holds goes with that thread.
void dispose(moxDistributedCommunicatorTcp *server)
{
    if (!server)
        return;
    QThread *current = QThread::currentThread();
    moxDistributedSocket *socket = server->socket();
    if (server->thread() && server->thread() != current) {
        // The deletion then happens in the event loop of the thread that owns the object.
        server->deleteLater();
        return;
    }
    // From here on the communicator belongs to this thread or to none, so it may still be moved.
    if (socket && socket->thread() && socket->thread() != current) {
        // The communicator deletes its socket: leave both to the socket's thread.
        server->moveToThread(socket->thread());
        server->deleteLater();
        return;
    }
    delete server;
}

// A value port without value. Untwinned, a variant port reads through to the node connected to it
// inside the composite: twinned, it reads its own value, which downstream then sees missing.
void clearPort(moxComposerTransmitter *port)
{
    if (auto *variant = dynamic_cast<moxComposerTransmitterVariant *>(port))
        variant->setTwinned(true);
    port->clearData();
}

} // namespace

// Holds an optional callback that waitForJob() runs after connecting to jobStarted and before
// asking whether the job runs, the moment at which a start is easiest to miss. It is static, so
// one hook serves all nodes of the process.
std::function<void()> &moxComposerNodeRemotePrivate::beforeStartCheck()
{
    static std::function<void()> hook;
    return hook;
}

moxComposerNodeRemote::moxComposerNodeRemote() : d(new moxComposerNodeRemotePrivate)
{
    // The communicator port is registered twice, as input 1 and as output 0. With jobid on input
    // 0, this is why the loops over the composite's own ports start at 2 for inputs and at 1 for
    // outputs.
    appendReceiver(&d->receiver_jobid);
    appendReceiver(&d->emitter_communicator);
    appendEmitter(&d->emitter_communicator);
    setInputLabelHint(QStringLiteral("jobid"), 0);
    setInputLabelHint(QStringLiteral("communicator"), 1);
    setOutputLabelHint(QStringLiteral("communicator"), 0);
}

moxComposerNodeRemote::~moxComposerNodeRemote()
{
    // The connection may belong to a thread other than the one destroying the node, so dispose()
    // decides who deletes it.
    dispose(d->server);
    delete d;
}

QString moxComposerNodeRemote::type()
{
    return QStringLiteral("remote");
}

QString moxComposerNodeRemote::titleHint()
{
    return d->title;
}

// Text and digest are renewed together, because begin() compares the digest with the last one sent
// to choose between the full text and a short "not-modified" message.
void moxComposerNodeRemote::setComposition(QDomDocument composition)
{
    d->composition = composition;
    d->compositionBytes = moxComposerDocumentText(composition).toUtf8();
    d->current_hash = QCryptographicHash::hash(d->compositionBytes, QCryptographicHash::Md5);
}

// A missing job id only gives a warning; the controller is stored all the same. Without a slave, a
// connected jobid input makes begin() replace both this controller and the id given to setJob().
void moxComposerNodeRemote::setController(moxDistributedController *controller)
{
    if (d->jobid.isEmpty())
        moxWarn().noquote() << "No job id while setting controller !";
    d->controller = controller;
}

void moxComposerNodeRemote::setJob(QString jobid)
{
    d->jobid = jobid;
}

// A node with a slave ignores its jobid input in begin(). On rank 0, the slave's communicator
// supplies the socket to the server.
void moxComposerNodeRemote::setSlave(moxDistributedSlave *slave)
{
    d->slave = slave;
}

void moxComposerNodeRemote::setCommunicator(moxDistributedCommunicator *communicator)
{
    d->communicator = communicator;
}

bool moxComposerNodeRemote::isSlave() const
{
    return d->slave != nullptr;
}

QByteArray moxComposerNodeRemote::compositionHash() const
{
    return d->current_hash;
}

QString moxComposerNodeRemote::job() const
{
    return d->jobid;
}

// Connected directly by waitForJob(), so it runs in the thread that emits jobStarted rather than
// in the waiting one. It therefore sets the flag and posts a quit instead of touching the loop
// itself.
void moxComposerNodeRemote::onJobStarted(QString id)
{
    if (id != d->jobid) {
        moxDebug().noquote() << "A job has started, but it's not ours, keep waiting " << d->jobid << id;
        return;
    }
    if (d->controller)
        QObject::disconnect(d->controller, &moxDistributedController::jobStarted, this,
                            &moxComposerNodeRemote::onJobStarted);
    // The loop is a local of waitForJob(), which clears waitLoop under this lock before returning,
    // so the pointer stays valid while the quit is posted.
    QMutexLocker lock(&d->waitLock);
    d->started = true;
    // A queued quit posted before exec() is handled inside exec(), whereas calling quit() directly
    // before exec() would have no effect.
    if (d->waitLoop)
        QMetaObject::invokeMethod(d->waitLoop, "quit", Qt::QueuedConnection);
}

// Output 0, the communicator, is skipped. The others lose their values, so that after a failure
// downstream nodes don't go on with results of an earlier run.
void moxComposerNodeRemotePrivate::clearOutputs(moxComposerNodeRemote *node)
{
    const QList<moxComposerTransmitter *> outputs = node->emitters();
    for (int i = 1; i < outputs.size(); ++i)
        clearPort(outputs.at(i));
}

// Blocks in a local event loop until the job starts and returns true, or returns false when the
// application quits, the evaluation is stopped or the connection to the job's server is lost.
// There is no time limit.
bool moxComposerNodeRemotePrivate::waitForJob(moxComposerNodeRemote *node)
{
    // Connected before the check, so that a start in between is not missed.
    started = false;
    QEventLoop loop;
    {
        // From here until waitLoop is cleared, onJobStarted() can wake this loop from another
        // thread.
        QMutexLocker lock(&waitLock);
        waitLoop = &loop;
    }
    const QMetaObject::Connection start =
        QObject::connect(controller, &moxDistributedController::jobStarted, node,
                         &moxComposerNodeRemote::onJobStarted, Qt::DirectConnection);
    bool quitting = false;
    QMetaObject::Connection quit;
    // With the loop as context, the lambda runs in the waiting thread, so quitting needs no lock.
    if (QCoreApplication *application = QCoreApplication::instance())
        quit = QObject::connect(application, &QCoreApplication::aboutToQuit, &loop, [&loop, &quitting] {
            quitting = true;
            loop.quit();
        });
    if (beforeStartCheck())
        beforeStartCheck()();
    const QString id = jobid;
    moxDistributedController *c = controller;
    // The job's server going ends the wait too: its socket's state is followed from the controller's
    // thread, where the socket lives, and the change reaches this loop queued.
    bool lost = false;
    QMetaObject::Connection change, gone;
    struct Check
    {
        bool running = false;
        bool connected = false;
    };
    // The socket's state is read and its signals are connected in the thread the socket lives in,
    // so a disconnection can't fall unnoticed between the two steps.
    const Check check = moxComposerOnController(c, [c, id, &loop, &lost, &change, &gone] {
        Check result;
        result.running = c->is_running(id);
        moxDistributedSocket *socket = c->socket(id);
        result.connected = socket && socket->state() == QAbstractSocket::ConnectedState;
        if (socket) {
            const auto end = [&loop, &lost] {
                lost = true;
                loop.quit();
            };
            change = QObject::connect(socket, &QAbstractSocket::disconnected, &loop, end);
            // Covers a socket that is deleted without a disconnected signal reaching the loop
            // first.
            gone = QObject::connect(socket, &QObject::destroyed, &loop, end);
        }
        return result;
    });
    const bool running = check.running;
    // A missing or unconnected socket counts as lost from the start, which keeps the loop below
    // from being entered. A job that already runs is still accepted, since that is tested first.
    lost = lost || !check.connected;
    bool stopped = false;
    if (running || started) {
        moxDebug().noquote() << " Job already running, go " << jobid;
    } else {
        moxDebug().noquote() << " Wait for job to start, jobid is " << jobid;
        moxComposerEvaluator *evaluator = moxComposerEvaluator::current();
        QTimer poll;
        // Nothing wakes the loop when an evaluation is stopped, so the flag is polled; a stop is
        // noticed after about 100 ms. Without a current evaluator the timer has no effect.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (evaluator && evaluator->isStopped()) {
                stopped = true;
                loop.quit();
            }
        });
        poll.start(stopPoll);
        // A start, a quit or a loss that came while the loop was being set up.
        if (!started && !quitting && !lost)
            loop.exec();
        moxTrace().noquote() << "waiting event loop ended, job has started" << jobid;
    }
    // The handlers refer to locals of this call, so they are disconnected before it returns.
    QObject::disconnect(start);
    QObject::disconnect(quit);
    QObject::disconnect(change);
    QObject::disconnect(gone);
    {
        QMutexLocker lock(&waitLock);
        waitLoop = nullptr;
    }
    // A start wins over a stop, a quit or a loss noticed during the same wait.
    if (running || started)
        return true;
    const char *why = "(application quits)";
    if (stopped)
        why = "(evaluation stopped)";
    else if (lost)
        why = "(connection to its server lost)";
    moxError().noquote() << "The wait for job" << jobid << "ended before it started" << why;
    return false;
}

// On success the server is connected, authenticated and living in the calling thread. An open
// connection to the same host and port is reused; otherwise it is disposed of and a new one is
// made.
bool moxComposerNodeRemotePrivate::connectServer()
{
    moxDistributedController *c = controller;
    const QString id = jobid;
    struct Peer
    {
        bool known = false;
        QString host;
        QString name;
        quint16 port = 0;
    };
    // The peer is read in the controller's thread, where the socket lives.
    const Peer peer = moxComposerOnController(c, [c, id] {
        Peer p;
        if (moxDistributedSocket *socket = c->socket(id)) {
            p.known = true;
            p.host = socket->peerAddress().toString();
            p.name = socket->peerName();
            p.port = socket->peerPort();
        }
        return p;
    });
    // An unconnected socket has a null peer address, whose text is empty, so the host is tested as
    // well as the socket's existence.
    if (!peer.known || peer.host.isEmpty()) {
        moxError().noquote() << "Can't connect to server"
                             << "(no server known for job" << jobid << ")";
        return false;
    }
    if (server) {
        // Takes the connection over from the thread that released it. If another thread still
        // holds it, usable() fails below and a new connection replaces it.
        attach(server);
        const bool same = peer.host == serverHost && peer.port == serverPort;
        if (same && usable(server) && server->socket()->state() == QAbstractSocket::ConnectedState)
            return true;
        dispose(server);
        server = nullptr;
    }
    // A new connection registers anew and, for another server, sends the whole composition.
    last_jobid.clear();
    serverHost = peer.host;
    serverPort = peer.port;
    server = new moxDistributedCommunicatorTcp;
    server->connectToHost(peer.host, qint16(peer.port));
    moxDistributedSocket *socket = server->socket();
    if (!socket->waitForConnected(moxDistributedWaits::scaled(connectWait))) {
        moxError().noquote() << "Can't connect to server" << peer.host << peer.port;
        return false;
    }
    // The peer's name is preferred for authentication; its address stands in when the socket knows
    // no name.
    if (!moxDistributedAuthenticate(socket, peer.name.isEmpty() ? peer.host : peer.name)) {
        moxError().noquote() << "Can't connect to server" << peer.host << peer.port
                             << "(authentication failed)";
        return false;
    }
    moxDebug().noquote() << "Connected to server";
    return true;
}

// Builds a message for the current job and reports whether sendRequest() wrote anything. True
// doesn't mean that the bytes have left the socket's buffer: begin() and end() flush it after
// their last message.
bool moxComposerNodeRemotePrivate::send(moxDistributedSocket *socket, int method, qint16 rank,
                                        const QString &type, const QByteArray &content)
{
    auto *message = new moxDistributedMessage(moxDistributedMessage::Method(method), jobid, rank,
                                              content.size(), type, content, {});
    const qint64 written = socket->sendRequest(message);
    delete message;
    return written > 0;
}

// Returns the next DATA message of this job that comes from the given sender with an accepted
// type, or null when time runs out or the connection ends. Other messages are logged and dropped.
// One deadline spans the loop, so dropped messages don't prolong the wait.
std::unique_ptr<moxDistributedMessage> moxComposerNodeRemotePrivate::receive(moxDistributedSocket *socket,
                                                                             const QString &from,
                                                                             const QStringList &types,
                                                                             int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    moxDistributedSocketPrivate *p = moxDistributedSocketPrivate::get(socket);
    for (;;) {
        if (socket->state() != QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0 &&
            deadline.hasExpired())
            return nullptr;
        // At least 1 ms is asked for, even if the deadline runs out between the check above and
        // this call.
        std::unique_ptr<moxDistributedMessage> message =
            p->waitMessage(socket, int(std::max<qint64>(1, deadline.remainingTime())));
        if (!message) {
            // An early return without a message is no failure while the connection holds and time
            // is left; a lost connection ends the wait ahead of the deadline.
            if (deadline.hasExpired() || socket->state() != QAbstractSocket::ConnectedState)
                return nullptr;
            continue;
        }
        const bool data = message->method() == moxDistributedMessage::DATA;
        const bool job = message->jobid() == jobid;
        // The server names the sender of every message it forwards, empty ones included.
        const QString forwarded = message->header(QStringLiteral("x-forwarded-for"));
        const bool sender = forwarded == from;
        // An empty message passes whatever its type, because it stands for a port without a value.
        const bool typed = message->size() == 0 || types.contains(message->type());
        if (data && job && sender && typed)
            return message;
        moxWarn().noquote() << "Message dropped by remote node of job" << jobid << ":"
                            << message->req().trimmed() << "from"
                            << message->header(QStringLiteral("x-forwarded-for")) << "type" << message->type()
                            << "size" << message->size();
        if (deadline.hasExpired())
            return nullptr;
    }
}

// A controller takes precedence over a communicator; with neither, only an error is logged. When
// the controller side fails, it clears the outputs so that no older results remain on them.
void moxComposerNodeRemote::begin()
{
    // Becomes true only after the composition and inputs have been written out, and end() waits
    // for outputs only then.
    d->exchanged = false;
    // Controller side: the job of input 0, once it has started.
    if (!d->slave && !d->receiver_jobid.isEmpty()) {
        QString *id = d->receiver_jobid.data();
        d->controller = moxDistributedController::instance();
        if (!id || id->isEmpty()) {
            moxError().noquote() << "Can't connect to server"
                                 << "(no job id on input jobid)";
            // Forgets the id of an earlier run, which would otherwise still be reported by job().
            d->jobid.clear();
            d->clearOutputs(this);
            return;
        }
        d->jobid = *id;
        // A job the controller never saw queued has no server to go to, and would never start.
        moxDistributedController *c = d->controller;
        const QString job = d->jobid;
        if (!moxComposerOnController(c, [c, job] { return c->socket(job) != nullptr; })) {
            moxError().noquote() << "Can't connect to server"
                                 << "(job" << job << "unknown to the controller)";
            d->clearOutputs(this);
            return;
        }
        if (!d->waitForJob(this)) {
            d->clearOutputs(this);
            return;
        }
    }

    if (d->controller) {
        if (!d->connectServer()) {
            d->clearOutputs(this);
            detach(d->server);
            return;
        }
        moxDistributedSocket *socket = d->server->socket();
        // Set again on each run, because connectServer() may have replaced the communicator
        // object.
        d->emitter_communicator.setData(d->server);
        // Below, send() stands to the left of "&& sent", so later messages are still attempted
        // after a failure while the flag stays false.
        bool sent = true;
        // Also true after a reconnection, since connectServer() clears last_jobid. Clearing the
        // digest then forces the full text: three runs of one job over one connection, with an
        // unchanged composition, send SETRANK and the XML once, then "not-modified" twice.
        if (d->jobid != d->last_jobid) {
            sent = d->send(socket, moxDistributedMessage::SETRANK, remoteRank, QStringLiteral("json"),
                           QByteArray()) &&
                   sent;
            d->last_jobid = d->jobid;
            d->last_sent_hash.clear();
        }
        if (d->current_hash != d->last_sent_hash) {
            moxDebug().noquote()
                << "running node remote begin statement on controller, send composition of size "
                << d->compositionBytes.size();
            sent =
                d->send(socket, moxDistributedMessage::DATA, 0, QStringLiteral("xml"), d->compositionBytes) &&
                sent;
            d->last_sent_hash = d->current_hash;
        } else {
            moxDebug().noquote() << "composition hash hasn't changed, send 'not-modified' to slave";
            sent = d->send(socket, moxDistributedMessage::DATA, 0, QStringLiteral("not-modified"),
                           d->current_hash) &&
                   sent;
        }
        moxDebug().noquote() << "composition sent";
        const QList<moxComposerTransmitter *> inputs = moxComposerNode::receivers();
        // Inputs 0 and 1, jobid and communicator, are not sent. A port that is not a variant still
        // sends an empty message, so that the receiving loop, which awaits one message per port,
        // stays in step.
        for (int i = 2; i < inputs.size(); ++i) {
            auto *port = dynamic_cast<moxComposerTransmitterVariant *>(inputs.at(i));
            const QByteArray bytes = port ? port->dataToByteArray() : QByteArray();
            moxDebug().noquote() << "sending transmitter" << i << "of size" << bytes.size();
            sent = d->send(socket, moxDistributedMessage::DATA, 0, QStringLiteral("qvariant"), bytes) && sent;
        }
        QDeadlineTimer deadline(moxDistributedWaits::scaled(writeWait));
        // Each wait may write only part of the buffer, so it is repeated under one common deadline
        // until nothing is left or a wait fails.
        while (socket->bytesToWrite() > 0 &&
               socket->waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())))) {
        }
        if (!sent || socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState) {
            moxError().noquote() << "Can't send the composition and inputs of job" << d->jobid << "to server";
            // After a failed write it is unknown what arrived, so the next run registers again and
            // sends the full composition.
            d->last_jobid.clear();
            d->last_sent_hash.clear();
            d->clearOutputs(this);
        } else {
            d->exchanged = true;
        }
        // Released here so that end() can attach it, even from another worker thread.
        detach(d->server);
        return;
    }

    if (d->communicator) {
        const QList<moxComposerTransmitter *> inputs = moxComposerNode::receivers();
        const int size = d->communicator->size();
        const bool first = d->communicator->rank() == 0;
        moxDistributedSocket *socket = nullptr;
        // Only rank 0 talks to the server; the other ranks get the inputs from it through the
        // communicator.
        if (first) {
            moxDistributedCommunicatorTcp *own = d->slave ? d->slave->communicator() : nullptr;
            socket = own ? own->socket() : nullptr;
            d->emitter_communicator.setData(own);
        }
        for (int j = 2; j < inputs.size(); ++j) {
            auto *port = dynamic_cast<moxComposerTransmitterVariant *>(inputs.at(j));
            QByteArray bytes;
            if (!first) {
                moxDebug().noquote() << "receive data from rank 0";
                d->communicator->receive(bytes, qint16(0), 0);
                moxDebug().noquote() << "data received, set";
            } else {
                if (!socket) {
                    moxError().noquote() << "No data received from server after 1mn, abort "
                                         << "(no socket)";
                    return;
                }
                if (socket->bytesAvailable() > 0)
                    moxDebug().noquote() << "data already available, parse";
                // Blocks for up to the scaled readWait per input, accepting only messages
                // forwarded from rank -3.
                std::unique_ptr<moxDistributedMessage> message =
                    d->receive(socket, QString::number(remoteRank), {QStringLiteral("qvariant")},
                               moxDistributedWaits::scaled(readWait));
                if (!message) {
                    moxError().noquote() << "No data received from server after 1mn, abort ";
                    return;
                }
                moxDebug().noquote() << "Ok, data received, parse";
                bytes = message->content();
                moxDebug().noquote() << "send data to slaves";
                // Forwarded before the port or the content is looked at, because each other rank
                // waits for one message per input, empty ones included. With a size of 4 it goes
                // to ranks 1, 2 and 3.
                for (int r = 1; r < size; ++r)
                    d->communicator->send(bytes, qint16(r), 0);
            }
            if (!port)
                continue;
            // No bytes means no value, so the port is cleared instead of keeping what the previous
            // run left.
            if (bytes.isEmpty()) {
                clearPort(port);
                continue;
            }
            port->setTwinned(false);
            port->setDataFrom(bytes);
            // Twinned, the port answers with the value just received instead of reading through to
            // the node connected to it.
            port->setTwinned(true);
        }
        return;
    }

    moxError().noquote() << "No communicator and no controller on remote node: can't run begin node";
}

// The counterpart of begin(), with the same choice of sides. The controller reads one message per
// output; on the slave side rank 0 sends one per output and the other ranks return without
// sending.
void moxComposerNodeRemote::end()
{
    if (d->controller) {
        moxDebug().noquote() << "running node remote end statement on controller";
        // After a failed begin() no answer will come, so this returns at once instead of waiting
        // out the read time.
        if (!d->server || !d->exchanged) {
            moxError().noquote() << "No data received from slave after 1mn, abort "
                                 << "(nothing was sent)";
            d->clearOutputs(this);
            return;
        }
        attach(d->server);
        // begin() may have run on another thread; if that thread still holds the connection, it
        // can't be read here.
        if (!usable(d->server)) {
            moxError().noquote() << "No data received from slave after 1mn, abort "
                                 << "(connection of another thread)";
            d->clearOutputs(this);
            return;
        }
        moxDistributedSocket *socket = d->server->socket();
        const QList<moxComposerTransmitter *> outputs = emitters();
        for (int i = 1; i < outputs.size(); ++i) {
            if (socket->bytesAvailable() > 0)
                moxDebug().noquote() << "data already available, parse";
            // The outputs come from rank 0 of the job, hence the sender "0".
            std::unique_ptr<moxDistributedMessage> message =
                d->receive(socket, QStringLiteral("0"), {QStringLiteral("qvariant")},
                           moxDistributedWaits::scaled(readWait));
            if (!message) {
                moxError().noquote() << "No data received from slave after 1mn, abort ";
                // Clears the outputs already filled by this loop too, so that downstream nodes
                // never see a partial set of results.
                d->clearOutputs(this);
                detach(d->server);
                return;
            }
            moxDebug().noquote() << "Ok, data received, parse";
            auto *port = dynamic_cast<moxComposerTransmitterVariant *>(outputs.at(i));
            QByteArray bytes = message->content();
            if (!port)
                continue;
            if (bytes.isEmpty()) {
                clearPort(port);
                continue;
            }
            port->setTwinned(false);
            port->setDataFrom(bytes);
            port->setTwinned(true);
        }
        // Leaves the connection open but bound to no thread, ready for the next run on whichever
        // worker.
        detach(d->server);
        return;
    }

    if (d->communicator) {
        const int rank = d->communicator->rank();
        moxDebug().noquote() << "running node remote end statement on slave" << rank;
        if (rank != 0)
            return;
        moxDistributedCommunicatorTcp *own = d->slave ? d->slave->communicator() : nullptr;
        moxDistributedSocket *socket = own ? own->socket() : nullptr;
        if (!socket) {
            moxError().noquote() << "No socket to send the outputs of the remote node";
            return;
        }
        const QList<moxComposerTransmitter *> outputs = emitters();
        for (int j = 1; j < outputs.size(); ++j) {
            moxDebug().noquote() << "end, send transmitter data (we are rank 0)";
            auto *port = dynamic_cast<moxComposerTransmitterVariant *>(outputs.at(j));
            const QByteArray bytes = port ? port->dataToByteArray() : QByteArray();
            // One message per port, an empty one for a value that does not serialise, so that the
            // values after it stay on their ports.
            if (bytes.isEmpty())
                moxError().noquote() << "serialization failed in transmitter";
            d->send(socket, moxDistributedMessage::DATA, remoteRank, QStringLiteral("qvariant"), bytes);
        }
        QDeadlineTimer deadline(moxDistributedWaits::scaled(writeWait));
        // Without this wait, the last outputs could still sit in the socket's buffer when the
        // method returns.
        while (socket->bytesToWrite() > 0 &&
               socket->waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())))) {
        }
        return;
    }

    moxError().noquote() << "No communicator and no controller on remote node: can't run end node";
}

void moxComposerNodeRemote::updateCompositions(moxComposerScene *scene,
                                               moxComposerSceneNodeComposite *composite)
{
    if (!composite)
        return;
    moxComposerWriter writer;
    writer.setScene(scene);
    // A std::function, because the lambda has to call itself for nested composites and control
    // blocks.
    const std::function<void(moxComposerSceneNodeComposite *)> walk =
        [&](moxComposerSceneNodeComposite *parent) {
            for (moxComposerSceneNode *node : parent->nodes()) {
                // Tested before the plain composite case: a remote node's item is a composite too
                // and would otherwise be walked into instead of being given its text.
                if (auto *remote = dynamic_cast<moxComposerNodeRemote *>(node->wrapee())) {
                    if (auto *item = dynamic_cast<moxComposerSceneNodeComposite *>(node))
                        remote->setComposition(writer.toXML(item, true));
                } else if (auto *child = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
                    walk(child);
                } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
                    // A control node keeps its content in several blocks, each a composite that
                    // may hold remote nodes.
                    for (moxComposerSceneNodeComposite *block : control->blocks())
                        walk(block);
                }
            }
        };
    walk(composite);
}
