/*
 * Reads items out of a data array in three ways: at one index, at each position in a list, and
 * over a range of consecutive positions. Each run first tests that the inputs are connected, then
 * that they hold a container, and only then reads items. The two nodes with an array result share
 * the helper emptied, which supplies a container that belongs to the node and is refilled on later
 * runs. They clear their output when they give up, while the single item node answers missing
 * inputs or a bad index with an invalid QVariant.
 */
#include "moxComposerNodeArrayDataExtractor.h"
#include "moxComposerNodeArrayDataExtractor_p.h"
#include "moxComposerNodeArrayLog_p.h"

using moxComposerArrayNode::integerOf;
using moxComposerArrayNode::label;
using moxComposerArrayNode::partEnd;

namespace {

// The result container: made of the first input's kind once, emptied and reused afterwards.
moxAbstractContainerWrapper *emptied(moxAbstractContainerWrapper *&result, moxAbstractContainerWrapper *input)
{
    // The result is passed as a reference to the pointer, so the clone made here is stored in the
    // node itself. If voidClone gives null, null is stored and returned, and the next call tries
    // again. Callers must therefore test the returned pointer before they append.
    if (!result)
        result = input->voidClone();
    else
        result->clear();
    return result;
}

} // namespace

moxComposerNodeArrayDataExtractor::moxComposerNodeArrayDataExtractor()
    : d(new moxComposerNodeArrayDataExtractorPrivate)
{
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->indexIn);
    appendEmitter(&d->itemOut);
}

moxComposerNodeArrayDataExtractor::~moxComposerNodeArrayDataExtractor()
{
    delete d;
}

QString moxComposerNodeArrayDataExtractor::type()
{
    return QStringLiteral("array_data_extractor");
}

QString moxComposerNodeArrayDataExtractor::titleHint()
{
    return QStringLiteral("Data array extract");
}

QString moxComposerNodeArrayDataExtractor::inputLabelHint(int port)
{
    return label(port, {"array", "index"});
}

QString moxComposerNodeArrayDataExtractor::outputLabelHint(int port)
{
    return label(port, {"item"});
}

// Takes the index as a pointer, where null means that there is no usable value; this keeps a
// missing index apart from the index 0.
void moxComposerNodeArrayDataExtractor::run()
{
    const long long *index = integerOf(d->indexIn);
    if (d->arrayIn.isEmpty() || !index) {
        moxComposerArrayLog::warn("Inputs not specified. Invalid QVariant is returned.");
        // An invalid QVariant replaces the item of an earlier run, which would otherwise still be
        // shown as if it belonged to these inputs.
        d->itemOut.setData(QVariant());
        return;
    }
    moxAbstractContainerWrapper *array = d->arrayIn.container();
    if (!array) {
        moxComposerArrayLog::error("Input array is not defined.");
        return;
    }
    // A reset wrapper counts -1 items, so every index is refused.
    const long long count = array->count();
    // With 3 items the indices 0 to 2 are accepted and 3 is refused. An empty array refuses each
    // index, since none is below a count of 0.
    if (*index >= 0 && *index < count) {
        d->itemOut.setData(array->at(*index));
        return;
    }
    moxComposerArrayLog::warn("index ", *index, " > size of the input array ", count,
                              ". Invalid QVariant is returned.");
    d->itemOut.setData(QVariant());
}

moxComposerNodeArrayDataExtractorSubArray::moxComposerNodeArrayDataExtractorSubArray()
    : d(new moxComposerNodeArrayDataExtractorSubArrayPrivate)
{
    d->indicesIn.setDataTypes({2, 3, 4, 5});
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->indicesIn);
    appendEmitter(&d->subarrayOut);
}

moxComposerNodeArrayDataExtractorSubArray::~moxComposerNodeArrayDataExtractorSubArray()
{
    // The ports go first: they may still point at the result.
    moxAbstractContainerWrapper *result = d->result;
    delete d;
    // The node owns this container and the output port just points at it. It is still null if no
    // run built a result, and deleting null does nothing.
    delete result;
}

QString moxComposerNodeArrayDataExtractorSubArray::type()
{
    return QStringLiteral("array_data_extractor_subarray");
}

QString moxComposerNodeArrayDataExtractorSubArray::titleHint()
{
    return QStringLiteral("Data array : extract subarray");
}

QString moxComposerNodeArrayDataExtractorSubArray::inputLabelHint(int port)
{
    return label(port, {"array", "index array"});
}

QString moxComposerNodeArrayDataExtractorSubArray::outputLabelHint(int port)
{
    return label(port, {"subarray"});
}

