/*
 * Publishes a stored constant: the emitter gets its address once, in the constructor, so run has
 * nothing to compute and the output is set before any run.
 */
#include "moxComposerNodeE.h"
#include "moxComposerNodeE_p.h"

moxComposerNodeE::moxComposerNodeE() : d(new moxComposerNodeEPrivate)
{
    appendEmitter(&d->emitter);
    d->emitter.setData(&d->value);
}

moxComposerNodeE::~moxComposerNodeE()
{
    delete d;
}

QString moxComposerNodeE::type()
{
    return QStringLiteral("e");
}

QString moxComposerNodeE::titleHint()
{
    return QStringLiteral("E");
}

QString moxComposerNodeE::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodeE::run() {}
