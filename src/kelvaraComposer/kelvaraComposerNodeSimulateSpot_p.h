/*
 * Private state of the spot simulation node: the current process, four inputs and two output
 * vectors.
 */
#ifndef KELVARACOMPOSERNODESIMULATESPOT_P_H
#define KELVARACOMPOSERNODESIMULATESPOT_P_H

#include "kelvaraComposerMetaTypes.h"

#include <kelvaraCore/kelvaraAbstractSimulateSpot.h>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeSimulateSpotPrivate
{
public:
    // Not owned; replaced at the start of each run and null if no implementation was found.
    kelvaraAbstractSimulateSpot *process = nullptr;

    moxComposerTransmitterReceiver<Spot> spot;
    moxComposerTransmitterReceiver<kelvaraReferencePeriod> referencePeriod;
    moxComposerTransmitterReceiver<double> timeStep;
    moxComposerTransmitterReceiver<double> initialSpotPrice;

    moxComposerTransmitterEmitter<QVector<double>> time;
    moxComposerTransmitterEmitter<QVector<double>> price;
};

#endif // KELVARACOMPOSERNODESIMULATESPOT_P_H
