/*
 * Defines the state behind the square real matrix nodes: their receivers, their emitters and the
 * values the emitters point to. Nodes that compute a new matrix or vector hold a pointer to it,
 * while in-place nodes have ports only and emit what they received.
 */
#ifndef MOXCOMPOSERNODEMATRIXSQUAREREAL_P_H
#define MOXCOMPOSERNODEMATRIXSQUAREREAL_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>
#include <moxComposer/moxComposerTransmitterVariant>

#include <moxMath/moxMatrixSquared.h>
#include <moxMath/moxVector.h>

class moxComposerNodeMatrixSquareRealPrivate
{
public:
    moxComposerTransmitterReceiver<moxMatrixSquared<double>> matrixInput;
    moxComposerTransmitterVariant sizeInput;
    moxComposerTransmitterVariant valueInput;
    moxComposerTransmitterEmitter<moxMatrixSquared<double>> matrixOutput;
    moxComposerTransmitterEmitter<long long> sizeOutput;
    // Owned by the node and null until a run without a received matrix needs it; the node's
    // destructor deletes it.
    moxMatrixSquared<double> *matrix = nullptr;
    // Shown through sizeOutput by address, for a received matrix as well as for a built one.
    long long size = 0;
};

class moxComposerNodeMatrixSquareRealExtractorPrivate
{
public:
    moxComposerTransmitterReceiver<moxMatrixSquared<double>> matrixInput;
    moxComposerTransmitterVariant rowInput;
    moxComposerTransmitterVariant columnInput;
    moxComposerTransmitterEmitter<double> valueOutput;
    // Keeps the last item read when inputs are missing or an index is out of range.
    double value = 0.0;
};

class moxComposerNodeMatrixSquareRealOperatorUnaryPrivate
{
public:
    moxComposerTransmitterReceiver<moxMatrixSquared<double>> matrixInput;
    moxComposerTransmitterEmitter<moxMatrixSquared<double>> matrixOutput;
};

class moxComposerNodeMatrixSquareRealOperatorUnaryScalarPrivate
{
public:
    moxComposerTransmitterReceiver<moxMatrixSquared<double>> matrixInput;
    moxComposerTransmitterEmitter<double> scalarOutput;
    // Set back to 0.0 when the matrix is missing.
    double value = 0.0;
};

class moxComposerNodeMatrixSquareRealOperatorBinaryPrivate
{
public:
    moxComposerTransmitterReceiver<moxMatrixSquared<double>> lhsInput;
    moxComposerTransmitterReceiver<moxMatrixSquared<double>> rhsInput;
    moxComposerTransmitterEmitter<moxMatrixSquared<double>> matrixOutput;
    // Owned, and created once; later failures empty it but keep the object, because matrixOutput
    // holds its address.
    moxMatrixSquared<double> *result = nullptr;
};

class moxComposerNodeMatrixSquareRealOperatorBinaryProductMVPrivate
{
public:
    moxComposerTransmitterReceiver<moxMatrixSquared<double>> matrixInput;
    moxComposerTransmitterReceiver<moxVector<double>> vectorInput;
    moxComposerTransmitterEmitter<moxVector<double>> vectorOutput;
    // Follows the same rule as the result of the two-matrix operators: created once, emptied on
    // failure, deleted with the node.
    moxVector<double> *result = nullptr;
};

// No result member is needed, as the changed input matrix is itself the output.
class moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVectorPrivate
{
public:
    moxComposerTransmitterReceiver<moxMatrixSquared<double>> matrixInput;
    moxComposerTransmitterReceiver<moxVector<double>> vectorInput;
    moxComposerTransmitterVariant indexInput;
    moxComposerTransmitterEmitter<moxMatrixSquared<double>> matrixOutput;
};

#endif // MOXCOMPOSERNODEMATRIXSQUAREREAL_P_H
