/*
 * Offers one fixed number on a single output port. The constructor registers the emitter and
 * points it at the stored value, so run() has nothing left to compute.
 */
#include "moxComposerNodeAnySource.h"
#include "moxComposerNodeAnySource_p.h"

moxComposerNodeAnySource::moxComposerNodeAnySource() : d(new moxComposerNodeAnySourcePrivate)
{
    appendEmitter(&d->emitter);
    d->emitter.setData(&d->value);
}

moxComposerNodeAnySource::~moxComposerNodeAnySource()
{
    // The emitter and its value go together.
    delete d;
}

QString moxComposerNodeAnySource::type()
{
    return QStringLiteral("AnySource");
}

QString moxComposerNodeAnySource::titleHint()
{
    return QStringLiteral("ANY_SOURCE");
}

QString moxComposerNodeAnySource::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodeAnySource::run() {}
