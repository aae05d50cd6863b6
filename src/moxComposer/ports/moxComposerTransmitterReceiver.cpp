/*
 * Compiles the value receiver for each type listed. All members are built, the copying reads
 * included, so a type added here must work with moxComposerValue::copy and assign even if its
 * ports use NoCopy.
 */
#include "moxComposerTransmitterReceiver.h"

#include <moxMath/moxMatrixSquared.h>
#include <moxMath/moxQuaternion.h>
#include <moxMath/moxVector.h>
#include <moxMath/moxVector3D.h>

// The framework's instances; a receiver of int is fed by variants only.
template class moxComposerTransmitterReceiver<bool>;
// Its reads still name the emitter of int, which the included header template supplies.
template class moxComposerTransmitterReceiver<int>;
template class moxComposerTransmitterReceiver<long long>;
template class moxComposerTransmitterReceiver<double>;
template class moxComposerTransmitterReceiver<QString>;
template class moxComposerTransmitterReceiver<moxVector<double>>;
template class moxComposerTransmitterReceiver<moxVector<long long>>;
template class moxComposerTransmitterReceiver<moxVector3D<double>>;
template class moxComposerTransmitterReceiver<moxQuaternion<double>>;
template class moxComposerTransmitterReceiver<moxMatrixSquared<double>>;
template class moxComposerTransmitterReceiver<moxAbstractData>;
