/*
 * Ports of the optimizer node and the optimizer it made last.
 */
#ifndef KELVARACOMPOSERNODEOPTIMIZER_P_H
#define KELVARACOMPOSERNODEOPTIMIZER_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraOptimizer/OptimizerFactory.h>

class kelvaraComposerNodeOptimizerPrivate
{
public:
    /* Owned: deleted at the next accepted run or by the node's destructor. */
    Optimizer *optimizer = nullptr;
    moxComposerTransmitterReceiver<long long> i0;
    moxComposerTransmitterReceiver<double> i1;
    moxComposerTransmitterReceiver<long long> i2;
    moxComposerTransmitterReceiver<double> i3;
    moxComposerTransmitterReceiver<long long> i4;
    moxComposerTransmitterEmitter<Optimizer> o0;
};

#endif
