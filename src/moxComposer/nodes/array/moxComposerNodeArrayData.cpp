/*
 * Gives out either the array connected to it or one that it builds and owns. A connected array has
 * priority: it is passed on as the same container, and the size and item inputs are then not read.
 * Otherwise run creates the own array on first need, and later runs refill that same container.
 * Both paths share d->size, which the size output shows and which is kept from one run to the
 * next.
 */
#include "moxComposerNodeArrayData.h"
#include "moxComposerNodeArrayData_p.h"
#include "moxComposerNodeArrayLog_p.h"

#include <QDebug>

#include <climits>

using moxComposerArrayNode::integerOf;
using moxComposerArrayNode::label;

moxComposerNodeArrayData::moxComposerNodeArrayData() : d(new moxComposerNodeArrayDataPrivate)
{
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->sizeIn);
    appendReceiver(&d->itemIn);
    appendEmitter(&d->arrayOut);
    appendEmitter(&d->sizeOut);
    // The port is given the address of d->size once, here, so run just assigns the field and does
    // not set this output again.
    d->sizeOut.setData(&d->size);
}

moxComposerNodeArrayData::~moxComposerNodeArrayData()
{
    // The ports go first: they may still point at the own array.
    moxContainerVectorWrapper<QVariant> *wrapper = d->ownWrapper;
    moxContainerVector<QVariant> *own = d->own;
    delete d;
    // The wrapper was built on the own array, so it is deleted before that array.
    delete wrapper;
    delete own;
}

QString moxComposerNodeArrayData::type()
{
    return QStringLiteral("array_data");
}

QString moxComposerNodeArrayData::titleHint()
{
    return QStringLiteral("Data Array");
}

QString moxComposerNodeArrayData::inputLabelHint(int port)
{
    return label(port, {"array", "size", "item"});
}

QString moxComposerNodeArrayData::outputLabelHint(int port)
{
    return label(port, {"array", "size"});
}

void moxComposerNodeArrayData::run()
{
    if (!d->arrayIn.isEmpty()) {
        moxAbstractContainerWrapper *array = d->arrayIn.container();
        // A connected but unusable array clears the output and does not fall back to the own
        // array; d->size keeps its earlier value.
        if (!array || array->isReset()) {
            d->arrayOut.clearData();
            moxComposerArrayLog::warn("Input array is not valid. Nothing is done.");
            return;
        }
        d->size = array->count();
        d->arrayOut.setData(array);
        return;
    }

    if (!d->own) {
        d->own = new moxContainerVector<QVariant>;
        d->ownWrapper = new moxContainerVectorWrapper<QVariant>(d->own);
    }
    // Without a size input the last d->size stays in use, even one taken from a connected array:
    // after passing on 5 items, the own array is built with 5.
    if (const long long *size = integerOf(d->sizeIn))
        d->size = *size;

    // A size the storage cannot take (the starting -1 among them) builds the empty array.
    const long long size = d->size < 0 || d->size > INT_MAX ? 0 : d->size;
    if (size != 0) {
        moxComposerArrayLog::write(moxLog::Info, "A moxContainerVector of QVariant has been created.");
        // Clearing before resizing drops the items of the previous run, which could otherwise
        // remain when no item is connected. With size 3 and an item, the array then holds that
        // item three times.
        d->own->clear();
        d->own->resize(size);
        if (!d->itemIn.isEmpty())
            d->own->fill(d->itemIn.variant());
        qDebug() << d->own->count();
    } else {
        d->own->clear();
        moxComposerArrayLog::warn("The size of the array is zero.");
    }
    // The empty array is given out as well, so a size of zero leads to a container with no items
    // and not to a cleared output.
    d->arrayOut.setData(d->ownWrapper);
}
