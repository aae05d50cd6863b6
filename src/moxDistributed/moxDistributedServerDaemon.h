#ifndef MOXDISTRIBUTEDSERVERDAEMON_H
#define MOXDISTRIBUTEDSERVERDAEMON_H

// The server's TCP side: accepts connections, reads job-protocol messages as they arrive, answers
// through its batch manager and routes DATA between the ranks of a job and the controller.

#include "moxDistributedServerManager.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>

class moxDistributedServerDaemonPrivate;

class moxDistributedServerDaemon : public QTcpServer
{
    Q_OBJECT

public:
    // Most connections at once; a further one is closed at once.
    static constexpr int maximumConnections = 256;
    // Of those, most waiting for authentication, and most of them from one address once they have
    // waited a second: slots stay for the clients that know the secret.
    static constexpr int maximumUnauthenticated = 64;
    static constexpr int maximumUnauthenticatedPerAddress = 8;

    // Listens at once on the address (all IPv4 addresses by default). With a secret every peer must
    // prove it; without one only loopback peers are accepted.
    moxDistributedServerDaemon(quint16 port, QObject *parent = nullptr,
                               const QHostAddress &address = QHostAddress::AnyIPv4,
                               const QByteArray &secret = QByteArray());
    ~moxDistributedServerDaemon() override;

    moxDistributedServerManager *manager() const;
    // Creates the OAR, Torque or local manager; another value changes nothing.
    void setManager(moxDistributedServerManager::Type type);

    // Runs the event loop until a socket is registered under the rank; without a limit by default.
    bool waitForConnection(int rank, int milliseconds = -1);
    // Reads one message from the socket of the rank (up to 30000 ms) and returns its payload.
    QByteArray waitForData(int rank);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

public slots:
    void read();
    void discard();

private:
    friend class moxDistributedServerDaemonPrivate;
    moxDistributedServerDaemonPrivate *d;
};

#endif
