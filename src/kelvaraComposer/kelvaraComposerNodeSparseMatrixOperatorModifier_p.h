/*
 * Ports of the matrix modifier nodes: matrix and number in, matrix out, with no matrix owned here.
 */
#ifndef KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIER_P_H
#define KELVARACOMPOSERNODESPARSEMATRIXOPERATORMODIFIER_P_H

#include "kelvaraComposerNodeSupport_p.h"

class kelvaraComposerNodeSparseMatrixOperatorModifierPrivate
{
public:
    moxComposerTransmitterReceiver<kelvaraSparseMatrix> i0;
    moxComposerTransmitterReceiver<double> i1;
    moxComposerTransmitterEmitter<kelvaraSparseMatrix> o0;
};

#endif
