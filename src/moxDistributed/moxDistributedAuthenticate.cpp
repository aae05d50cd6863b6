/*
 * Proves with a challenge and response that client and server share a secret, and keeps that
 * secret in a file of the user. readSecret() sorts the file into found, none or refused, and the
 * other steps follow from that result. The messages carry no secret, only keyed hashes over one
 * nonce from either side. The client has to wait for the challenge, answer it and then check the
 * server's proof, in that order, because the hashes need both nonces.
 */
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
#include <QFile>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace moxDistributedAuthentication {

// The settings object serves only to work out the path; no value is set, so nothing is written.
QString secretFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orvane"),
                     QStringLiteral("mox-secret"))
        .fileName();
}

namespace {

// The largest secret file read: a few keys, never a document.
constexpr qint64 maximumSecretFile = 65536;
// Below this a secret is easy to guess (Warn at the server's start).
constexpr int shortSecret = 16;

Secret refuse(const QString &path, const char *why)
{
    moxError() << "secret file" << path << why << ": refused";
    return Refused;
}

// The value of "key=" in the group "[distributed]": the raw text after the first "=", trimmed.
// Commas, semicolons and quotes are part of the secret; comment lines and lines without "=" are
// passed over. A null array when the key is not there.
QByteArray valueOf(const QByteArray &text, const QByteArray &key)
{
    // A group header switches this on or off, so keys ahead of the first header or in other groups
    // are ignored.
    bool inGroup = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inGroup = line == "[distributed]";
            continue;
        }
        if (!inGroup || line.startsWith(';') || line.startsWith('#'))
            continue;
        // Only the first "=" separates: "server_secret = a=b;c" gives "a=b;c". A line that begins
        // with "=" has no key and is passed over.
        const int equal = line.indexOf('=');
        if (equal > 0 && line.left(equal).trimmed() == key)
            return line.mid(equal + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

// Looks for the host's own key first, for host "alpha" that is "alpha_server_secret", then for
// "server_secret". The output is cleared at the start, so it stays empty unless the result is
// Found. The present flag tells a missing file from one without a usable key.
Secret readSecret(const QString &host, QByteArray *secret, bool *present)
{
    secret->clear();
    const QString path = secretFile();
    const QByteArray name = QFile::encodeName(path);
    // lstat() describes a link itself where stat() would follow it, which the link test below
    // depends on.
    struct stat info;
    const bool exists = ::lstat(name.constData(), &info) == 0;
    if (present)
        *present = exists;
    if (!exists)
        return NoSecret;
    // A link could point the programs at a file of someone else's choice, or let them create one.
    if (S_ISLNK(info.st_mode))
        return refuse(path, "is a symbolic link");
    if (!S_ISREG(info.st_mode))
        return refuse(path, "is not a regular file");
    // Any permission bit for group or others refuses the file: mode 0600 passes, 0640 does not.
    if (info.st_mode & (S_IRWXG | S_IRWXO)) {
        moxError() << "secret file" << path << "may be used by group or others: refused (chmod 600 it)";
        return Refused;
    }
    if (info.st_size > maximumSecretFile)
        return refuse(path, "is larger than 65536 bytes");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        moxError() << "secret file" << path << "cannot be read:" << file.errorString();
        return Refused;
    }
    // The read is bounded too, in case the file has grown since its size was checked.
    const QByteArray text = file.read(maximumSecretFile + 1);
    QByteArray value;
    if (!host.isEmpty())
        value = valueOf(text, host.toUtf8() + "_server_secret");
    // A host key with nothing after the "=" also falls back to the general one.
    if (value.isEmpty())
        value = valueOf(text, "server_secret");
    if (value.isEmpty())
        return NoSecret;
    *secret = value;
    return Found;
}

// Creates a secret only when there is no file at all; Found and Refused are handed back as they
// are.
Secret readOrCreateServerSecret(QByteArray *secret)
{
    bool present = false;
    const Secret found = readSecret(QString(), secret, &present);
    const QString path = secretFile();
    // This only warns: a short secret is still used.
    if (found == Found && secret->size() < shortSecret)
        moxWarn() << "secret file" << path << ": the secret has" << secret->size()
                  << "characters, fewer than" << shortSecret << "are easy to guess";
    if (found != NoSecret)
        return found;
    // A file of the user's is never rewritten: its other lines would be lost, and clients hold
    // the secret it gives.
    if (present)
        return refuse(path, "holds no server_secret in [distributed] (add a line server_secret=<text>)");
    // Eight words of 32 bits make 32 random bytes, or 64 hex characters.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray value = QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex();
    const QString directory = QFileInfo(path).absolutePath();
    auto failed = [&path](const QString &why) {
        moxError() << "secret file" << path << "cannot be created:" << why;
        return Refused;
    };
    if (!QDir().mkpath(directory))
        return failed(QStringLiteral("no directory"));
    // Written whole under another name (created owner-only), then linked in: a file another
    // server created meanwhile is never replaced.
    QTemporaryFile file(directory + QStringLiteral("/mox-secret-XXXXXX"));
    if (!file.open())
        return failed(file.errorString());
    // The flush must come before the link, since other programs can read the file as soon as it
    // has its final name.
    const bool written = file.write("[distributed]\nserver_secret=" + value + "\n") > 0 && file.flush();
    if (!written)
        return failed(file.errorString());
    const QByteArray from = QFile::encodeName(file.fileName()), to = QFile::encodeName(path);
    // link() does not overwrite: if the name exists it fails with EEXIST, which is accepted here.
    // The temporary name is removed with the object while the linked one stays.
    if (::link(from.constData(), to.constData()) != 0 && errno != EEXIST)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    // Reads the file back instead of returning the new value, so that when two servers start
    // together both end up with the secret of whichever linked first.
    return readSecret(QString(), secret);
}

// 16 random bytes as 32 lowercase hex digits, the form isNonce() accepts.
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

// Hashes, for example, "client:" followed by the 64 digits of both nonces. The side is part of the
// text, so the client's answer sent back to it does not pass as the server's proof.
QByteArray mac(const QByteArray &secret, const char *side, const QString &serverNonce,
               const QString &clientNonce)
{
    const QByteArray text = QByteArray(side) + ':' + serverNonce.toLatin1() + clientNonce.toLatin1();
    return QMessageAuthenticationCode::hash(text, secret, QCryptographicHash::Sha256).toHex();
}

// Gathers the differences over the full length instead of stopping at the first, so the time taken
// does not show how many leading bytes match.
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
    // This conversion also succeeds for an IPv4 address mapped into IPv6.
    const quint32 ipv4 = address.toIPv4Address(&ok);
    if (ok)
        return (ipv4 >> 24) == 127;
    return address == QHostAddress(QHostAddress::LocalHostIPv6);
}

} // namespace moxDistributedAuthentication

