/*
 * Private state of the matrix builder node: a structured grid comes in and a sparse matrix goes
 * out.
 */
#ifndef KELVARACOMPOSERNODESPARSEMATRIXBUILDER_P_H
#define KELVARACOMPOSERNODESPARSEMATRIXBUILDER_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraHJBSystemBuilders>

class kelvaraComposerNodeSparseMatrixBuilderPrivate
{
public:
    /* Null until a matrix is assigned. */
    kelvaraSparseMatrix *matrix = nullptr;
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i0;
    moxComposerTransmitterEmitter<kelvaraSparseMatrix> o0;
};

#endif
