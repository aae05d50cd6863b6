/*
 * Holds the reader node's ports and the array it emits.
 */
#ifndef MOXCOMPOSERNODEARRAYSCALARREADER_P_H
#define MOXCOMPOSERNODEARRAYSCALARREADER_P_H

#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiver>

class moxComposerNodeArrayScalarReaderPrivate
{
public:
    moxComposerTransmitterReceiver<QString> fileIn;
    moxComposerTransmitterEmitterVector<double> arrayOut;
    // Null until the first run or successful read; the node's destructor frees it, as this class
    // does not.
    moxContainerVector<double> *own = nullptr;

    // Replaces the node's array by what a read filled.
    void adopt(moxContainerVector<double> &read);
};

#endif // MOXCOMPOSERNODEARRAYSCALARREADER_P_H
