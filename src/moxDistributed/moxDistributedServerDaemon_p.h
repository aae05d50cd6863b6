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
    struct Connection
    {
        bool authenticated = false;
        // A complete first message arrived (the handshake's response, with a secret).
        bool spoke = false;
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
    void forward(int rank, moxDistributedSocket *target, moxDistributedMessage &message);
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
};

#endif
