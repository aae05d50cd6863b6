/*
 * Offers one constant on a single output: the constructor binds the emitter to a field of the
 * private object, so run() has nothing left to compute.
 */
#include "moxComposerNodeControllerRunRank.h"
#include "moxComposerNodeControllerRunRank_p.h"

moxComposerNodeControllerRunRank::moxComposerNodeControllerRunRank()
    : d(new moxComposerNodeControllerRunRankPrivate)
{
    appendEmitter(&d->emitter);
    // The emitter gets the field's address, so the value must live as long as the port.
    d->emitter.setData(&d->value);
}

moxComposerNodeControllerRunRank::~moxComposerNodeControllerRunRank()
{
    delete d;
}

QString moxComposerNodeControllerRunRank::type()
{
    return QStringLiteral("ControllerRunRank");
}

QString moxComposerNodeControllerRunRank::titleHint()
{
    return QStringLiteral("CONTROLLER_RUN_RANK");
}

QString moxComposerNodeControllerRunRank::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodeControllerRunRank::run() {}
