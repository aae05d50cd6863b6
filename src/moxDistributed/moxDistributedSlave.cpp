/*
 * Ties a worker process to its server. The slave owns or borrows a communicator and looks up that
 * communicator's socket at each use, since there may be none. A successful connect() has to come
 * before run(), which does no work without a connection and otherwise puts exec() between a start
 * and an end announcement. Incoming messages are drained by read(), which only logs them.
 */
#include "moxDistributedSlave.h"

#include "moxDistributedAuthenticate.h"
#include "moxDistributedCommunicatorTcp.h"
#include "moxDistributedMessage.h"
#include "moxDistributedSocket.h"
#include "moxDistributedSocketErrors_p.h"
#include "moxDistributedSocket_p.h"
#include "moxDistributedWaits_p.h"

#include <moxLog/moxLog>

#include <QCoreApplication>

#include <memory>

namespace {
constexpr int connectWait = 30000;
const char readSignature[] = "void moxDistributedSlave::read()";
} // namespace

class moxDistributedSlavePrivate
{
public:
    void announce(moxDistributedMessage::Method method) const;

    moxDistributedCommunicatorTcp *communicator = nullptr;
};

void moxDistributedSlavePrivate::announce(moxDistributedMessage::Method method) const
{
    moxDistributedSocket *socket = communicator->socket();
    // Without a socket the announcement is dropped with a warning; callers get no result and carry
    // on.
    if (!socket) {
        moxWarn() << "no connection to announce the job's"
                  << (method == moxDistributedMessage::STARTJOB ? "start" : "end");
        return;
    }
    moxDistributedMessage message(method, moxDistributedSlave::jobId(), -2, 0, QStringLiteral("json"),
                                  QByteArray(), {});
    socket->sendRequest(&message);
    // Flushed here because run() goes straight from the start announcement into exec(), which may
    // not return to an event loop for a long time.
    communicator->flush();
}

moxDistributedSlave::moxDistributedSlave() : d(new moxDistributedSlavePrivate)
{
    d->communicator = new moxDistributedCommunicatorTcp;
    d->communicator->setParent(this);
}

moxDistributedSlave::moxDistributedSlave(moxDistributedCommunicatorTcp *communicator)
    : d(new moxDistributedSlavePrivate)
{
    d->communicator = communicator;
}

moxDistributedSlave::~moxDistributedSlave()
{
    delete d;
}

moxDistributedCommunicatorTcp *moxDistributedSlave::communicator() const
{
    return d->communicator;
}

// A variable that is set but empty counts as unset, so the search moves on. With only PBS_JOBID
// set, to "1234.host", the id is "1234".
QString moxDistributedSlave::jobId()
{
    const QString local = qEnvironmentVariable("MOX_JOBID");
    if (!local.isEmpty())
        return local;
    const QString pbs = qEnvironmentVariable("PBS_JOBID");
    if (!pbs.isEmpty())
        return pbs.section(QLatin1Char('.'), 0, 0);
    const QString oar = qEnvironmentVariable("OAR_JOBID");
    if (!oar.isEmpty())
        return oar;
    return QString::number(QCoreApplication::applicationPid());
}

bool moxDistributedSlave::isConnected() const
{
    moxDistributedSocket *socket = d->communicator ? d->communicator->socket() : nullptr;
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

// Not the negation of isConnected(): with no socket, or one that is still connecting, both return
// false.
bool moxDistributedSlave::isDisconnected() const
{
    moxDistributedSocket *socket = d->communicator ? d->communicator->socket() : nullptr;
    return socket && socket->state() == QAbstractSocket::UnconnectedState;
}

void moxDistributedSlave::connect(const QUrl &server)
{
    // QUrl reports -1 when the URL names no port, and there is no default port to fall back on.
    if (server.port() == -1) {
        moxWarn() << "no port in the server URL" << server.toString() << ": not connected";
        return;
    }
    // A socket connected before has been through the handshake already.
    const bool wasConnected = isConnected();
    d->communicator->connectToHost(server.host(), qint16(quint16(server.port())));
    moxDistributedSocket *socket = d->communicator->socket();
    if (!wasConnected && !socket->waitForConnected(moxDistributedWaits::scaled(connectWait))) {
        moxWarn() << "Unable to connect to" << server.toString();
        return;
    }
    if (!wasConnected && !moxDistributedAuthenticate(socket)) {
        moxError() << "authentication with" << server.toString() << "failed: not connected";
        return;
    }
    // Qualified because this class's own connect() hides the QObject one. The unique connection
    // keeps a repeated connect() on the same socket from logging every error twice.
    QObject::connect(socket, &QAbstractSocket::errorOccurred, this, &moxDistributedSlave::error,
                     Qt::UniqueConnection);
    emit connected(server);
}

void moxDistributedSlave::disconnect(const QUrl &server)
{
    moxDebug() << "disconnect from connect" << server.toString();
    // The URL serves only the log line and the signal; the communicator's current connection is
    // ended whatever it names.
    d->communicator->disconnectFromHost();
    emit disconnected(server);
}

void moxDistributedSlave::read()
{
    moxDistributedSocket *socket = d->communicator->socket();
    if (!socket)
        return;
    moxDistributedSocketPrivate *p = moxDistributedSocketPrivate::get(socket);
    // One pull can bring in several messages, and bytes already in the reader raise no further
    // readyRead, so the loop runs until the reader is empty. Refused bytes abort the socket, which
    // ends the loop too.
    do {
        std::unique_ptr<moxDistributedMessage> message(socket->parseRequest());
        if (message->method() == moxDistributedMessage::DATA)
            moxInfo() << readSignature << "DATA received in slave, unimplemented";
        else
            moxWarn() << readSignature << "WARNING: Unknown data";
        p->pull(socket);
    } while (socket->state() == QAbstractSocket::ConnectedState && !p->reader.isEmpty());
}

void moxDistributedSlave::onStarted()
{
    d->announce(moxDistributedMessage::STARTJOB);
    emit started();
}

void moxDistributedSlave::onEnded()
{
    d->announce(moxDistributedMessage::ENDJOB);
    emit ended();
}

void moxDistributedSlave::error(QAbstractSocket::SocketError error)
{
    const QString text = moxDistributedSocketErrorText(int(error));
    if (!text.isNull())
        moxError() << "void moxDistributedSlave::error(QAbstractSocket::SocketError)"
                   << text.toUtf8().constData();
}

int moxDistributedSlave::run()
{
    if (!isConnected()) {
        moxError() << "int moxDistributedSlave::run()"
                   << "not connected to a server: no work run";
        return 1;
    }
    onStarted();
    const int result = exec();
    // The end is announced whatever exec() returned; the result goes to the caller only and is not
    // part of the announcement.
    onEnded();
    return result;
}

// Pure virtual yet defined: a subclass must override it, but may still call this body by its
// qualified name.
int moxDistributedSlave::exec()
{
    moxDebug() << "Using default implementation of"
               << "virtual int moxDistributedSlave::exec()"
               << "for" << metaObject()->className();
    return 1;
}
