#include "moxDistributedAuthenticate.h"
#include "moxDistributedAuthentication_p.h"

#include "moxDistributedMessage.h"
#include "moxDistributedSocket.h"
#include "moxDistributedSocket_p.h"
#include "moxDistributedWaits_p.h"

#include <moxLog/moxLog>

#include <QDir>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace moxDistributedAuthentication {

QString secretFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orvane"),
                     QStringLiteral("mox-secret"))
        .fileName();
}

Secret readSecret(const QString &host, QByteArray *secret)
{
    secret->clear();
    const QString path = secretFile();
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return NoSecret;
    if (info.st_mode & (S_IRWXG | S_IRWXO)) {
        moxError() << "secret file" << path << "may be used by group or others: refused (chmod 600 it)";
        return Refused;
    }
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orvane"),
                       QStringLiteral("mox-secret"));
    settings.beginGroup(QStringLiteral("distributed"));
    QString value;
    if (!host.isEmpty())
        value = settings.value(host + QStringLiteral("_server_secret")).toString();
    if (value.isEmpty())
        value = settings.value(QStringLiteral("server_secret")).toString();
    if (value.isEmpty())
        return NoSecret;
    *secret = value.toUtf8();
    return Found;
}

Secret readOrCreateServerSecret(QByteArray *secret)
{
    const Secret found = readSecret(QString(), secret);
    if (found != NoSecret)
        return found;
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray value = QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex();
    const QString path = secretFile();
    const QString directory = QFileInfo(path).absolutePath();
    auto failed = [&path](const QString &why) {
        moxError() << "secret file" << path << "cannot be created:" << why;
        return Refused;
    };
    if (!QDir().mkpath(directory))
        return failed(QStringLiteral("no directory"));
    if (QFileInfo::exists(path)) {
        // Keys for other hosts only: the server's own is added, the file keeps its owner-only mode.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("distributed/server_secret"), QString::fromLatin1(value));
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return failed(QStringLiteral("not writable"));
    } else {
        // Written whole under another name (created owner-only), then linked in: a file another
        // server created meanwhile is never replaced.
        QTemporaryFile file(directory + QStringLiteral("/mox-secret-XXXXXX"));
        if (!file.open())
            return failed(file.errorString());
        const bool written = file.write("[distributed]\nserver_secret=" + value + "\n") > 0 && file.flush();
        if (!written)
            return failed(file.errorString());
        const QByteArray from = QFile::encodeName(file.fileName()), to = QFile::encodeName(path);
        if (::link(from.constData(), to.constData()) != 0 && errno != EEXIST)
            return failed(QString::fromLocal8Bit(std::strerror(errno)));
    }
    return readSecret(QString(), secret);
}

QString nonce()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex());
}

bool isNonce(const QString &text)
{
    if (text.size() != 32)
        return false;
    for (const QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

QByteArray mac(const QByteArray &secret, const char *side, const QString &serverNonce,
               const QString &clientNonce)
{
    const QByteArray text = QByteArray(side) + ':' + serverNonce.toLatin1() + clientNonce.toLatin1();
    return QMessageAuthenticationCode::hash(text, secret, QCryptographicHash::Sha256).toHex();
}

bool equal(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

bool isLocalPeer(const QHostAddress &address)
{
    bool ok = false;
    const quint32 ipv4 = address.toIPv4Address(&ok);
    if (ok)
        return (ipv4 >> 24) == 127;
    return address == QHostAddress(QHostAddress::LocalHostIPv6);
}

} // namespace moxDistributedAuthentication

namespace {
const char authenticateSignature[] = "bool moxDistributedAuthenticate(moxDistributedSocket*, QString)";
}

bool moxDistributedAuthenticate(moxDistributedSocket *socket, const QString &host)
{
    using namespace moxDistributedAuthentication;
    QByteArray secret;
    const Secret state = readSecret(host, &secret);
    if (state == NoSecret)
        return true;
    auto fail = [socket](const char *why) {
        moxWarn() << authenticateSignature << why;
        socket->abort();
        return false;
    };
    if (state == Refused)
        return fail("no usable shared secret");
    moxDistributedSocketPrivate *p = moxDistributedSocketPrivate::get(socket);
    const int wait = moxDistributedWaits::scaled(moxDistributedWaits::authChallenge);
    std::unique_ptr<moxDistributedMessage> challenge = p->waitMessage(socket, wait);
    if (!challenge || challenge->method() != moxDistributedMessage::AUTHCHALLENGE ||
        !isNonce(challenge->jobid()))
        return fail("no authentication challenge from the server");
    const QString serverNonce = challenge->jobid();
    const QString clientNonce = nonce();
    moxDistributedMessage response(moxDistributedMessage::AUTHRESPONSE,
                                   QString::fromLatin1(mac(secret, "client", serverNonce, clientNonce)) +
                                       QLatin1Char('/') + clientNonce,
                                   -2, 0, QString(), QByteArray(), {});
    socket->sendRequest(&response);
    std::unique_ptr<moxDistributedMessage> proof = p->waitMessage(socket, wait);
    if (!proof || proof->method() != moxDistributedMessage::AUTHRESPONSE ||
        !equal(proof->jobid().toLatin1(), mac(secret, "server", serverNonce, clientNonce)))
        return fail("the server did not prove the shared secret");
    return true;
}
