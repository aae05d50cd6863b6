/*
 * Ports and kept result of the right-hand-side node.
 */
#ifndef KELVARACOMPOSERNODEHJBVECTORBUILDERRHS_P_H
#define KELVARACOMPOSERNODEHJBVECTORBUILDERRHS_P_H

#include "kelvaraComposerNodeSupport_p.h"

class kelvaraComposerNodeHJBVectorBuilderRHSPrivate
{
public:
    /* Null until a run passes the checks; the node's destructor deletes it. */
    moxContainerVector<double> *result = nullptr;
    /* Optional, unlike the other three inputs. */
    moxComposerTransmitterReceiver<kelvaraSparseMatrix> i0;
    moxComposerTransmitterReceiverVector<double> i1;
    moxComposerTransmitterReceiver<double> i2;
    moxComposerTransmitterReceiverVector<double> i3;
    moxComposerTransmitterEmitterVector<double> o0;
};

#endif
