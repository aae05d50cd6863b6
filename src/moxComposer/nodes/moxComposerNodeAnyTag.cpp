/*
 * Offers one fixed number on a single output port, wired up completely in the constructor; run()
 * is empty because the value does not change between evaluations.
 */
#include "moxComposerNodeAnyTag.h"
#include "moxComposerNodeAnyTag_p.h"

moxComposerNodeAnyTag::moxComposerNodeAnyTag() : d(new moxComposerNodeAnyTagPrivate)
{
    appendEmitter(&d->emitter);
    d->emitter.setData(&d->value);
}

moxComposerNodeAnyTag::~moxComposerNodeAnyTag()
{
    // Frees the emitter and the value it was given.
    delete d;
}

QString moxComposerNodeAnyTag::type()
{
    return QStringLiteral("AnyTag");
}

QString moxComposerNodeAnyTag::titleHint()
{
    return QStringLiteral("ANY_TAG");
}

QString moxComposerNodeAnyTag::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodeAnyTag::run() {}
