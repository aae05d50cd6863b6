/*
 * Holds the reader node's ports and the two objects it keeps between runs.
 */
#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDREADER_P_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDREADER_P_H

#include "kelvaraComposerNodeSupport_p.h"

#include <kelvaraHJB/kelvaraStructuredGridReader>
#include <moxCore/moxAbstractDataFactory>

class kelvaraComposerNodeStructuredGridReaderPrivate
{
public:
    /* Owned; made on the first run that has a file name and cleared on later ones. */
    kelvaraStructuredGrid *grid = nullptr;
    kelvaraStructuredGridReader *reader = nullptr;
    moxComposerTransmitterReceiver<QString> i0;
    moxComposerTransmitterEmitter<kelvaraStructuredGrid> o0;
};

#endif
