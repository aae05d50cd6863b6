#ifndef MOXCOMPOSERTRANSMITTERPROXY_H
#define MOXCOMPOSERTRANSMITTERPROXY_H

// Pass-through port of composites and of control headers and footers: it carries no value, and
// the connection walk and the activation go through it to the ports on either side.

#include "moxComposerTransmitter.h"

class moxComposerTransmitterProxy : public moxComposerTransmitter
{
public:
    explicit moxComposerTransmitterProxy(moxComposerNode *parent = nullptr);
    ~moxComposerTransmitterProxy() override;

    int kind() const override;
    QString kindName() const override;
    // Also activates every transmitter upstream; each proxy is visited once per activation.
    void setActive(bool active) override;
    moxComposerTransmitterLinkMap leftLinks(moxComposerTransmitter *from,
                                            moxComposerTransmitterLinkList list) override;
    moxComposerTransmitterLinkMap rightLinks(moxComposerTransmitter *from,
                                             moxComposerTransmitterLinkList list) override;
};

#endif // MOXCOMPOSERTRANSMITTERPROXY_H
