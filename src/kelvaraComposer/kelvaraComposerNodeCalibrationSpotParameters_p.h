/*
 * Holds the ports of the calibration parameters node and the two results it owns, the spot and the
 * bounds map, which outlive a single run and are freed by the node's destructor.
 */
#ifndef KELVARACOMPOSERNODECALIBRATIONSPOTPARAMETERS_P_H
#define KELVARACOMPOSERNODECALIBRATIONSPOTPARAMETERS_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraModelSpot/SpotFactory.h>

class kelvaraComposerNodeCalibrationSpotParametersPrivate
{
public:
    /* Null until the first run with a valid code, and briefly null while the model kind changes. */
    Spot *spot = nullptr;
    /* Created with the first complete set of bounds, then reused. */
    StdMapStringDouble *bounds = nullptr;
    /* The model code, accepted from 0 to 7. */
    moxComposerTransmitterReceiver<long long> i0;
    /* The first initial value; its minimum and maximum follow in i2 and i3, and the pattern
       repeats every three receivers. */
    moxComposerTransmitterReceiver<double> i1;
    moxComposerTransmitterReceiver<double> i2;
    moxComposerTransmitterReceiver<double> i3;
    moxComposerTransmitterReceiver<double> i4;
    moxComposerTransmitterReceiver<double> i5;
    moxComposerTransmitterReceiver<double> i6;
    moxComposerTransmitterReceiver<double> i7;
    moxComposerTransmitterReceiver<double> i8;
    moxComposerTransmitterReceiver<double> i9;
    moxComposerTransmitterReceiver<double> i10;
    moxComposerTransmitterReceiver<double> i11;
    moxComposerTransmitterReceiver<double> i12;
    moxComposerTransmitterReceiver<double> i13;
    moxComposerTransmitterReceiver<double> i14;
    moxComposerTransmitterReceiver<double> i15;
    moxComposerTransmitterReceiver<double> i16;
    moxComposerTransmitterReceiver<double> i17;
    moxComposerTransmitterReceiver<double> i18;
    moxComposerTransmitterEmitter<Spot> o0;
    moxComposerTransmitterEmitter<StdMapStringDouble> o1;
};

#endif
