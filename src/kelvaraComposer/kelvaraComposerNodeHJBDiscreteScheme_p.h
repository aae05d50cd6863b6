/*
 * State of the discrete-scheme node: the process it drives, seven inputs and two outputs. The
 * matrix and the right-hand side appear on both sides, as i0 and i1 going in and o0 and o1 coming
 * out.
 */
#ifndef KELVARACOMPOSERNODEHJBDISCRETESCHEME_P_H
#define KELVARACOMPOSERNODEHJBDISCRETESCHEME_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme>

class kelvaraComposerNodeHJBDiscreteSchemePrivate
{
public:
    kelvaraHJBAbstractDiscreteScheme *process = nullptr; // the base's
    moxComposerTransmitterReceiver<kelvaraSparseMatrix> i0;
    moxComposerTransmitterReceiverVector<double> i1;
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i2;
    moxComposerTransmitterReceiverVector<QVector<long long>> i3;
    moxComposerTransmitterReceiver<kelvaraData> i4;
    moxComposerTransmitterReceiverVector<double> i5;
    // The one optional input: run() goes ahead without it.
    moxComposerTransmitterReceiver<kelvaraStructuredGridBoundary> i6;
    moxComposerTransmitterEmitter<kelvaraSparseMatrix> o0;
    moxComposerTransmitterEmitterVector<double> o1;
};

#endif
