#ifndef MOXCOMPOSERNODEARRAYSCALARCOPY_P_H
#define MOXCOMPOSERNODEARRAYSCALARCOPY_P_H

#include "moxComposerTransmitterEmitterVector.h"
#include "moxComposerTransmitterReceiverVector.h"

class moxComposerNodeArrayScalarCopyPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterEmitterVector<double> arrayOut;
};

#endif // MOXCOMPOSERNODEARRAYSCALARCOPY_P_H
