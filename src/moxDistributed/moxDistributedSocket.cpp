/*
 * Turns a TCP byte stream into whole messages and back. Received bytes move from the socket into
 * the reader, which first parses a header block and then collects the payload until the declared
 * size is reached. Two blocking calls drive it: parseRequest() always yields a message, if need be
 * an empty or short one, while waitMessage() yields null when none came whole. Both share one
 * reader per socket, so bytes beyond the current message stay there for the next call. Sending
 * goes the other way, through head() and send().
 */
#include "moxDistributedSocket.h"
#include "moxDistributedSocket_p.h"

#include "moxDistributedWaits_p.h"

#include <moxLog/moxLog>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// The next line from pos, LF included, into *line; false while its LF has not arrived.
// *tooLong is set when no LF comes within the line limit.
bool nextLine(const QByteArray &buffer, int *pos, QString *line, bool *tooLong)
{
    const int end = buffer.indexOf('\n', *pos);
    const int limit = moxDistributedLimits::line;
    // With no LF in sight, the line is refused once more than 8192 bytes are waiting, so a peer
    // that never ends its line cannot grow the buffer without end.
    if (end < 0) {
        *tooLong = buffer.size() - *pos > limit;
        return false;
    }
    // The LF counts: a line of 8192 bytes with its LF passes, one of 8193 is refused.
    if (end + 1 - *pos > limit) {
        *tooLong = true;
        return false;
    }
    *line = QString::fromLatin1(buffer.constData() + *pos, end + 1 - *pos);
    *pos = end + 1;
    return true;
}

// The size a size line declares into *size, or false with the reason in *why: the line must be
// "content-size", a colon and the size in ASCII digits alone (no sign, never empty), within the limit.
bool declaredSize(const QString &line, qint64 limit, qint64 *size, QString *why)
{
    // Cut as the message's size parser cuts it.
    static const QRegularExpression separator(QStringLiteral(":\\s*"));
    const QStringList pieces = line.split(separator);
    const QString shown = line.trimmed().left(80);
    // "content-size: 42" splits into the name and "42". A second colon, as in "content-size: 4:2",
    // gives three pieces and is refused; the name may be in upper or lower case.
    if (pieces.size() != 2 || pieces.first().toLower() != QLatin1String("content-size")) {
        *why = QStringLiteral("not a size line: ") + shown;
        return false;
    }
    const QString digits = pieces.at(1).trimmed();
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        })) {
        *why = QStringLiteral("size not in digits: ") + shown;
        return false;
    }
    bool ok = false;
    *size = digits.toLongLong(&ok);
    // A number too large for 64 bits fails the conversion and is refused like one beyond the
    // limit.
    if (!ok || *size > limit) {
        *why = QStringLiteral("payload size beyond %1 bytes: %2").arg(limit).arg(shown);
        return false;
    }
    return true;
}

} // namespace

