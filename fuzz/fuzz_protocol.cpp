// moxDistributedMessageReader, the job protocol's framing: the messages read do not depend on how the
// byte stream is cut into chunks (the first byte seeds the cuts, and whether a chunk is appended or read
// from a device); a message's payload is exactly the size its size line declares, taken from the bytes
// right after its header block; every refusal gives a reason.

#include "fuzzCommon.h"

#include <moxDistributed/moxDistributedSocket_p.h>

#include <QBuffer>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace {

struct Read
{
    QVector<QByteArray> messages; // each message in a comparable form
    bool refused = false;
};

QByteArray summary(const moxDistributedMessage &message)
{
    QByteArray out = QByteArray::number(int(message.method())) + '|' + message.jobid().toUtf8() + '|' +
                     QByteArray::number(message.rank()) + '|' + QByteArray::number(message.size()) + '|' +
                     message.type().toUtf8() + '|';
    const QHash<QString, QString> headers = message.headers();
    QStringList keys = headers.keys();
    keys.sort();
    for (const QString &key : keys)
        out += key.toUtf8() + '=' + headers.value(key).toUtf8() + ';';
    return out + '|' + message.content();
}

// Takes the messages the reader holds; false once it refused.
bool drain(moxDistributedMessageReader &reader, Read &read)
{
    for (;;) {
        std::unique_ptr<moxDistributedMessage> message;
        QString why;
        const moxDistributedMessageReader::Result result = reader.next(&message, &why);
        if (result == moxDistributedMessageReader::Incomplete)
            return true;
        if (result == moxDistributedMessageReader::Refused) {
            FUZZ_CHECK(!why.isEmpty());
            read.refused = true;
            return false;
        }
        FUZZ_CHECK(message);
        read.messages << summary(*message);
    }
}

// The size a size line declares, read as the message's parser reads it.
qint64 declared(const QByteArray &line)
{
    static const QRegularExpression separator(QStringLiteral(":\\s*"));
    // With the length: the QByteArray overload of fromLatin1 ends at a zero byte, the reader's text does not.
    const QStringList pieces = QString::fromLatin1(line.constData(), line.size()).split(separator);
    QString name = pieces.first();
    while (pieces.size() == 1 && name.endsWith(QLatin1Char('\r')))
        name.chop(1);
    if (name.toLower() != QLatin1String("content-size"))
        return -1;
    return pieces.size() > 1 ? qint64(pieces.at(1).trimmed().toInt()) : 0;
}

// The whole stream at once, checking each message's payload against its header block.
Read whole(const QByteArray &stream)
{
    Read read;
    moxDistributedMessageReader reader;
    reader.append(stream);
    qint64 start = 0;
    for (;;) {
        std::unique_ptr<moxDistributedMessage> message;
        QString why;
        const moxDistributedMessageReader::Result result = reader.next(&message, &why);
        if (result == moxDistributedMessageReader::Incomplete)
            break;
        if (result == moxDistributedMessageReader::Refused) {
            FUZZ_CHECK(!why.isEmpty());
            read.refused = true;
            break;
        }
        FUZZ_CHECK(message);
        const qint64 end = stream.size() - reader.buffered();
        const QByteArray &content = message->content();
        FUZZ_CHECK(end - start >= content.size());
        const QByteArray header = stream.mid(int(start), int(end - start - content.size()));
        FUZZ_CHECK(header.endsWith('\n'));
        const QList<QByteArray> lines = header.split('\n');
        FUZZ_CHECK(lines.size() >= 3);
        const qint64 size = declared(lines.at(1));
        FUZZ_CHECK(content.size() == std::max<qint64>(0, size));
        FUZZ_CHECK(content == stream.mid(int(end - content.size()), content.size()));
        read.messages << summary(*message);
        start = end;
    }
    return read;
}

// The stream in chunks of pseudo-random sizes, each read from a device or, between messages, appended.
Read chunked(const QByteArray &stream, unsigned seed)
{
    Read read;
    moxDistributedMessageReader reader;
    unsigned state = seed * 2654435761u + 1;
    int pos = 0;
    while (pos < stream.size()) {
        state = state * 1103515245u + 12345u;
        const unsigned pick = (state >> 16) & 0x7fff;
        const int length =
            std::min(stream.size() - pos, int(pick % 8 == 0 ? 1 + pick % 4096 : 1 + pick % 17));
        const QByteArray chunk = stream.mid(pos, length);
        pos += length;
        // Bytes are appended only while no payload is due: readFrom() moves payload bytes.
        if ((pick & 0x100) && !reader.headerComplete()) {
            reader.append(chunk);
        } else {
            QBuffer device;
            device.setData(chunk);
            device.open(QIODevice::ReadOnly);
            reader.readFrom(&device);
        }
        if (!drain(reader, read))
            break;
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray stream(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const Read all = whole(stream);
    const Read cut = chunked(stream, data[0]);
    FUZZ_CHECK(all.refused == cut.refused);
    FUZZ_CHECK(all.messages == cut.messages);
    return 0;
}
