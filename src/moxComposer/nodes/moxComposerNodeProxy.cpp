/*
 * Registers one proxy on each side at construction; both live in the private record, which is
 * deleted with the node.
 */
#include "moxComposerNodeProxy.h"
#include "moxComposerNodeProxy_p.h"

moxComposerNodeProxy::moxComposerNodeProxy() : d(new moxComposerNodeProxyPrivate)
{
    appendReceiver(&d->receiver);
    appendEmitter(&d->emitter);
}

moxComposerNodeProxy::~moxComposerNodeProxy()
{
    delete d;
}

QString moxComposerNodeProxy::type()
{
    return QStringLiteral("proxy");
}

QString moxComposerNodeProxy::titleHint()
{
    return QStringLiteral("Proxy");
}
