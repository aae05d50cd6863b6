#ifndef MOXDISTRIBUTEDAUTHENTICATE_H
#define MOXDISTRIBUTEDAUTHENTICATE_H

// The client half of the shared-secret handshake with the server daemon, run right after connecting.

#include <QString>

class moxDistributedSocket;

// Proves the shared secret to the daemon and checks the daemon's proof. The secret is the host's
// own ("<host>_server_secret", then "server_secret") for a controller, "server_secret" for an
// empty host (server and slaves). Without a secret nothing is exchanged and the result is true.
// On failure a log line says why, the socket is aborted and the result is false.
bool moxDistributedAuthenticate(moxDistributedSocket *socket, const QString &host = QString());

#endif
