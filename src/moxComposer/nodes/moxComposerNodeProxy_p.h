/*
 * The two proxies of the node, one registered as receiver, one as emitter.
 */
#ifndef MOXCOMPOSERNODEPROXY_P_H
#define MOXCOMPOSERNODEPROXY_P_H

#include <moxComposer/moxComposerTransmitterProxy>

class moxComposerNodeProxyPrivate
{
public:
    moxComposerTransmitterProxy receiver;
    moxComposerTransmitterProxy emitter;
};

#endif // MOXCOMPOSERNODEPROXY_P_H
