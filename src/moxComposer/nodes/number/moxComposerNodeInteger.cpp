/*
 * The typed value and the connected one share a single field, whose address the emitter holds.
 * Whichever wrote it last is what the output shows.
 */
#include "moxComposerNodeInteger.h"
#include "moxComposerNodeInteger_p.h"

moxComposerNodeInteger::moxComposerNodeInteger() : d(new moxComposerNodeIntegerPrivate)
{
    d->receiver.setDataTypes({2, 3, 4, 5, 6, 1, 10});
    appendReceiver(&d->receiver);
    appendEmitter(&d->emitter);
    d->emitter.setData(&d->value);
}

moxComposerNodeInteger::~moxComposerNodeInteger()
{
    delete d;
}

QString moxComposerNodeInteger::type()
{
    return QStringLiteral("integer");
}

QString moxComposerNodeInteger::titleHint()
{
    return QStringLiteral("Integer");
}

QString moxComposerNodeInteger::inputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

QString moxComposerNodeInteger::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

// Nothing connected: the stored value flows on; a source that gives no value leaves it too.
void moxComposerNodeInteger::run()
{
    if (d->receiver.isEmpty())
        return;
    // Overwrites the typed value for good: after setValue(5) and a run with 7 connected, value()
    // gives 7, and still does once the source is disconnected.
    if (long long *value = d->receiver.data<long long>())
        d->value = *value;
}

long long moxComposerNodeInteger::value() const
{
    return d->value;
}

void moxComposerNodeInteger::setValue(long long value)
{
    d->value = value;
}
