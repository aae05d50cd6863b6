/*
 * Holds a list of strings that a caller can set and a connected input can replace, either with a
 * whole list or with a single text. The output points at the stored list, so run and setValue
 * change what it shows by assigning to it.
 */
#include "moxComposerNodeStringList.h"
#include "moxComposerNodeStringList_p.h"

moxComposerNodeStringList::moxComposerNodeStringList() : d(new moxComposerNodeStringListPrivate)
{
    d->receiver.setDataTypes({2, 3, 4, 5, 6, 10, 1, 11});
    appendReceiver(&d->receiver);
    appendEmitter(&d->emitter);
    d->emitter.setData(&d->value);
}

moxComposerNodeStringList::~moxComposerNodeStringList()
{
    delete d;
}

QString moxComposerNodeStringList::type()
{
    return QStringLiteral("stringList");
}

QString moxComposerNodeStringList::titleHint()
{
    return QStringLiteral("List of strings");
}

QString moxComposerNodeStringList::inputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

QString moxComposerNodeStringList::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

// Nothing connected: the stored value flows on; a source that gives no value leaves it too.
void moxComposerNodeStringList::run()
{
    if (d->receiver.isEmpty())
        return;
    moxComposerTransmitterVariant &input = d->receiver;
    // Whole lists are tried first, as typed data and then inside the variant; a text comes last
    // and is wrapped, not split: "a,b" becomes a list of one element, "a,b".
    if (QStringList *list = input.data<QStringList>())
        d->value = *list;
    else if (input.variant().userType() == QMetaType::QStringList)
        d->value = input.variant().toStringList();
    else if (QString *text = input.data<QString>())
        d->value = QStringList{*text};
}

QStringList moxComposerNodeStringList::value() const
{
    return d->value;
}

void moxComposerNodeStringList::setValue(const QStringList &value)
{
    d->value = value;
}
