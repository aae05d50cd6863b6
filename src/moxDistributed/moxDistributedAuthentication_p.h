#ifndef MOXDISTRIBUTEDAUTHENTICATION_P_H
#define MOXDISTRIBUTEDAUTHENTICATION_P_H

// The shared secret and the handshake's values. The secret lives in its own settings file
// (organisation "orvane", application "mox-secret", group "distributed"), readable by its owner only.

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace moxDistributedAuthentication {

enum Secret
{
    NoSecret,
    Found,
    Refused // the file may be read or written by group or others (an Error line names it)
};

// "<host>_server_secret" then "server_secret"; only "server_secret" for an empty host.
Secret readSecret(const QString &host, QByteArray *secret);
// "server_secret" of the secret file, created at random (64 hexadecimal digits, the file owner-only)
// when the file has none; Refused with an Error line when it cannot be written or may be read by others.
Secret readOrCreateServerSecret(QByteArray *secret);
// The path of the secret file.
QString secretFile();

// 32 hexadecimal digits from the system's random source.
QString nonce();
bool isNonce(const QString &text);
// Hex HMAC-SHA256 under the secret of side ("client" or "server"), ":", server nonce, client nonce.
QByteArray mac(const QByteArray &secret, const char *side, const QString &serverNonce,
               const QString &clientNonce);
// Compares in time that depends on the lengths only.
bool equal(const QByteArray &a, const QByteArray &b);

// True for loopback addresses, IPv4-mapped ones included.
bool isLocalPeer(const QHostAddress &address);

} // namespace moxDistributedAuthentication

#endif
