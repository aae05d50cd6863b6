#ifndef MOXCOMPOSERNODESTRINGOPERATORUNARY_P_H
#define MOXCOMPOSERNODESTRINGOPERATORUNARY_P_H

#include "moxComposerTransmitterEmitter.h"
#include "moxComposerTransmitterReceiver.h"

#include <QString>

class moxComposerNodeStringOperatorUnaryPrivate
{
public:
    moxComposerTransmitterReceiver<QString> input;
    moxComposerTransmitterEmitter<QString> output;
    QString result;
};

#endif // MOXCOMPOSERNODESTRINGOPERATORUNARY_P_H
