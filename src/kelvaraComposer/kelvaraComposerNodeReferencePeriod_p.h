/*
 * Private state of the reference period node: five texts come in, a period and a double go out.
 */
#ifndef KELVARACOMPOSERNODEREFERENCEPERIOD_P_H
#define KELVARACOMPOSERNODEREFERENCEPERIOD_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeReferencePeriodPrivate
{
public:
    // Owned; created by the first run and reused after that.
    kelvaraReferencePeriod *period = nullptr;

    moxComposerTransmitterReceiver<QString> startDate;
    moxComposerTransmitterReceiver<QString> startHour;
    moxComposerTransmitterReceiver<QString> endDate;
    moxComposerTransmitterReceiver<QString> endHour;
    moxComposerTransmitterReceiver<QString> unitOfTime;

    moxComposerTransmitterEmitter<kelvaraReferencePeriod> periodEmitter;
    // Given the address of the period's own value, so no separate double is stored here.
    moxComposerTransmitterEmitter<double> scaleHourEmitter;
};

#endif // KELVARACOMPOSERNODEREFERENCEPERIOD_P_H
