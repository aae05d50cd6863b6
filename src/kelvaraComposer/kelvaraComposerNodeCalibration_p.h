/*
 * Keeps the calibration node's typed ports together with the process pointer that run fetches
 * before each use. The port types decide what run has to convert: integer settings arrive as long
 * long and are narrowed to int.
 */
#ifndef KELVARACOMPOSERNODECALIBRATION_P_H
#define KELVARACOMPOSERNODECALIBRATION_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <QTime>
#include <kelvaraCore/kelvaraAbstractCalibration.h>

class kelvaraComposerNodeCalibrationPrivate
{
public:
    kelvaraAbstractCalibration *process = nullptr; // the base's
    moxComposerTransmitterReceiver<Spot> i0;
    // A vector receiver, so run gets a moxContainerVector pointer instead of a plain value
    // pointer.
    moxComposerTransmitterReceiverVector<double> i1;
    moxComposerTransmitterReceiver<StdMapStringDouble> i2;
    moxComposerTransmitterReceiver<Optimizer> i3;
    moxComposerTransmitterReceiver<long long> i4;
    moxComposerTransmitterReceiver<QString> i5;
    moxComposerTransmitterReceiver<long long> i6;
    moxComposerTransmitterReceiver<long long> i7;
    moxComposerTransmitterReceiver<long long> i8;
    moxComposerTransmitterReceiver<long long> i9;
    // A time as text, from which run takes the hour.
    moxComposerTransmitterReceiver<QString> i10;
    moxComposerTransmitterEmitter<Spot> o0;
    moxComposerTransmitterEmitter<Spot> o1;
    moxComposerTransmitterEmitter<QVector<double>> o2;
    // A list of paths, unlike the single time vector in o2.
    moxComposerTransmitterEmitter<QList<QVector<double>>> o3;
    moxComposerTransmitterEmitter<QList<QVector<double>>> o4;
    moxComposerTransmitterEmitter<QVector<double>> o5;
    moxComposerTransmitterEmitter<QList<QVector<double>>> o6;
};

#endif