// Builds the result in the order of the index list, with one entry for each listed position. A
// position that is listed twice gives its item twice, and an empty list gives an empty container,
// not a cleared output. From an array 10, 20, 30 and the indices 2, 5, 0 come the item 30, an
// invalid QVariant and the item 10.
void moxComposerNodeArrayDataExtractorSubArray::run()
{
    if (d->arrayIn.isEmpty() || d->indicesIn.isEmpty()) {
        moxComposerArrayLog::warn("Inputs not specified. Nothing is done");
        d->subarrayOut.clearData();
        return;
    }
    moxAbstractContainerWrapper *array = d->arrayIn.container();
    moxAbstractContainerWrapper *indices = d->indicesIn.container();
    if (!array || !indices) {
        moxComposerArrayLog::error("Inputs are not defined.");
        d->subarrayOut.clearData();
        return;
    }
    // voidClone of a reset wrapper gives no container.
    if (array->isReset() || !emptied(d->result, array)) {
        // This is reached before the first append, so a failed run never gives out a half filled
        // result.
        moxComposerArrayLog::warn("Input array is not valid. Nothing is done.");
        d->subarrayOut.clearData();
        return;
    }
    const long long count = array->count();
    const long long listed = indices->count();
    for (long long i = 0; i < listed; ++i) {
        bool ok = false;
        long long position = indices->at(i).toLongLong(&ok);
        // An entry that does not convert to a number is read as position 0 and so picks the first
        // item. In an empty array position 0 fails the range test below as well.
        if (!ok)
            position = 0;
        if (position < 0 || position >= count) {
            moxComposerArrayLog::warn(
                "index ", i, " of indices array is greater than the size of the array. Zero is inserted.");
            // Something is appended for a refused position too, so that entry i of the result
            // still belongs to entry i of the index list.
            d->result->append(QVariant());
        } else {
            d->result->append(array->at(position));
        }
    }
    // The same container is given out after each successful run, so whoever still holds the
    // pointer from an earlier run sees the new items.
    d->subarrayOut.setData(d->result);
}

moxComposerNodeArrayDataExtractorArrayPart::moxComposerNodeArrayDataExtractorArrayPart()
    : d(new moxComposerNodeArrayDataExtractorArrayPartPrivate)
{
    appendReceiver(&d->arrayIn);
    appendReceiver(&d->fromIn);
    appendReceiver(&d->lengthIn);
    appendEmitter(&d->subarrayOut);
}

moxComposerNodeArrayDataExtractorArrayPart::~moxComposerNodeArrayDataExtractorArrayPart()
{
    // The ports go first: they may still point at the result.
    moxAbstractContainerWrapper *result = d->result;
    delete d;
    delete result;
}

QString moxComposerNodeArrayDataExtractorArrayPart::type()
{
    return QStringLiteral("array_data_extractor_array_part");
}

QString moxComposerNodeArrayDataExtractorArrayPart::titleHint()
{
    return QStringLiteral("Data array : extract array part");
}

QString moxComposerNodeArrayDataExtractorArrayPart::inputLabelHint(int port)
{
    return label(port, {"array", "from", "length"});
}

QString moxComposerNodeArrayDataExtractorArrayPart::outputLabelHint(int port)
{
    return label(port, {"subarray"});
}

// Copies the items from the start position up to, but not including, the end that partEnd works
// out from the start, the length input and the count. The tests are ordered so that the count is
// taken from a usable array only, and the old result is emptied only once the range has been
// accepted.
void moxComposerNodeArrayDataExtractorArrayPart::run()
{
    const long long *from = integerOf(d->fromIn);
    // Only the array and the start are required here; the length port is handed to partEnd as it
    // is, without a test for a missing value.
    if (d->arrayIn.isEmpty() || !from) {
        moxComposerArrayLog::warn("Inputs not specified. Nothing is done");
        d->subarrayOut.clearData();
        return;
    }
    moxAbstractContainerWrapper *array = d->arrayIn.container();
    if (!array) {
        moxComposerArrayLog::error("Inputs are not defined.");
        d->subarrayOut.clearData();
        return;
    }
    // A reset wrapper has no valid count, so it is turned away before array->count() is used to
    // work out the range.
    if (array->isReset()) {
        moxComposerArrayLog::warn("Input array is not valid. Nothing is done.");
        d->subarrayOut.clearData();
        return;
    }
    const long long end = partEnd(*from, d->lengthIn, array->count(), 0);
    // A negative end is the sign that the range was refused. The output is cleared, while the
    // result container still has its old items because emptied has not run yet.
    if (end < 0) {
        d->subarrayOut.clearData();
        return;
    }
    if (!emptied(d->result, array)) {
        moxComposerArrayLog::warn("Input array is not valid. Nothing is done.");
        d->subarrayOut.clearData();
        return;
    }
    // The end is exclusive: a start of 2 and an end of 5 copy the items at 2, 3 and 4. If both are
    // equal, nothing is appended and an empty container is given out.
    for (long long i = *from; i < end; ++i)
        d->result->append(array->at(i));
    d->subarrayOut.setData(d->result);
}
