/*
 * Keeps one bool that can be set by hand through setValue() or overwritten from the input in
 * run(), and shows it at the output.
 */
#include "moxComposerNodeBoolean.h"
#include "moxComposerNodeBoolean_p.h"

moxComposerNodeBoolean::moxComposerNodeBoolean() : d(new moxComposerNodeBooleanPrivate)
{
    d->receiver.setDataTypes({1, 2, 3, 4, 5, 6, 10});
    appendReceiver(&d->receiver);
    appendEmitter(&d->emitter);
    // The emitter gets the address of the stored value, so what run() or setValue() writes later
    // shows at the output without another setData().
    d->emitter.setData(&d->value);
}

moxComposerNodeBoolean::~moxComposerNodeBoolean()
{
    delete d;
}

QString moxComposerNodeBoolean::type()
{
    return QStringLiteral("boolean");
}

QString moxComposerNodeBoolean::titleHint()
{
    return QStringLiteral("Boolean");
}

QString moxComposerNodeBoolean::inputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

QString moxComposerNodeBoolean::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

// Nothing connected: the stored value flows on; a source that gives no value leaves it too.
void moxComposerNodeBoolean::run()
{
    if (d->receiver.isEmpty())
        return;
    if (bool *value = d->receiver.data<bool>())
        d->value = *value;
}

bool moxComposerNodeBoolean::value() const
{
    return d->value;
}

void moxComposerNodeBoolean::setValue(bool value)
{
    d->value = value;
}
