#ifndef TESTHTTPSSERVER_H
#define TESTHTTPSSERVER_H

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 for the updater tests: TLS with the test certificate, or plain TCP.
class testHttpsServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit testHttpsServer(bool tls = true, QObject *parent = nullptr);

    void serve(const QString &path, const QByteArray &body, int status = 200);
    void redirect(const QString &path, const QString &location);
    // Answers "200" announcing more bytes than body, sends body and closes: a connection lost mid-way.
    void serveCut(const QString &path, const QByteArray &body);
    QString url(const QString &path) const;

    int connections = 0;
    QStringList requests;

    static QSslCertificate certificate();
    static QSslKey key();

protected:
    void incomingConnection(qintptr handle) override;

private:
    void answer(QTcpSocket *socket);

    struct Response
    {
        int status;
        QByteArray body;
        QByteArray location;
        int announced;
    };
    bool tls;
    QHash<QString, Response> responses;
    QHash<QTcpSocket *, QByteArray> pending;
};

#endif
