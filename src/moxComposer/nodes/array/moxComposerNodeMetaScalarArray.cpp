/*
 * Passes around a list of pointers to arrays of reals. The first node owns a list and emits its
 * address; the append and replace nodes work on the list they receive and emit that same pointer,
 * and the extractor emits one of the listed arrays. Nothing is copied, so a write through one node
 * is seen by all holders of the list or the array. The arrays must therefore stay alive for as
 * long as the list is used.
 */
#include "moxComposerNodeMetaScalarArray.h"
#include "moxComposerNodeArrayLog_p.h"
#include "moxComposerNodeMetaScalarArray_p.h"

using moxComposerArrayNode::label;

moxComposerNodeMetaScalarArray::moxComposerNodeMetaScalarArray()
    : d(new moxComposerNodeMetaScalarArrayPrivate)
{
    appendEmitter(&d->arraysOut);
    // The address is emitted once, here, and stays valid for the node's lifetime because the list
    // is a member of d; run() has only to empty the list.
    d->arraysOut.setData(&d->own);
}

moxComposerNodeMetaScalarArray::~moxComposerNodeMetaScalarArray()
{
    delete d;
}

QString moxComposerNodeMetaScalarArray::type()
{
    return QStringLiteral("meta_scalar_array");
}

QString moxComposerNodeMetaScalarArray::titleHint()
{
    return QStringLiteral("Meta Scalar Array");
}

QString moxComposerNodeMetaScalarArray::outputLabelHint(int port)
{
    return label(port, {"arrays"}, "port");
}

// Emptying the list at each run keeps references appended downstream in the previous run from
// piling up.
void moxComposerNodeMetaScalarArray::run()
{
    // Forgets the references; the arrays stay with their owners.
    d->own.clear();
}

moxComposerNodeMetaScalarArrayAppend::moxComposerNodeMetaScalarArrayAppend()
    : d(new moxComposerNodeMetaScalarArrayAppendPrivate)
{
    appendReceiver(&d->arraysIn);
    appendReceiver(&d->arrayIn);
    appendEmitter(&d->arraysOut);
}

moxComposerNodeMetaScalarArrayAppend::~moxComposerNodeMetaScalarArrayAppend()
{
    delete d;
}

QString moxComposerNodeMetaScalarArrayAppend::type()
{
    return QStringLiteral("meta_scalar_array_append");
}

QString moxComposerNodeMetaScalarArrayAppend::titleHint()
{
    return QStringLiteral("Meta Scalar Array Append");
}

QString moxComposerNodeMetaScalarArrayAppend::inputLabelHint(int port)
{
    return label(port, {"arrays", "array"}, "input");
}

QString moxComposerNodeMetaScalarArrayAppend::outputLabelHint(int port)
{
    return label(port, {"arrays"}, "output");
}

void moxComposerNodeMetaScalarArrayAppend::run()
{
    // A missing input ends the run with the output left as it was, not cleared.
    if (d->arraysIn.isEmpty() || d->arrayIn.isEmpty())
        return;
    moxContainerVector<moxMetaScalarItem *> *arrays = d->arraysIn.data();
    moxMetaScalarItem *array = d->arrayIn.data();
    if (!arrays || !array)
        return;
    d->last = arrays;
    // Only the pointer is stored. Duplicates are not looked for, so the same array appended twice
    // is listed twice.
    arrays->append(array);
    d->arraysOut.setData(arrays);
}

moxComposerNodeMetaScalarArrayExtractor::moxComposerNodeMetaScalarArrayExtractor()
    : d(new moxComposerNodeMetaScalarArrayExtractorPrivate)
{
    appendReceiver(&d->arraysIn);
    appendReceiver(&d->indexIn);
    appendEmitter(&d->arrayOut);
}

moxComposerNodeMetaScalarArrayExtractor::~moxComposerNodeMetaScalarArrayExtractor()
{
    delete d;
}

