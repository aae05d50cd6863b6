/*
 * Holds the input and output ports of the array copy node; there is no array member here, only the
 * ports.
 */
#ifndef MOXCOMPOSERNODEARRAYSCALARCOPY_P_H
#define MOXCOMPOSERNODEARRAYSCALARCOPY_P_H

#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiverVector>

class moxComposerNodeArrayScalarCopyPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterEmitterVector<double> arrayOut;
};

#endif // MOXCOMPOSERNODEARRAYSCALARCOPY_P_H
