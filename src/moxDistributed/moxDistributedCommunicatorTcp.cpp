/*
 * Carries communicator traffic over a single socket. Typed buffers go out as raw bytes, while data
 * objects, strings and byte arrays go out as DATA messages. connectToHost must come first: until
 * it has created the socket, sends and receives log a warning and return. The receives of objects,
 * text and byte arrays share next(), which blocks for one message; source and tag play no part in
 * choosing it. Collective operations just log a warning.
 */
#include "moxDistributedCommunicatorTcp.h"

#include "moxDistributedMessage.h"
#include "moxDistributedSocket.h"
#include "moxDistributedSocket_p.h"
#include "moxDistributedWaits_p.h"

#include <moxCore/moxAbstractData>
#include <moxCore/moxAbstractDataFactory>
#include <moxLog/moxLog>

#include <memory>

namespace {
// A receive waits this long for the next message.
constexpr int receiveWait = 300000;
// A data object or a flush waits this long for its bytes to be written.
constexpr int writeWait = 30000;

// Gives the factor that turns an element count into bytes for the raw send. The sizes are those of
// this machine: 10 Int make 40 bytes where int has 4. A value outside the listed types counts as
// one byte per element.
qint64 elementSize(moxDistributedCommunicator::DataType type)
{
    switch (type) {
    case moxDistributedCommunicator::Bool:
        return qint64(sizeof(bool));
    case moxDistributedCommunicator::Char:
        return qint64(sizeof(char));
    case moxDistributedCommunicator::Int:
        return qint64(sizeof(int));
    case moxDistributedCommunicator::Long:
        return qint64(sizeof(long));
    case moxDistributedCommunicator::LongLong:
        return qint64(sizeof(long long));
    case moxDistributedCommunicator::Float:
        return qint64(sizeof(float));
    case moxDistributedCommunicator::Double:
        return qint64(sizeof(double));
    }
    return 1;
}
} // namespace

// Holds the socket, which the communicator's destructor deletes, and a flag that initialize() sets
// without touching the socket.
class moxDistributedCommunicatorTcpPrivate
{
public:
    // The socket, or a Warn line naming the operation when there is none yet.
    moxDistributedSocket *socketFor(const char *operation) const
    {
        if (!socket)
            moxWarn() << operation << "called before connectToHost: no socket";
        return socket;
    }
    // The next message on the socket, within the receive wait; null when none came.
    std::unique_ptr<moxDistributedMessage> next(qint16 source);

    moxDistributedSocket *socket = nullptr;
    bool initialized = false;
};

// Callers must have checked the socket first, since it is used here without a test. They must also
// test the result, as a timeout gives null.
std::unique_ptr<moxDistributedMessage> moxDistributedCommunicatorTcpPrivate::next(qint16 source)
{
    // No slot connected to readyRead may take the awaited message.
    const bool former = socket->blockSignals(true);
    moxDistributedSocketPrivate *p = moxDistributedSocketPrivate::get(socket);
    // Bytes already received have to be looked at before waiting: waitForReadyRead reports new
    // data, so a message already here could otherwise be waited for until the timeout.
    p->pull(socket);
    std::unique_ptr<moxDistributedMessage> message;
    // The wait runs when the reader holds nothing. Anything in it, even part of a message, goes
    // straight to parseRequest.
    if (p->reader.isEmpty() && !socket->waitForReadyRead(moxDistributedWaits::scaled(receiveWait))) {
        moxWarn() << "Data not ready in receive for rank " << source;
    } else {
        message.reset(socket->parseRequest());
    }
    // Restoring the former state, not simply false, keeps signals blocked for a caller that had
    // blocked them itself.
    socket->blockSignals(former);
    return message;
}

moxDistributedCommunicatorTcp::moxDistributedCommunicatorTcp() : d(new moxDistributedCommunicatorTcpPrivate)
{
}

// The copy gets its own private object, because sharing d would make two destructors delete the
// same socket.
moxDistributedCommunicatorTcp::moxDistributedCommunicatorTcp(const moxDistributedCommunicatorTcp &other)
    : moxDistributedCommunicator(other), d(new moxDistributedCommunicatorTcpPrivate)
{
}

