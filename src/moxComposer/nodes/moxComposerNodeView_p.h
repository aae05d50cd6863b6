/*
 * Ports of the view node and the view it last worked on; the geometry values are real-valued
 * vectors and a quaternion.
 */
#ifndef MOXCOMPOSERNODEVIEW_P_H
#define MOXCOMPOSERNODEVIEW_P_H

#include <moxComposer/moxComposerTransmitterReceiver>

#include <moxMath/moxQuaternion>
#include <moxMath/moxVector3D>

class moxAbstractView;

class moxComposerNodeViewPrivate
{
public:
    moxComposerTransmitterReceiver<QString> type;
    moxComposerTransmitterReceiver<bool> fullscreen;
    moxComposerTransmitterReceiver<moxVector3DReal> headPosition;
    moxComposerTransmitterReceiver<moxQuaternionReal> headOrientation;
    moxComposerTransmitterReceiver<moxVector3DReal> screenUpperLeft;
    moxComposerTransmitterReceiver<moxVector3DReal> screenLowerLeft;
    moxComposerTransmitterReceiver<moxVector3DReal> screenLowerRight;
    // Read as a list in run, unlike the receivers of single values.
    moxComposerTransmitterReceiver<moxAbstractData> data;
    // Fetched again by each run, and null before the first.
    moxAbstractView *view = nullptr;
};

#endif // MOXCOMPOSERNODEVIEW_P_H
