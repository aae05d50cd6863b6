/*
 * Changes one item of a received array of reals and passes the same array on. Each derived run()
 * hands a small function to runOperation(), which checks the ports, the array and the index before
 * calling it. Missing inputs or a null array clear the output; a refused index or divisor still
 * publishes the array, only unchanged. No array is created or owned here, so the change is made in
 * whatever array the input port hands out.
 */
#include "moxComposerNodeArrayScalarOperatorModifier.h"
#include "moxComposerNodeArrayLog_p.h"
#include "moxComposerNodeArrayScalarOperatorModifier_p.h"

moxComposerNodeArrayScalarOperatorModifier::moxComposerNodeArrayScalarOperatorModifier()
    : d(new moxComposerNodeArrayScalarOperatorModifierPrivate)
{
    d->indexIn.setDataTypes({4});
    d->valueIn.setDataTypes({4, 6});
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->indexIn);
    appendReceiver(&d->valueIn);
    appendEmitter(&d->arrayOut);
}

moxComposerNodeArrayScalarOperatorModifier::~moxComposerNodeArrayScalarOperatorModifier()
{
    delete d;
}

QString moxComposerNodeArrayScalarOperatorModifier::inputLabelHint(int port)
{
    // Port 2 gets its label from the fallback, which also answers for ports that do not exist.
    return moxComposerArrayNode::label(port, {"array", "index"}, "value");
}

QString moxComposerNodeArrayScalarOperatorModifier::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("array");
}

void moxComposerNodeArrayScalarOperatorModifier::runOperation(Operation operation, bool refuseZero)
{
    // An empty port and a null read both end up as nullptr, so the one test below covers them.
    const long long *index = d->indexIn.isEmpty() ? nullptr : d->indexIn.data<long long>();
    const double *value = d->valueIn.isEmpty() ? nullptr : d->valueIn.data<double>();
    if (d->arrayIn.isEmpty() || !index || !value) {
        moxComposerArrayLog::warn("Inputs not specified. Nothing is done");
        d->arrayOut.clearData();
        return;
    }
    // Writable access, unlike in the extractor nodes, because the operation edits the items.
    moxContainerVector<double> *array = d->arrayIn.data();
    if (!array) {
        moxComposerArrayLog::error("Input array is not defined.");
        d->arrayOut.clearData();
        return;
    }
    // Also for insert: a position equal to the count is refused (append adds at the end).
    if (*index < 0 || *index >= array->count())
        moxComposerArrayLog::warn("index > size of the vector. Same array is returned.");
    else if (refuseZero && *value == 0.0)
        moxComposerArrayLog::warn("Value is zero. Same array is returned.");
    else
        operation(*array, *index, *value);
    // Reached after a refusal as well, so receivers still get an array.
    d->arrayOut.setData(array);
}

moxComposerNodeArrayScalarOperatorInsert::moxComposerNodeArrayScalarOperatorInsert() {}

moxComposerNodeArrayScalarOperatorInsert::~moxComposerNodeArrayScalarOperatorInsert() {}

QString moxComposerNodeArrayScalarOperatorInsert::type()
{
    return QStringLiteral("array_scalar_insert");
}

QString moxComposerNodeArrayScalarOperatorInsert::titleHint()
{
    return QStringLiteral("Scalar array insert");
}

void moxComposerNodeArrayScalarOperatorInsert::run()
{
    // Insert is the one operation that changes the count: 9 at index 1 of 1, 2, 3 gives 1, 9, 2,
    // 3. An empty array has no accepted index, so it stays empty.
    runOperation([](moxContainerVector<double> &a, long long i, double v) { a.insert(i, v); });
}

moxComposerNodeArrayScalarOperatorSet::moxComposerNodeArrayScalarOperatorSet() {}

moxComposerNodeArrayScalarOperatorSet::~moxComposerNodeArrayScalarOperatorSet() {}

QString moxComposerNodeArrayScalarOperatorSet::type()
{
    return QStringLiteral("array_scalar_set");
}

QString moxComposerNodeArrayScalarOperatorSet::titleHint()
{
    return QStringLiteral("Scalar array set");
}

void moxComposerNodeArrayScalarOperatorSet::run()
{
    // The old item is overwritten and the count stays the same.
    runOperation([](moxContainerVector<double> &a, long long i, double v) { a[i] = v; });
}

moxComposerNodeArrayScalarOperatorSum::moxComposerNodeArrayScalarOperatorSum() {}

moxComposerNodeArrayScalarOperatorSum::~moxComposerNodeArrayScalarOperatorSum() {}

QString moxComposerNodeArrayScalarOperatorSum::type()
{
    return QStringLiteral("array_scalar_sum");
}

QString moxComposerNodeArrayScalarOperatorSum::titleHint()
{
    return QStringLiteral("Scalar array sum");
}

void moxComposerNodeArrayScalarOperatorSum::run()
{
    // Adds to the one item at i: 4 at index 0 of 1, 2 gives 5, 2.
    runOperation([](moxContainerVector<double> &a, long long i, double v) { a[i] += v; });
}

moxComposerNodeArrayScalarOperatorSubstract::moxComposerNodeArrayScalarOperatorSubstract() {}

moxComposerNodeArrayScalarOperatorSubstract::~moxComposerNodeArrayScalarOperatorSubstract() {}

QString moxComposerNodeArrayScalarOperatorSubstract::type()
{
    return QStringLiteral("array_scalar_substract");
}

QString moxComposerNodeArrayScalarOperatorSubstract::titleHint()
{
    return QStringLiteral("Scalar array substract");
}

void moxComposerNodeArrayScalarOperatorSubstract::run()
{
    // The value is taken away from the item, not the other way round: item 5 and value 2 leave 3.
    runOperation([](moxContainerVector<double> &a, long long i, double v) { a[i] -= v; });
}

moxComposerNodeArrayScalarOperatorMult::moxComposerNodeArrayScalarOperatorMult() {}

moxComposerNodeArrayScalarOperatorMult::~moxComposerNodeArrayScalarOperatorMult() {}

QString moxComposerNodeArrayScalarOperatorMult::type()
{
    return QStringLiteral("array_scalar_mult");
}

QString moxComposerNodeArrayScalarOperatorMult::titleHint()
{
    return QStringLiteral("Scalar array mult");
}

void moxComposerNodeArrayScalarOperatorMult::run()
{
    // A value of zero is accepted here, as only division asks for the zero test.
    runOperation([](moxContainerVector<double> &a, long long i, double v) { a[i] *= v; });
}

moxComposerNodeArrayScalarOperatorDivide::moxComposerNodeArrayScalarOperatorDivide() {}

moxComposerNodeArrayScalarOperatorDivide::~moxComposerNodeArrayScalarOperatorDivide() {}

QString moxComposerNodeArrayScalarOperatorDivide::type()
{
    return QStringLiteral("array_scalar_divide");
}

QString moxComposerNodeArrayScalarOperatorDivide::titleHint()
{
    return QStringLiteral("Scalar array divide");
}

void moxComposerNodeArrayScalarOperatorDivide::run()
{
    // The second argument turns on the zero test, so dividing by 0.0 or -0.0 leaves the item as it
    // was instead of giving an infinity or NaN. Very small divisors are not refused.
    runOperation([](moxContainerVector<double> &a, long long i, double v) { a[i] /= v; }, true);
}
