/*
 * Applies one scalar to a whole array of reals and emits the very container it received. The base
 * class registers the ports and does the shared work in runOperation: it reads both inputs,
 * decides whether the operation may run, then sends the array on. Each concrete node adds only its
 * identifiers and a run() that passes a small lambda. Since the change is made in place, code
 * holding the same array sees it too, and running a node twice on an array that was not refilled
 * applies the operation twice.
 */
#include "moxComposerNodeArrayScalarOperatorModifierAll.h"
#include "moxComposerNodeArrayLog_p.h"
#include "moxComposerNodeArrayScalarOperatorModifierAll_p.h"

moxComposerNodeArrayScalarOperatorModifierAll::moxComposerNodeArrayScalarOperatorModifierAll()
    : d(new moxComposerNodeArrayScalarOperatorModifierAllPrivate)
{
    d->valueIn.setDataTypes({4, 6});
    // Array first, value second: inputLabelHint names the ports in this order, so the two places
    // must change together.
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->valueIn);
    appendEmitter(&d->arrayOut);
}

moxComposerNodeArrayScalarOperatorModifierAll::~moxComposerNodeArrayScalarOperatorModifierAll()
{
    // runOperation allocates no array, so the private object with its transmitters is all there is
    // to free here.
    delete d;
}

QString moxComposerNodeArrayScalarOperatorModifierAll::inputLabelHint(int port)
{
    return moxComposerArrayNode::label(port, {"array"}, "value");
}

QString moxComposerNodeArrayScalarOperatorModifierAll::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("array");
}

void moxComposerNodeArrayScalarOperatorModifierAll::runOperation(Operation operation, bool refuseZero)
{
    // A null pointer stands for an empty value port, so the test below covers that case and a null
    // from data() at once.
    const double *value = d->valueIn.isEmpty() ? nullptr : d->valueIn.data<double>();
    if (d->arrayIn.isEmpty() || !value) {
        moxComposerArrayLog::warn("Inputs not specified. Nothing is done");
        // Clearing the output keeps the result of an earlier run from being passed on as if it
        // belonged to this one.
        d->arrayOut.clearData();
        return;
    }
    // This points at the received container, not at a copy; the operation writes through it and
    // the same pointer is emitted at the end.
    moxContainerVector<double> *array = d->arrayIn.data();
    if (!array) {
        moxComposerArrayLog::error("Input array is not defined.");
        d->arrayOut.clearData();
        return;
    }
    // Only the divide node sets refuseZero. The comparison matches -0.0 as well as 0.0. The array
    // is still emitted, unchanged: {2, 4} with value 0 goes out as {2, 4}.
    if (refuseZero && *value == 0.0)
        moxComposerArrayLog::warn("Value is zero. Same array is returned.");
    else
        operation(*array, *value);
    d->arrayOut.setData(array);
}

moxComposerNodeArrayScalarOperatorAppend::moxComposerNodeArrayScalarOperatorAppend() {}

moxComposerNodeArrayScalarOperatorAppend::~moxComposerNodeArrayScalarOperatorAppend() {}

QString moxComposerNodeArrayScalarOperatorAppend::type()
{
    return QStringLiteral("array_scalar_append");
}

QString moxComposerNodeArrayScalarOperatorAppend::titleHint()
{
    return QStringLiteral("Scalar array append");
}

void moxComposerNodeArrayScalarOperatorAppend::run()
{
    // The array grows by one at the end: {1, 2} with 3 becomes {1, 2, 3}. The container pointer
    // held by runOperation is not affected by the growth.
    runOperation([](moxContainerVector<double> &a, double v) { a.append(v); });
}

moxComposerNodeArrayScalarOperatorPrepend::moxComposerNodeArrayScalarOperatorPrepend() {}

moxComposerNodeArrayScalarOperatorPrepend::~moxComposerNodeArrayScalarOperatorPrepend() {}

QString moxComposerNodeArrayScalarOperatorPrepend::type()
{
    return QStringLiteral("array_scalar_prepend");
}

QString moxComposerNodeArrayScalarOperatorPrepend::titleHint()
{
    return QStringLiteral("Scalar array prepend");
}

