/*
 * Runs square real matrix computations as composer nodes: build or pass on a matrix, read an item,
 * transform, reduce, combine, and replace a row or column. Constructors append the ports; run()
 * then reads the inputs, checks them, and writes or emits the result. Operator nodes have two
 * layers: a base class holds the ports and the computation, and its leaf classes call it with a
 * flag or an enum value. The scalar, sum and product nodes publish the address of their own
 * storage once and rewrite it in later runs, while the in-place nodes emit the pointer they got
 * from their input.
 */
#include "moxComposerNodeMatrixSquareReal.h"
#include "moxComposerNodeMatrixSquareReal_p.h"
#include <moxComposer/nodes/moxComposerNodeOperatorMembers_p.h>

#include <moxLog/moxLog>

#include <limits>

namespace {

const char *inputsMissing = "Inputs not specified. Nothing is done";
const char *inputMissing = "Input not specified. Nothing is done";

// A connected port whose source carries nothing counts as unconnected.
template <typename T> const T *constInput(moxComposerTransmitterReceiver<T> &port)
{
    // Testing isEmpty() first gives callers a single null check that covers both an empty port and
    // a port without data.
    return port.isEmpty() ? nullptr : port.constData();
}

// Gives write access where constInput() gives a read-only pointer. Nodes that change the matrix or
// pass it on need this one, since they hand the pointer to an emitter.
template <typename T> T *input(moxComposerTransmitterReceiver<T> &port)
{
    return port.isEmpty() ? nullptr : port.data();
}

// Returns false and leaves value untouched when the port is empty or yields no long long, so the
// caller's starting value acts as a default. The value node relies on that with size = 0, while
// the extractor and replace() treat false as a missing input.
bool readInteger(moxComposerTransmitterVariant &port, long long &value)
{
    if (port.isEmpty())
        return false;
    const long long *p = port.data<long long>();
    if (!p)
        return false;
    value = *p;
    return true;
}

} // namespace

// Value node --------------------------------------------------------------------------------

moxComposerNodeMatrixSquareReal::moxComposerNodeMatrixSquareReal()
    : d(new moxComposerNodeMatrixSquareRealPrivate)
{
    // One list serves both ports, so the order matters: sizeInput gets 4 alone, and 6 is added
    // only afterwards for valueInput.
    QList<int> types = {4};
    d->sizeInput.setDataTypes(types);
    types << 6;
    d->valueInput.setDataTypes(types);
    appendReceiver(&d->matrixInput);
    appendReceiver(&d->sizeInput);
    appendReceiver(&d->valueInput);
    appendEmitter(&d->matrixOutput);
    appendEmitter(&d->sizeOutput);
    // The emitter gets the address of d->size once. Later runs only assign the field, so it has to
    // stay at the same address.
    d->sizeOutput.setData(&d->size);
}

moxComposerNodeMatrixSquareReal::~moxComposerNodeMatrixSquareReal()
{
    // Deletes only the matrix this node built. A received matrix is never stored in d->matrix, so
    // it is not deleted here.
    delete d->matrix;
    delete d;
}

QString moxComposerNodeMatrixSquareReal::type()
{
    // This identifier begins with matrix_square, while the other nodes here use the prefix
    // matrixSquare_real_. A search by that prefix does not find the value node.
    return QStringLiteral("matrix_square_real");
}

QString moxComposerNodeMatrixSquareReal::titleHint()
{
    return QStringLiteral("Matrix Square Real");
}

MOX_COMPOSER_LABEL_HINTS(moxComposerNodeMatrixSquareReal,
                         MOX_COMPOSER_LABELS("matrix", "size", "value", "port"),
                         MOX_COMPOSER_LABELS("matrix", "size", "port"))

