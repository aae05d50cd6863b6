/*
 * Keeps the ports of a two-string operator and its result between runs.
 */
#ifndef MOXCOMPOSERNODESTRINGOPERATORBINARY_P_H
#define MOXCOMPOSERNODESTRINGOPERATORBINARY_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <QString>

class moxComposerNodeStringOperatorBinaryPrivate
{
public:
    moxComposerTransmitterReceiver<QString> lhs;
    moxComposerTransmitterReceiver<QString> rhs;
    moxComposerTransmitterEmitter<QString> output;
    // Starts as a null string, and keeps its last text when an operand is absent.
    QString result;
};

#endif // MOXCOMPOSERNODESTRINGOPERATORBINARY_P_H
