#ifndef REMOTEFIXTURES_H
#define REMOTEFIXTURES_H

// Fixtures of the remote node tests: compositions read from text, raw protocol messages read off a
// socket, and a recording peer that stands in for a server daemon.

#include "../fileFixtures.h"

#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedSocket>
#include <moxDistributed/tests/moxDistributedPeer.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QStringList>
#include <QTcpSocket>
#include <QTest>

// A composition text from the content of its root.
inline QString tstComposition(const QString &content)
{
    return QStringLiteral("<!DOCTYPE mox>\n<mox>\n%1</mox>\n").arg(content);
}

inline QString tstEdge(int from, int fromPort, const char *fromType, int to, int toPort, const char *toType)
{
    return QStringLiteral("<edge><source node=\"%1\" id=\"%2\" type=\"%3\"/><destination node=\"%4\" "
                          "id=\"%5\" type=\"%6\"/></edge>\n")
        .arg(from)
        .arg(fromPort)
        .arg(QLatin1String(fromType))
        .arg(to)
        .arg(toPort)
        .arg(QLatin1String(toType));
}

// One message as it crossed the wire.
struct tstWireMessage
{
    QByteArray request;
    QHash<QByteArray, QByteArray> headers;
    QByteArray content;
    bool complete = false;
    QByteArray type() const { return headers.value("content-type"); }
};

// Cuts one message off the front of the bytes; false while it has not come whole.
inline bool tstCutMessage(QByteArray &bytes, tstWireMessage *message)
{
    const int end = bytes.indexOf("\n\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    tstWireMessage m;
    m.request = lines.value(0);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        m.headers.insert(lines.at(i).left(colon), lines.at(i).mid(colon + 1).trimmed());
    }
    const int size = m.headers.value("content-size").toInt();
    if (bytes.size() < end + 2 + size)
        return false;
    m.content = bytes.mid(end + 2, size);
    m.complete = true;
    bytes.remove(0, end + 2 + size);
    *message = m;
    return true;
}

// Reads whole messages off a socket while the event loop runs.
class tstWireReader
{
public:
    explicit tstWireReader(QTcpSocket *socket = nullptr) : m_socket(socket) {}
    void setSocket(QTcpSocket *socket) { m_socket = socket; }
    // The next message within the wait; an incomplete one when none came.
    tstWireMessage next(int milliseconds = 20000)
    {
        QDeadlineTimer deadline(milliseconds);
        tstWireMessage message;
        for (;;) {
            if (m_socket)
                m_buffer += m_socket->readAll();
            if (tstCutMessage(m_buffer, &message) || deadline.hasExpired())
                return message;
            QTest::qWait(5);
        }
    }
    // Every message that comes within the wait.
    QList<tstWireMessage> all(int milliseconds = 300)
    {
        QList<tstWireMessage> result;
        for (;;) {
            tstWireMessage message = next(milliseconds);
            if (!message.complete)
                return result;
            result << message;
        }
    }

private:
    QTcpSocket *m_socket = nullptr;
    QByteArray m_buffer;
};

// The bytes of one answer of a server.
inline QByteArray tstWire(moxDistributedMessage::Method method, const QString &jobid, int rank = -2,
                          const QByteArray &content = QByteArray(), const QByteArray &type = "json")
{
    const moxDistributedMessage message(method, jobid, qint16(rank), content.size(), type, content, {});
    QByteArray bytes =
        message.req().toLatin1() + "content-size: " + QByteArray::number(content.size()) + "\n";
    if (!content.isEmpty())
        bytes += "content-type: " + type + "\n";
    return bytes + "\n" + content;
}

#endif // REMOTEFIXTURES_H
