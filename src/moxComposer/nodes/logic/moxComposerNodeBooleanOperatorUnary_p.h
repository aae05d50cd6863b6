/*
 * Holds the input, the output and the result of a one-input boolean node.
 */
#ifndef MOXCOMPOSERNODEBOOLEANOPERATORUNARY_P_H
#define MOXCOMPOSERNODEBOOLEANOPERATORUNARY_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class moxComposerNodeBooleanOperatorUnaryPrivate
{
public:
    moxComposerTransmitterReceiver<bool> input;
    moxComposerTransmitterEmitter<bool> output;
    // The output points here; false until a first value arrives.
    bool result = false;
};

#endif // MOXCOMPOSERNODEBOOLEANOPERATORUNARY_P_H
