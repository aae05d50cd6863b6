#ifndef MOXCOMPOSERNODECONTROLFOR_H
#define MOXCOMPOSERNODECONTROLFOR_H

// A counted loop: a condition block, a body and an increment block; the counter starts from
// "i_begin" and "i_end" gives the last value the increment block produced.

#include "moxComposerNodeControl.h"

class moxComposerNodeControlForPrivate;

class moxComposerNodeControlFor : public moxComposerNodeControl
{
public:
    moxComposerNodeControlFor();
    ~moxComposerNodeControlFor() override;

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
    moxComposerNodeControlForPrivate *d;
};

#endif // MOXCOMPOSERNODECONTROLFOR_H
