// moxDistributedTestSlave <url>: a slave of the tests. It connects to the server, registers as rank 0
// of its job, and its work sends one DATA "text" to the controller (rank -1).

#include <moxDistributed/moxDistributedCommunicatorTcp>
#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedSlave>
#include <moxDistributed/moxDistributedSocket>

#include <QCoreApplication>
#include <QUrl>

#include <cstdio>

class moxDistributedTestSlave : public moxDistributedSlave
{
public:
    int exec() override
    {
        communicator()->send(QStringLiteral("text"), qint16(-1), 0);
        communicator()->flush();
        return 0;
    }
};

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: moxDistributedTestSlave <server url>\n");
        return 2;
    }
    const QUrl server(QString::fromLocal8Bit(argv[1]));
    moxDistributedTestSlave slave;
    slave.connect(server);
    if (!slave.isConnected())
        return 1;
    moxDistributedMessage rank(moxDistributedMessage::SETRANK, moxDistributedSlave::jobId(), 0, 0,
                               QStringLiteral("json"), QByteArray(), {});
    slave.communicator()->socket()->sendRequest(&rank);
    const int result = slave.run();
    slave.communicator()->flush();
    slave.disconnect(server);
    moxDistributedSocket *socket = slave.communicator()->socket();
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->waitForDisconnected(5000);
    return result;
}
