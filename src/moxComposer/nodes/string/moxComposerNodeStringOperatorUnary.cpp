/*
 * Sets up the ports and labels for nodes that turn one string into another. The output points at
 * the string in the private object, so writing there changes what it shows.
 */
#include "moxComposerNodeStringOperatorUnary.h"
#include "moxComposerNodeStringOperatorUnary_p.h"

moxComposerNodeStringOperatorUnary::moxComposerNodeStringOperatorUnary()
    : d(new moxComposerNodeStringOperatorUnaryPrivate)
{
    appendReceiver(&d->input);
    appendEmitter(&d->output);
    d->output.setData(&d->result);
}

moxComposerNodeStringOperatorUnary::~moxComposerNodeStringOperatorUnary()
{
    delete d;
}

QString moxComposerNodeStringOperatorUnary::inputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

QString moxComposerNodeStringOperatorUnary::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}
