/*
 * Ports of the value function writer node and the file objects it reuses from run to run; there is
 * no output port.
 */
#ifndef KELVARACOMPOSERNODEHJBWRITEVALUEFUNCTION_P_H
#define KELVARACOMPOSERNODEHJBWRITEVALUEFUNCTION_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <QFile>
#include <kelvaraCore/kelvaraValueFunctionFile>

class kelvaraComposerNodeHJBWriteValueFunctionPrivate
{
public:
    QFile file; // its name is set again at each run
    kelvaraValueFunctionFile writer;
    moxComposerTransmitterReceiver<QString> i0;
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i1;
    moxComposerTransmitterReceiverVector<double> i2;
    // Time level; empty means 0.
    moxComposerTransmitterReceiver<long long> i3;
    // Last time level, needed only at time 0 to fix the number of blocks.
    moxComposerTransmitterReceiver<long long> i4;
};

#endif
