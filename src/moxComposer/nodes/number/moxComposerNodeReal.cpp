/*
 * Holds a real that both a caller and a connected input can write. The output points at that same
 * stored double, so the last writer decides what it shows.
 */
#include "moxComposerNodeReal.h"
#include "moxComposerNodeReal_p.h"

moxComposerNodeReal::moxComposerNodeReal() : d(new moxComposerNodeRealPrivate)
{
    d->receiver.setDataTypes({2, 3, 4, 5, 6, 10, 1});
    appendReceiver(&d->receiver);
    appendEmitter(&d->emitter);
    d->emitter.setData(&d->value);
}

moxComposerNodeReal::~moxComposerNodeReal()
{
    delete d;
}

QString moxComposerNodeReal::type()
{
    return QStringLiteral("real");
}

QString moxComposerNodeReal::titleHint()
{
    return QStringLiteral("Real");
}

QString moxComposerNodeReal::inputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

QString moxComposerNodeReal::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

// Nothing connected: the stored value flows on; a source that gives no value leaves it too.
void moxComposerNodeReal::run()
{
    if (d->receiver.isEmpty())
        return;
    // The pointer is null when the source yields no double; a stored 2.5 then stays 2.5.
    if (double *value = d->receiver.data<double>())
        d->value = *value;
}

double moxComposerNodeReal::value() const
{
    return d->value;
}

void moxComposerNodeReal::setValue(double value)
{
    // Writes the storage without running the node; a later run with an input value replaces it.
    d->value = value;
}
