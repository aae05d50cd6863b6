/*
 * Plays the web server for the updater tests, answering from a table of prepared responses keyed
 * by path. A test fills the table with serve(), serveCut() or redirect() and takes addresses from
 * url(). Each accepted connection is counted, optionally encrypted, and read until one request
 * header is complete; answer() then logs the path, writes the response and closes. It all runs on
 * signals, so the thread owning the server must keep its event loop running.
 */
#include "testHttpsServer.h"

#include <QFile>
#include <QSslSocket>

testHttpsServer::testHttpsServer(bool tls, QObject *parent) : QTcpServer(parent), tls(tls)
{
    // Port 0 lets the system pick a free port, which url() reads back through serverPort().
    listen(QHostAddress::LocalHost, 0);
}

void testHttpsServer::serve(const QString &path, const QByteArray &body, int status)
{
    responses.insert(path, Response{status, body, QByteArray(), body.size()});
}

void testHttpsServer::serveCut(const QString &path, const QByteArray &body)
{
    // Announces 1000 bytes more than it sends, so a 34-byte body goes out with a Content-Length of
    // 1034.
    responses.insert(path, Response{200, body, QByteArray(), body.size() + 1000});
}

void testHttpsServer::redirect(const QString &path, const QString &location)
{
    responses.insert(path, Response{302, QByteArray(), location.toUtf8(), 0});
}

QString testHttpsServer::url(const QString &path) const
{
    return QString("%1://127.0.0.1:%2%3").arg(tls ? "https" : "http").arg(serverPort()).arg(path);
}

QSslCertificate testHttpsServer::certificate()
{
    QFile file(":/updater/test-server.crt");
    file.open(QIODevice::ReadOnly);
    return QSslCertificate(file.readAll(), QSsl::Pem);
}

QSslKey testHttpsServer::key()
{
    QFile file(":/updater/test-server.key");
    file.open(QIODevice::ReadOnly);
    return QSslKey(file.readAll(), QSsl::Rsa, QSsl::Pem);
}

void testHttpsServer::incomingConnection(qintptr handle)
{
    ++connections;
    QSslSocket *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    // An encrypted socket signals readyRead for decrypted data, so answer() reads plain HTTP in
    // both modes.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The buffer is keyed by the socket's address, so it must go with the socket; a later socket
    // could get the same address.
    connect(socket, &QObject::destroyed, this, [this, socket] { pending.remove(socket); });
    if (tls) {
        socket->setLocalCertificate(certificate());
        socket->setPrivateKey(key());
        socket->startServerEncryption();
    }
}

void testHttpsServer::answer(QTcpSocket *socket)
{
    QByteArray &received = pending[socket];
    // A request may arrive in pieces, so the bytes are gathered until the blank line that ends the
    // header.
    received += socket->readAll();
    const int end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // The second word of the request line is the path: "GET /version.xml HTTP/1.1" gives
    // "/version.xml".
    const QList<QByteArray> words = received.left(received.indexOf("\r\n")).split(' ');
    const QString path = words.size() > 1 ? QString::fromLatin1(words.at(1)) : QString();
    requests << path;
    received.clear();

    // Any path without an entry gets a 404; 9 is the length of "not found".
    const Response response = responses.value(path, Response{404, QByteArray("not found"), QByteArray(), 9});
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    reply += "Content-Type: application/octet-stream\r\n";
    reply += "Content-Length: " + QByteArray::number(response.announced) + "\r\n";
    if (!response.location.isEmpty())
        reply += "Location: " + response.location + "\r\n";
    reply += "Connection: close\r\n\r\n";
    reply += response.body;
    socket->write(reply);
    // Closing this way still sends what write() has queued before the connection ends.
    socket->disconnectFromHost();
}
