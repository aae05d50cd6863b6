/*
 * Holds the builder node's ports; the order in which the node's constructor appends them must
 * match the labels in its table.
 */
#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDBUILDER_P_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDBUILDER_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <climits>

class kelvaraComposerNodeStructuredGridBuilderPrivate
{
public:
    kelvaraStructuredGrid *grid = nullptr; // the last run's, not owned
    // Required like i1, while i2 to i4 may stay unconnected. It is read through writable(), since
    // run() changes the grid.
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i0;
    moxComposerTransmitterReceiver<QString> i1;
    moxComposerTransmitterReceiver<double> i2;
    moxComposerTransmitterReceiver<double> i3;
    moxComposerTransmitterReceiver<long long> i4;
    moxComposerTransmitterEmitter<kelvaraStructuredGrid> o0;
};

#endif