void moxComposerNodeMatrixSquareReal::run()
{
    // A received matrix takes precedence: the size and value ports are not read, and the same
    // pointer goes on to the output. d->matrix is left alone and can be reused once the input is
    // gone.
    if (moxMatrixSquared<double> *received = input(d->matrixInput)) {
        d->size = received->size();
        d->matrixOutput.setData(received);
        return;
    }
    if (!d->matrix)
        d->matrix = new moxMatrixSquared<double>;
    long long size = 0;
    // The return value needs no test: on failure size stays 0 and the run ends in the empty matrix
    // branch.
    readInteger(d->sizeInput, size);
    // A negative size, or one whose square cannot be allocated, is a size of 0.
    if (size < 0 || size > (long long)std::numeric_limits<unsigned int>::max())
        size = 0;
    // The range check above keeps the cast to unsigned int exact; without it 4294967297 would be
    // cut to 1. Storage is reallocated only when the size differs from the last run.
    if (size != 0) {
        if ((long long)d->matrix->size() != size)
            d->matrix->allocate((unsigned int)size);
        // A size that still differs after allocate() means the storage was not obtained, and the
        // node falls back to the empty matrix.
        if ((long long)d->matrix->size() != size)
            size = 0;
    }
    // Assigned after the allocation check, so the size output shows what was obtained and not what
    // was asked for.
    d->size = size;
    if (size != 0) {
        double value = 0.0;
        if (!d->valueInput.isEmpty()) {
            if (const double *p = d->valueInput.data<double>())
                value = *p;
        }
        // Refilled on each run even when the storage was kept, so changes made to the matrix since
        // the last run do not survive. Size 3 with value 1.5 gives nine items of 1.5; without a
        // value they are 0.0.
        d->matrix->fill(value);
    } else {
        // Drops the contents of an earlier run. The empty matrix is still emitted below, so the
        // output does not keep showing old items.
        d->matrix->allocate(0);
        moxWarn() << "The size of the matrix is zero.";
    }
    d->matrixOutput.setData(d->matrix);
}

// Extractor ---------------------------------------------------------------------------------

moxComposerNodeMatrixSquareRealExtractor::moxComposerNodeMatrixSquareRealExtractor()
    : d(new moxComposerNodeMatrixSquareRealExtractorPrivate)
{
    d->rowInput.setDataTypes({4});
    d->columnInput.setDataTypes({4});
    appendReceiver(&d->matrixInput);
    appendReceiver(&d->rowInput);
    appendReceiver(&d->columnInput);
    appendEmitter(&d->valueOutput);
    // Registered once here; run() only writes d->value, which starts at 0.0 and otherwise holds
    // the last item read.
    d->valueOutput.setData(&d->value);
}

moxComposerNodeMatrixSquareRealExtractor::~moxComposerNodeMatrixSquareRealExtractor()
{
    delete d;
}

QString moxComposerNodeMatrixSquareRealExtractor::type()
{
    return QStringLiteral("matrixSquare_real_extractor");
}

QString moxComposerNodeMatrixSquareRealExtractor::titleHint()
{
    return QStringLiteral("MatrixSquare Real Extractor");
}

MOX_COMPOSER_LABEL_HINTS(moxComposerNodeMatrixSquareRealExtractor,
                         MOX_COMPOSER_LABELS("matrix", "row index", "col index", "port"),
                         MOX_COMPOSER_LABELS("value", "port"))

// Missing inputs leave the value as it was, without a message.
void moxComposerNodeMatrixSquareRealExtractor::run()
{
    long long row = 0;
    long long column = 0;
    const moxMatrixSquared<double> *matrix = constInput(d->matrixInput);
    // The tests stop at the first missing input, and both indices are set once this line is
    // passed.
    if (!matrix || !readInteger(d->rowInput, row) || !readInteger(d->columnInput, column))
        return;
    const long long size = matrix->size();
    // Indices start at 0, so a matrix of size 3 accepts 0 to 2. Negative ones must be refused
    // before the casts below, which would turn -1 into 4294967295. A refused index also leaves
    // d->value as it was.
    if (row < 0 || column < 0 || row >= size || column >= size) {
        moxWarn() << "Row or col index is larger than matrix rank:" << row << "or" << column << ">=" << size;
        return;
    }
    d->value = (*matrix)[(unsigned int)row][(unsigned int)column];
}

