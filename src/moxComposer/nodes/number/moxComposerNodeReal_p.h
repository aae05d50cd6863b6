/*
 * Keeps both ports and the double between them, which is zero until a caller or a run writes it.
 */
#ifndef MOXCOMPOSERNODEREAL_P_H
#define MOXCOMPOSERNODEREAL_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>

class moxComposerNodeRealPrivate
{
public:
    moxComposerTransmitterVariant receiver;
    moxComposerTransmitterEmitter<double> emitter;
    double value = 0.0;
};

#endif // MOXCOMPOSERNODEREAL_P_H
