#include "moxDistributedServerDaemon.h"
#include "moxDistributedServerDaemon_p.h"

#include "moxDistributedAuthentication_p.h"
#include "moxDistributedMessage.h"
#include "moxDistributedServerManagerOar.h"
#include "moxDistributedServerManagerSsh.h"
#include "moxDistributedServerManagerTorque.h"
#include "moxDistributedService.h"
#include "moxDistributedSocket.h"
#include "moxDistributedSocket_p.h"
#include "moxDistributedWaits_p.h"

#include <moxLog/moxLog>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

#include <malloc.h>

namespace {

const char readSignature[] = "virtual void moxDistributedServerDaemon::read()";

// A line of the event log: the service's, or the logger when no service runs.
void eventLog(const QString &text)
{
    if (moxDistributedService *service = moxDistributedService::instance())
        service->logMessage(text);
    else
        moxInfo() << text;
}

QString describe(const QTcpSocket *socket)
{
    return socket->peerAddress().toString() + QLatin1Char(':') + QString::number(socket->peerPort());
}

} // namespace

moxDistributedServerDaemon::moxDistributedServerDaemon(quint16 port, QObject *parent,
                                                       const QHostAddress &address, const QByteArray &secret)
    : QTcpServer(parent), d(new moxDistributedServerDaemonPrivate(this))
{
    d->secret = secret;
    setMaxPendingConnections(maximumConnections);
    if (!listen(address, port)) {
        moxError() << "Can't listen on port" << port << ", aborting";
        // The program ends with exit code 1 once its event loop runs; nothing else starts.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), []() { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        return;
    }
    moxDebug() << "OK, server is waiting for incoming connection on port" << port;
    eventLog(QStringLiteral("Server daemon listening on port ") + QString::number(port));
    if (d->secret.isEmpty())
        eventLog(QStringLiteral("no shared secret set: only local peers are accepted"));
    d->trim.setSingleShot(true);
    d->trim.setInterval(1000);
    QObject::connect(&d->trim, &QTimer::timeout, this, [this]() {
        for (const auto &connection : qAsConst(d->connections))
            if (connection.waitingOn) {
                malloc_trim(0);
                return;
            }
    });
    d->deadlines.setInterval(500);
    QObject::connect(&d->deadlines, &QTimer::timeout, this, [this]() { d->checkDeadlines(); });
    d->deadlines.start();
}

moxDistributedServerDaemon::~moxDistributedServerDaemon()
{
    delete d;
}

moxDistributedServerManager *moxDistributedServerDaemon::manager() const
{
    return d->manager.get();
}

void moxDistributedServerDaemon::setManager(moxDistributedServerManager::Type type)
{
    switch (type) {
    case moxDistributedServerManager::Oar:
        d->manager.reset(new moxDistributedServerManagerOar);
        break;
    case moxDistributedServerManager::Torque:
        d->manager.reset(new moxDistributedServerManagerTorque);
        break;
    case moxDistributedServerManager::Ssh:
        d->manager.reset(new moxDistributedServerManagerSsh);
        break;
    default:
        break;
    }
}

void moxDistributedServerDaemon::incomingConnection(qintptr socketDescriptor)
{
    moxDebug() << "virtual void moxDistributedServerDaemon::incomingConnection(int)"
               << "-- Connection -- " << socketDescriptor;
    if (d->connections.size() >= maximumConnections) {
        QTcpSocket refused;
        refused.setSocketDescriptor(socketDescriptor);
        moxWarn() << "more than" << maximumConnections << "connections: closed" << describe(&refused);
        refused.abort();
        return;
    }
    auto *socket = new moxDistributedSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState,
                                     QIODevice::ReadWrite)) {
        moxWarn() << "unable to take the connection:" << socket->errorString();
        delete socket;
        return;
    }
    if (d->secret.isEmpty() && !moxDistributedAuthentication::isLocalPeer(socket->peerAddress())) {
        moxWarn() << "peer" << socket->peerAddress().toString()
                  << "closed: not a local address, and no shared secret set";
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Unread bytes wait in the system's buffers, which makes a sender that outruns its reader wait.
    socket->setReadBufferSize(moxDistributedServerDaemonPrivate::readBuffer);
    connect(socket, &QTcpSocket::readyRead, this, &moxDistributedServerDaemon::read);
    connect(socket, &QTcpSocket::disconnected, this, &moxDistributedServerDaemon::discard);
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket]() { d->drained(socket); });
    moxDistributedServerDaemonPrivate::Connection connection;
    connection.since.start();
    connection.peer = describe(socket);
    connection.authenticated = d->secret.isEmpty();
    if (!connection.authenticated) {
        // Before authentication only the size-0 response of the handshake is read.
        moxDistributedSocketPrivate::get(socket)->reader.setPayloadLimit(0);
        connection.serverNonce = moxDistributedAuthentication::nonce();
        moxDistributedMessage challenge(moxDistributedMessage::AUTHCHALLENGE, connection.serverNonce, -2, 0,
                                        QString(), QByteArray(), {});
        socket->sendRequest(&challenge);
    }
    d->connections.insert(socket, connection);
    eventLog(QStringLiteral("New connection"));
    // Bytes that came with the connection are not signalled again.
    if (socket->bytesAvailable() > 0)
        d->handle(socket);
}