QString moxComposerNodeMetaScalarArrayExtractor::type()
{
    return QStringLiteral("meta_scalar_array_extractor");
}

QString moxComposerNodeMetaScalarArrayExtractor::titleHint()
{
    return QStringLiteral("Meta Scalar Array Extractor");
}

QString moxComposerNodeMetaScalarArrayExtractor::inputLabelHint(int port)
{
    return label(port, {"arrays", "index"}, "input");
}

QString moxComposerNodeMetaScalarArrayExtractor::outputLabelHint(int port)
{
    return label(port, {"array"}, "output");
}

void moxComposerNodeMetaScalarArrayExtractor::run()
{
    if (d->arraysIn.isEmpty() || d->indexIn.isEmpty())
        return;
    moxContainerVector<moxMetaScalarItem *> *arrays = d->arraysIn.data();
    const long long *index = d->indexIn.data();
    if (!arrays || !index)
        return;
    // The bounds are tested before at() is called. With 3 arrays, index 2 gives the third, while
    // 3, a negative index or a null entry clears the output.
    if (*index < 0 || *index >= arrays->count() || !arrays->at(*index)) {
        d->arrayOut.clearData();
        return;
    }
    d->last = arrays->at(*index);
    // The listed array itself goes out, so changes made to it downstream also show through the
    // list.
    d->arrayOut.setData(d->last);
}

moxComposerNodeMetaScalarArrayReplace::moxComposerNodeMetaScalarArrayReplace()
    : d(new moxComposerNodeMetaScalarArrayReplacePrivate)
{
    // The vector comes before the index; inputLabelHint lists the names in the same order.
    appendReceiver(&d->arraysIn);
    appendReceiver(&d->vectorIn);
    appendReceiver(&d->indexIn);
    appendEmitter(&d->arraysOut);
}

moxComposerNodeMetaScalarArrayReplace::~moxComposerNodeMetaScalarArrayReplace()
{
    delete d;
}

QString moxComposerNodeMetaScalarArrayReplace::type()
{
    return QStringLiteral("meta_scalar_array_replace");
}

QString moxComposerNodeMetaScalarArrayReplace::titleHint()
{
    return QStringLiteral("Meta Scalar Array Replace");
}

QString moxComposerNodeMetaScalarArrayReplace::inputLabelHint(int port)
{
    return label(port, {"arrays", "vector", "index"}, "input");
}

QString moxComposerNodeMetaScalarArrayReplace::outputLabelHint(int port)
{
    return label(port, {"arrays"}, "output");
}

void moxComposerNodeMetaScalarArrayReplace::run()
{
    if (d->arraysIn.isEmpty() || d->vectorIn.isEmpty() || d->indexIn.isEmpty())
        return;
    moxContainerVector<moxMetaScalarItem *> *arrays = d->arraysIn.data();
    const moxVector<double> *vector = d->vectorIn.data();
    const long long *index = d->indexIn.data();
    if (!arrays || !vector || !index)
        return;
    d->last = arrays;
    const long long n = arrays->count();
    // Every array is checked before any is written: a refused run writes nothing.
    bool fits = (long long)vector->size() >= n;
    // Stops at the first array that does not fit; the null test must precede count(). An empty
    // list passes with no index check and is emitted unchanged. A vector longer than the list is
    // accepted and its extra values are ignored.
    for (long long i = 0; fits && i < n; ++i) {
        const moxMetaScalarItem *array = arrays->at(i);
        fits = array && *index >= 0 && *index < array->count();
    }
    if (!fits) {
        d->arraysOut.clearData();
        return;
    }
    // Item i of the vector goes to array i, at the one shared position: arrays {1, 2} and {3, 4}
    // with vector {8, 9} and index 1 become {1, 8} and {3, 9}. An array listed twice keeps the
    // later value.
    for (long long i = 0; i < n; ++i)
        (*arrays->at(i))[*index] = (*vector)[(unsigned int)i];
    d->arraysOut.setData(arrays);
}