void moxDistributedMessageReader::append(const QByteArray &bytes)
{
    // Used bytes are cut off only once they make up half of the buffer, so the move stays cheap:
    // at offset 600 of 1000, 400 bytes are moved. Below that the offset alone marks them as used.
    if (m_offset > 0 && m_offset >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    m_buffer.append(bytes);
}

qint64 moxDistributedMessageReader::readFrom(QIODevice *device, qint64 bufferLimit)
{
    qint64 available = device->bytesAvailable();
    qint64 taken = 0;
    // Payload comes first, the rest goes to the buffer. If 800 bytes are missing and 900 are
    // available, 800 go into the payload and 100 into the buffer as the start of the next message.
    const qint64 wanted = std::min(missing(), available);
    if (m_header && wanted > 0) {
        const int have = m_payload.size();
        const qint64 size = m_header->size();
        if (have + wanted > m_payload.capacity()) {
            // Room grows with what has come, never ahead of eight times that: a size line alone
            // sets nothing aside, and a large payload is not copied at every doubling.
            const qint64 arrived = have + wanted;
            // The first 1000 bytes of a payload of 1000000 reserve 8000; the declared size is the
            // upper bound.
            m_payload.reserve(int(std::min(size, arrived * 8)));
        }
        m_payload.resize(have + int(wanted));
        const qint64 read = device->read(m_payload.data() + have, wanted);
        // The read may give fewer bytes than asked, or -1. The payload is cut back to what really
        // came, because missing() counts by its size.
        m_payload.resize(have + int(std::max<qint64>(0, read)));
        available -= std::max<qint64>(0, read);
        taken += std::max<qint64>(0, read);
    }
    if (bufferLimit >= 0)
        available = std::min(available, bufferLimit - (m_buffer.size() - m_offset));
    if (available > 0) {
        const QByteArray bytes = device->read(available);
        append(bytes);
        taken += bytes.size();
    }
    return taken;
}

void moxDistributedMessageReader::setPayloadLimit(qint64 bytes)
{
    m_payloadLimit = std::min(bytes, moxDistributedLimits::payload);
}

void moxDistributedMessageReader::clear()
{
    m_buffer.clear();
    m_offset = 0;
    m_header.reset();
    m_payload.clear();
}

void moxDistributedMessageReader::consume(int count)
{
    m_offset += count;
    // Once everything is used the buffer is emptied, so the next append() has nothing to move.
    if (m_offset >= m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    }
}

moxDistributedMessageReader::Result moxDistributedMessageReader::parseHeader(QString *why)
{
    // Parsing advances a local position only. When a line is still missing, the buffer is left as
    // it was and the next call starts again at the request line.
    int pos = m_offset;
    bool tooLong = false;
    QString request, sizeLine, typeLine;
    QStringList headerLines;
    auto refusedLine = [&]() {
        *why = QStringLiteral("header line longer than %1 bytes").arg(moxDistributedLimits::line);
        return Refused;
    };
    if (!nextLine(m_buffer, &pos, &request, &tooLong))
        return tooLong ? refusedLine() : Incomplete;
    if (!nextLine(m_buffer, &pos, &sizeLine, &tooLong))
        return tooLong ? refusedLine() : Incomplete;
    qint64 size = 0;
    // The size is checked as soon as its line is there, before any header lines or payload are
    // waited for.
    if (!declaredSize(sizeLine, m_payloadLimit, &size, why))
        return Refused;
    QString line;
    // A message of size 0 has no type or header lines: one closing line follows the size line and
    // ends it. Otherwise the type line comes next, then header lines up to a blank one.
    if (size > 0) {
        if (!nextLine(m_buffer, &pos, &typeLine, &tooLong))
            return tooLong ? refusedLine() : Incomplete;
        for (;;) {
            if (!nextLine(m_buffer, &pos, &line, &tooLong))
                return tooLong ? refusedLine() : Incomplete;
            if (line.trimmed().isEmpty())
                break;
            // The 64th header line is still taken; a 65th is refused.
            if (headerLines.size() == moxDistributedLimits::headers) {
                *why = QStringLiteral("more than %1 header lines").arg(moxDistributedLimits::headers);
                return Refused;
            }
            headerLines << line;
        }
    } else if (!nextLine(m_buffer, &pos, &line, &tooLong)) {
        return tooLong ? refusedLine() : Incomplete;
    }

    // Created only now that the whole block has arrived, since a set m_header tells the other
    // methods that the header is complete.
    m_header.reset(new moxDistributedMessage);
    m_header->setMethod(request);
    m_header->setSize(sizeLine);
    if (size > 0) {
        m_header->setType(typeLine);
        for (const QString &header : headerLines)
            m_header->setHeader(header);
    }
    consume(pos - m_offset);
    if (size > 0) {
        // Payload bytes that came along with the header move over now. For a size of 10 with 15
        // bytes left, 10 are taken and 5 stay for the next message; with 4 left, the buffer ends
        // up empty and readFrom() fetches the other 6.
        const int arrived = int(std::min<qint64>(size, m_buffer.size() - m_offset));
        m_payload = m_buffer.mid(m_offset, arrived);
        consume(arrived);
    }
    return Complete;
}

moxDistributedMessageReader::Result
moxDistributedMessageReader::next(std::unique_ptr<moxDistributedMessage> *message, QString *why)
{
    // A header parsed by an earlier call is kept, so only the payload is still to be checked.
    if (!m_header) {
        const Result header = parseHeader(why);
        if (header != Complete)
            return header;
    }
    if (missing() > 0)
        return Incomplete;
    if (m_header->size() > 0) {
        m_header->setContent(m_payload);
        m_payload = QByteArray();
    }
    *message = std::move(m_header);
    return Complete;
}

std::unique_ptr<moxDistributedMessage> moxDistributedMessageReader::takeShort()
{
    if (!m_header)
        return nullptr;
    const qint64 declared = m_header->size();
    const qint64 received = m_payload.size();
    moxWarn() << "not enough data received, only  " << received << "out of " << declared;
    // For 100 bytes declared and 60 received, the header says 40.
    m_header->addHeader(QStringLiteral("missing_data"), QString::number(declared - received));
    m_header->setContent(m_payload);
    m_payload = QByteArray();
    // Moving the header out leaves it null, so the reader then looks for a new request line.
    return std::move(m_header);
}

qint64 moxDistributedSocketPrivate::pull(moxDistributedSocket *socket, qint64 bufferLimit)
{
    return socket->bytesAvailable() > 0 ? reader.readFrom(socket, bufferLimit) : 0;
}

QByteArray moxDistributedSocketPrivate::head(const moxDistributedMessage &message)
{
    // The request text must bring its own line end, as the size line is appended directly to it.
    // With a negative size the request text alone is sent.
    QByteArray head = message.req().toLatin1();
    const qint64 size = message.size();
    if (size == 0)
        return head + "content-size: 0\n\n";
    if (size > 0) {
        head += "content-size: " + QByteArray::number(size) + '\n';
        // An empty type line would make the reader take the next line as the type.
        const QString type = message.type().isEmpty() ? QStringLiteral("unknown") : message.type();
        head += "content-type: " + type.toLatin1() + '\n';
        const QHash<QString, QString> headers = message.headers();
        // QHash has no fixed order; sorted keys give the same bytes for the same headers.
        QStringList keys = headers.keys();
        keys.sort();
        for (const QString &key : keys)
            head += key.toLatin1() + ": " + headers.value(key).toLatin1() + '\n';
        head += '\n';
    }
    return head;
}

qint64 moxDistributedSocketPrivate::send(moxDistributedSocket *socket, const QByteArray &head,
                                         const QByteArray &content)
{
    // A header block goes out at once, not held back until the peer acknowledges earlier bytes.
    if (!lowDelay && socket->state() == QAbstractSocket::ConnectedState) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        lowDelay = true;
    }
    qint64 written = socket->write(head);
    if (!content.isEmpty())
        written += std::max<qint64>(0, socket->write(content));
    return written;
}

