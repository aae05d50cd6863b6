/*
 * Pairs the output port with the double whose address it is given.
 */
#ifndef MOXCOMPOSERNODEPI_P_H
#define MOXCOMPOSERNODEPI_P_H

#include <moxComposer/moxComposerTransmitterEmitter>

class moxComposerNodePiPrivate
{
public:
    moxComposerTransmitterEmitter<double> emitter;
    double value = 3.141592653589793;
};

#endif // MOXCOMPOSERNODEPI_P_H
