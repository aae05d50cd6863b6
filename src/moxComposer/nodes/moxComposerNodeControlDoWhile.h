/*
 * Declares a loop node with two fixed blocks, both held in its private part. Values survive from
 * pass to pass through the twin lists of the base class.
 */
#ifndef MOXCOMPOSERNODECONTROLDOWHILE_H
#define MOXCOMPOSERNODECONTROLDOWHILE_H

// Runs its body, then its condition block, until the condition gives false.

#include "moxComposerNodeControl.h"

class moxComposerNodeControlDoWhilePrivate;

class moxComposerNodeControlDoWhile : public moxComposerNodeControl
{
public:
    moxComposerNodeControlDoWhile();
    ~moxComposerNodeControlDoWhile() override;

    QString type() override;
    QString titleHint() override;
    int blockCount() override;
    moxComposerNodeLeaf *header() override;
    moxComposerNodeLeaf *footer() override;
    // 0 is the body and 1 the condition.
    moxComposerNodeComposite *block(int i) override;
    void setInputs() override;
    void setOutputs() override;
    void setVariables() override;
    int selectBranch() override;
    void begin() override;
    void end() override;

private:
    // Owned; pointers from header(), footer() and block() are valid only as long as this node.
    moxComposerNodeControlDoWhilePrivate *d;
};

#endif // MOXCOMPOSERNODECONTROLDOWHILE_H
