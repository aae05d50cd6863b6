#ifndef MOXCOMPOSERNODEPROXY_P_H
#define MOXCOMPOSERNODEPROXY_P_H

#include "moxComposerTransmitterProxy.h"

class moxComposerNodeProxyPrivate
{
public:
    moxComposerTransmitterProxy receiver;
    moxComposerTransmitterProxy emitter;
};

#endif // MOXCOMPOSERNODEPROXY_P_H
