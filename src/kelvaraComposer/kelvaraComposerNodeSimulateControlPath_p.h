/*
 * Private state of the control path simulation node: the current process, five inputs and eight
 * outputs. The class is plain storage; the node's constructor registers the ports and its run
 * moves data through them.
 */
#ifndef KELVARACOMPOSERNODESIMULATECONTROLPATH_P_H
#define KELVARACOMPOSERNODESIMULATECONTROLPATH_P_H

#include "kelvaraComposerMetaTypes.h"

#include <kelvaraCore/kelvaraAbstractSimulateControlPath.h>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterReceiverVector>

class kelvaraComposerNodeSimulateControlPathPrivate
{
public:
    // Not owned: each run replaces it, possibly with null, and the node's destructor just resets
    // it.
    kelvaraAbstractSimulateControlPath *process = nullptr;

    moxComposerTransmitterReceiver<kelvaraData> data;
    moxComposerTransmitterReceiver<kelvaraReferencePeriod> referencePeriod;
    moxComposerTransmitterReceiver<double> timeStep;
    // Uses the vector receiver, unlike timeStep, because the spot path is a series of values.
    moxComposerTransmitterReceiverVector<double> spotData;
    moxComposerTransmitterReceiver<QString> valueFunctionFile;

    moxComposerTransmitterEmitter<QVector<double>> time;
    moxComposerTransmitterEmitter<QVector<double>> wealthUtility;
    moxComposerTransmitterEmitter<QVector<double>> wealth;
    moxComposerTransmitterEmitter<QVector<double>> cumulatedTotalEmission;
    moxComposerTransmitterEmitter<QVector<double>> cumulatedTotalProductionCapacityUsed;
    moxComposerTransmitterEmitter<QVector<double>> totalProductionCapacityUsed;
    // A list of vectors, where the other outputs are single vectors.
    moxComposerTransmitterEmitter<QList<QVector<double>>> powerPlantsProductionCapacityUsed;
    moxComposerTransmitterEmitter<QVector<double>> meanTimePowerPlantsProductionCapacityUsed;
};

#endif // KELVARACOMPOSERNODESIMULATECONTROLPATH_P_H