moxDistributedCommunicatorTcp::~moxDistributedCommunicatorTcp()
{
    // The socket has no parent, so it is deleted here; before connectToHost it is null and the
    // delete does nothing.
    delete d->socket;
    delete d;
}

void moxDistributedCommunicatorTcp::connectToHost(const QString &host, qint16 port)
{
    // disconnectFromHost keeps the socket object, so this test also stops a second connection
    // after a disconnect.
    if (d->socket)
        return;
    d->socket = new moxDistributedSocket;
    // Returns before the connection is established. Port 40000 arrives here as -25536, and the
    // cast gives 40000 again.
    d->socket->connectToHost(host, quint16(port), QIODevice::ReadWrite);
}

void moxDistributedCommunicatorTcp::disconnectFromHost()
{
    if (d->socket)
        d->socket->disconnectFromHost();
}

moxDistributedSocket *moxDistributedCommunicatorTcp::socket() const
{
    return d->socket;
}

void moxDistributedCommunicatorTcp::flush()
{
    if (!d->socket)
        return;
    // The wait limit applies to each round, so a slow peer that keeps taking bytes can hold the
    // caller longer. A failed wait ends the loop with the remaining bytes unwritten.
    while (d->socket->bytesToWrite() > 0) {
        d->socket->flush();
        if (!d->socket->waitForBytesWritten(moxDistributedWaits::scaled(writeWait)))
            break;
    }
}

void moxDistributedCommunicatorTcp::initialize()
{
    d->initialized = true;
}

bool moxDistributedCommunicatorTcp::initialized()
{
    return d->initialized;
}

void moxDistributedCommunicatorTcp::uninitialize()
{
    // Closes the connection but keeps the object, so pointers obtained from socket() stay valid
    // until the destructor.
    if (d->socket)
        d->socket->close();
}

int moxDistributedCommunicatorTcp::rank()
{
    return -1;
}

int moxDistributedCommunicatorTcp::size()
{
    return -1;
}

void moxDistributedCommunicatorTcp::send(void *buffer, qint64 count, DataType type, qint16 target, int tag)
{
    Q_UNUSED(target)
    Q_UNUSED(tag)
    moxDistributedSocket *socket = d->socketFor("send");
    // The bytes carry no header, so the receiving side must already know the count and the type.
    // Nothing waits for them to be written.
    if (!socket || !buffer || count <= 0)
        return;
    socket->write(static_cast<const char *>(buffer), count * elementSize(type));
}

void moxDistributedCommunicatorTcp::send(moxAbstractData *data, qint16 target, int tag)
{
    Q_UNUSED(tag)
    moxDistributedSocket *socket = d->socketFor("send");
    if (!socket)
        return;
    // The serialized array belongs to this function and is freed on return. Null data takes the
    // same error path as an empty result.
    std::unique_ptr<QByteArray> bytes(data ? data->serialize() : nullptr);
    if (!bytes || bytes->isEmpty()) {
        moxError() << "Empty array serialized, can't send anything";
        return;
    }
    // The identifier travels as the message type, from which the matching receive can create an
    // object of the right class.
    moxDistributedMessage message(moxDistributedMessage::DATA, QStringLiteral("unknown"), target,
                                  bytes->size(), data->identifier(), *bytes, {});
    socket->sendRequest(&message);
    socket->waitForBytesWritten(moxDistributedWaits::scaled(writeWait));
}

void moxDistributedCommunicatorTcp::send(const QString &text, qint16 target, int tag)
{
    moxDistributedSocket *socket = d->socketFor("send");
    if (!socket)
        return;
    const QByteArray bytes = text.toUtf8();
    // The size counts UTF-8 bytes, not characters: a single é gives 2. The message itself has
    // empty content, and the text follows directly behind it, so nothing may be written in
    // between.
    moxDistributedMessage message(moxDistributedMessage::DATA, QString::number(tag), target, bytes.size(),
                                  QStringLiteral("text"), QByteArray(), {});
    socket->sendRequest(&message);
    if (!bytes.isEmpty())
        socket->write(bytes);
}

