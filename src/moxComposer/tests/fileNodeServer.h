/*
 * Answers HTTP requests on the loopback interface from a table of canned responses and records
 * what was asked. A test fills the table with serve() and silence(), points its client at
 * origin(), then reads the recorded paths, heads and connection count. Each accepted socket
 * collects bytes in its own buffer until a full request head is there, gets one reply and is
 * closed. The sockets are driven by signals, so an event loop has to be running.
 */
#ifndef FILENODESERVER_H
#define FILENODESERVER_H

// A small HTTP server on 127.0.0.1 for the File node tests: TLS with the test certificate or
// plain TCP; it keeps the head of every request and can stay silent on a path.

#include <QFile>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

class fileNodeServer : public QTcpServer
{
    Q_OBJECT

public:
    // Port 0 lets the system pick a free port, which origin() reads back.
    explicit fileNodeServer(bool tls) : tls(tls) { listen(QHostAddress::LocalHost, 0); }

    // Serving the same path again replaces the earlier response.
    void serve(const QByteArray &path, const QByteArray &body, int status = 200)
    {
        responses.insert(path, qMakePair(status, body));
    }
    // Takes precedence over serve() for the same path.
    void silence(const QByteArray &path) { silent << path; }
    QString origin() const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(tls ? "https" : "http").arg(serverPort());
    }
    // The request line's path of each request, and each request's head.
    QList<QByteArray> paths;
    QList<QByteArray> heads;
    int connections = 0;

    static QSslCertificate certificate()
    {
        QFile file(QStringLiteral(":/fileNode/test-server.crt"));
        file.open(QIODevice::ReadOnly);
        return QSslCertificate(file.readAll(), QSsl::Pem);
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        // Counted before the descriptor is adopted, so a failed adoption counts too.
        ++connections;
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Dropping the buffer keeps a later socket at the same address from inheriting old bytes.
        // The pointer serves only as a key here.
        connect(socket, &QObject::destroyed, this, [this, socket] { pending.remove(socket); });
        if (tls) {
            QFile file(QStringLiteral(":/fileNode/test-server.key"));
            file.open(QIODevice::ReadOnly);
            // The certificate and key have to be in place before the handshake starts.
            socket->setLocalCertificate(certificate());
            socket->setPrivateKey(QSslKey(file.readAll(), QSsl::Rsa, QSsl::Pem));
            socket->startServerEncryption();
        }
    }

private:
    void answer(QSslSocket *socket)
    {
        QByteArray &received = pending[socket];
        received += socket->readAll();
        const int end = received.indexOf("\r\n\r\n");
        // A head may arrive in pieces; the buffer keeps them until the blank line comes.
        if (end < 0)
            return;
        const QByteArray head = received.left(end);
        received.clear();
        const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
        // For "GET /a HTTP/1.1" this is "/a".
        const QByteArray path = words.value(1);
        paths << path;
        heads << head;
        // The request is already recorded, and the connection stays open without a reply.
        if (silent.contains(path))
            return;
        const QPair<int, QByteArray> response =
            responses.value(path, qMakePair(404, QByteArray("not found")));
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.first) + " Status\r\n";
        reply += "Content-Length: " + QByteArray::number(response.second.size()) + "\r\n";
        reply += "Connection: close\r\n\r\n";
        reply += response.second;
        socket->write(reply);
        // Closes only after the pending reply has been written.
        socket->disconnectFromHost();
    }

    bool tls;
    QHash<QByteArray, QPair<int, QByteArray>> responses;
    QList<QByteArray> silent;
    QHash<QSslSocket *, QByteArray> pending;
};

#endif // FILENODESERVER_H
