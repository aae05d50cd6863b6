/*
 * Publishes an array of reals from one of two sources, chosen afresh in every run. A connected
 * array wins: it is filled in place when a value is present and passed on. Otherwise the node
 * builds its own array from the size and value ports and keeps it for later runs. Both publishing
 * paths leave the item count in d->size, to which the size output is bound.
 */
#include "moxComposerNodeArrayScalar.h"
#include "moxComposerNodeArrayLog_p.h"
#include "moxComposerNodeArrayScalar_p.h"

#include <climits>

moxComposerNodeArrayScalar::moxComposerNodeArrayScalar() : d(new moxComposerNodeArrayScalarPrivate)
{
    d->sizeIn.setDataTypes({2, 3, 4, 5});
    d->valueIn.setDataTypes({2, 3, 4, 5, 6});
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->sizeIn);
    appendReceiver(&d->valueIn);
    appendEmitter(&d->arrayOut);
    appendEmitter(&d->sizeOut);
    // Bound once by address, so run() only has to assign d->size.
    d->sizeOut.setData(&d->size);
}

moxComposerNodeArrayScalar::~moxComposerNodeArrayScalar()
{
    delete d->own;
    delete d;
}

QString moxComposerNodeArrayScalar::type()
{
    return QStringLiteral("array_scalar");
}

QString moxComposerNodeArrayScalar::titleHint()
{
    return QStringLiteral("Scalar Array");
}

QString moxComposerNodeArrayScalar::inputLabelHint(int port)
{
    switch (port) {
    case 0:
        return QStringLiteral("array");
    case 1:
        return QStringLiteral("size");
    case 2:
        return QStringLiteral("value");
    }
    return QStringLiteral("port");
}

QString moxComposerNodeArrayScalar::outputLabelHint(int port)
{
    switch (port) {
    case 0:
        return QStringLiteral("array");
    case 1:
        return QStringLiteral("size");
    }
    return QStringLiteral("port");
}

void moxComposerNodeArrayScalar::run()
{
    if (!d->arrayIn.isEmpty()) {
        moxContainerVector<double> *array = d->arrayIn.data();
        if (!array) {
            moxComposerArrayLog::error("Input array is not defined.");
            d->arrayOut.clearData();
            return;
        }
        d->size = array->count();
        if (!d->valueIn.isEmpty()) {
            if (const double *value = d->valueIn.data<double>())
                array->fill(*value);
        }
        d->arrayOut.setData(array);
        return;
    }

    if (!d->own)
        d->own = new moxContainerVector<double>;
    // With no size value the last one stays: after a connected array of 8 items is removed, the
    // node builds 8 items itself.
    if (!d->sizeIn.isEmpty()) {
        if (const long long *size = d->sizeIn.data<long long>())
            d->size = *size;
    }
    // A size the storage cannot take builds the empty array, as a size of zero does.
    if (d->size < 0 || d->size > INT_MAX)
        d->size = 0;

    if (d->size != 0) {
        double value = 0.0;
        if (!d->valueIn.isEmpty()) {
            if (const double *read = d->valueIn.data<double>())
                value = *read;
        }
        // Resize comes before fill so that the new items get the value too: size 3 and value 2.5
        // give 2.5, 2.5, 2.5.
        d->own->resize(d->size);
        d->own->fill(value);
    } else {
        d->own->clear();
        moxComposerArrayLog::warn("The size of the array is zero.");
    }
    d->arrayOut.setData(d->own);
}
