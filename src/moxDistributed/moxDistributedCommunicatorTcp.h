#ifndef MOXDISTRIBUTEDCOMMUNICATORTCP_H
#define MOXDISTRIBUTEDCOMMUNICATORTCP_H

// The communicator over one job-protocol socket: data objects, strings and byte arrays travel as
// DATA messages through the server daemon; a receive takes the next message on the socket.

#include "moxDistributedCommunicator.h"

class moxDistributedSocket;
class moxDistributedCommunicatorTcpPrivate;

class moxDistributedCommunicatorTcp : public moxDistributedCommunicator
{
    Q_OBJECT

public:
    moxDistributedCommunicatorTcp();
    // A copy has no socket and is not initialised.
    moxDistributedCommunicatorTcp(const moxDistributedCommunicatorTcp &other);
    ~moxDistributedCommunicatorTcp() override;

    // The first call creates the socket and starts connecting it; later calls do nothing. A port
    // above 32767 arrives negative and is taken back as unsigned.
    void connectToHost(const QString &host, qint16 port);
    void disconnectFromHost();
    // Null before connectToHost.
    moxDistributedSocket *socket() const;
    // Writes out what the socket still holds, up to 30000 ms per wait.
    void flush();

    using moxDistributedCommunicator::broadcast;
    using moxDistributedCommunicator::gather;
    using moxDistributedCommunicator::receive;
    using moxDistributedCommunicator::reduce;
    using moxDistributedCommunicator::scatter;
    using moxDistributedCommunicator::send;

    void initialize() override;
    bool initialized() override;
    void uninitialize() override;
    int rank() override;
    int size() override;
    void send(void *buffer, qint64 count, DataType type, qint16 target, int tag) override;
    void send(moxAbstractData *data, qint16 target, int tag) override;
    void send(const QString &text, qint16 target, int tag) override;
    void send(QByteArray &bytes, qint16 target, int tag) override;
    void receive(void *buffer, qint64 count, DataType type, qint16 source, int tag) override;
    void receive(moxAbstractData *&data, qint16 source, int tag) override;
    void receive(QString &text, qint16 source, int tag) override;
    void receive(QByteArray &bytes, qint16 source, int tag) override;
    void barrier() override;
    void broadcast(void *buffer, qint64 count, DataType type, qint16 source) override;
    void gather(void *send, void *receive, qint64 count, DataType type, qint16 target, bool all) override;
    void scatter(void *send, void *receive, qint64 count, DataType type, qint16 source) override;
    void reduce(void *send, void *receive, qint64 count, DataType type, OperationType operation,
                qint16 target, bool all) override;

private:
    moxDistributedCommunicatorTcp &operator=(const moxDistributedCommunicatorTcp &) = delete;
    friend class moxDistributedCommunicatorTcpPrivate;
    moxDistributedCommunicatorTcpPrivate *d;
};

#endif
