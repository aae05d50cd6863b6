/*
 * Holds the two inputs, the output and the result of a two-input boolean node.
 */
#ifndef MOXCOMPOSERNODEBOOLEANOPERATORBINARY_P_H
#define MOXCOMPOSERNODEBOOLEANOPERATORBINARY_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class moxComposerNodeBooleanOperatorBinaryPrivate
{
public:
    moxComposerTransmitterReceiver<bool> lhs;
    moxComposerTransmitterReceiver<bool> rhs;
    moxComposerTransmitterEmitter<bool> output;
    // The output points here; false until both inputs have given a value.
    bool result = false;
};

#endif // MOXCOMPOSERNODEBOOLEANOPERATORBINARY_P_H
