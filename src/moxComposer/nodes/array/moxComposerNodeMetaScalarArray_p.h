/*
 * Keeps the ports of the four list nodes. The lists hold raw pointers, so destroying one of these
 * objects frees no array of reals.
 */
#ifndef MOXCOMPOSERNODEMETASCALARARRAY_P_H
#define MOXCOMPOSERNODEMETASCALARARRAY_P_H

#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterReceiverVector>
#include "moxMath/moxVector.h"

typedef moxContainerVector<double> moxMetaScalarItem;

class moxComposerNodeMetaScalarArrayPrivate
{
public:
    moxComposerTransmitterEmitterVector<moxMetaScalarItem *> arraysOut;
    // The one list stored by value here; the node emits its address, so it must not be moved or
    // replaced while others use it.
    moxContainerVector<moxMetaScalarItem *> own;
};

class moxComposerNodeMetaScalarArrayAppendPrivate
{
public:
    moxComposerTransmitterReceiverVector<moxMetaScalarItem *> arraysIn;
    moxComposerTransmitterReceiverVector<double> arrayIn;
    moxComposerTransmitterEmitterVector<moxMetaScalarItem *> arraysOut;
    moxContainerVector<moxMetaScalarItem *> *last = nullptr;
};

class moxComposerNodeMetaScalarArrayExtractorPrivate
{
public:
    moxComposerTransmitterReceiverVector<moxMetaScalarItem *> arraysIn;
    moxComposerTransmitterReceiver<long long> indexIn;
    // Carries a plain array of reals, so nodes that know nothing of lists can take it.
    moxComposerTransmitterEmitterVector<double> arrayOut;
    moxMetaScalarItem *last = nullptr;
};

class moxComposerNodeMetaScalarArrayReplacePrivate
{
public:
    moxComposerTransmitterReceiverVector<moxMetaScalarItem *> arraysIn;
    // Needs at least one value per listed array, whereas indexIn gives a single position used in
    // all of them.
    moxComposerTransmitterReceiver<moxVector<double>> vectorIn;
    moxComposerTransmitterReceiver<long long> indexIn;
    moxComposerTransmitterEmitterVector<moxMetaScalarItem *> arraysOut;
    moxContainerVector<moxMetaScalarItem *> *last = nullptr;
};

#endif // MOXCOMPOSERNODEMETASCALARARRAY_P_H
