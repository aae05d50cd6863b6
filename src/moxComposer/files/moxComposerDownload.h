#ifndef MOXCOMPOSERDOWNLOAD_H
#define MOXCOMPOSERDOWNLOAD_H

// One HTTP or HTTPS GET into a device, on the calling thread: its own network manager and a local
// event loop, a time-out, the HTTP status checked. A user name and password go over HTTPS only.

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class QIODevice;
class moxComposerDownloadPrivate;

class moxComposerDownload : public QObject
{
    Q_OBJECT

public:
    explicit moxComposerDownload(QObject *parent = nullptr);
    ~moxComposerDownload() override;

    // Accepted in addition to the system's certificates (tests use their own).
    void setCaCertificates(const QList<QSslCertificate> &certificates);
    QList<QSslCertificate> caCertificates() const;
    // Limit of the whole request in milliseconds (30000 by default).
    void setTimeout(int milliseconds);
    int timeout() const;

    // Starts a GET of url, writing the body into device, and returns the request id. The path is
    // sent as url holds it (already encoded); the query is not sent.
    int get(const QUrl &url, QIODevice *device);
    // Runs a local event loop until the request of id finishes or the time-out; true on success.
    bool wait(int id);
    // Both: get() then wait().
    bool fetch(const QUrl &url, QIODevice *device);

    int requestId() const;
    bool isFinished() const;
    // HTTP status of the last answer, 0 when none came.
    int status() const;
    // Why the last request failed; empty after a success.
    QString errorString() const;

signals:
    void requestFinished(int id, bool error);

private:
    Q_DISABLE_COPY(moxComposerDownload)
    moxComposerDownloadPrivate *d;
};

#endif // MOXCOMPOSERDOWNLOAD_H