void moxDistributedCommunicatorTcp::send(QByteArray &bytes, qint16 target, int tag)
{
    moxDistributedSocket *socket = d->socketFor("send");
    if (!socket)
        return;
    moxDistributedMessage message(moxDistributedMessage::DATA, QString::number(tag), target, bytes.size(),
                                  QStringLiteral("qvariant"), bytes, {});
    // The tag travels twice, in the job id's place and as a header. The flush below then blocks
    // until the bytes are out or a wait fails.
    message.addHeader(QStringLiteral("Tag"), QString::number(tag));
    socket->sendRequest(&message);
    flush();
}

void moxDistributedCommunicatorTcp::receive(void *buffer, qint64 count, DataType type, qint16 source, int tag)
{
    Q_UNUSED(buffer)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(source)
    Q_UNUSED(tag)
    d->socketFor("receive");
}

void moxDistributedCommunicatorTcp::receive(moxAbstractData *&data, qint16 source, int tag)
{
    Q_UNUSED(tag)
    if (!d->socketFor("receive"))
        return;
    std::unique_ptr<moxDistributedMessage> message = d->next(source);
    if (!message)
        return;
    if (message->size() <= 0 || message->content().isEmpty()) {
        moxWarn() << "warning: no content in receive";
        return;
    }
    // A null pointer is replaced by an object made from the message's type, which the caller then
    // holds even if deserialization fails. An object passed in is filled in place.
    if (!data) {
        data = moxAbstractDataFactory::instance()->create(message->type());
        if (!data) {
            moxWarn() << "no data type" << message->type() << "to receive into";
            return;
        }
    }
    if (!data->deserialize(message->content()))
        moxError() << "Deserialization failed";
}

void moxDistributedCommunicatorTcp::receive(QString &text, qint16 source, int tag)
{
    Q_UNUSED(tag)
    if (!d->socketFor("receive"))
        return;
    std::unique_ptr<moxDistributedMessage> message = d->next(source);
    if (!message)
        return;
    // Without content the caller's text keeps its former value, unlike the byte array overload,
    // which clears its argument before anything else.
    if (message->size() > 0 && !message->content().isEmpty())
        text = QString::fromUtf8(message->content());
    else
        moxWarn() << "warning: no content in receive";
}

void moxDistributedCommunicatorTcp::receive(QByteArray &bytes, qint16 source, int tag)
{
    Q_UNUSED(tag)
    bytes.clear();
    if (!d->socketFor("receive"))
        return;
    std::unique_ptr<moxDistributedMessage> message = d->next(source);
    if (!message)
        return;
    // A missing_data header marks the message as having no usable content, even when bytes came
    // with it.
    if (message->size() <= 0 || message->content().isEmpty() ||
        message->headers().contains(QStringLiteral("missing_data"))) {
        moxWarn() << "warning: no content in receive";
        return;
    }
    bytes = message->content();
}

void moxDistributedCommunicatorTcp::barrier()
{
    char byte = 0;
    receive(&byte, 1, Char, 0, 1);
    send(&byte, 1, Char, 0, 1);
}

void moxDistributedCommunicatorTcp::broadcast(void *buffer, qint64 count, DataType type, qint16 source)
{
    Q_UNUSED(buffer)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(source)
    moxWarn() << "Collective operations are not supported on sockets";
}

void moxDistributedCommunicatorTcp::gather(void *send, void *receive, qint64 count, DataType type,
                                           qint16 target, bool all)
{
    Q_UNUSED(send)
    Q_UNUSED(receive)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(target)
    Q_UNUSED(all)
    moxWarn() << "Collective operations are not supported on sockets";
}

void moxDistributedCommunicatorTcp::scatter(void *send, void *receive, qint64 count, DataType type,
                                            qint16 source)
{
    Q_UNUSED(send)
    Q_UNUSED(receive)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(source)
    moxWarn() << "Collective operations are not supported on sockets";
}

void moxDistributedCommunicatorTcp::reduce(void *send, void *receive, qint64 count, DataType type,
                                           OperationType operation, qint16 target, bool all)
{
    Q_UNUSED(send)
    Q_UNUSED(receive)
    Q_UNUSED(count)
    Q_UNUSED(type)
    Q_UNUSED(operation)
    Q_UNUSED(target)
    Q_UNUSED(all)
    moxWarn() << "Collective operations are not supported on sockets";
}
