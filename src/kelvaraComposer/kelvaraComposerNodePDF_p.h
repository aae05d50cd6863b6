/*
 * Keeps the working state of a composer node behind a private class, so the node's public header
 * need not show these members. It pairs a pointer to a kelvaraAbstractPDF with the receivers that
 * bring in its settings and the emitters that carry vectors of doubles out. The class has no
 * methods of its own.
 */
#ifndef KELVARACOMPOSERNODEPDF_P_H
#define KELVARACOMPOSERNODEPDF_P_H

#include "kelvaraComposerMetaTypes.h"

#include <kelvaraCore/kelvaraAbstractPDF.h>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodePDFPrivate
{
public:
    // Null until a process is set. The class has no destructor, so deleting this object does not
    // delete the process.
    kelvaraAbstractPDF *process = nullptr;

    moxComposerTransmitterReceiver<kelvaraData> data;
    moxComposerTransmitterReceiver<kelvaraReferencePeriod> referencePeriod;
    moxComposerTransmitterReceiver<double> timeStep;
    moxComposerTransmitterReceiver<double> initialSpotPrice;
    moxComposerTransmitterReceiver<long long> bins;
    moxComposerTransmitterReceiver<long long> simulations;
    moxComposerTransmitterReceiver<long long> simulationsPreStep;

    // Curve outputs come as an X and a Y vector on separate emitters.
    moxComposerTransmitterEmitter<QVector<double>> spotX;
    moxComposerTransmitterEmitter<QVector<double>> spotY;
    moxComposerTransmitterEmitter<QVector<double>> totalEmissionX;
    moxComposerTransmitterEmitter<QVector<double>> totalEmissionY;
    moxComposerTransmitterEmitter<QVector<double>> totalProductionX;
    moxComposerTransmitterEmitter<QVector<double>> totalProductionY;
    moxComposerTransmitterEmitter<QVector<double>> wealthX;
    moxComposerTransmitterEmitter<QVector<double>> wealthY;
    moxComposerTransmitterEmitter<QVector<double>> utilityX;
    moxComposerTransmitterEmitter<QVector<double>> utilityY;
    moxComposerTransmitterEmitter<QVector<double>> penalityX;
    moxComposerTransmitterEmitter<QVector<double>> penalityY;
    moxComposerTransmitterEmitter<QVector<double>> powerPlantsTotalEmission;
    moxComposerTransmitterEmitter<QVector<double>> powerPlantsTotalProduction;
};

#endif // KELVARACOMPOSERNODEPDF_P_H
