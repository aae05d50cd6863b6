/*
 * Publishes a constant: the constructor registers the output and points it at the stored number,
 * so a run has nothing to compute.
 */
#include "moxComposerNodePi.h"
#include "moxComposerNodePi_p.h"

moxComposerNodePi::moxComposerNodePi() : d(new moxComposerNodePiPrivate)
{
    appendEmitter(&d->emitter);
    // Hands over an address, not a number.
    d->emitter.setData(&d->value);
}

moxComposerNodePi::~moxComposerNodePi()
{
    delete d;
}

QString moxComposerNodePi::type()
{
    return QStringLiteral("pi");
}

QString moxComposerNodePi::titleHint()
{
    return QStringLiteral("Pi");
}

QString moxComposerNodePi::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodePi::run() {}
