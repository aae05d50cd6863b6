/*
 * Keeps the four inputs, the output and the model of the wealth node.
 */
#ifndef KELVARACOMPOSERNODEWEALTH_P_H
#define KELVARACOMPOSERNODEWEALTH_P_H

#include "kelvaraComposerMetaTypes.h"

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class kelvaraComposerNodeWealthPrivate
{
public:
    // Null until run() first finds a power array; the node's destructor deletes it, since this
    // class declares none.
    Wealth *wealth = nullptr;

    moxComposerTransmitterReceiver<PowerArray> powerArray;
    moxComposerTransmitterReceiver<double> otcProduction;
    moxComposerTransmitterReceiver<double> otcPrice;
    moxComposerTransmitterReceiver<double> initialWealth;

    moxComposerTransmitterEmitter<Wealth> emitter;
};

#endif // KELVARACOMPOSERNODEWEALTH_P_H