// Transpose and inverse ---------------------------------------------------------------------

moxComposerNodeMatrixSquareRealOperatorUnary::moxComposerNodeMatrixSquareRealOperatorUnary()
    : d(new moxComposerNodeMatrixSquareRealOperatorUnaryPrivate)
{
    appendReceiver(&d->matrixInput);
    appendEmitter(&d->matrixOutput);
}

MOX_COMPOSER_OPERATOR_MEMBERS(moxComposerNodeMatrixSquareRealOperatorUnary, MOX_COMPOSER_LABELS("matrix"),
                              MOX_COMPOSER_LABELS("matrix"))

void moxComposerNodeMatrixSquareRealOperatorUnary::apply(bool inverse)
{
    // Works directly on the matrix that input() returns and allocates no result, which is why the
    // writable pointer is needed.
    moxMatrixSquared<double> *matrix = input(d->matrixInput);
    if (!matrix) {
        moxWarn() << inputMissing;
        // Without this the output would still point to the matrix of an earlier run.
        d->matrixOutput.clearData();
        return;
    }
    if (inverse)
        matrix->makeInverse();
    else
        matrix->makeTranspose();
    // Emitted after the change and on each run, because the input may deliver a different matrix
    // each time.
    d->matrixOutput.setData(matrix);
}

// Determinant and trace ---------------------------------------------------------------------

moxComposerNodeMatrixSquareRealOperatorUnaryScalar::moxComposerNodeMatrixSquareRealOperatorUnaryScalar()
    : d(new moxComposerNodeMatrixSquareRealOperatorUnaryScalarPrivate)
{
    appendReceiver(&d->matrixInput);
    appendEmitter(&d->scalarOutput);
    // The address stays valid for the life of d, so compute() publishes a new scalar just by
    // assigning d->value.
    d->scalarOutput.setData(&d->value);
}

MOX_COMPOSER_OPERATOR_MEMBERS(moxComposerNodeMatrixSquareRealOperatorUnaryScalar,
                              MOX_COMPOSER_LABELS("matrix"), MOX_COMPOSER_LABELS("scalar"))

void moxComposerNodeMatrixSquareRealOperatorUnaryScalar::compute(bool trace)
{
    const moxMatrixSquared<double> *matrix = constInput(d->matrixInput);
    if (!matrix) {
        // A missing matrix resets the scalar to 0.0, unlike the extractor, which keeps its last
        // value. A reader of the output cannot tell this 0.0 from a computed one; only the warning
        // does.
        d->value = 0.0;
        moxWarn() << inputMissing;
        return;
    }
    // The matrix is only read here. For rows (1, 2) and (3, 4) the trace is 1 + 4 = 5 and the
    // determinant is 1 * 4 - 2 * 3 = -2.
    d->value = trace ? moxMatrixSquaredTrace(*matrix) : moxDeterminant(*matrix);
}

// Sum, difference and product of two matrices -----------------------------------------------

moxComposerNodeMatrixSquareRealOperatorBinary::moxComposerNodeMatrixSquareRealOperatorBinary()
    : d(new moxComposerNodeMatrixSquareRealOperatorBinaryPrivate)
{
    appendReceiver(&d->lhsInput);
    appendReceiver(&d->rhsInput);
    appendEmitter(&d->matrixOutput);
}

moxComposerNodeMatrixSquareRealOperatorBinary::~moxComposerNodeMatrixSquareRealOperatorBinary()
{
    // The result belongs to this node and may still be null if no run ever had both inputs;
    // deleting null does nothing.
    delete d->result;
    delete d;
}

MOX_COMPOSER_LABEL_HINTS(moxComposerNodeMatrixSquareRealOperatorBinary,
                         MOX_COMPOSER_LABELS("matrix_lhs", "matrix_rhs"), MOX_COMPOSER_LABELS("matrix"))

