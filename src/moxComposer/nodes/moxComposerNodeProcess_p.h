/*
 * Ports of the process node, with the storage that its integer and real emitters point to.
 */
#ifndef MOXCOMPOSERNODEPROCESS_P_H
#define MOXCOMPOSERNODEPROCESS_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

class moxAbstractProcess;

class moxComposerNodeProcessPrivate
{
public:
    moxComposerTransmitterReceiver<long long> receiverInteger1;
    moxComposerTransmitterReceiver<long long> receiverInteger2;
    moxComposerTransmitterReceiver<double> receiverReal;
    moxComposerTransmitterReceiver<moxAbstractData> receiverData;
    moxComposerTransmitterReceiver<QString> receiverString;
    moxComposerTransmitterReceiver<moxAbstractData> receiverLhs;
    moxComposerTransmitterReceiver<moxAbstractData> receiverRhs;
    moxComposerTransmitterEmitter<long long> emitterInteger;
    moxComposerTransmitterEmitter<double> emitterReal;
    moxComposerTransmitterEmitter<moxAbstractData> emitterData;
    // The process seen by the last run, kept so that the next one can tell whether it was
    // replaced; this record does not delete it.
    moxAbstractProcess *process = nullptr;
    // Stays -1 until a process has run.
    long long integerValue = -1;
    double realValue = 0.0;
};

#endif // MOXCOMPOSERNODEPROCESS_P_H