namespace {
const char authenticateSignature[] = "bool moxDistributedAuthenticate(moxDistributedSocket*, QString)";
}

// With no secret set up, no challenge is awaited and the result is true. On false the socket has
// been aborted and cannot be used further.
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
    // Applies to each of the two waits separately, so the handshake may take up to twice this
    // long.
    const int wait = moxDistributedWaits::scaled(moxDistributedWaits::authChallenge);
    std::unique_ptr<moxDistributedMessage> challenge = p->waitMessage(socket, wait);
    if (!challenge || challenge->method() != moxDistributedMessage::AUTHCHALLENGE ||
        !isNonce(challenge->jobid()))
        return fail("no authentication challenge from the server");
    const QString serverNonce = challenge->jobid();
    const QString clientNonce = nonce();
    // The job id carries both parts: 64 hex digits of hash, a slash and the 32 digits of the
    // client's nonce, which the server needs to compute the same hash.
    moxDistributedMessage response(moxDistributedMessage::AUTHRESPONSE,
                                   QString::fromLatin1(mac(secret, "client", serverNonce, clientNonce)) +
                                       QLatin1Char('/') + clientNonce,
                                   -2, 0, QString(), QByteArray(), {});
    socket->sendRequest(&response);
    std::unique_ptr<moxDistributedMessage> proof = p->waitMessage(socket, wait);
    // The proof covers the client's fresh nonce, so an answer from an earlier connection does not
    // match.
    if (!proof || proof->method() != moxDistributedMessage::AUTHRESPONSE ||
        !equal(proof->jobid().toLatin1(), mac(secret, "server", serverNonce, clientNonce)))
        return fail("the server did not prove the shared secret");
    return true;
}
