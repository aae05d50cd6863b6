/*
 * Groups the transmitters of the whole-array nodes, so that the public header needs only a forward
 * declaration.
 */
#ifndef MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIERALL_P_H
#define MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIERALL_P_H

#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiverVector>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeArrayScalarOperatorModifierAllPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    // Read as a double by runOperation, whatever type was connected.
    moxComposerTransmitterVariant valueIn;
    moxComposerTransmitterEmitterVector<double> arrayOut;
};

#endif // MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIERALL_P_H
