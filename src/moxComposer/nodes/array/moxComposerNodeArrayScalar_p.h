/*
 * Holds the ports of an array node together with its own array and a size.
 */
#ifndef MOXCOMPOSERNODEARRAYSCALAR_P_H
#define MOXCOMPOSERNODEARRAYSCALAR_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiverVector>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeArrayScalarPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterVariant sizeIn;
    moxComposerTransmitterVariant valueIn;
    moxComposerTransmitterEmitterVector<double> arrayOut;
    moxComposerTransmitterEmitter<long long> sizeOut;
    // Starts null and is not freed by this class, so the code that allocates it must also delete
    // it.
    moxContainerVector<double> *own = nullptr;
    long long size = 0;
};

#endif // MOXCOMPOSERNODEARRAYSCALAR_P_H
