/*
 * Keeps the ports of a two-string comparison and its answer between runs.
 */
#ifndef MOXCOMPOSERNODESTRINGOPERATORBINARYLOGIC_P_H
#define MOXCOMPOSERNODESTRINGOPERATORBINARYLOGIC_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <QString>

class moxComposerNodeStringOperatorBinaryLogicPrivate
{
public:
    moxComposerTransmitterReceiver<QString> lhs;
    moxComposerTransmitterReceiver<QString> rhs;
    moxComposerTransmitterEmitter<bool> output;
    // False until a first comparison, so false alone does not prove that two strings differed.
    bool result = false;
};

#endif // MOXCOMPOSERNODESTRINGOPERATORBINARYLOGIC_P_H
