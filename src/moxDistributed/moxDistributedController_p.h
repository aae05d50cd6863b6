#ifndef MOXDISTRIBUTEDCONTROLLER_P_H
#define MOXDISTRIBUTEDCONTROLLER_P_H

#include "moxDistributedController.h"

#include <QHash>
#include <QList>
#include <QProcess>
#include <QQueue>
#include <QString>
#include <QStringList>

class moxDistributedMessage;

// The most CPUs, GPUs and cores a status document gives, all its nodes together (2^20); a node
// beyond what is left gets none of them. Test-only: another bound, 0 for the default.
qint64 moxDistributedStatusBound();
void moxDistributedSetTestStatusBound(qint64 bound);

class moxDistributedControllerPrivate
{
public:
    explicit moxDistributedControllerPrivate(moxDistributedController *controller) : q(controller) {}

    // Deletes the nodes and jobs of every server.
    void clear();
    // A status document into the model of the server of the socket.
    void read_status(const QByteArray &bytes, moxDistributedSocket *socket);

    // The key under which the socket is registered; empty when it is not.
    QString keyOf(moxDistributedSocket *socket) const;
    void handle(const QString &key, moxDistributedSocket *socket, moxDistributedMessage &message);
    void sendControl(moxDistributedSocket *socket, int method, const QString &jobid = QString());
    // The arguments of ssh for a server; empty (with an Error line) when a value is refused.
    QStringList deployArguments(const QUrl &server);

    moxDistributedController *q;
    QHash<QString, moxDistributedSocket *> sockets;
    QHash<QString, QList<moxDistributedNode *>> nodes;
    QHash<QString, QList<moxDistributedJob *>> jobs;
    QHash<QString, QString> running_jobs;
    QHash<QString, QString> queued_jobs;
    QHash<QString, QList<QProcess *>> servers;
    bool refreshing = false;
    // The numbers of the submissions each socket has still to answer, oldest first.
    QHash<moxDistributedSocket *, QQueue<quint64>> pending;
};

#endif
