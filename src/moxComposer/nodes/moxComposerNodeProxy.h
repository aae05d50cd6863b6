#ifndef MOXCOMPOSERNODEPROXY_H
#define MOXCOMPOSERNODEPROXY_H

// A leaf with one proxy input and one proxy output: the header and footer of control nodes, which
// remove the proxies they do not use and link the others.

#include "moxComposerNodeLeaf.h"

class moxComposerNodeProxyPrivate;

class moxComposerNodeProxy : public moxComposerNodeLeaf
{
public:
    moxComposerNodeProxy();
    ~moxComposerNodeProxy() override;

    QString type() override;
    QString titleHint() override;

private:
    moxComposerNodeProxyPrivate *d;
};

#endif // MOXCOMPOSERNODEPROXY_H