void moxComposerNodeMatrixSquareRealOperatorBinary::combine(Combination combination)
{
    const moxMatrixSquared<double> *lhs = constInput(d->lhsInput);
    const moxMatrixSquared<double> *rhs = constInput(d->rhsInput);
    if (!lhs || !rhs) {
        moxWarn() << inputsMissing;
        // The emitter keeps pointing to the result object, so the object is emptied rather than
        // deleted. Deleting it would leave the output with a dangling pointer.
        if (d->result)
            d->result->deallocate();
        return;
    }
    // Created on the first run that has both operands. The address never changes afterwards, so
    // one setData() call is enough.
    if (!d->result) {
        d->result = new moxMatrixSquared<double>;
        d->matrixOutput.setData(d->result);
    }
    moxMatrixSquared<double> &result = *d->result;
    // Sizes must match exactly: 2 against 3 empties the result, so no items of an earlier run
    // remain behind the output.
    if (lhs->size() != rhs->size()) {
        moxWarn() << "Input matrices do not have the same size. Nothing is done";
        result.deallocate();
        return;
    }
    // Straight into the result, whose storage is kept from run to run.
    switch (combination) {
    // The left operand is copied first and the right one is added to the copy, which leaves both
    // inputs unchanged and needs no temporary matrix.
    case Sum:
        result = *lhs;
        result += *rhs;
        break;
    // Operand order counts: items 5 on the left and 3 on the right give 2, not -2.
    case Substract:
        result = *lhs;
        result -= *rhs;
        break;
    // A matrix product is not commutative, so exchanging the two ports generally changes the
    // result.
    case Mult:
        result.storeProduct(*lhs, *rhs);
        break;
    }
}

// Products with a vector --------------------------------------------------------------------

moxComposerNodeMatrixSquareRealOperatorBinaryProductMV::
    moxComposerNodeMatrixSquareRealOperatorBinaryProductMV()
    : d(new moxComposerNodeMatrixSquareRealOperatorBinaryProductMVPrivate)
{
    appendReceiver(&d->matrixInput);
    appendReceiver(&d->vectorInput);
    appendEmitter(&d->vectorOutput);
}

moxComposerNodeMatrixSquareRealOperatorBinaryProductMV::
    ~moxComposerNodeMatrixSquareRealOperatorBinaryProductMV()
{
    // The vector is this node's own; the matrix and vector received through the ports are only
    // read and are not deleted here.
    delete d->result;
    delete d;
}

MOX_COMPOSER_LABEL_HINTS(moxComposerNodeMatrixSquareRealOperatorBinaryProductMV,
                         MOX_COMPOSER_LABELS("matrix", "vector"), MOX_COMPOSER_LABELS("vector"))

void moxComposerNodeMatrixSquareRealOperatorBinaryProductMV::multiply(bool vectorOnTheLeft)
{
    const moxMatrixSquared<double> *matrix = constInput(d->matrixInput);
    const moxVector<double> *vector = constInput(d->vectorInput);
    if (!matrix || !vector) {
        moxWarn() << inputsMissing;
        // Emptied in place because the emitter holds its address from the first complete run on.
        if (d->result)
            d->result->deallocate();
        return;
    }
    if (!d->result) {
        d->result = new moxVector<double>;
        d->vectorOutput.setData(d->result);
    }
    moxVector<double> &result = *d->result;
    const unsigned int n = matrix->size();
    // One test covers both products: the matrix is square, so its row and column counts are the
    // same n.
    if (n != vector->size()) {
        moxWarn() << "Matrix's row and vector's column are different size. Nothing is done";
        result.deallocate();
        return;
    }
    // With rows (1, 2) and (3, 4) and the vector (1, 2), this branch gives (1*1 + 2*2, 3*1 + 4*2)
    // = (5, 11).
    if (!vectorOnTheLeft) {
        result = *matrix * *vector;
        return;
    }
    // Storage is kept while the size stays the same. An earlier refused run has emptied the
    // result, and then it is allocated again here.
    if (result.size() != n)
        result.allocate(n);
    // If the allocation did not give n items, the loop below would write outside the vector.
    if (result.size() != n)
        return;
    // Item i is the vector times column i, so the row index j runs fastest. With rows (1, 2) and
    // (3, 4) and the vector (1, 2) the result is (1*1 + 2*3, 1*2 + 2*4) = (7, 10). Each item is
    // summed in a local variable, so old contents of the result do not matter.
    for (unsigned int i = 0; i < n; ++i) {
        double item = 0.0;
        for (unsigned int j = 0; j < n; ++j)
            item = item + (*vector)[j] * (*matrix)[j][i];
        result[i] = item;
    }
}

