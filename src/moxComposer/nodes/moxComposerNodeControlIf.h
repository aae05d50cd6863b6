#ifndef MOXCOMPOSERNODECONTROLIF_H
#define MOXCOMPOSERNODECONTROLIF_H

// Runs its "Then" block when its condition is true and its "Else" block otherwise, and activates
// the outputs of the block that runs.

#include "moxComposerNodeControl.h"

class moxComposerNodeControlIfPrivate;

class moxComposerNodeControlIf : public moxComposerNodeControl
{
public:
    moxComposerNodeControlIf();
    ~moxComposerNodeControlIf() override;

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
    moxComposerNodeControlIfPrivate *d;
};

#endif // MOXCOMPOSERNODECONTROLIF_H
