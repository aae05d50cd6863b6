/*
 * Holds the ports of the time-step node and the process it drives.
 */
#ifndef KELVARACOMPOSERNODEHJBTIMESTEPCALCULATION_P_H
#define KELVARACOMPOSERNODEHJBTIMESTEPCALCULATION_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractTimeStepCalculation>

class kelvaraComposerNodeHJBTimeStepCalculationPrivate
{
public:
    kelvaraHJBAbstractTimeStepCalculation *process = nullptr; // the base's
    moxComposerTransmitterReceiver<Spot> i0;
    // May be empty; the process is then given a null array.
    moxComposerTransmitterReceiver<PowerArray> i1;
    moxComposerTransmitterReceiver<Emission> i2;
    moxComposerTransmitterReceiver<Wealth> i3;
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i4;
    moxComposerTransmitterReceiver<kelvaraReferencePeriod> i5;
    // i6 and i7 are optional and leave the process's settings alone when empty, whereas a run
    // stops without i8, i9 or i10.
    moxComposerTransmitterReceiver<double> i6;
    moxComposerTransmitterReceiver<long long> i7;
    moxComposerTransmitterReceiver<double> i8;
    moxComposerTransmitterReceiver<double> i9;
    moxComposerTransmitterReceiver<double> i10;
    // Both outputs point at members of the process, not at values kept here.
    moxComposerTransmitterEmitter<double> o0;
    moxComposerTransmitterEmitter<long long> o1;
};

#endif
