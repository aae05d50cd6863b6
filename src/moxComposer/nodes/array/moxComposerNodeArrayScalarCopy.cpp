/*
 * Publishes a separate copy of the array of reals it receives. The copying is set up once, in the
 * constructor, as a mode of the input port; run() only checks the port and forwards the pointer it
 * returns. Both failing cases clear the output.
 */
#include "moxComposerNodeArrayScalarCopy.h"
#include "moxComposerNodeArrayLog_p.h"
#include "moxComposerNodeArrayScalarCopy_p.h"

moxComposerNodeArrayScalarCopy::moxComposerNodeArrayScalarCopy()
    : d(new moxComposerNodeArrayScalarCopyPrivate)
{
    // run() has no copy step of its own, so without this mode nothing here would keep the output
    // apart from the source array.
    d->arrayIn.setDataTransmission(moxComposerTransmitter::CopyAlways);
    appendReceiver(&d->arrayIn);
    appendEmitter(&d->arrayOut);
}

moxComposerNodeArrayScalarCopy::~moxComposerNodeArrayScalarCopy()
{
    delete d;
}

QString moxComposerNodeArrayScalarCopy::type()
{
    return QStringLiteral("array_scalar_copy");
}

QString moxComposerNodeArrayScalarCopy::titleHint()
{
    return QStringLiteral("Scalar array : copy");
}

QString moxComposerNodeArrayScalarCopy::inputLabelHint(int port)
{
    return port == 0 ? QStringLiteral("array") : QStringLiteral("port");
}

QString moxComposerNodeArrayScalarCopy::outputLabelHint(int port)
{
    return port == 0 ? QStringLiteral("array") : QStringLiteral("port");
}

// The published copy belongs to the input port, which refreshes it on every read.
void moxComposerNodeArrayScalarCopy::run()
{
    if (d->arrayIn.isEmpty()) {
        moxComposerArrayLog::warn("Inputs not specified in Scalar Array Copy node. Nothing is done");
        d->arrayOut.clearData();
        return;
    }
    moxContainerVector<double> *copy = d->arrayIn.data();
    if (!copy) {
        moxComposerArrayLog::error("Input array is not defined.");
        d->arrayOut.clearData();
        return;
    }
    d->arrayOut.setData(copy);
}
