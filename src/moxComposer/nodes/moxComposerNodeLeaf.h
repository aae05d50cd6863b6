#ifndef MOXCOMPOSERNODELEAF_H
#define MOXCOMPOSERNODELEAF_H

// A node that does work when run: it reads its input ports and publishes its outputs. The two
// flags mark the proxy leaves that a control node uses as its header and footer.

#include "moxComposerNode.h"

class moxComposerNodeLeafPrivate;

class moxComposerNodeLeaf : public moxComposerNode
{
public:
    moxComposerNodeLeaf();
    ~moxComposerNodeLeaf() override;

    virtual void setInputs();
    virtual void run();

    void setAsHeader(bool header);
    void setAsFooter(bool footer);
    bool isHeader() const;
    bool isFooter() const;

private:
    moxComposerNodeLeafPrivate *d;
};

#endif // MOXCOMPOSERNODELEAF_H
