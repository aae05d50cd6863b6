/*
 * Holds the ports of an array node together with its size and two pointers, to a vector of
 * QVariant and to a vector wrapper.
 */
#ifndef MOXCOMPOSERNODEARRAYDATA_P_H
#define MOXCOMPOSERNODEARRAYDATA_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterVariant>

#include <moxContainer/moxContainerVectorWrapper.h>

class moxComposerNodeArrayDataPrivate
{
public:
    moxComposerTransmitterVariant arrayIn;
    moxComposerTransmitterReceiver<long long> sizeIn;
    moxComposerTransmitterVariant itemIn;
    moxComposerTransmitterVariant arrayOut;
    moxComposerTransmitterEmitter<long long> sizeOut;
    long long size = -1;
    // Both pointers start null and no destructor here frees them, so the code that allocates must
    // also release.
    moxContainerVector<QVariant> *own = nullptr;
    moxContainerVectorWrapper<QVariant> *ownWrapper = nullptr;
};

#endif // MOXCOMPOSERNODEARRAYDATA_P_H
