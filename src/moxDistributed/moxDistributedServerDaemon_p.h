#ifndef MOXDISTRIBUTEDSERVERDAEMON_P_H
#define MOXDISTRIBUTEDSERVERDAEMON_P_H

#include "moxDistributedServerDaemon.h"
#include "moxDistributedSocket_p.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QTimer>

#include <memory>

class moxDistributedMessage;
class moxDistributedSocket;

class moxDistributedServerDaemonPrivate
{
public:
    // Bytes queued for one socket (forwarded to it, or its own replies) beyond which the sockets
    // that queued them are no longer read.
    static constexpr qint64 queueBound = 1024 * 1024;
    // What a socket takes from the system before the daemon reads it.
    static constexpr qint64 readBuffer = 1024 * 1024;
    // Unparsed bytes the daemon keeps from one socket besides a payload in progress: room for the
    // largest header block the reader accepts.
    static constexpr qint64 readerBound = 1024 * 1024;
    static_assert(readerBound >= (moxDistributedLimits::headers + 4) * qint64(moxDistributedLimits::line),
                  "a whole header block fits in the reader's bound");
    // A connection waiting for authentication this long has a client that is slow or gone: it
    // counts toward its address's bound, and a newcomer may take its place.
    static constexpr int authenticationGrace = 1000;

    struct Connection
    {
        bool authenticated = false;
        // A complete first message arrived (the handshake's response, with a secret).
        bool spoke = false;
        // Asked for the status: a controller, which may stay silent between its requests.
        bool controller = false;
        // Its DATA without a rank in the target's job was refused once (further ones are not logged).
        bool refusedUnnamed = false;
        // Reading stops while a socket this one queued bytes for has too much queued (back-pressure);
        // the socket itself when its own replies wait.
        moxDistributedSocket *waitingOn = nullptr;
        // Disconnected while waiting: released once what it sent has been handled, or at the
        // message deadline.
        bool closing = false;
        QElapsedTimer closingSince;
        QString serverNonce;
        QElapsedTimer since;       // accepted at
        QElapsedTimer lastMessage; // the last whole message, or the accept
        QString peer;
        QHostAddress address;
    };

    explicit moxDistributedServerDaemonPrivate(moxDistributedServerDaemon *daemon) : q(daemon) {}

    // Handles every complete message of the socket's buffer, in order.
    void handle(moxDistributedSocket *socket);
    // False when the socket was closed for its handshake.
    bool authenticate(moxDistributedSocket *socket, Connection &connection,
                      const moxDistributedMessage &message);
    void dispatch(moxDistributedSocket *socket, moxDistributedMessage &message);
    // The socket of the DATA's target and the sender's name in the target's job; false (a Warn
    // line said why) when nothing is to be forwarded.
    bool route(moxDistributedSocket *socket, const moxDistributedMessage &message,
               moxDistributedSocket **target, int *from);
    void forward(moxDistributedSocket *sender, int rank, moxDistributedSocket *target,
                 moxDistributedMessage &message);
    // Stops reading the socket while the target has more than the bound queued.
    void holdBack(moxDistributedSocket *socket, moxDistributedSocket *target);
    // Goes on reading the senders that waited for the target's queue to drain.
    void drained(moxDistributedSocket *target);
    void reply(moxDistributedSocket *socket, int method, const QString &jobid, const QByteArray &content);
    // The lowest rank the socket holds in the job; false when it holds none there.
    bool rankIn(moxDistributedSocket *socket, const QString &job, int *rank) const;
    void removeRoutes(moxDistributedSocket *socket);
    // False when the new connection must be refused: no slot left, or too many waiting for
    // authentication and none of them past the grace to give its place.
    bool admit(const QHostAddress &address);
    // Closes a socket the daemon gives up on, with the reason as a Warn line.
    void drop(moxDistributedSocket *socket, const QString &why);
    void release(moxDistributedSocket *socket);
    void checkDeadlines();

    moxDistributedServerDaemon *q;
    std::unique_ptr<moxDistributedServerManager> manager;
    QMap<int, moxDistributedSocket *> sockets;
    // The job each rank entry was registered in; none for the controller's -1 of a status request.
    QHash<int, QString> rankJobs;
    // (job id, rank) to the socket that registered it.
    QHash<QPair<QString, int>, moxDistributedSocket *> jobSockets;
    QHash<moxDistributedSocket *, Connection> connections;
    QByteArray secret;
    QTimer deadlines;
    // Gives freed memory back when senders wait on a slow reader.
    QTimer trim;
};

#endif
