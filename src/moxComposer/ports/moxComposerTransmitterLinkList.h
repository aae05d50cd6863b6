#ifndef MOXCOMPOSERTRANSMITTERLINKLIST_H
#define MOXCOMPOSERTRANSMITTERLINKLIST_H

// A plain list of link pointers, filled by the connection walk; it owns nothing.

#include "moxComposerTransmitterLink.h"

#include <QList>
#include <QMultiMap>

class moxComposerTransmitterLinkList : public QList<moxComposerTransmitterLink *>
{
public:
    moxComposerTransmitterLinkList() {}
    moxComposerTransmitterLinkList(const moxComposerTransmitterLinkList &other)
        : QList<moxComposerTransmitterLink *>(other)
    {
    }
    moxComposerTransmitterLinkList &operator=(const moxComposerTransmitterLinkList &other)
    {
        QList<moxComposerTransmitterLink *>::operator=(other);
        return *this;
    }
    ~moxComposerTransmitterLinkList() {}
};

// The links of the paths a walk found, under the transmitter that ends each path.
typedef QMultiMap<moxComposerTransmitter *, moxComposerTransmitterLink *> moxComposerTransmitterLinkMap;

#endif // MOXCOMPOSERTRANSMITTERLINKLIST_H
