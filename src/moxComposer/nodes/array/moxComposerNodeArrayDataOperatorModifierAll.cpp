/*
 * Adds one item to a received data array, at its end or its start, and gives the same container
 * out again. Both nodes go through runOperation, which tests the inputs and then calls the
 * function that the derived node hands over. No copy is made here, so the array of the sender is
 * changed as well. Each successful run adds the item again: three runs on the same array call
 * append or prepend three times.
 */
#include "moxComposerNodeArrayDataOperatorModifierAll.h"
#include "moxComposerNodeArrayDataOperatorModifierAll_p.h"
#include "moxComposerNodeArrayLog_p.h"

moxComposerNodeArrayDataOperatorModifierAll::moxComposerNodeArrayDataOperatorModifierAll()
    : d(new moxComposerNodeArrayDataOperatorModifierAllPrivate)
{
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->itemIn);
    appendEmitter(&d->arrayOut);
}

moxComposerNodeArrayDataOperatorModifierAll::~moxComposerNodeArrayDataOperatorModifierAll()
{
    delete d;
}

QString moxComposerNodeArrayDataOperatorModifierAll::inputLabelHint(int port)
{
    return moxComposerArrayNode::label(port, {"array"}, "item");
}

QString moxComposerNodeArrayDataOperatorModifierAll::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("array");
}

// Gives up with a cleared output if an input is missing or the container is null or reset, so
// later nodes do not go on with the array of an earlier run. No position is involved, so there is
// no range test here.
void moxComposerNodeArrayDataOperatorModifierAll::runOperation(Operation operation)
{
    if (d->arrayIn.isEmpty() || d->itemIn.isEmpty()) {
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
    // Being reset is not the same as being empty: an array with no items that is not reset passes
    // this test and can receive its first item.
    if (array->isReset()) {
        moxComposerArrayLog::warn("Input array is not valid. Nothing is done.");
        d->arrayOut.clearData();
        return;
    }
    // The item is added before the output is set, so the container is already changed when it is
    // given out.
    operation(*array, d->itemIn.variant());
    d->arrayOut.setData(array);
}

moxComposerNodeArrayDataOperatorAppend::moxComposerNodeArrayDataOperatorAppend() {}

moxComposerNodeArrayDataOperatorAppend::~moxComposerNodeArrayDataOperatorAppend() {}

QString moxComposerNodeArrayDataOperatorAppend::type()
{
    return QStringLiteral("array_data_append");
}

QString moxComposerNodeArrayDataOperatorAppend::titleHint()
{
    return QStringLiteral("Data array append");
}

void moxComposerNodeArrayDataOperatorAppend::run()
{
    // The function must not capture anything, since runOperation takes a plain function pointer;
    // the item reaches it as an argument instead.
    runOperation([](moxAbstractContainerWrapper &a, const QVariant &item) { a.append(item); });
}

moxComposerNodeArrayDataOperatorPrepend::moxComposerNodeArrayDataOperatorPrepend() {}

moxComposerNodeArrayDataOperatorPrepend::~moxComposerNodeArrayDataOperatorPrepend() {}

QString moxComposerNodeArrayDataOperatorPrepend::type()
{
    return QStringLiteral("array_data_prepend");
}

QString moxComposerNodeArrayDataOperatorPrepend::titleHint()
{
    return QStringLiteral("Data array prepend");
}

void moxComposerNodeArrayDataOperatorPrepend::run()
{
    // Differs from the append node just in this call; the tests, the messages and the handling of
    // the output are the same.
    runOperation([](moxAbstractContainerWrapper &a, const QVariant &item) { a.prepend(item); });
}
