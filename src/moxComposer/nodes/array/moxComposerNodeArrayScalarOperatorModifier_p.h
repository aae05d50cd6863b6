/*
 * Groups the transmitters of a node that takes an index besides the array and the value; the
 * members are held by value and live as long as this object.
 */
#ifndef MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIER_P_H
#define MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIER_P_H

#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiverVector>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeArrayScalarOperatorModifierPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterVariant indexIn;
    moxComposerTransmitterVariant valueIn;
    moxComposerTransmitterEmitterVector<double> arrayOut;
};

#endif // MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIER_P_H
