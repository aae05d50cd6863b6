#ifndef MOXDISTRIBUTEDPEER_H
#define MOXDISTRIBUTEDPEER_H

// Test fixture: a listening socket of this process on 127.0.0.1 standing in for the server daemon.
// It takes the connections that come in, reads what they write and answers with raw bytes.

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

class moxDistributedPeer
{
public:
    // Listens on a free port, or on the first free one from `from` on.
    explicit moxDistributedPeer(quint16 from = 0)
    {
        if (from == 0) {
            m_server.listen(QHostAddress::LocalHost, 0);
            return;
        }
        for (quint32 port = from; port < quint32(from) + 200 && port <= 65535; ++port)
            if (m_server.listen(QHostAddress::LocalHost, quint16(port)))
                return;
    }
    quint16 port() const { return m_server.serverPort(); }
    QString url() const { return QStringLiteral("mox://127.0.0.1:%1").arg(port()); }

    // The next connection, waiting for it while the event loop runs.
    QTcpSocket *accept(int milliseconds = 10000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!m_server.hasPendingConnections() && !deadline.hasExpired())
            QTest::qWait(5);
        m_last = m_server.nextPendingConnection();
        return m_last;
    }
    QTcpSocket *last() const { return m_last; }

    // Exactly count bytes from the last connection, or what came before the wait ran out.
    QByteArray read(int count, int milliseconds = 10000)
    {
        QByteArray bytes;
        QDeadlineTimer deadline(milliseconds);
        while (m_last && bytes.size() < count && !deadline.hasExpired()) {
            bytes += m_last->read(count - bytes.size());
            if (bytes.size() < count)
                QTest::qWait(5);
        }
        return bytes;
    }
    // Whatever arrives within the wait.
    QByteArray readAll(int milliseconds = 200)
    {
        QTest::qWait(milliseconds);
        return m_last ? m_last->readAll() : QByteArray();
    }
    void write(const QByteArray &bytes)
    {
        if (!m_last)
            return;
        m_last->write(bytes);
        m_last->flush();
    }

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_last;
};

#endif
