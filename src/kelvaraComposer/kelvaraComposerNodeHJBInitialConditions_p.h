/*
 * State of the initial-condition node: the process it drives, three inputs and the output vector.
 */
#ifndef KELVARACOMPOSERNODEHJBINITIALCONDITIONS_P_H
#define KELVARACOMPOSERNODEHJBINITIALCONDITIONS_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractInitialConditions>

class kelvaraComposerNodeHJBInitialConditionsPrivate
{
public:
    kelvaraHJBAbstractInitialConditions *process = nullptr; // the base's
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i0;
    // Both the input and the storage for the approximation.
    moxComposerTransmitterReceiverVector<double> i1;
    moxComposerTransmitterReceiver<kelvaraData> i2;
    moxComposerTransmitterEmitterVector<double> o0;
};

#endif
