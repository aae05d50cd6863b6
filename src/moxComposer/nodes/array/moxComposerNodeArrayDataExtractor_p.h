/*
 * Keeps the ports of the three extractor nodes and, for the two with an array result, the
 * container that their output points at.
 */
#ifndef MOXCOMPOSERNODEARRAYDATAEXTRACTOR_P_H
#define MOXCOMPOSERNODEARRAYDATAEXTRACTOR_P_H

#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeArrayDataExtractorPrivate
{
public:
    moxComposerTransmitterVariant arrayIn;
    moxComposerTransmitterReceiver<long long> indexIn;
    moxComposerTransmitterVariant itemOut;
};

class moxComposerNodeArrayDataExtractorSubArrayPrivate
{
public:
    moxComposerTransmitterVariant arrayIn;
    moxComposerTransmitterVariant indicesIn;
    moxComposerTransmitterVariant subarrayOut;
    // Null until a run first builds a result, then reused by later runs. The node deletes it after
    // the ports, since this class has no destructor that would.
    moxAbstractContainerWrapper *result = nullptr;
};

class moxComposerNodeArrayDataExtractorArrayPartPrivate
{
public:
    moxComposerTransmitterVariant arrayIn;
    moxComposerTransmitterReceiver<long long> fromIn;
    moxComposerTransmitterReceiver<long long> lengthIn;
    moxComposerTransmitterVariant subarrayOut;
    // Owned and reused in the same way as the result of the index list node.
    moxAbstractContainerWrapper *result = nullptr;
};

#endif // MOXCOMPOSERNODEARRAYDATAEXTRACTOR_P_H
