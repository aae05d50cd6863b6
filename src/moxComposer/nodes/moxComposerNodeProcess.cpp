/*
 * Each run copies the connected inputs into the chosen process, runs it and stores the results in
 * fields whose addresses the constructor gave to the emitters. Unconnected inputs are skipped, so
 * no call is made for them and the process is left as it was in that respect. The output data
 * object comes from the process itself, so its emitter is set again after a run and cleared when
 * the process changes.
 */
#include "moxComposerNodeProcess.h"
#include "moxComposerNodeProcess_p.h"

#include <moxCore/moxAbstractProcess>
#include <moxLog/moxLog>

moxComposerNodeProcess::moxComposerNodeProcess() : d(new moxComposerNodeProcessPrivate)
{
    // The order of these calls gives the port numbers used by the label hints: string is 0, the
    // integers are 1 and 2, rhs is 6. Change both together.
    appendReceiver(&d->receiverString);
    appendReceiver(&d->receiverInteger1);
    appendReceiver(&d->receiverInteger2);
    appendReceiver(&d->receiverReal);
    appendReceiver(&d->receiverData);
    appendReceiver(&d->receiverLhs);
    appendReceiver(&d->receiverRhs);
    appendEmitter(&d->emitterInteger);
    appendEmitter(&d->emitterReal);
    appendEmitter(&d->emitterData);
    // These addresses stay fixed for the node's life, so run only has to store into the fields.
    d->emitterInteger.setData(&d->integerValue);
    d->emitterReal.setData(&d->realValue);
}

moxComposerNodeProcess::~moxComposerNodeProcess()
{
    delete d;
}

QString moxComposerNodeProcess::type()
{
    return QStringLiteral("process");
}

QString moxComposerNodeProcess::titleHint()
{
    return QStringLiteral("Process");
}

QString moxComposerNodeProcess::inputLabelHint(int port)
{
    switch (port) {
    case 0:
        return QStringLiteral("string");
    case 1:
    case 2:
        return QStringLiteral("integer");
    case 3:
        return QStringLiteral("real");
    case 4:
        return QStringLiteral("data");
    case 5:
        return QStringLiteral("lhs");
    case 6:
        return QStringLiteral("rhs");
    default:
        return moxComposerNodeLeafProcess::inputLabelHint(port);
    }
}

QString moxComposerNodeProcess::outputLabelHint(int port)
{
    switch (port) {
    case 0:
        return QStringLiteral("integer");
    case 1:
        return QStringLiteral("real");
    case 2:
        return QStringLiteral("data");
    default:
        return moxComposerNodeLeafProcess::outputLabelHint(port);
    }
}

bool moxComposerNodeProcess::isAbstractProcess() const
{
    return true;
}

QString moxComposerNodeProcess::abstractProcessType() const
{
    return QStringLiteral("moxAbstractProcess");
}

namespace {
// The low 32 bits, as the process's integer parameters take them.
int low32(long long value)
{
    // Going through unsigned types keeps the bit pattern: 4294967298 becomes 2, and -1 stays -1.
    return static_cast<int>(static_cast<quint32>(static_cast<quint64>(value) & 0xffffffffu));
}
} // namespace

void moxComposerNodeProcess::run()
{
    // Taken on every run (see moxComposerNodeData::run); the data output of a former process,
    // which went with it, is let go.
    if (process() != d->process) {
        d->process = process();
        d->emitterData.setData(nullptr);
    }
    // Tested after the step above, so a process that has gone leaves no data pointer behind when
    // the run ends here.
    if (!d->process) {
        moxWarn() << "no process, abort " << currentImplementation();
        return;
    }
    moxAbstractProcess *p = d->process;
    if (!d->receiverString.isEmpty()) {
        // A connected source may still give no value, hence the second test.
        if (QString *file = d->receiverString.data())
            p->read(*file);
    }
    if (!d->receiverInteger1.isEmpty()) {
        if (long long *value = d->receiverInteger1.data())
            p->setParameter(low32(*value), 0);
    }
    if (!d->receiverInteger2.isEmpty()) {
        if (long long *value = d->receiverInteger2.data())
            p->setParameter(low32(*value), 1);
    }
    if (!d->receiverReal.isEmpty()) {
        if (double *value = d->receiverReal.data())
            p->setParameter(*value);
    }
    if (!d->receiverData.isEmpty())
        p->setInput(d->receiverData.data());
    if (!d->receiverLhs.isEmpty())
        p->setInput(d->receiverLhs.data(), 0);
    if (!d->receiverRhs.isEmpty())
        p->setInput(d->receiverRhs.data(), 1);

    d->integerValue = p->run();
    // With no value at index 0 the real field is left as it was.
    if (double *real = static_cast<double *>(p->data(0)))
        d->realValue = *real;
    if (moxAbstractData *output = p->output())
        d->emitterData.setData(output);
}
