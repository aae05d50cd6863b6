#ifndef MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIER_P_H
#define MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIER_P_H

#include "moxComposerTransmitterEmitterVector.h"
#include "moxComposerTransmitterReceiverVector.h"
#include "moxComposerTransmitterVariant.h"

class moxComposerNodeArrayScalarOperatorModifierPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterVariant indexIn;
    moxComposerTransmitterVariant valueIn;
    moxComposerTransmitterEmitterVector<double> arrayOut;
};

#endif // MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIER_P_H