void moxDistributedServerDaemon::read()
{
    auto *socket = qobject_cast<moxDistributedSocket *>(sender());
    if (socket && d->connections.contains(socket))
        d->handle(socket);
}

void moxDistributedServerDaemon::discard()
{
    auto *socket = qobject_cast<moxDistributedSocket *>(sender());
    if (!socket || !d->connections.contains(socket))
        return;
    moxDebug() << "void moxDistributedServerDaemon::discard()"
               << "-- Disconnection --";
    // Whole messages that arrived with the end of the connection still count; a sender waiting
    // for its reader is released once they have been handled.
    d->handle(socket);
    if (!d->connections.contains(socket))
        return;
    if (d->connections.value(socket).waitingOn)
        d->connections[socket].closing = true;
    else
        d->release(socket);
}

bool moxDistributedServerDaemon::waitForConnection(int rank, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(milliseconds));
    // The deadline timer wakes the loop at least twice a second.
    while (!d->sockets.contains(rank)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QByteArray moxDistributedServerDaemon::waitForData(int rank)
{
    moxDistributedSocket *socket = d->sockets.value(rank);
    if (!socket) {
        moxWarn() << "No socket found for rank " << rank;
        return QByteArray();
    }
    const bool former = socket->blockSignals(true);
    std::unique_ptr<moxDistributedMessage> message = moxDistributedSocketPrivate::get(socket)->waitMessage(
        socket, moxDistributedWaits::scaled(moxDistributedWaits::message));
    if (!message)
        moxWarn() << "Data not ready for rank " << rank;
    socket->blockSignals(former);
    if (!message) {
        moxWarn() << "Message not allocated - return void QByteArray";
        return QByteArray();
    }
    return message->content();
}

void moxDistributedServerDaemonPrivate::handle(moxDistributedSocket *socket)
{
    moxDistributedSocketPrivate *p = moxDistributedSocketPrivate::get(socket);
    if (connections.value(socket).waitingOn)
        return;
    p->pull(socket);
    while (connections.contains(socket)) {
        if (connections.value(socket).waitingOn)
            return;
        std::unique_ptr<moxDistributedMessage> message;
        QString why;
        const moxDistributedMessageReader::Result result = p->reader.next(&message, &why);
        if (result == moxDistributedMessageReader::Refused) {
            if (!connections.value(socket).authenticated)
                why += QStringLiteral(" before authentication");
            drop(socket, why);
            return;
        }
        if (result == moxDistributedMessageReader::Incomplete) {
            if (connections.value(socket).closing) {
                release(socket);
                return;
            }
            if (p->reader.isEmpty())
                p->pendingSince.invalidate();
            else if (!p->pendingSince.isValid())
                p->pendingSince.start();
            return;
        }
        p->pendingSince.invalidate();
        Connection &connection = connections[socket];
        connection.spoke = true;
        if (!connection.authenticated) {
            if (!authenticate(socket, connection, *message))
                return;
            continue;
        }
        moxDebug() << readSignature << "read message of type" << int(message->method());
        dispatch(socket, *message);
    }
}

bool moxDistributedServerDaemonPrivate::authenticate(moxDistributedSocket *socket, Connection &connection,
                                                     const moxDistributedMessage &message)
{
    using namespace moxDistributedAuthentication;
    if (message.method() != moxDistributedMessage::AUTHRESPONSE) {
        drop(socket, QStringLiteral("message before authentication"));
        return false;
    }
    const QString text = message.jobid();
    const int slash = text.indexOf(QLatin1Char('/'));
    const QString clientNonce = slash < 0 ? QString() : text.mid(slash + 1);
    if (slash < 0 || !isNonce(clientNonce) ||
        !equal(text.left(slash).toLatin1(), mac(secret, "client", connection.serverNonce, clientNonce))) {
        drop(socket, QStringLiteral("authentication failed"));
        return false;
    }
    connection.authenticated = true;
    moxDistributedSocketPrivate::get(socket)->reader.setPayloadLimit(moxDistributedLimits::payload);
    moxDistributedMessage proof(
        moxDistributedMessage::AUTHRESPONSE,
        QString::fromLatin1(mac(secret, "server", connection.serverNonce, clientNonce)), -2, 0, QString(),
        QByteArray(), {});
    socket->sendRequest(&proof);
    return true;
}

void moxDistributedServerDaemonPrivate::reply(moxDistributedSocket *socket, int method, const QString &jobid,
                                              const QByteArray &content)
{
    moxDistributedMessage answer(moxDistributedMessage::Method(method), jobid, -2, content.size(),
                                 QStringLiteral("json"), content, {});
    socket->sendRequest(&answer);
}

void moxDistributedServerDaemonPrivate::forward(moxDistributedSocket *sender, int rank,
                                                moxDistributedSocket *target, moxDistributedMessage &message)
{
    if (!target) {
        moxWarn() << "No socket found for rank " << rank;
        return;
    }
    target->sendRequest(&message);
    if (target->bytesToWrite() <= queueBound || !connections.contains(sender))
        return;
    // A sender still held back a second later has a slow reader: what the reading of large payloads
    // left free goes back to the system while they wait (the server keeps freed memory for speed
    // otherwise).
    if (!trim.isActive())
        trim.start();
    connections[sender].waitingOn = target;
}

void moxDistributedServerDaemonPrivate::drained(moxDistributedSocket *target)
{
    if (target->bytesToWrite() > queueBound && connections.contains(target))
        return;
    for (auto it = connections.begin(); it != connections.end(); ++it) {
        if (it.value().waitingOn != target)
            continue;
        it.value().waitingOn = nullptr;
        moxDistributedSocket *sender = it.key();
        QElapsedTimer &pending = moxDistributedSocketPrivate::get(sender)->pendingSince;
        if (pending.isValid())
            pending.start();
        // Later, from the event loop: the sender may forward to this target again.
        QMetaObject::invokeMethod(
            q,
            [this, sender]() {
                if (connections.contains(sender))
                    handle(sender);
            },
            Qt::QueuedConnection);
    }
}

void moxDistributedServerDaemonPrivate::dispatch(moxDistributedSocket *socket, moxDistributedMessage &message)
{
    switch (message.method()) {
    case moxDistributedMessage::STATUS: {
        const QByteArray status = manager ? manager->status() : QByteArray();
        reply(socket, moxDistributedMessage::OKSTATUS, QString(), status);
        sockets.insert(-1, socket);
        break;
    }
    case moxDistributedMessage::NEWJOB: {
        QString id =
            manager ? manager->submit(QString::fromLatin1(message.content())) : QStringLiteral("ERROR");
        moxDebug() << readSignature << id;
        // The id ends the reply's request line: one with a blank or a line break would corrupt it.
        if (std::any_of(id.begin(), id.end(), [](QChar c) { return c.isSpace(); })) {
            moxWarn() << readSignature << "job id with a blank or a line break:" << id.left(200);
            id = QStringLiteral("ERROR");
        }
        reply(socket, moxDistributedMessage::OKJOB, id, QByteArray());
        break;
    }
    case moxDistributedMessage::DELJOB: {
        const QString answer = manager ? manager->deljob(message.jobid()) : QStringLiteral("ERROR");
        reply(socket,
              answer.startsWith(QLatin1String("OK")) ? moxDistributedMessage::OKDEL
                                                     : moxDistributedMessage::ERRORDEL,
              message.jobid(), QByteArray());
        break;
    }
    case moxDistributedMessage::ENDJOB:
        moxDebug() << readSignature << "Job ended " << message.jobid();
        forward(socket, -1, sockets.value(-1), message);
        break;
    case moxDistributedMessage::DATA: {
        // A message delivered short by some reader is never passed on.
        if (message.headers().contains(QStringLiteral("missing_data"))) {
            moxWarn() << readSignature << "data with missing bytes from" << describe(socket)
                      << "not forwarded";
            break;
        }
        // The sender's rank in the message's job; two jobs on one server both have a rank 0 and
        // a remote node at -3, and the rank entry names only the last one registered.
        int from = lowestRank(socket);
        for (auto it = jobSockets.constBegin(); it != jobSockets.constEnd(); ++it)
            if (it.value() == socket && it.key().first == message.jobid()) {
                from = it.key().second;
                break;
            }
        message.addHeader(QStringLiteral("x-forwarded-for"), QString::number(from));
        moxDebug() << readSignature << "forwarding data of type" << message.type() << "and size"
                   << message.content().size() << "from" << from << "to" << message.rank();
        moxDistributedSocket *target = jobSockets.value(qMakePair(message.jobid(), int(message.rank())));
        forward(socket, message.rank(), target ? target : sockets.value(message.rank()), message);
        break;
    }
    case moxDistributedMessage::SETRANK:
        moxDebug() << readSignature << "connected remote is of rank " << message.rank();
        sockets.insert(message.rank(), socket);
        jobSockets.insert(qMakePair(message.jobid(), int(message.rank())), socket);
        if (message.rank() == 0 && sockets.contains(-1))
            forward(socket, -1, sockets.value(-1), message);
        break;
    case moxDistributedMessage::STOP:
        QCoreApplication::quit();
        break;
    default:
        moxWarn() << readSignature << "Unknown data";
        break;
    }
}

int moxDistributedServerDaemonPrivate::lowestRank(moxDistributedSocket *socket) const
{
    for (auto it = sockets.constBegin(); it != sockets.constEnd(); ++it)
        if (it.value() == socket)
            return it.key();
    return 0;
}

void moxDistributedServerDaemonPrivate::removeRoutes(moxDistributedSocket *socket)
{
    for (auto it = sockets.begin(); it != sockets.end();)
        it = it.value() == socket ? sockets.erase(it) : std::next(it);
    for (auto it = jobSockets.begin(); it != jobSockets.end();)
        it = it.value() == socket ? jobSockets.erase(it) : std::next(it);
}

void moxDistributedServerDaemonPrivate::release(moxDistributedSocket *socket)
{
    removeRoutes(socket);
    connections.remove(socket);
    QObject::disconnect(socket, nullptr, q, nullptr);
    // Its senders go on; what they send it now finds no socket.
    drained(socket);
    // What was queued for it goes back to the system once the socket is deleted.
    QObject::connect(socket, &QObject::destroyed, []() { malloc_trim(0); });
    socket->deleteLater();
    eventLog(QStringLiteral("Connection closed"));
}

void moxDistributedServerDaemonPrivate::drop(moxDistributedSocket *socket, const QString &why)
{
    moxWarn() << why << "from" << connections.value(socket).peer << ": connection closed";
    QObject::disconnect(socket, nullptr, q, nullptr);
    moxDistributedSocketPrivate::get(socket)->reader.clear();
    socket->abort();
    release(socket);
}

void moxDistributedServerDaemonPrivate::checkDeadlines()
{
    const int messageLimit = moxDistributedWaits::scaled(moxDistributedWaits::messageDeadline);
    const int authLimit = moxDistributedWaits::scaled(moxDistributedWaits::authResponse);
    QList<QPair<moxDistributedSocket *, QString>> late;
    for (auto it = connections.constBegin(); it != connections.constEnd(); ++it) {
        // A sender held back for its reader is not late: its wait starts again when it goes on.
        if (it.value().waitingOn)
            continue;
        const QElapsedTimer &pending = moxDistributedSocketPrivate::get(it.key())->pendingSince;
        if (pending.isValid() && pending.elapsed() > messageLimit)
            late << qMakePair(it.key(), QStringLiteral("message incomplete after %1 ms").arg(messageLimit));
        else if (!it.value().spoke && it.value().since.elapsed() > authLimit)
            // A connection that never speaks would hold one of the slots for ever.
            late << qMakePair(it.key(),
                              (it.value().authenticated ? QStringLiteral("no complete message within %1 ms")
                                                        : QStringLiteral("no authentication within %1 ms"))
                                  .arg(authLimit));
    }
    for (const auto &entry : late)
        drop(entry.first, entry.second);
}
