#ifndef MOXCOMPOSERTRANSMITTERABSTRACTEMITTER_H
#define MOXCOMPOSERTRANSMITTERABSTRACTEMITTER_H

// Base of the output ports: a source that ends every walk towards the sources of an edge and
// that is shared once it feeds more than one receiver.

#include "moxComposerTransmitter.h"

class moxComposerTransmitterAbstractEmitter : public moxComposerTransmitter
{
public:
    explicit moxComposerTransmitterAbstractEmitter(moxComposerNode *parent = nullptr);
    ~moxComposerTransmitterAbstractEmitter() override;

    bool enableCopy() override;
    moxComposerTransmitterLinkMap leftLinks(moxComposerTransmitter *from,
                                            moxComposerTransmitterLinkList list) override;
};

#endif // MOXCOMPOSERTRANSMITTERABSTRACTEMITTER_H
