/*
 * Compiles the container emitter for these item types; T is the item, not the container that
 * setData takes.
 */
#include "moxComposerTransmitterEmitterVector.h"

#include <moxMath/moxVector3D.h>

template class moxComposerTransmitterEmitterVector<double>;
template class moxComposerTransmitterEmitterVector<moxVector3D<double>>;
template class moxComposerTransmitterEmitterVector<moxContainerVector<moxVector3D<double>>>;
template class moxComposerTransmitterEmitterVector<moxContainerVector<double> *>;
