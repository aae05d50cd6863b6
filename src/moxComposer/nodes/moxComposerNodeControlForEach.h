#ifndef MOXCOMPOSERNODECONTROLFOREACH_H
#define MOXCOMPOSERNODECONTROLFOREACH_H

// Runs its body once per item of the container on its header; inside, "index", "size" and
// "item" give the position, the item count and the current item.

#include "moxComposerNodeControl.h"

class moxComposerNodeControlForEachPrivate;

class moxComposerNodeControlForEach : public moxComposerNodeControl
{
public:
    moxComposerNodeControlForEach();
    ~moxComposerNodeControlForEach() override;

    QString type() override;
    QString titleHint() override;
    int blockCount() override;
    moxComposerNodeLeaf *header() override;
    moxComposerNodeLeaf *footer() override;
    moxComposerNodeComposite *block(int i) override;
    void setInputs() override;
    void setOutputs() override;
    void setVariables() override;
    int selectBranch() override;
    void begin() override;
    void end() override;

private:
    moxComposerNodeControlForEachPrivate *d;
};

#endif // MOXCOMPOSERNODECONTROLFOREACH_H
