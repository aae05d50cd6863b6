/*
 * Changes a received data array at one position and passes the same container on. The base class
 * holds the ports and does all the testing in runOperation; a derived node supplies its name and
 * the one call that makes the change. The change is made in place, so other holders of the
 * container see it too, and a second run on the same array works on the already changed items.
 */
#include "moxComposerNodeArrayDataOperatorModifier.h"
#include "moxComposerNodeArrayDataOperatorModifier_p.h"
#include "moxComposerNodeArrayLog_p.h"

moxComposerNodeArrayDataOperatorModifier::moxComposerNodeArrayDataOperatorModifier()
    : d(new moxComposerNodeArrayDataOperatorModifierPrivate)
{
    d->indexIn.setDataTypes({4});
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->indexIn);
    appendReceiver(&d->itemIn);
    appendEmitter(&d->arrayOut);
}

moxComposerNodeArrayDataOperatorModifier::~moxComposerNodeArrayDataOperatorModifier()
{
    delete d;
}

QString moxComposerNodeArrayDataOperatorModifier::inputLabelHint(int port)
{
    return moxComposerArrayNode::label(port, {"array", "index"}, "item");
}

QString moxComposerNodeArrayDataOperatorModifier::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("array");
}

// Missing inputs, a null container and a reset one clear the output and end the run. A bad index
// is milder: the array is still given out, unchanged and with a warning.
void moxComposerNodeArrayDataOperatorModifier::runOperation(Operation operation)
{
    // The port is tested for emptiness before its data is read, and a null pointer counts as a
    // missing index just like an empty port.
    const long long *index = d->indexIn.isEmpty() ? nullptr : d->indexIn.data<long long>();
    if (d->arrayIn.isEmpty() || !index || d->itemIn.isEmpty()) {
        moxComposerArrayLog::warn("Inputs not specified. Nothing is done");
        d->arrayOut.clearData();
        return;
    }
    moxAbstractContainerWrapper *array = d->arrayIn.container();
    if (!array) {
        moxComposerArrayLog::error("Input array is not defined.");
        d->arrayOut.clearData();
        return;
    }
    if (array->isReset()) {
        moxComposerArrayLog::warn("Input array is not valid. Nothing is done.");
        d->arrayOut.clearData();
        return;
    }
    // Also for insert: a position equal to the count is refused (append adds at the end).
    if (*index < 0 || *index >= array->count())
        moxComposerArrayLog::warn("index > size of the vector. Same array is returned.");
    else
        operation(*array, d->itemIn.variant(), *index);
    // Reached with or without a change. For an array of 3 items the indices 0 to 2 run the
    // operation and 3 does not; an empty array accepts no index, so insert cannot put the first
    // item into it.
    d->arrayOut.setData(array);
}

moxComposerNodeArrayDataOperatorInsert::moxComposerNodeArrayDataOperatorInsert() {}

moxComposerNodeArrayDataOperatorInsert::~moxComposerNodeArrayDataOperatorInsert() {}

QString moxComposerNodeArrayDataOperatorInsert::type()
{
    return QStringLiteral("array_data_insert");
}

QString moxComposerNodeArrayDataOperatorInsert::titleHint()
{
    return QStringLiteral("Data array insert");
}

void moxComposerNodeArrayDataOperatorInsert::run()
{
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // Operation. Each run that passes the tests inserts once more, so repeated runs on one array
    // keep adding the item.
    runOperation(
        [](moxAbstractContainerWrapper &a, const QVariant &item, long long i) { a.insert(item, i); });
}

moxComposerNodeArrayDataOperatorSet::moxComposerNodeArrayDataOperatorSet() {}

moxComposerNodeArrayDataOperatorSet::~moxComposerNodeArrayDataOperatorSet() {}

QString moxComposerNodeArrayDataOperatorSet::type()
{
    return QStringLiteral("array_data_set");
}

QString moxComposerNodeArrayDataOperatorSet::titleHint()
{
    return QStringLiteral("Data array set");
}

void moxComposerNodeArrayDataOperatorSet::run()
{
    // Unlike insert, this calls replace, so the item that stood at the index gives way to the new
    // one.
    runOperation(
        [](moxAbstractContainerWrapper &a, const QVariant &item, long long i) { a.replace(item, i); });
}
