/*
 * Instantiates the container receiver for items of double, 3D vectors, containers of 3D vectors
 * and pointers to containers of double.
 */
#include "moxComposerTransmitterReceiverVector.h"

#include <moxMath/moxVector3D.h>

template class moxComposerTransmitterReceiverVector<double>;
template class moxComposerTransmitterReceiverVector<moxVector3D<double>>;
template class moxComposerTransmitterReceiverVector<moxContainerVector<moxVector3D<double>>>;
template class moxComposerTransmitterReceiverVector<moxContainerVector<double> *>;