// Row and column replacement ----------------------------------------------------------------

moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector::
    moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector()
    : d(new moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVectorPrivate)
{
    d->indexInput.setDataTypes({4});
    appendReceiver(&d->matrixInput);
    appendReceiver(&d->vectorInput);
    appendReceiver(&d->indexInput);
    appendEmitter(&d->matrixOutput);
}

moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector::
    ~moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector()
{
    // There is no result to delete: replace() writes into the matrix from the input and allocates
    // nothing.
    delete d;
}

MOX_COMPOSER_LABEL_HINTS(moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector,
                         MOX_COMPOSER_LABELS("matrix", "vector", "index"), MOX_COMPOSER_LABELS("matrix "))

void moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColAndRowMatrixByVector::replace(bool column)
{
    long long index = 0;
    // The matrix is fetched for writing and the vector for reading only. All checks come before
    // the first write, so a refused run leaves the matrix unchanged.
    moxMatrixSquared<double> *matrix = input(d->matrixInput);
    const moxVector<double> *vector = constInput(d->vectorInput);
    if (!matrix || !vector || !readInteger(d->indexInput, index)) {
        moxWarn() << inputsMissing;
        // Each refusal clears the output, so a matrix emitted by an earlier run is not taken for
        // the result of this one.
        d->matrixOutput.clearData();
        return;
    }
    const long long size = matrix->size();
    // Valid indices are 0 to size - 1. An empty matrix therefore refuses every index and never
    // reaches the loop.
    if (index < 0 || index >= size) {
        moxWarn() << (column ? "Column index = " : "Row index = ") << index << " >= matrix size = " << size
                  << ". Nothing is done.";
        d->matrixOutput.clearData();
        return;
    }
    // A vector shorter than the matrix would leave the line half replaced: refused whole.
    if ((long long)vector->size() < size) {
        moxWarn() << "The vector is shorter than the matrix: index" << index << "vector size"
                  << vector->size() << "matrix size" << size;
        d->matrixOutput.clearData();
        return;
    }
    const unsigned int k = (unsigned int)index;
    // For size 3 and index 1, a column replacement writes items (0,1), (1,1) and (2,1), and a row
    // replacement writes (1,0), (1,1) and (1,2). The loop stops at the matrix size, so surplus
    // items of a longer vector are ignored.
    for (unsigned int i = 0; i < (unsigned int)size; ++i) {
        if (column)
            (*matrix)[i][k] = (*vector)[i];
        else
            (*matrix)[k][i] = (*vector)[i];
    }
    d->matrixOutput.setData(matrix);
}

// Members ---------------------------------------------------------------------------------

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeMatrixSquareRealOperatorUnaryTranspose,
                                   "matrixSquare_real_transpose", "MatrixSquare Real Transpose", apply(false))

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeMatrixSquareRealOperatorUnaryInverse,
                                   "matrixSquare_real_inverse", "MatrixSquare Real Inverse", apply(true))

moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant::
    moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant()
{
}

moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant::
    ~moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant()
{
}

QString moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant::type()
{
    return QStringLiteral("matrixSquare_real_determinant");
}

