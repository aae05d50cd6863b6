#ifndef MOXDISTRIBUTEDSOCKET_H
#define MOXDISTRIBUTEDSOCKET_H

// A TCP socket that writes and reads whole job-protocol messages.

#include <QTcpSocket>

class moxDistributedMessage;
class moxDistributedSocketPrivate;

class moxDistributedSocket : public QTcpSocket
{
    Q_OBJECT

public:
    explicit moxDistributedSocket(QObject *parent = nullptr);
    ~moxDistributedSocket() override;

    // Writes one message; the number of bytes handed to the socket. The message stays the caller's.
    qint64 sendRequest(moxDistributedMessage *message);
    // Reads one message, waiting for the rest of it; never null, and the caller deletes it.
    moxDistributedMessage *parseRequest();

private:
    friend class moxDistributedSocketPrivate;
    moxDistributedSocketPrivate *d;
};

#endif
