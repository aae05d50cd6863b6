#ifndef MOXDISTRIBUTEDSOCKETERRORS_P_H
#define MOXDISTRIBUTEDSOCKETERRORS_P_H

// The one-sentence description of a socket error that the slave and the controller log.

#include <QString>

// The description of a QAbstractSocket::SocketError code; a null text for a code outside the table.
QString moxDistributedSocketErrorText(int code);

#endif
