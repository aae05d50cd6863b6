/*
 * State of the boundary-condition node: the process it drives, three input ports and the output
 * port for the resulting boundary.
 */
#ifndef KELVARACOMPOSERNODEHJBBOUNDARYCONDITIONS_P_H
#define KELVARACOMPOSERNODEHJBBOUNDARYCONDITIONS_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractBoundaryConditions>
#include <kelvaraHJB/kelvaraStructuredGridBoundary>

class kelvaraComposerNodeHJBBoundaryConditionsPrivate
{
public:
    kelvaraHJBAbstractBoundaryConditions *process = nullptr; // the base's
    moxComposerTransmitterReceiver<double> i0;
    // Required by run(), as is i2.
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i1;
    moxComposerTransmitterReceiver<kelvaraData> i2;
    moxComposerTransmitterEmitter<kelvaraStructuredGridBoundary> o0;
};

#endif
