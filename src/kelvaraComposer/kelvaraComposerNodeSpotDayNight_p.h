/*
 * State of the day/night node: two spot inputs, two hour inputs and the combined model.
 */
#ifndef KELVARACOMPOSERNODESPOTDAYNIGHT_P_H
#define KELVARACOMPOSERNODESPOTDAYNIGHT_P_H

#include "kelvaraComposerMetaTypes.h"

#include <kelvaraModelSpot/SpotDayNight.h>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeSpotDayNightPrivate
{
public:
    // Kept as the concrete type because run() calls its day and night setters; null until the
    // first valid run, then owned.
    SpotDayNight *spot = nullptr;

    moxComposerTransmitterReceiver<Spot> day;
    moxComposerTransmitterReceiver<Spot> night;
    moxComposerTransmitterReceiver<long long> startHourDay;
    moxComposerTransmitterReceiver<long long> startHourNight;

    moxComposerTransmitterEmitter<Spot> emitter;
};

#endif // KELVARACOMPOSERNODESPOTDAYNIGHT_P_H
