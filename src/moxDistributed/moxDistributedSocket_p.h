#ifndef MOXDISTRIBUTEDSOCKET_P_H
#define MOXDISTRIBUTEDSOCKET_P_H

#include "moxDistributedMessage.h"
#include "moxDistributedSocket.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <memory>

namespace moxDistributedLimits {
// Longest header line, LF included.
constexpr int line = 8 * 1024;
// Most extra header lines of one message.
constexpr int headers = 64;
// Largest payload.
constexpr qint64 payload = 256 * 1024 * 1024;
} // namespace moxDistributedLimits

// Cuts whole messages out of the bytes received so far. The header block is parsed once it is
// complete (its blank line has arrived); the payload is kept as it arrives.
class moxDistributedMessageReader
{
public:
    enum Result
    {
        Incomplete,
        Complete,
        Refused
    };

    // Appends received bytes.
    void append(const QByteArray &bytes);
    // Takes what the device has received, the bytes taken; payload bytes go straight into the
    // payload. With a buffer limit (not below 0) the bytes of the buffer beyond the payload stay
    // within it, the rest waiting in the device.
    qint64 readFrom(QIODevice *device, qint64 bufferLimit = -1);
    // A complete message into *message (the caller's), or why the bytes are refused.
    Result next(std::unique_ptr<moxDistributedMessage> *message, QString *why);
    // The message of the bytes so far, its payload short and "missing_data" set; null while the
    // header block is incomplete.
    std::unique_ptr<moxDistributedMessage> takeShort();

    // Larger payloads are refused; never above moxDistributedLimits::payload.
    void setPayloadLimit(qint64 bytes);
    bool isEmpty() const { return !m_header && m_offset >= m_buffer.size(); }
    bool headerComplete() const { return bool(m_header); }
    qint64 buffered() const { return m_buffer.size() - m_offset + m_payload.size(); }
    void clear();

private:
    Result parseHeader(QString *why);
    void consume(int count);
    qint64 missing() const { return m_header ? m_header->size() - m_payload.size() : 0; }

    QByteArray m_buffer;
    int m_offset = 0;
    std::unique_ptr<moxDistributedMessage> m_header; // parsed header block, payload to come
    // The payload so far; while it is incomplete the buffer holds nothing.
    QByteArray m_payload;
    qint64 m_payloadLimit = moxDistributedLimits::payload;
};

class moxDistributedSocketPrivate
{
public:
    static moxDistributedSocketPrivate *get(moxDistributedSocket *socket) { return socket->d; }

    // Moves what the socket has received into the reader (within the buffer limit, see readFrom);
    // the bytes moved.
    qint64 pull(moxDistributedSocket *socket, qint64 bufferLimit = -1);
    // The request line and header block that sendRequest writes for the message.
    static QByteArray head(const moxDistributedMessage &message);
    // Writes a header block and its payload; the bytes handed to the socket.
    qint64 send(moxDistributedSocket *socket, const QByteArray &head, const QByteArray &content);
    // The next message within the wait; null when none came whole (the socket is then aborted when
    // its bytes were refused).
    std::unique_ptr<moxDistributedMessage> waitMessage(moxDistributedSocket *socket, int milliseconds);

    moxDistributedMessageReader reader;
    bool lowDelay = false;
    // Since when the message in the reader is incomplete (invalid while nothing is pending).
    QElapsedTimer pendingSince;
};

#endif
