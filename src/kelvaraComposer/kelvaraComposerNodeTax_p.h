/*
 * Keeps the tax model pointer, null at first, beside the two number inputs and the output that
 * publishes a Tax to other nodes.
 */
#ifndef KELVARACOMPOSERNODETAX_P_H
#define KELVARACOMPOSERNODETAX_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeTaxPrivate
{
public:
    Tax *tax = nullptr;

    moxComposerTransmitterReceiver<double> initialAllocation;
    moxComposerTransmitterReceiver<double> taxRate;

    moxComposerTransmitterEmitter<Tax> emitter;
};

#endif // KELVARACOMPOSERNODETAX_P_H
