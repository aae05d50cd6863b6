/*
 * Holds the ports and data of the three meta 3D-vector array nodes, one private class per node.
 */
#ifndef MOXCOMPOSERNODEMETAVECTOR3DARRAY_P_H
#define MOXCOMPOSERNODEMETAVECTOR3DARRAY_P_H

#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterReceiverVector>

// One entry of the outer list, itself an array of 3D vectors in double precision.
typedef moxContainerVector<moxVector3D<double>> moxMetaVector3DItem;

class moxComposerNodeMetaVector3DArrayPrivate
{
public:
    moxComposerTransmitterEmitterVector<moxMetaVector3DItem> arraysOut;
    // arraysOut points here from the constructor on.
    moxContainerVector<moxMetaVector3DItem> own;
};

class moxComposerNodeMetaVector3DArrayAppendPrivate
{
public:
    moxComposerTransmitterReceiverVector<moxMetaVector3DItem> arraysIn;
    moxComposerTransmitterReceiverVector<moxVector3D<double>> arrayIn;
    moxComposerTransmitterEmitterVector<moxMetaVector3DItem> arraysOut;
    moxContainerVector<moxMetaVector3DItem> *last = nullptr;
};

class moxComposerNodeMetaVector3DArrayExtractorPrivate
{
public:
    moxComposerTransmitterReceiverVector<moxMetaVector3DItem> arraysIn;
    moxComposerTransmitterReceiver<int> indexIn;
    moxComposerTransmitterEmitterVector<moxVector3D<double>> arrayOut;
    // Copy of the array last extracted; arrayOut points at it after a valid index.
    moxMetaVector3DItem own;
};

#endif // MOXCOMPOSERNODEMETAVECTOR3DARRAY_P_H
