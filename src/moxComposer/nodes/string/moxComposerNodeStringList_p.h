/*
 * Keeps both ports and the list between them; the list starts empty, and the output is given its
 * address.
 */
#ifndef MOXCOMPOSERNODESTRINGLIST_P_H
#define MOXCOMPOSERNODESTRINGLIST_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeStringListPrivate
{
public:
    moxComposerTransmitterVariant receiver;
    moxComposerTransmitterEmitter<QStringList> emitter;
    QStringList value = QStringList();
};

#endif // MOXCOMPOSERNODESTRINGLIST_P_H
