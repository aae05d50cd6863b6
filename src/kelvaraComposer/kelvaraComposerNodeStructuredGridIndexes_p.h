/*
 * Holds the ports of the structured grid indexes node and the two results it emits, which the
 * node's destructor deletes.
 */
#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDINDEXES_P_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDINDEXES_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBSystemBuilders>

class kelvaraComposerNodeStructuredGridIndexesPrivate
{
public:
    /* Owned and null until the first run that passes its checks; size is created along with it. */
    moxContainerVector<QVector<long long>> *lists = nullptr;
    long long *size = nullptr;
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i0;
    moxComposerTransmitterReceiver<QString> i1;
    /* This port and i3 are read only for the Boundary kind. */
    moxComposerTransmitterReceiver<long long> i2;
    moxComposerTransmitterReceiver<long long> i3;
    moxComposerTransmitterEmitterVector<QVector<long long>> o0;
    moxComposerTransmitterEmitter<long long> o1;
};

#endif
