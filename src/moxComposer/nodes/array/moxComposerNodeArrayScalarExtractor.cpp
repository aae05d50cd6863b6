/*
 * Reads items out of an array of reals in three ways, one node class for each. Every run() tests
 * its ports first, then the array pointer, and checks a position before reading the item there.
 * The single-item node answers a missing port or a bad index with 0.0, while the two array nodes
 * clear their output when they cannot work. Each node writes into a member of its private data and
 * publishes that member's address, so the next successful run overwrites the result.
 */
#include "moxComposerNodeArrayScalarExtractor.h"
#include "moxComposerNodeArrayLog_p.h"
#include "moxComposerNodeArrayScalarExtractor_p.h"

using moxComposerArrayNode::integerOf;
using moxComposerArrayNode::label;
using moxComposerArrayNode::partEnd;

moxComposerNodeArrayScalarExtractor::moxComposerNodeArrayScalarExtractor()
    : d(new moxComposerNodeArrayScalarExtractorPrivate)
{
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->indexIn);
    appendEmitter(&d->valueOut);
    // Bound once to the member; run() then only assigns d->value and does not touch the emitter.
    d->valueOut.setData(&d->value);
}

moxComposerNodeArrayScalarExtractor::~moxComposerNodeArrayScalarExtractor()
{
    delete d;
}

QString moxComposerNodeArrayScalarExtractor::type()
{
    return QStringLiteral("array_scalar_extractor");
}

QString moxComposerNodeArrayScalarExtractor::titleHint()
{
    return QStringLiteral("Scalar array extract");
}

QString moxComposerNodeArrayScalarExtractor::inputLabelHint(int port)
{
    return label(port, {"array", "index"});
}

QString moxComposerNodeArrayScalarExtractor::outputLabelHint(int port)
{
    return label(port, {"value"});
}

void moxComposerNodeArrayScalarExtractor::run()
{
    const long long *index = integerOf(d->indexIn);
    if (d->arrayIn.isEmpty() || !index) {
        moxComposerArrayLog::warn("Inputs not specified. Zero is returned.");
        d->value = 0.0;
        return;
    }
    const moxContainerVector<double> *array = d->arrayIn.constData();
    if (!array) {
        moxComposerArrayLog::error("Input array is not defined.");
        return;
    }
    // Both bounds are tested before at(): with 4 items, 3 is the last index accepted, and 4 or -1
    // gives 0.0.
    if (*index < 0 || *index >= array->count()) {
        moxComposerArrayLog::warn("index > size of the input array. Zero is returned.");
        d->value = 0.0;
        return;
    }
    d->value = array->at(*index);
}

moxComposerNodeArrayScalarExtractorSubArray::moxComposerNodeArrayScalarExtractorSubArray()
    : d(new moxComposerNodeArrayScalarExtractorSubArrayPrivate)
{
    d->indicesIn.setDataTypes({2, 3, 4, 5});
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->indicesIn);
    appendEmitter(&d->subarrayOut);
    d->subarrayOut.setData(&d->result);
}

moxComposerNodeArrayScalarExtractorSubArray::~moxComposerNodeArrayScalarExtractorSubArray()
{
    delete d;
}

QString moxComposerNodeArrayScalarExtractorSubArray::type()
{
    return QStringLiteral("array_scalar_extractor_subarray");
}

QString moxComposerNodeArrayScalarExtractorSubArray::titleHint()
{
    return QStringLiteral("Scalar array : extract subarray");
}

QString moxComposerNodeArrayScalarExtractorSubArray::inputLabelHint(int port)
{
    return label(port, {"array", "index array"});
}

QString moxComposerNodeArrayScalarExtractorSubArray::outputLabelHint(int port)
{
    return label(port, {"subarray"});
}

void moxComposerNodeArrayScalarExtractorSubArray::run()
{
    if (d->arrayIn.isEmpty() || d->indicesIn.isEmpty()) {
        moxComposerArrayLog::warn("Inputs not specified. Nothing is done");
        d->subarrayOut.clearData();
        return;
    }
    const moxContainerVector<double> *array = d->arrayIn.constData();
    // The indices come as a variant and are read through the generic container wrapper, so their
    // item type is not fixed here.
    moxAbstractContainerWrapper *indices = d->indicesIn.container();
    if (!array || !indices) {
        moxComposerArrayLog::error("Inputs are not defined.");
        d->subarrayOut.clearData();
        return;
    }
    const long long n = array->count();
    // A negative count from the wrapper is treated as an empty list, which publishes an empty
    // subarray.
    const long long listed = qMax(0LL, indices->count());
    d->result.clear();
    d->result.reserve(listed);
    // Each listed index appends exactly one item, so result position j matches index position j:
    // items 10, 20, 30 with indices 2, 0, 5 give 30, 10, 0.
    for (long long j = 0; j < listed; ++j) {
        bool ok = false;
        // An entry that does not convert to an integer is taken as index 0 and so picks the first
        // item, if there is one.
        long long k = indices->at(j).toLongLong(&ok);
        if (!ok)
            k = 0;
        if (k < 0 || k >= n) {
            moxComposerArrayLog::warn(
                "index ", j, " of indices array is greater than the size of the array. Zero is inserted.");
            d->result.append(0.0);
        } else {
            d->result.append(array->at(k));
        }
    }
    // Needed on each success, since a failed run clears the emitter and the constructor's binding
    // is then gone.
    d->subarrayOut.setData(&d->result);
}

moxComposerNodeArrayScalarExtractorArrayPart::moxComposerNodeArrayScalarExtractorArrayPart()
    : d(new moxComposerNodeArrayScalarExtractorArrayPartPrivate)
{
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->fromIn);
    appendReceiver(&d->lengthIn);
    appendEmitter(&d->subarrayOut);
    d->subarrayOut.setData(&d->result);
}

moxComposerNodeArrayScalarExtractorArrayPart::~moxComposerNodeArrayScalarExtractorArrayPart()
{
    delete d;
}

QString moxComposerNodeArrayScalarExtractorArrayPart::type()
{
    return QStringLiteral("array_scalar_extractor_array_part");
}

QString moxComposerNodeArrayScalarExtractorArrayPart::titleHint()
{
    return QStringLiteral("Scalar array : extract array part");
}

QString moxComposerNodeArrayScalarExtractorArrayPart::inputLabelHint(int port)
{
    return label(port, {"array", "from", "length"});
}

QString moxComposerNodeArrayScalarExtractorArrayPart::outputLabelHint(int port)
{
    return label(port, {"subarray"});
}

void moxComposerNodeArrayScalarExtractorArrayPart::run()
{
    const long long *from = integerOf(d->fromIn);
    if (d->arrayIn.isEmpty() || !from) {
        moxComposerArrayLog::warn("Inputs not specified. Nothing is done");
        d->subarrayOut.clearData();
        return;
    }
    const moxContainerVector<double> *array = d->arrayIn.constData();
    if (!array) {
        moxComposerArrayLog::error("Input array is not defined.");
        d->subarrayOut.clearData();
        return;
    }
    // The array's count stands in for an unset length, so the part then runs to the end. With 10
    // items and start 7, length 2 gives end 9, and length 5 is cut to end 10.
    const long long end = partEnd(*from, d->lengthIn, array->count(), array->count());
    if (end < 0) {
        d->subarrayOut.clearData();
        return;
    }
    d->result.clear();
    // When partEnd() succeeds its result is at least the start, so this is not negative; a length
    // of 0 publishes an empty array.
    d->result.reserve(end - *from);
    for (long long i = *from; i < end; ++i)
        d->result.append(array->at(i));
    d->subarrayOut.setData(&d->result);
}
