/*
 * Keeps a string node's state together: a variant receiver, a QString emitter and the value, which
 * starts null.
 */
#ifndef MOXCOMPOSERNODESTRING_P_H
#define MOXCOMPOSERNODESTRING_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeStringPrivate
{
public:
    moxComposerTransmitterVariant receiver;
    moxComposerTransmitterEmitter<QString> emitter;
    QString value = QString();
};

#endif // MOXCOMPOSERNODESTRING_P_H
