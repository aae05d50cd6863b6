/*
 * Ports of the zero-vector node and the vector it reuses between runs, which the node's destructor
 * deletes.
 */
#ifndef KELVARACOMPOSERNODEHJBVECTORBUILDER_P_H
#define KELVARACOMPOSERNODEHJBVECTORBUILDER_P_H

#include "kelvaraComposerNodeSupport_p.h"

class kelvaraComposerNodeHJBVectorBuilderPrivate
{
public:
    moxContainerVector<double> *result = nullptr;
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i0;
    moxComposerTransmitterEmitterVector<double> o0;
};

#endif
