#ifndef MOXCOMPOSERNODESTRING_P_H
#define MOXCOMPOSERNODESTRING_P_H

#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterVariant.h"

class moxComposerNodeStringPrivate
{
public:
    moxComposerTransmitterVariant receiver;
    moxComposerTransmitterEmitter<QString> emitter;
    QString value = QString();
};

#endif // MOXCOMPOSERNODESTRING_P_H
