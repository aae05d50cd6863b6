/*
 * Holds the ports and one stored number for a node that takes a grid and an integer and gives out
 * two integers, a string and a vector of doubles.
 */
#ifndef KELVARACOMPOSERNODESTRUCTUREDGRID_P_H
#define KELVARACOMPOSERNODESTRUCTUREDGRID_P_H

#include "kelvaraComposerNodeSupport_p.h"

class kelvaraComposerNodeStructuredGridPrivate
{
public:
    /* A plain member, so it lives as long as this object and needs no allocation. */
    long long dimensions = 0;
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i0;
    moxComposerTransmitterReceiver<long long> i1;
    moxComposerTransmitterEmitter<long long> o0;
    moxComposerTransmitterEmitter<QString> o1;
    moxComposerTransmitterEmitter<long long> o2;
    moxComposerTransmitterEmitterVector<double> o3;
};

#endif
