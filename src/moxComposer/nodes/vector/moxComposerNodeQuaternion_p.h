/*
 * Holds the state behind the quaternion nodes: one record per operator base, with its receivers,
 * its emitters and any storage for results. The unit and homothetic records have ports alone,
 * while the others also keep a value or a quaternion of their own.
 */
#ifndef MOXCOMPOSERNODEQUATERNION_P_H
#define MOXCOMPOSERNODEQUATERNION_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <moxMath/moxQuaternion.h>

typedef moxComposerTransmitterReceiver<moxQuaternion<double>> moxComposerQuaternionReceiver;
typedef moxComposerTransmitterEmitter<moxQuaternion<double>> moxComposerQuaternionEmitter;

class moxComposerNodeQuaternionPrivate
{
public:
    moxComposerQuaternionReceiver quaternionInput;
    moxComposerTransmitterReceiver<double> componentInputs[4];
    moxComposerQuaternionEmitter quaternionOutput;
    moxComposerTransmitterEmitter<double> componentOutputs[4];
    moxQuaternion<double> *quaternion = nullptr;
    // One item for each of the four component ports, all zero at the start.
    double components[4] = {0.0, 0.0, 0.0, 0.0};
};

class moxComposerNodeQuaternionOperatorUnaryPrivate
{
public:
    moxComposerQuaternionReceiver quaternionInput;
    moxComposerQuaternionEmitter quaternionOutput;
};

class moxComposerNodeQuaternionOperatorUnaryScalarPrivate
{
public:
    moxComposerQuaternionReceiver quaternionInput;
    moxComposerTransmitterEmitter<double> scalarOutput;
    double value = 0.0;
};

class moxComposerNodeQuaternionOperatorBinaryPrivate
{
public:
    moxComposerQuaternionReceiver lhsInput;
    moxComposerQuaternionReceiver rhsInput;
    moxComposerQuaternionEmitter quaternionOutput;
    // A raw pointer that the record does not free itself, so the code that deletes the record has
    // to delete this first.
    moxQuaternion<double> *result = nullptr;
};

class moxComposerNodeQuaternionOperatorHomotheticPrivate
{
public:
    moxComposerQuaternionReceiver quaternionInput;
    moxComposerTransmitterReceiver<double> scalarInput;
    moxComposerQuaternionEmitter quaternionOutput;
};

#endif // MOXCOMPOSERNODEQUATERNION_P_H
