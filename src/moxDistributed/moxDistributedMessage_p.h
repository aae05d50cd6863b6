/*
 * State behind one message, which counts as unrecognised and empty until its fields are set.
 */
#ifndef MOXDISTRIBUTEDMESSAGE_P_H
#define MOXDISTRIBUTEDMESSAGE_P_H

#include "moxDistributedMessage.h"

class moxDistributedMessagePrivate
{
public:
    moxDistributedMessage::Method method = moxDistributedMessage::UNKNOWN;
    QString jobid;
    /* Also the rank the daemon gives its own replies. */
    qint16 rank = -2;
    QHash<QString, QString> headers;
    qint64 size = 0;
    QString type;
    QByteArray content;
};

#endif
