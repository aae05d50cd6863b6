/*
 * Holds the ports and results of the 3D vector nodes, one record per operator base. Vector results
 * that a node computes afresh sit behind a pointer that starts null and is freed by the node, not
 * by the record. Scalar results are plain members whose address goes to the emitter. The unit and
 * homothetic records have no result, since those nodes change the received vector and pass it on.
 */
#ifndef MOXCOMPOSERNODEVECTOR3D_P_H
#define MOXCOMPOSERNODEVECTOR3D_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterVariant>

#include <moxMath/moxVector3D.h>

typedef moxComposerTransmitterReceiver<moxVector3D<double>> moxComposerVector3DReceiver;
typedef moxComposerTransmitterEmitter<moxVector3D<double>> moxComposerVector3DEmitter;

class moxComposerNodeVector3DPrivate
{
public:
    moxComposerVector3DReceiver vectorInput;
    // Variants rather than typed receivers, so that a component may come as either of two data
    // types.
    moxComposerTransmitterVariant xInput;
    moxComposerTransmitterVariant yInput;
    moxComposerTransmitterVariant zInput;
    moxComposerVector3DEmitter vectorOutput;
    moxComposerTransmitterEmitter<double> xOutput;
    moxComposerTransmitterEmitter<double> yOutput;
    moxComposerTransmitterEmitter<double> zOutput;
    // Set only when the node builds a vector from x, y and z; a received vector is never stored
    // here.
    moxVector3D<double> *vector = nullptr;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class moxComposerNodeVector3DOperatorUnaryPrivate
{
public:
    moxComposerVector3DReceiver vectorInput;
    moxComposerVector3DEmitter vectorOutput;
};

class moxComposerNodeVector3DOperatorUnaryScalarPrivate
{
public:
    moxComposerVector3DReceiver vectorInput;
    moxComposerTransmitterEmitter<double> scalarOutput;
    // Published by address in the constructor, so a new norm is passed on by assigning to it.
    double value = 0.0;
};

class moxComposerNodeVector3DOperatorBinaryPrivate
{
public:
    moxComposerVector3DReceiver lhsInput;
    moxComposerVector3DReceiver rhsInput;
    moxComposerVector3DEmitter vectorOutput;
    moxVector3D<double> *result = nullptr;
};

class moxComposerNodeVector3DOperatorBinaryScalarPrivate
{
public:
    moxComposerVector3DReceiver lhsInput;
    moxComposerVector3DReceiver rhsInput;
    moxComposerTransmitterEmitter<double> scalarOutput;
    double value = 0.0;
};

class moxComposerNodeVector3DOperatorHomotheticPrivate
{
public:
    moxComposerVector3DReceiver vectorInput;
    moxComposerTransmitterVariant scalarInput;
    moxComposerVector3DEmitter vectorOutput;
};

class moxComposerNodeVector3DOperatorTernaryPrivate
{
public:
    moxComposerVector3DReceiver input0;
    moxComposerVector3DReceiver input1;
    moxComposerVector3DReceiver input2;
    moxComposerVector3DEmitter vectorOutput;
    // Made at the first run with three usable inputs, then overwritten by later ones.
    moxVector3D<double> *result = nullptr;
};

class moxComposerNodeVector3DOperatorTernaryScalarPrivate
{
public:
    moxComposerVector3DReceiver input0;
    moxComposerVector3DReceiver input1;
    moxComposerVector3DReceiver input2;
    moxComposerTransmitterEmitter<double> scalarOutput;
    double value = 0.0;
};

#endif // MOXCOMPOSERNODEVECTOR3D_P_H
