/*
 * State shared by the product nodes: the ports and the result vector.
 */
#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORBINARYPRODUCTMV_P_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORBINARYPRODUCTMV_P_H

#include "kelvaraComposerNodeSupport_p.h"

class kelvaraComposerNodeSparseMatrixOperatorBinaryProductMVPrivate
{
public:
    /* Null until a derived run() allocates it, then reused between runs and deleted by the base
       destructor. */
    moxContainerVector<double> *result = nullptr;
    moxComposerTransmitterReceiver<kelvaraSparseMatrix> i0;
    moxComposerTransmitterReceiverVector<double> i1;
    moxComposerTransmitterEmitterVector<double> o0;
};

#endif
