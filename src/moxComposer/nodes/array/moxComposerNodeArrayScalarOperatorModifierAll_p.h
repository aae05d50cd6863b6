#ifndef MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIERALL_P_H
#define MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIERALL_P_H

#include "moxComposerTransmitterEmitterVector.h"
#include "moxComposerTransmitterReceiverVector.h"
#include "moxComposerTransmitterVariant.h"

class moxComposerNodeArrayScalarOperatorModifierAllPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterVariant valueIn;
    moxComposerTransmitterEmitterVector<double> arrayOut;
};

#endif // MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIERALL_P_H
