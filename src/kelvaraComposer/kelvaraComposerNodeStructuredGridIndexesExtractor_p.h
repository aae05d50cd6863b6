/*
 * Holds the extractor node's two inputs, its output and the vector that the output points to.
 */
#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDINDEXESEXTRACTOR_P_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDINDEXESEXTRACTOR_P_H

#include "kelvaraComposerNodeSupport_p.h"

class kelvaraComposerNodeStructuredGridIndexesExtractorPrivate
{
public:
    /* Owned; null until the first successful run, deleted by the node's destructor. */
    QVector<long long> *list = nullptr;
    moxComposerTransmitterReceiverVector<QVector<long long>> i0;
    moxComposerTransmitterReceiver<long long> i1;
    moxComposerTransmitterEmitter<QVector<long long>> o0;
};

#endif
