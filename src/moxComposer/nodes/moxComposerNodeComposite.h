#ifndef MOXCOMPOSERNODECOMPOSITE_H
#define MOXCOMPOSERNODECOMPOSITE_H

// A node that only groups other nodes; its ports are proxies. The evaluation calls begin() when it
// enters the composite and end() when it leaves it.

#include "moxComposerNode.h"

class moxComposerNodeComposite : public moxComposerNode
{
public:
    moxComposerNodeComposite();
    ~moxComposerNodeComposite() override;

    QString type() override;

    virtual void begin();
    virtual void end();
};

#endif // MOXCOMPOSERNODECOMPOSITE_H
