#ifndef MOXCOMPOSERNODEARRAYSCALAROPERATORBINARY_P_H
#define MOXCOMPOSERNODEARRAYSCALAROPERATORBINARY_P_H

#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiverVector>

class moxComposerNodeArrayScalarOperatorBinaryPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> lhsIn;
    moxComposerTransmitterReceiverVector<double> rhsIn;
    moxComposerTransmitterEmitterVector<double> arrayOut;
    moxContainerVector<double> *result = nullptr;

    // A failed run empties the result and withdraws it; receivers may still hold the pointer.
    void withdraw();
};

#endif // MOXCOMPOSERNODEARRAYSCALAROPERATORBINARY_P_H