void moxComposerNodeArrayScalarOperatorPrepend::run()
{
    // The value takes index 0 and each existing item moves up by one: {1, 2} with 3 becomes {3, 1,
    // 2}.
    runOperation([](moxContainerVector<double> &a, double v) { a.prepend(v); });
}

moxComposerNodeArrayScalarOperatorModifierAllAdd::moxComposerNodeArrayScalarOperatorModifierAllAdd() {}

moxComposerNodeArrayScalarOperatorModifierAllAdd::~moxComposerNodeArrayScalarOperatorModifierAllAdd() {}

QString moxComposerNodeArrayScalarOperatorModifierAllAdd::type()
{
    return QStringLiteral("array_scalar_all_add");
}

QString moxComposerNodeArrayScalarOperatorModifierAllAdd::titleHint()
{
    return QStringLiteral("Scalar array all add");
}

void moxComposerNodeArrayScalarOperatorModifierAllAdd::run()
{
    // {1, 2} with 3 becomes {4, 5}. The pointer and the count are read once because the loop never
    // resizes the array; with a count of 0 the pointer is not dereferenced.
    runOperation([](moxContainerVector<double> &a, double v) {
        double *items = a.data();
        const long long n = a.count();
        for (long long i = 0; i < n; ++i)
            items[i] += v;
    });
}

moxComposerNodeArrayScalarOperatorModifierAllSubstract::
    moxComposerNodeArrayScalarOperatorModifierAllSubstract()
{
}

moxComposerNodeArrayScalarOperatorModifierAllSubstract::
    ~moxComposerNodeArrayScalarOperatorModifierAllSubstract()
{
}

QString moxComposerNodeArrayScalarOperatorModifierAllSubstract::type()
{
    return QStringLiteral("array_scalar_all_substract");
}

QString moxComposerNodeArrayScalarOperatorModifierAllSubstract::titleHint()
{
    return QStringLiteral("Scalar array all substract");
}

void moxComposerNodeArrayScalarOperatorModifierAllSubstract::run()
{
    // The value is taken from the item, not the reverse: {5, 7} with 2 becomes {3, 5}.
    runOperation([](moxContainerVector<double> &a, double v) {
        double *items = a.data();
        const long long n = a.count();
        for (long long i = 0; i < n; ++i)
            items[i] -= v;
    });
}

moxComposerNodeArrayScalarOperatorModifierAllMult::moxComposerNodeArrayScalarOperatorModifierAllMult() {}

moxComposerNodeArrayScalarOperatorModifierAllMult::~moxComposerNodeArrayScalarOperatorModifierAllMult() {}

QString moxComposerNodeArrayScalarOperatorModifierAllMult::type()
{
    return QStringLiteral("array_scalar_all_mult");
}

QString moxComposerNodeArrayScalarOperatorModifierAllMult::titleHint()
{
    return QStringLiteral("Scalar array all mult");
}

void moxComposerNodeArrayScalarOperatorModifierAllMult::run()
{
    // Zero is an accepted factor, as refuseZero keeps its default: {2, 3} with 0 becomes {0, 0}.
    runOperation([](moxContainerVector<double> &a, double v) {
        double *items = a.data();
        const long long n = a.count();
        for (long long i = 0; i < n; ++i)
            items[i] *= v;
    });
}

moxComposerNodeArrayScalarOperatorModifierAllDivide::moxComposerNodeArrayScalarOperatorModifierAllDivide() {}

moxComposerNodeArrayScalarOperatorModifierAllDivide::~moxComposerNodeArrayScalarOperatorModifierAllDivide() {}

QString moxComposerNodeArrayScalarOperatorModifierAllDivide::type()
{
    return QStringLiteral("array_scalar_all_divide");
}

QString moxComposerNodeArrayScalarOperatorModifierAllDivide::titleHint()
{
    return QStringLiteral("Scalar array all divide");
}

void moxComposerNodeArrayScalarOperatorModifierAllDivide::run()
{
    // The final true asks runOperation to skip the lambda for a zero divisor, so the loop needs no
    // test of its own. {3, 5} with 2 becomes {1.5, 2.5}.
    runOperation(
        [](moxContainerVector<double> &a, double v) {
            double *items = a.data();
            const long long n = a.count();
            for (long long i = 0; i < n; ++i)
                items[i] /= v;
        },
        true);
}