QString moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant::titleHint()
{
    return QStringLiteral("MatrixSquare Real Determinant");
}

void moxComposerNodeMatrixSquareRealOperatorUnaryScalarDeterminant::run()
{
    // False selects the determinant in compute(); the scalar lands in d->value of the base class.
    compute(false);
}

moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace::
    moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace()
{
}

moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace::
    ~moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace()
{
}

QString moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace::type()
{
    return QStringLiteral("matrixSquare_real_trace");
}

QString moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace::titleHint()
{
    return QStringLiteral("MatrixSquare Real Trace");
}

void moxComposerNodeMatrixSquareRealOperatorUnaryScalarTrace::run()
{
    // True selects the trace in the same base method.
    compute(true);
}

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeMatrixSquareRealOperatorBinarySum, "matrixSquare_real_sum",
                                   "Squared real matrix : Mat + Mat", combine(Sum))

moxComposerNodeMatrixSquareRealOperatorBinarySubstract::
    moxComposerNodeMatrixSquareRealOperatorBinarySubstract()
{
}

moxComposerNodeMatrixSquareRealOperatorBinarySubstract::
    ~moxComposerNodeMatrixSquareRealOperatorBinarySubstract()
{
}

QString moxComposerNodeMatrixSquareRealOperatorBinarySubstract::type()
{
    return QStringLiteral("matrixSquare_real_substract");
}

QString moxComposerNodeMatrixSquareRealOperatorBinarySubstract::titleHint()
{
    return QStringLiteral("Squared real matrix : Mat - Mat");
}

void moxComposerNodeMatrixSquareRealOperatorBinarySubstract::run()
{
    // The base subtracts the second port from the first.
    combine(Substract);
}

MOX_COMPOSER_OPERATOR_NODE_MEMBERS(moxComposerNodeMatrixSquareRealOperatorBinaryMult,
                                   "matrixSquare_real_mult", "Squared real matrix : Mat * Mat", combine(Mult))

moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV::
    moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV()
{
}

moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV::
    ~moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV()
{
}

QString moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV::type()
{
    return QStringLiteral("matrixSquare_real_ProductMatrixVector");
}

QString moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV::titleHint()
{
    return QStringLiteral("Squared real matrix : Mat * Vec");
}

void moxComposerNodeMatrixSquareRealOperatorBinaryRightProductMV::run()
{
    // False puts the vector on the right, as a column.
    multiply(false);
}

moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM::
    moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM()
{
}

moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM::
    ~moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM()
{
}

QString moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM::type()
{
    return QStringLiteral("matrixSquare_real_ProductVectorMatrix");
}

QString moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM::titleHint()
{
    return QStringLiteral("Squared real matrix : Vec * Mat");
}

void moxComposerNodeMatrixSquareRealOperatorBinaryLeftProductVM::run()
{
    // True puts the vector on the left, as a row, which uses the explicit loop in multiply().
    multiply(true);
}

moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector::
    moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector()
{
}

moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector::
    ~moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector()
{
}

QString moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector::type()
{
    return QStringLiteral("matrixSquare_real_ReplaceRowMatrixByVector");
}

QString moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector::titleHint()
{
    return QStringLiteral("Squared real matrix : replace row by vector");
}

void moxComposerNodeMatrixSquareRealOperatorBinaryReplaceRowMatrixByVector::run()
{
    // False makes the index select a row.
    replace(false);
}

moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector::
    moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector()
{
}

moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector::
    ~moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector()
{
}

QString moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector::type()
{
    return QStringLiteral("matrixSquare_real_ReplaceColMatrixByVector");
}

QString moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector::titleHint()
{
    return QStringLiteral("Squared real matrix : replace column by vector");
}

void moxComposerNodeMatrixSquareRealOperatorBinaryReplaceColMatrixByVector::run()
{
    // True makes the index select a column.
    replace(true);
}
