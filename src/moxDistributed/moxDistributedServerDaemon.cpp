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
#include <QSet>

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
    if (d->connections.size() >= maximumConnections && !d->admit(QHostAddress())) {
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
    if (!d->secret.isEmpty() && !d->admit(socket->peerAddress())) {
        moxWarn() << "more than" << maximumUnauthenticated << "connections waiting for authentication: closed"
                  << describe(socket);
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
    connection.lastMessage.start();
    connection.peer = describe(socket);
    connection.address = socket->peerAddress();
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
    // Nothing reaches it any more: its routes go, what was queued for it went with the connection,
    // and whoever waited for it goes on (two peers that wait on each other are so both released).
    d->removeRoutes(socket);
    d->drained(socket);
    moxDistributedServerDaemonPrivate::Connection &connection = d->connections[socket];
    if (connection.waitingOn &&
        (!moxDistributedSocketPrivate::get(socket)->reader.isEmpty() || socket->bytesAvailable() > 0)) {
        connection.closing = true;
        connection.closingSince.start();
    } else {
        d->release(socket);
    }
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
    // The reader keeps a bounded part of what came; the rest waits in the socket's and the system's
    // buffers, which holds a sender back whatever the size of its messages.
    p->pull(socket, readerBound);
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
            if (p->pull(socket, readerBound) > 0)
                continue;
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
        connection.lastMessage.start();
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
    // A peer that does not read its replies is read no further until they drain.
    holdBack(socket, socket);
}

void moxDistributedServerDaemonPrivate::forward(moxDistributedSocket *sender, int rank,
                                                moxDistributedSocket *target, moxDistributedMessage &message)
{
    if (!target) {
        moxWarn() << "No socket found for rank " << rank;
        return;
    }
    // The daemon frames what it forwards: a header block that every peer's reader takes whole,
    // with a payload of exactly its declared size.
    const QByteArray head = moxDistributedSocketPrivate::head(message);
    moxDistributedMessageReader check;
    check.append(head);
    std::unique_ptr<moxDistributedMessage> parsed;
    QString why;
    const moxDistributedMessageReader::Result result = check.next(&parsed, &why);
    if (result == moxDistributedMessageReader::Refused || (!parsed && !check.headerComplete()) ||
        message.size() != message.content().size()) {
        if (why.isEmpty())
            why = QStringLiteral("no whole header block");
        moxWarn() << readSignature << "message from" << connections.value(sender).peer
                  << "not forwarded: its forwarded form is beyond the readers' limits (" << why << ")";
        return;
    }
    moxDistributedSocketPrivate::get(target)->send(target, head,
                                                   message.size() > 0 ? message.content() : QByteArray());
    if (message.size() == 0)
        target->flush();
    holdBack(sender, target);
}

void moxDistributedServerDaemonPrivate::holdBack(moxDistributedSocket *socket, moxDistributedSocket *target)
{
    if (target->bytesToWrite() <= queueBound || !connections.contains(socket) ||
        !connections.contains(target))
        return;
    // A sender still held back a second later has a slow reader: what the reading of large payloads
    // left free goes back to the system while they wait (the server keeps freed memory for speed
    // otherwise).
    if (!trim.isActive())
        trim.start();
    connections[socket].waitingOn = target;
}

void moxDistributedServerDaemonPrivate::drained(moxDistributedSocket *target)
{
    if (target->bytesToWrite() > queueBound && connections.contains(target) &&
        target->state() == QAbstractSocket::ConnectedState)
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
        sockets.insert(-1, socket);
        rankJobs.remove(-1);
        connections[socket].controller = true;
        reply(socket, moxDistributedMessage::OKSTATUS, QString(), status);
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
        moxDistributedSocket *target = nullptr;
        int from = 0;
        if (!route(socket, message, &target, &from))
            break;
        message.addHeader(QStringLiteral("x-forwarded-for"), QString::number(from));
        moxDebug() << readSignature << "forwarding data of type" << message.type() << "and size"
                   << message.content().size() << "from" << from << "to" << message.rank();
        forward(socket, message.rank(), target, message);
        break;
    }
    case moxDistributedMessage::SETRANK:
        moxDebug() << readSignature << "connected remote is of rank " << message.rank();
        sockets.insert(message.rank(), socket);
        rankJobs.insert(message.rank(), message.jobid());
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

bool moxDistributedServerDaemonPrivate::rankIn(moxDistributedSocket *socket, const QString &job,
                                               int *rank) const
{
    bool found = false;
    for (auto it = jobSockets.constBegin(); it != jobSockets.constEnd(); ++it)
        if (it.value() == socket && it.key().first == job && (!found || it.key().second < *rank)) {
            *rank = it.key().second;
            found = true;
        }
    return found;
}

bool moxDistributedServerDaemonPrivate::route(moxDistributedSocket *socket,
                                              const moxDistributedMessage &message,
                                              moxDistributedSocket **target, int *from)
{
    // Two jobs on one server both have a rank 0 and a remote node at -3: a DATA whose job and rank
    // were registered goes there, otherwise to the rank's entry, which belongs to the job it was
    // registered in (the controller's, from a status request, to none).
    const int rank = message.rank();
    QString job = message.jobid();
    *target = jobSockets.value(qMakePair(job, rank));
    bool inJob = true;
    if (!*target) {
        *target = sockets.value(rank);
        inJob = rankJobs.contains(rank);
        job = rankJobs.value(rank);
    }
    if (!*target) {
        moxWarn() << "No socket found for rank " << rank;
        return false;
    }
    // The receiver trusts the sender's name: it is the sender's rank in the target's job, never a
    // rank of another job. The controller belongs to no job: it takes data from a socket that holds
    // a rank in the message's job, or else in some job.
    bool named = rankIn(socket, inJob ? job : message.jobid(), from);
    if (!named && !inJob) {
        for (auto it = jobSockets.constBegin(); it != jobSockets.constEnd(); ++it)
            if (it.value() == socket && (!named || it.key().second < *from)) {
                *from = it.key().second;
                named = true;
            }
    }
    if (!named) {
        // One line per connection: a peer must not fill the log with its refused messages.
        Connection &connection = connections[socket];
        if (!connection.refusedUnnamed)
            moxWarn() << readSignature << "data from" << connection.peer << "for rank" << rank
                      << (inJob ? QStringLiteral("of job ") + job : QStringLiteral("(no job)"))
                      << "not forwarded: the sender has no rank in that job (further ones of this "
                         "connection not logged)";
        connection.refusedUnnamed = true;
        return false;
    }
    return true;
}

void moxDistributedServerDaemonPrivate::removeRoutes(moxDistributedSocket *socket)
{
    for (auto it = sockets.begin(); it != sockets.end();) {
        if (it.value() == socket) {
            rankJobs.remove(it.key());
            it = sockets.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = jobSockets.begin(); it != jobSockets.end();)
        it = it.value() == socket ? jobSockets.erase(it) : std::next(it);
}

bool moxDistributedServerDaemonPrivate::admit(const QHostAddress &address)
{
    // The longest-waiting connection without authentication, of the address (or of any); the others
    // of the address; those of all.
    const int grace = moxDistributedWaits::scaled(authenticationGrace);
    moxDistributedSocket *oldest = nullptr;
    qint64 waited = -1;
    int waiting = 0;
    for (auto it = connections.constBegin(); it != connections.constEnd(); ++it) {
        if (it.value().authenticated)
            continue;
        ++waiting;
        if (it.value().since.elapsed() > grace && it.value().since.elapsed() > waited) {
            oldest = it.key();
            waited = it.value().since.elapsed();
        }
    }
    const bool full = connections.size() >= moxDistributedServerDaemon::maximumConnections ||
                      (!address.isNull() && waiting >= moxDistributedServerDaemon::maximumUnauthenticated);
    if (!full)
        return true;
    if (!oldest)
        return false;
    drop(oldest,
         QStringLiteral("no authentication within %1 ms, its slot given to a new connection").arg(grace));
    return true;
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
    const int grace = moxDistributedWaits::scaled(authenticationGrace);
    // A connection that is a rank of a job, or a controller, may wait for data for as long as the
    // job runs; any other one that has sent nothing for the deadline gives its slot back.
    QSet<moxDistributedSocket *> routed;
    for (moxDistributedSocket *socket : qAsConst(sockets))
        routed.insert(socket);
    for (moxDistributedSocket *socket : qAsConst(jobSockets))
        routed.insert(socket);
    // Connections waiting for authentication past the grace, by address, the newest first.
    QHash<QHostAddress, QList<QPair<qint64, moxDistributedSocket *>>> unauthenticated;
    QList<QPair<moxDistributedSocket *, QString>> late;
    for (auto it = connections.constBegin(); it != connections.constEnd(); ++it) {
        const Connection &connection = it.value();
        if (connection.closing) {
            if (connection.closingSince.elapsed() > messageLimit)
                late << qMakePair(
                    it.key(), QStringLiteral("gone, and what it sent not taken by its reader within %1 ms")
                                  .arg(messageLimit));
            continue;
        }
        // A sender held back for its reader is not late: its wait starts again when it goes on.
        if (connection.waitingOn)
            continue;
        const QElapsedTimer &pending = moxDistributedSocketPrivate::get(it.key())->pendingSince;
        if (pending.isValid() && pending.elapsed() > messageLimit)
            late << qMakePair(it.key(), QStringLiteral("message incomplete after %1 ms").arg(messageLimit));
        else if (!connection.authenticated && connection.since.elapsed() > authLimit)
            late << qMakePair(it.key(), QStringLiteral("no authentication within %1 ms").arg(authLimit));
        else if (!connection.authenticated && connection.since.elapsed() > grace)
            unauthenticated[connection.address] << qMakePair(connection.since.elapsed(), it.key());
        else if (connection.authenticated && !connection.controller && !routed.contains(it.key()) &&
                 !pending.isValid() && connection.lastMessage.elapsed() > messageLimit)
            late << qMakePair(it.key(),
                              (connection.spoke ? QStringLiteral("no message for %1 ms")
                                                : QStringLiteral("no complete message within %1 ms"))
                                  .arg(messageLimit));
    }
    for (auto it = unauthenticated.begin(); it != unauthenticated.end(); ++it) {
        auto &waiting = it.value();
        std::sort(waiting.begin(), waiting.end());
        for (int i = moxDistributedServerDaemon::maximumUnauthenticatedPerAddress; i < waiting.size(); ++i)
            late << qMakePair(
                waiting.at(i).second,
                QStringLiteral("more than %1 connections of the address waiting for authentication")
                    .arg(moxDistributedServerDaemon::maximumUnauthenticatedPerAddress));
    }
    for (const auto &entry : late)
        if (connections.contains(entry.first))
            drop(entry.first, entry.second);
}
