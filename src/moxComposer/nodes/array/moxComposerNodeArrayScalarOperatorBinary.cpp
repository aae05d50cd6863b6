/*
 * Adds or subtracts two arrays of reals item by item. The derived classes supply only their names
 * and the operation; runOperation() in the base does the tests, sizes the result and publishes it.
 * The result is allocated by the first run that passes the tests and then reused, so its content
 * changes under the same pointer from run to run. A failing run goes through withdraw(), which
 * leaves the result empty and the output cleared.
 */
#include "moxComposerNodeArrayScalarOperatorBinary.h"
#include "moxComposerNodeArrayLog_p.h"
#include "moxComposerNodeArrayScalarOperatorBinary_p.h"

void moxComposerNodeArrayScalarOperatorBinaryPrivate::withdraw()
{
    // Null until a run has passed all input tests.
    if (result)
        result->clear();
    arrayOut.clearData();
}

moxComposerNodeArrayScalarOperatorBinary::moxComposerNodeArrayScalarOperatorBinary()
    : d(new moxComposerNodeArrayScalarOperatorBinaryPrivate)
{
    appendReceiver(&d->lhsIn);
    appendReceiver(&d->rhsIn);
    appendEmitter(&d->arrayOut);
}

moxComposerNodeArrayScalarOperatorBinary::~moxComposerNodeArrayScalarOperatorBinary()
{
    // Must go first: the pointer is read from d.
    delete d->result;
    delete d;
}

QString moxComposerNodeArrayScalarOperatorBinary::inputLabelHint(int port)
{
    return moxComposerArrayNode::label(port, {"array_lhs", "array_rhs"});
}

QString moxComposerNodeArrayScalarOperatorBinary::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("array");
}

void moxComposerNodeArrayScalarOperatorBinary::runOperation(Operation operation)
{
    if (d->lhsIn.isEmpty() || d->rhsIn.isEmpty()) {
        moxComposerArrayLog::warn("Inputs not specified. Nothing is done");
        d->withdraw();
        return;
    }
    const moxContainerVector<double> *lhs = d->lhsIn.data();
    const moxContainerVector<double> *rhs = d->rhsIn.data();
    if (!lhs || !rhs) {
        moxComposerArrayLog::error("Input array is not defined.");
        d->withdraw();
        return;
    }
    // The loops below index both arrays with one count, so unequal sizes would read past the
    // shorter one.
    if (lhs->count() != rhs->count()) {
        moxComposerArrayLog::warn("Input arrays do not have the same size. Nothing is done");
        d->withdraw();
        return;
    }
    if (!d->result)
        d->result = new moxContainerVector<double>;
    const long long n = lhs->count();
    // Skipped when the size is unchanged; after withdraw() the result is empty, so the next good
    // run with items resizes it again.
    if (d->result->count() != n)
        d->result->resize(n);
    const double *left = lhs->constData();
    const double *right = rhs->constData();
    // Taken after the resize, which may move the storage.
    double *items = d->result->data();
    // One plain loop per operation, which the compiler vectorises.
    if (operation == Sum) {
        for (long long k = 0; k < n; ++k)
            items[k] = left[k] + right[k];
    } else {
        // Runs for any operation but Sum, so a new one needs its own branch. Right is subtracted
        // from left: 5, 7 and 2, 10 give 3, -3.
        for (long long k = 0; k < n; ++k)
            items[k] = left[k] - right[k];
    }
    d->arrayOut.setData(d->result);
}

moxComposerNodeArrayScalarOperatorBinarySum::moxComposerNodeArrayScalarOperatorBinarySum() {}

moxComposerNodeArrayScalarOperatorBinarySum::~moxComposerNodeArrayScalarOperatorBinarySum() {}

QString moxComposerNodeArrayScalarOperatorBinarySum::type()
{
    return QStringLiteral("array_scalar_sum_array_scalar");
}

QString moxComposerNodeArrayScalarOperatorBinarySum::titleHint()
{
    return QStringLiteral("Scalar array sum scalar array");
}

void moxComposerNodeArrayScalarOperatorBinarySum::run()
{
    runOperation(Sum);
}

moxComposerNodeArrayScalarOperatorBinarySubstract::moxComposerNodeArrayScalarOperatorBinarySubstract() {}

moxComposerNodeArrayScalarOperatorBinarySubstract::~moxComposerNodeArrayScalarOperatorBinarySubstract() {}

QString moxComposerNodeArrayScalarOperatorBinarySubstract::type()
{
    return QStringLiteral("array_scalar_substract_array_scalar");
}

QString moxComposerNodeArrayScalarOperatorBinarySubstract::titleHint()
{
    return QStringLiteral("Scalar array substract scalar array");
}

void moxComposerNodeArrayScalarOperatorBinarySubstract::run()
{
    runOperation(Difference);
}
