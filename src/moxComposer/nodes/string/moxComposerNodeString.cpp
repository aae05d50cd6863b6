/*
 * Holds a text that both a caller and a connected input can write. The constructor points the
 * output at the stored string, and run overwrites that string in place, so the output needs no
 * further call.
 */
#include "moxComposerNodeString.h"
#include "moxComposerNodeString_p.h"

moxComposerNodeString::moxComposerNodeString() : d(new moxComposerNodeStringPrivate)
{
    d->receiver.setDataTypes({2, 3, 4, 5, 6, 10, 1});
    appendReceiver(&d->receiver);
    appendEmitter(&d->emitter);
    d->emitter.setData(&d->value);
}

moxComposerNodeString::~moxComposerNodeString()
{
    delete d;
}

QString moxComposerNodeString::type()
{
    return QStringLiteral("string");
}

QString moxComposerNodeString::titleHint()
{
    return QStringLiteral("String");
}

QString moxComposerNodeString::inputLabelHint(int port)
{
    // Port 0 is the one input registered here; other numbers fall back to the base node's label.
    if (port == 0)
        return QStringLiteral("string");
    return moxComposerNode::inputLabelHint(port);
}

QString moxComposerNodeString::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

// Nothing connected: the stored value flows on; a source that gives no value leaves it too.
void moxComposerNodeString::run()
{
    if (d->receiver.isEmpty())
        return;
    // Tests the pointer, not the text: an empty string from the source still replaces the stored
    // one.
    if (QString *value = d->receiver.data<QString>())
        d->value = *value;
}

QString moxComposerNodeString::value() const
{
    return d->value;
}

void moxComposerNodeString::setValue(const QString &value)
{
    d->value = value;
}
