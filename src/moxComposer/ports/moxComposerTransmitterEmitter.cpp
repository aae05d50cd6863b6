/*
 * Compiles the value emitter once for each type listed. An explicit instantiation builds every
 * member, used or not, so each type needs a meta-type id for the constructor and must suit the
 * moxComposerValue helpers that the overrides call.
 */
#include "moxComposerTransmitterEmitter.h"

#include <moxDistributed/moxDistributedCommunicator.h>
#include <moxMath/moxMatrixSquared.h>
#include <moxMath/moxQuaternion.h>
#include <moxMath/moxVector.h>
#include <moxMath/moxVector3D.h>

// The framework's instances; the application adds its own types in the same way.
template class moxComposerTransmitterEmitter<bool>;
template class moxComposerTransmitterEmitter<long long>;
template class moxComposerTransmitterEmitter<double>;
template class moxComposerTransmitterEmitter<QString>;
template class moxComposerTransmitterEmitter<QStringList>;
template class moxComposerTransmitterEmitter<moxVector<double>>;
template class moxComposerTransmitterEmitter<moxVector<long long>>;
template class moxComposerTransmitterEmitter<moxVector3D<double>>;
template class moxComposerTransmitterEmitter<moxQuaternion<double>>;
template class moxComposerTransmitterEmitter<moxMatrixSquared<double>>;
// Here T is the abstract base itself, so data() yields a base pointer.
template class moxComposerTransmitterEmitter<moxAbstractData>;
template class moxComposerTransmitterEmitter<moxDistributedCommunicator>;
