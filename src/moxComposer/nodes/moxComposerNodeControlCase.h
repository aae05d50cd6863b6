#ifndef MOXCOMPOSERNODECONTROLCASE_H
#define MOXCOMPOSERNODECONTROLCASE_H

// Compares its switch value with the case value of each block and runs the first block that
// matches, or its default block; the outputs of the block that runs are activated.

#include "moxComposerNodeControl.h"

class moxComposerNodeControlCasePrivate;

class moxComposerNodeControlCase : public moxComposerNodeControl
{
public:
    moxComposerNodeControlCase();
    // Deletes the blocks and case variants still in its lists.
    ~moxComposerNodeControlCase() override;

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

    // A new block "Case#n" with its case variant as input 0 "case#n" (n: the former block count).
    void addBlock();
    // Puts back a block taken out earlier; its input 0 is its case variant.
    void addBlock(moxComposerNodeComposite *block);
    // Takes block i and its case variant out (the caller keeps them); the default block stays.
    void removeBlock(int i);
    // Takes a block (with its first receiver as case input) back at index i, retitling as
    // removeBlock does; i of 0 or out of range appends.
    void insertBlock(int i, moxComposerNodeComposite *block);

private:
    moxComposerNodeControlCasePrivate *d;
};

#endif // MOXCOMPOSERNODECONTROLCASE_H
