/*
 * State of the spot node: one port per model parameter and the model built from them.
 */
#ifndef KELVARACOMPOSERNODESPOT_P_H
#define KELVARACOMPOSERNODESPOT_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeSpotPrivate
{
public:
    // Owned by the node; null before the first valid run, and replaced when the type code changes.
    Spot *spot = nullptr;

    // Carries the integer model code, which run() narrows to an int and checks against the range
    // of known models.
    moxComposerTransmitterReceiver<long long> spotType;
    moxComposerTransmitterReceiver<double> spotScale;
    moxComposerTransmitterReceiver<double> volatility;
    moxComposerTransmitterReceiver<double> meanParameter;
    moxComposerTransmitterReceiver<double> meanReversion;
    moxComposerTransmitterReceiver<double> varianceGammaDrift;
    moxComposerTransmitterReceiver<double> gammaCoefficient;
    moxComposerTransmitterReceiver<double> brownianCoefficient;

    moxComposerTransmitterEmitter<Spot> emitter;
};

#endif // KELVARACOMPOSERNODESPOT_P_H
