#ifndef MOXCOMPOSERNODEDATA_P_H
#define MOXCOMPOSERNODEDATA_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <moxMath/moxVector>

class moxComposerNodeDataPrivate
{
public:
    // Input 1 "data": kept for the port numbers; run() does not read it.
    moxComposerTransmitterReceiver<moxAbstractData> dataIn;
    moxComposerTransmitterReceiver<QString> string;
    moxComposerTransmitterReceiver<moxVectorReal> vector;
    moxComposerTransmitterEmitter<moxAbstractData> dataOut;
    moxAbstractData *data = nullptr;
};

#endif // MOXCOMPOSERNODEDATA_P_H
