/*
 * Declares a control node with two blocks, a header and a footer, all of them kept behind the d
 * pointer.
 */
#ifndef MOXCOMPOSERNODECONTROLWHILE_H
#define MOXCOMPOSERNODECONTROLWHILE_H

// Runs its body as long as its condition block gives true; the condition comes first.

#include "moxComposerNodeControl.h"

class moxComposerNodeControlWhilePrivate;

class moxComposerNodeControlWhile : public moxComposerNodeControl
{
public:
    moxComposerNodeControlWhile();
    ~moxComposerNodeControlWhile() override;

    QString type() override;
    QString titleHint() override;
    int blockCount() override;
    // This pointer, like those from footer() and block(), leads to a member of the private object:
    // callers must not delete it or use it after the node is gone.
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
    // Owned by the node, from constructor to destructor.
    moxComposerNodeControlWhilePrivate *d;
};

#endif // MOXCOMPOSERNODECONTROLWHILE_H
