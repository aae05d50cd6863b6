/*
 * State of the solver node: its ports, the borrowed solver and one owned vector.
 */
#ifndef KELVARACOMPOSERNODESPARSESYSTEMSOLVER_P_H
#define KELVARACOMPOSERNODESPARSESYSTEMSOLVER_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>

class kelvaraComposerNodeSparseSystemSolverPrivate
{
public:
    kelvaraAbstractSparseSystemSolver *solver = nullptr; // the base's
    // Copy of the received left-hand side that the solver works with; null until the first
    // complete run, deleted with the node.
    moxContainerVector<double> *leftHandSide = nullptr;
    moxComposerTransmitterReceiver<kelvaraSparseMatrix> i0;
    moxComposerTransmitterReceiverVector<double> i1;
    moxComposerTransmitterReceiverVector<double> i2;
    moxComposerTransmitterReceiver<long long> i3;
    moxComposerTransmitterReceiver<long long> i4;
    moxComposerTransmitterEmitterVector<double> o0;
};

#endif
