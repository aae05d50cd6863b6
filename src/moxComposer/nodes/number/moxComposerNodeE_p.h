/*
 * Keeps the constant beside the emitter that points to it, for one lifetime.
 */
#ifndef MOXCOMPOSERNODEE_P_H
#define MOXCOMPOSERNODEE_P_H

#include <moxComposer/moxComposerTransmitterEmitter>

class moxComposerNodeEPrivate
{
public:
    moxComposerTransmitterEmitter<double> emitter;
    double value = 2.718281828459045;
};

#endif // MOXCOMPOSERNODEE_P_H