std::unique_ptr<moxDistributedMessage> moxDistributedSocketPrivate::waitMessage(moxDistributedSocket *socket,
                                                                                int milliseconds)
{
    // One deadline covers the whole message and arriving bytes do not extend it, unlike in
    // parseRequest().
    QDeadlineTimer deadline(milliseconds);
    for (;;) {
        pull(socket);
        std::unique_ptr<moxDistributedMessage> message;
        QString why;
        const moxDistributedMessageReader::Result result = reader.next(&message, &why);
        if (result == moxDistributedMessageReader::Complete)
            return message;
        if (result == moxDistributedMessageReader::Refused) {
            moxWarn() << why << ": connection closed";
            // After refused bytes the start of the next message cannot be found, so the reader's
            // content and the connection are both given up.
            reader.clear();
            socket->abort();
            return nullptr;
        }
        if (deadline.hasExpired() ||
            !socket->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            // The wait also fails when the connection ends, and the last bytes may have come with
            // that, so the reader gets one more try. A message still incomplete stays in the
            // reader for a later call.
            pull(socket);
            if (reader.next(&message, &why) == moxDistributedMessageReader::Complete)
                return message;
            return nullptr;
        }
    }
}

moxDistributedSocket::moxDistributedSocket(QObject *parent)
    : QTcpSocket(parent), d(new moxDistributedSocketPrivate)
{
}

moxDistributedSocket::~moxDistributedSocket()
{
    delete d;
}

qint64 moxDistributedSocket::sendRequest(moxDistributedMessage *message)
{
    // A message without payload is flushed at once. Other messages may stay in the socket's write
    // buffer until the event loop runs or the caller flushes.
    if (message->size() == 0) {
        const qint64 written = d->send(this, moxDistributedSocketPrivate::head(*message), QByteArray());
        flush();
        return written;
    }
    return d->send(this, moxDistributedSocketPrivate::head(*message), message->content());
}

moxDistributedMessage *moxDistributedSocket::parseRequest()
{
    const int wait = moxDistributedWaits::scaled(moxDistributedWaits::message);
    QDeadlineTimer deadline(wait);
    // No real count equals -1, so the first pass with a complete header always restarts the wait.
    qint64 buffered = -1;
    for (;;) {
        d->pull(this);
        std::unique_ptr<moxDistributedMessage> message;
        QString why;
        const moxDistributedMessageReader::Result result = d->reader.next(&message, &why);
        if (result == moxDistributedMessageReader::Complete)
            return message.release();
        if (result == moxDistributedMessageReader::Refused) {
            moxWarn() << "moxDistributedMessage *moxDistributedSocket::parseRequest()" << why
                      << ": connection closed";
            d->reader.clear();
            abort();
            return new moxDistributedMessage;
        }
        // Each piece of payload that arrives gives the rest a new wait.
        if (d->reader.headerComplete() && d->reader.buffered() != buffered) {
            buffered = d->reader.buffered();
            // Only payload progress restarts the wait; the header block has to arrive within the
            // first one.
            deadline.setRemainingTime(wait);
        }
        if (deadline.hasExpired() || !waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            d->pull(this);
            if (d->reader.next(&message, &why) == moxDistributedMessageReader::Complete)
                return message.release();
            // A payload cut short is still delivered, marked with "missing_data"; without a
            // complete header the caller gets an empty message.
            if (d->reader.headerComplete())
                return d->reader.takeShort().release();
            if (!d->reader.isEmpty())
                moxWarn() << "moxDistributedMessage *moxDistributedSocket::parseRequest()"
                          << "incomplete message header";
            return new moxDistributedMessage;
        }
    }
}
