/*
 * Maps a socket error code to an English sentence for the log by using the code as an index into a
 * fixed table.
 */
#include "moxDistributedSocketErrors_p.h"

// The null text for an unknown code differs from an empty one on purpose of the callers' test:
// moxDistributedSlave::error() checks isNull() and then logs nothing.
QString moxDistributedSocketErrorText(int code)
{
    // The order must follow the values of QAbstractSocket::SocketError from 0 on: code 2, host not
    // found, picks the third text. Neighbouring literals without a comma between them join into
    // one entry, so a lost or added comma shifts all later texts to the wrong codes.
    static const char *const texts[] = {
        "The connection was refused by the peer (or timed out).",
        "The remote host closed the connection. Note that the slave socket (i.e., this socket) will be "
        "closed "
        "after the remote close notification has been sent.",
        "The host address was not found.",
        "The socket operation failed because the application lacked the required privileges.",
        "The local system ran out of resources (e.g., too many sockets).",
        "The socket operation timed out.",
        "The datagram was larger than the operating system's limit (which can be as low as 8192 bytes).",
        "An error occurred with the network (e.g., the network cable was accidentally plugged out).",
        "The address specified to QUdpSocket::bind() is already in use and was set to be exclusive.",
        "The address specified to QUdpSocket::bind() does not belong to the host.",
        "The requested socket operation is not supported by the local operating system (e.g., lack of IPv6 "
        "support).",
        "Used by QAbstractSocketEngine only, The last operation attempted has not finished yet (still in "
        "progress "
        "in the background).",
        "The socket is using a proxy, and the proxy requires authentication.",
        "The SSL/TLS handshake failed, so the connection was closed (only used in QSslSocket)",
        "Could not contact the proxy server because the connection to that server was denied",
        "The connection to the proxy server was closed unexpectedly (before the connection to the final peer "
        "was "
        "established)",
        "The connection to the proxy server timed out or the proxy server stopped responding in the "
        "authentication "
        "phase.",
        "The proxy address set with setProxy() (or the application proxy) was not found.",
        "The connection negotiation with the proxy server because the response from the proxy server could "
        "not be "
        "understood.",
    };
    // The unknown error is -1 and cannot be an index, so it is answered before the range check.
    if (code == -1)
        return QStringLiteral("An unidentified error occurred.");
    // The bound follows the table's length: with 19 texts, 18 is the last code that has one and 19
    // gives a null text.
    if (code < 0 || code >= int(sizeof(texts) / sizeof(texts[0])))
        return QString();
    return QString::fromLatin1(texts[code]);
}
