/*
 * Holds the ports and the stored string of a unary string node: one string receiver, one string
 * emitter and a QString.
 */
#ifndef MOXCOMPOSERNODESTRINGOPERATORUNARY_P_H
#define MOXCOMPOSERNODESTRINGOPERATORUNARY_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <QString>

class moxComposerNodeStringOperatorUnaryPrivate
{
public:
    moxComposerTransmitterReceiver<QString> input;
    moxComposerTransmitterEmitter<QString> output;
    QString result;
};

#endif // MOXCOMPOSERNODESTRINGOPERATORUNARY_P_H
