#ifndef MOXCOMPOSERTRANSMITTERABSTRACTRECEIVER_H
#define MOXCOMPOSERTRANSMITTERABSTRACTRECEIVER_H

// Base of the input ports: a target that ends every walk towards the targets of an edge.

#include "moxComposerTransmitter.h"

class moxComposerTransmitterAbstractReceiver : public moxComposerTransmitter
{
public:
    explicit moxComposerTransmitterAbstractReceiver(moxComposerNode *parent = nullptr);
    ~moxComposerTransmitterAbstractReceiver() override;

    moxComposerTransmitterLinkMap rightLinks(moxComposerTransmitter *from,
                                             moxComposerTransmitterLinkList list) override;
};

#endif // MOXCOMPOSERTRANSMITTERABSTRACTRECEIVER_H
