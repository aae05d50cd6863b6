/*
 * State of the matrix builder node: its ports and the matrix that the output points at.
 */
#ifndef KELVARACOMPOSERNODEHJBSPARSEMATRIXBUILDERSOLVER_P_H
#define KELVARACOMPOSERNODEHJBSPARSEMATRIXBUILDERSOLVER_P_H

#include "kelvaraComposerNodeSupport_p.h"

class kelvaraComposerNodeHJBSparseMatrixBuilderSolverPrivate
{
public:
    /* Made at the first complete run, then reused; the node's destructor deletes it. */
    kelvaraSparseMatrix *result = nullptr;
    moxComposerTransmitterReceiver<kelvaraSparseMatrix> i0;
    moxComposerTransmitterReceiver<double> i1;
    moxComposerTransmitterEmitter<kelvaraSparseMatrix> o0;
};

#endif
