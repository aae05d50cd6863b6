/*
 * Holds the ports and results of the three array reading nodes. The results are plain members, so
 * they live as long as the node's private object and the emitters can be given their addresses.
 */
#ifndef MOXCOMPOSERNODEARRAYSCALAREXTRACTOR_P_H
#define MOXCOMPOSERNODEARRAYSCALAREXTRACTOR_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterReceiverVector>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeArrayScalarExtractorPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterReceiver<long long> indexIn;
    moxComposerTransmitterEmitter<double> valueOut;
    // Published through valueOut, which the node's constructor points here.
    double value = 0.0;
};

class moxComposerNodeArrayScalarExtractorSubArrayPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterVariant indicesIn;
    moxComposerTransmitterEmitterVector<double> subarrayOut;
    // Cleared and refilled by each successful run, at an unchanged address.
    moxContainerVector<double> result;
};

class moxComposerNodeArrayScalarExtractorArrayPartPrivate
{
public:
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterReceiver<long long> fromIn;
    moxComposerTransmitterReceiver<long long> lengthIn;
    moxComposerTransmitterEmitterVector<double> subarrayOut;
    moxContainerVector<double> result;
};

#endif // MOXCOMPOSERNODEARRAYSCALAREXTRACTOR_P_H
