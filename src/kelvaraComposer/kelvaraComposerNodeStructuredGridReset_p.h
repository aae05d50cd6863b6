/*
 * Holds the reset node's input, its output and the fallback grid it emits when no grid comes in.
 */
#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDRESET_P_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDRESET_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <moxCore/moxAbstractDataFactory>

class kelvaraComposerNodeStructuredGridResetPrivate
{
public:
    kelvaraStructuredGrid *grid = nullptr; // owned, made without input
    // Optional: without a grid here the node falls back to its own.
    moxComposerTransmitterReceiver<kelvaraStructuredGrid> i0;
    moxComposerTransmitterEmitter<kelvaraStructuredGrid> o0;
};

#endif
