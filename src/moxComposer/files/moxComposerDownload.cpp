/*
 * Fetches one URL body into a caller's device with Qt's network classes, one request at a time.
 * get() starts a request and returns its id. From then on the reply's signals move the data:
 * readyRead writes chunks to the device, and finished settles the status and error text and emits
 * requestFinished. wait() runs a local event loop until that signal, and fetch() chains the two.
 * The calling thread needs to run events for anything to arrive, and the device has to stay valid
 * until the request ends.
 */
#include "moxComposerDownload.h"

#include <moxLog/moxLog>

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

// State of the latest request; get() resets it. finished starts true, so isFinished() holds before
// the first request, whose id is 1.
class moxComposerDownloadPrivate
{
public:
    QList<QSslCertificate> caCertificates;
    int timeout = 30000;
    int requestId = 0;
    bool finished = true;
    bool timedOut = false;
    int status = 0;
    QString error;
    QString writeError;
    QNetworkAccessManager *manager = nullptr;
    QPointer<QNetworkReply> reply;
    QIODevice *device = nullptr;
    QTimer timer;
};

moxComposerDownload::moxComposerDownload(QObject *parent) : QObject(parent), d(new moxComposerDownloadPrivate)
{
    d->timer.setSingleShot(true);
    // timedOut is set before abort(), because abort() can run the finished handler at once and
    // that handler picks its message by the flag.
    QObject::connect(&d->timer, &QTimer::timeout, this, [this] {
        if (d->reply && !d->finished) {
            d->timedOut = true;
            d->reply->abort();
        }
    });
}

moxComposerDownload::~moxComposerDownload()
{
    // Cut the signals first, so that abort() can't call back into an object being destroyed. The
    // reply goes before the manager that made it.
    if (d->reply) {
        d->reply->disconnect(this);
        d->reply->abort();
    }
    delete d->reply;
    delete d->manager;
    delete d;
}

void moxComposerDownload::setCaCertificates(const QList<QSslCertificate> &certificates)
{
    d->caCertificates = certificates;
}

QList<QSslCertificate> moxComposerDownload::caCertificates() const
{
    return d->caCertificates;
}

void moxComposerDownload::setTimeout(int milliseconds)
{
    d->timeout = milliseconds;
}

int moxComposerDownload::timeout() const
{
    return d->timeout;
}

int moxComposerDownload::get(const QUrl &url, QIODevice *device)
{
    // A new request replaces a running one. Its signals are cut off, so requestFinished is not
    // emitted for the old id, and wait() on that id returns false.
    if (d->reply) {
        d->reply->disconnect(this);
        d->reply->abort();
        d->reply->deleteLater();
    }
    // Made here, so that it lives in the thread that downloads.
    if (!d->manager)
        d->manager = new QNetworkAccessManager;

    const int id = ++d->requestId;
    d->finished = false;
    d->timedOut = false;
    d->status = 0;
    d->error.clear();
    d->writeError.clear();
    d->device = device;

    const bool secure = url.scheme().toLower() == QLatin1String("https");
    // Rebuilt from its parts, so user name, password, query and fragment stay out of the request
    // line. Strict mode keeps an encoded path as it is: "/a%20b" would otherwise go out as
    // "/a%2520b".
    QUrl target;
    target.setScheme(secure ? QStringLiteral("https") : QStringLiteral("http"));
    target.setHost(url.host());
    target.setPort(url.port(secure ? 443 : 80));
    target.setPath(url.path(QUrl::FullyEncoded), QUrl::StrictMode);
    if (target.path().isEmpty())
        target.setPath(QStringLiteral("/"));

    QNetworkRequest request(target);
    // A redirect is not followed; a 302 ends in the finished handler as "HTTP status 302".
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!url.userName().isEmpty()) {
        if (secure) {
            const QByteArray pair =
                url.userName(QUrl::FullyDecoded).toUtf8() + ':' + url.password(QUrl::FullyDecoded).toUtf8();
            request.setRawHeader("Authorization", "Basic " + pair.toBase64());
        } else {
            moxWarn() << "Not sending the user name and password of a plain HTTP address to" << url.host();
        }
    }
    if (secure && !d->caCertificates.isEmpty()) {
        // Works on a copy of the default configuration, so the added certificates apply to this
        // request alone.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> certificates = configuration.caCertificates();
        certificates << d->caCertificates;
        configuration.setCaCertificates(certificates);
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(configuration);
    }

    QNetworkReply *reply = d->manager->get(request);
    d->reply = reply;
    QObject::connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error page is not the file.
        if (d->device && code >= 200 && code < 300) {
            const QByteArray bytes = reply->readAll();
            if (d->device->write(bytes) != bytes.size() && d->writeError.isEmpty())
                d->writeError = QStringLiteral("unable to write the file: %1").arg(d->device->errorString());
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, this, [this, reply, id] {
        // The order of the tests matters: an aborted reply carries an error of its own, so the
        // time-out comes first, and a connection lost in the middle of a 200 answer shows up only
        // in reply->error().
        d->timer.stop();
        d->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (d->timedOut)
            d->error = QStringLiteral("no answer within %1 ms").arg(d->timeout);
        else if (d->status == 0)
            d->error = reply->errorString();
        else if (d->status < 200 || d->status > 299)
            d->error = QStringLiteral("HTTP status %1").arg(d->status);
        else if (reply->error() != QNetworkReply::NoError)
            d->error = reply->errorString();
        else if (!d->writeError.isEmpty())
            d->error = d->writeError;
        else if (d->device) {
            const QByteArray rest = reply->readAll();
            if (!rest.isEmpty() && d->device->write(rest) != rest.size())
                d->error = QStringLiteral("unable to write the file: %1").arg(d->device->errorString());
        }
        // State is settled before the signal, so a slot can read the result or call get() again.
        // The reply is deleted later because this runs inside its own signal.
        d->finished = true;
        d->device = nullptr;
        reply->deleteLater();
        emit requestFinished(id, !d->error.isEmpty());
    });
    // Started once and not renewed by progress, so a slow but steady download is cut off too.
    d->timer.start(d->timeout);
    return id;
}

bool moxComposerDownload::wait(int id)
{
    if (id != d->requestId)
        return false;
    if (!d->finished) {
        QEventLoop loop;
        QObject::connect(this, &moxComposerDownload::requestFinished, &loop, &QEventLoop::quit);
        // Without this test, a request that had already finished would leave the loop waiting for
        // a signal that has been emitted.
        if (!d->finished)
            loop.exec();
    }
    return d->error.isEmpty();
}

bool moxComposerDownload::fetch(const QUrl &url, QIODevice *device)
{
    return wait(get(url, device));
}

int moxComposerDownload::requestId() const
{
    return d->requestId;
}

bool moxComposerDownload::isFinished() const
{
    return d->finished;
}

int moxComposerDownload::status() const
{
    return d->status;
}

QString moxComposerDownload::errorString() const
{
    return d->error;
}
