/*
 * State of the indifference-price node: the process it drives, the view, quota and elasticity
 * inputs, and three vector outputs.
 */
#ifndef KELVARACOMPOSERNODEHJBINDIFFERENCEPRICE_P_H
#define KELVARACOMPOSERNODEHJBINDIFFERENCEPRICE_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractIndifferencePrice>

class kelvaraComposerNodeHJBIndifferencePricePrivate
{
public:
    kelvaraHJBAbstractIndifferencePrice *process = nullptr; // the base's
    moxComposerTransmitterReceiver<moxAbstractView> i0;
    // Optional quota, unlike i0 and i2, which run() requires.
    moxComposerTransmitterReceiver<double> i1;
    moxComposerTransmitterReceiver<double> i2;
    moxComposerTransmitterEmitterVector<double> o0;
    moxComposerTransmitterEmitterVector<double> o1;
    moxComposerTransmitterEmitterVector<double> o2;
};

#endif
