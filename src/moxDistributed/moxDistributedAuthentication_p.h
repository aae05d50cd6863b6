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
    Refused // the file cannot be used (an Error line names it and the reason)
};

// "<host>_server_secret" then "server_secret" of the group "[distributed]", each the raw text after
// its "=", trimmed; only "server_secret" for an empty host. The file is read, never written. Refused
// (an Error line naming the file and the reason) for a symbolic link, anything but a regular file,
// a file that group or others may use, or one beyond 64 KiB. Present tells whether anything is there.
Secret readSecret(const QString &host, QByteArray *secret, bool *present = nullptr);
// "server_secret" of the secret file, Warn below 16 characters. Where there is no file at all, one
// is created with a random secret (64 hexadecimal digits, owner-only); a file that exists without
// the key is refused, never rewritten, and so is one that cannot be created.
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
