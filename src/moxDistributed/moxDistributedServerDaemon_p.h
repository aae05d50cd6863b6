#ifndef MOXDISTRIBUTEDSERVERDAEMON_P_H
#define MOXDISTRIBUTEDSERVERDAEMON_P_H

#include "moxDistributedServerDaemon.h"

#include <QElapsedTimer>
#include <QHash>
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
    // Bytes queued for one socket beyond which its senders are no longer read.
    static constexpr qint64 queueBound = 1024 * 1024;
    // What a socket takes from the system before the daemon reads it.
    static constexpr qint64 readBuffer = 1024 * 1024;

    struct Connection
    {
        bool authenticated = false;
        // A complete first message arrived (the handshake's response, with a secret).
        bool spoke = false;
        // Reading stops while a socket this one forwarded to has too much queued (back-pressure).
        moxDistributedSocket *waitingOn = nullptr;
        // Disconnected while waiting: released once what it sent has been handled.
        bool closing = false;
        QString serverNonce;
        QElapsedTimer since; // accepted at
        QString peer;
    };

    explicit moxDistributedServerDaemonPrivate(moxDistributedServerDaemon *daemon) : q(daemon) {}

    // Handles every complete message of the socket's buffer, in order.
    void handle(moxDistributedSocket *socket);
    // False when the socket was closed for its handshake.
    bool authenticate(moxDistributedSocket *socket, Connection &connection,
                      const moxDistributedMessage &message);
    void dispatch(moxDistributedSocket *socket, moxDistributedMessage &message);
    void forward(moxDistributedSocket *sender, int rank, moxDistributedSocket *target,
                 moxDistributedMessage &message);
    // Goes on reading the senders that waited for the target's queue to drain.
    void drained(moxDistributedSocket *target);
    void reply(moxDistributedSocket *socket, int method, const QString &jobid, const QByteArray &content);
    int lowestRank(moxDistributedSocket *socket) const;
    void removeRoutes(moxDistributedSocket *socket);
    // Closes a socket the daemon gives up on, with the reason as a Warn line.
    void drop(moxDistributedSocket *socket, const QString &why);
    void release(moxDistributedSocket *socket);
    void checkDeadlines();

    moxDistributedServerDaemon *q;
    std::unique_ptr<moxDistributedServerManager> manager;
    QMap<int, moxDistributedSocket *> sockets;
    // (job id, rank) to the socket that registered it.
    QHash<QPair<QString, int>, moxDistributedSocket *> jobSockets;
    QHash<moxDistributedSocket *, Connection> connections;
    QByteArray secret;
    QTimer deadlines;
    // Gives freed memory back when senders wait on a slow reader.
    QTimer trim;
};

#endif
