/*
 * Implements three composer nodes that build and read a list of 3D-vector arrays. The first hands
 * out an empty list it owns, the append node adds a copy of one array to the list it receives and
 * passes that same list on, and the extractor copies one array out by index. Appending changes the
 * received container itself, so the node that owns the list has to run again, and so clear it,
 * before it is filled anew; otherwise the old entries stay in front.
 */
#include "moxComposerNodeMetaVector3DArray.h"
#include "moxComposerNodeArrayLog_p.h"
#include "moxComposerNodeMetaVector3DArray_p.h"

using moxComposerArrayNode::label;

moxComposerNodeMetaVector3DArray::moxComposerNodeMetaVector3DArray()
    : d(new moxComposerNodeMetaVector3DArrayPrivate)
{
    appendEmitter(&d->arraysOut);
    // Set once: own sits inside d, so its address holds for the node's whole life and run() only
    // has to change the content.
    d->arraysOut.setData(&d->own);
}

moxComposerNodeMetaVector3DArray::~moxComposerNodeMetaVector3DArray()
{
    delete d;
}

QString moxComposerNodeMetaVector3DArray::type()
{
    return QStringLiteral("meta_vector3D_array");
}

QString moxComposerNodeMetaVector3DArray::titleHint()
{
    return QStringLiteral("Meta Vector3D Array");
}

QString moxComposerNodeMetaVector3DArray::outputLabelHint(int port)
{
    return label(port, {"arrays"}, "port");
}

void moxComposerNodeMetaVector3DArray::run()
{
    // Empties the list in place, which keeps the pointer given to arraysOut valid.
    d->own.clear();
}

moxComposerNodeMetaVector3DArrayAppend::moxComposerNodeMetaVector3DArrayAppend()
    : d(new moxComposerNodeMetaVector3DArrayAppendPrivate)
{
    appendReceiver(&d->arraysIn);
    appendReceiver(&d->arrayIn);
    appendEmitter(&d->arraysOut);
}

moxComposerNodeMetaVector3DArrayAppend::~moxComposerNodeMetaVector3DArrayAppend()
{
    delete d;
}

QString moxComposerNodeMetaVector3DArrayAppend::type()
{
    return QStringLiteral("meta_vector3D_array_append");
}

QString moxComposerNodeMetaVector3DArrayAppend::titleHint()
{
    return QStringLiteral("Meta Vector3D Array Append");
}

QString moxComposerNodeMetaVector3DArrayAppend::inputLabelHint(int port)
{
    return label(port, {"arrays", "array"}, "input");
}

QString moxComposerNodeMetaVector3DArrayAppend::outputLabelHint(int port)
{
    return label(port, {"arrays"}, "output");
}

void moxComposerNodeMetaVector3DArrayAppend::run()
{
    if (d->arraysIn.isEmpty() || d->arrayIn.isEmpty())
        return;
    moxContainerVector<moxMetaVector3DItem> *arrays = d->arraysIn.data();
    const moxMetaVector3DItem *array = d->arrayIn.data();
    // A connected source may still give no data; then neither the list nor the output is touched.
    if (!arrays || !array)
        return;
    d->last = arrays;
    arrays->append(*array);
    d->arraysOut.setData(arrays);
}

moxComposerNodeMetaVector3DArrayExtractor::moxComposerNodeMetaVector3DArrayExtractor()
    : d(new moxComposerNodeMetaVector3DArrayExtractorPrivate)
{
    appendReceiver(&d->arraysIn);
    appendReceiver(&d->indexIn);
    appendEmitter(&d->arrayOut);
}

moxComposerNodeMetaVector3DArrayExtractor::~moxComposerNodeMetaVector3DArrayExtractor()
{
    delete d;
}

QString moxComposerNodeMetaVector3DArrayExtractor::type()
{
    return QStringLiteral("meta_vector3D_array_extractor");
}

QString moxComposerNodeMetaVector3DArrayExtractor::titleHint()
{
    return QStringLiteral("Meta Vector3D Array Extractor");
}

QString moxComposerNodeMetaVector3DArrayExtractor::inputLabelHint(int port)
{
    return label(port, {"arrays", "index"}, "input");
}

QString moxComposerNodeMetaVector3DArrayExtractor::outputLabelHint(int port)
{
    return label(port, {"array"}, "output");
}

void moxComposerNodeMetaVector3DArrayExtractor::run()
{
    if (d->arraysIn.isEmpty() || d->indexIn.isEmpty())
        return;
    const moxContainerVector<moxMetaVector3DItem> *arrays = d->arraysIn.data();
    const int *read = d->indexIn.data();
    if (!arrays || !read)
        return;
    const long long index = *read;
    // With three arrays the indexes 0 to 2 are read; -1 and 3 clear the output, so the array of an
    // earlier run is not passed on.
    if (index < 0 || index >= arrays->count()) {
        d->arrayOut.clearData();
        return;
    }
    // Taken as a copy, so a later change to the list does not reach the output. The emitter is set
    // again after each valid read because a bad index may have cleared it before.
    d->own = arrays->at(index);
    d->arrayOut.setData(&d->own);
}
