#ifndef MOXCOMPOSERNODECONTROL_H
#define MOXCOMPOSERNODECONTROL_H

// Base of the control-flow nodes (If, Case and the loops): a header and a footer leaf, blocks, the
// twin lists of the loop ports and the hooks that the evaluation calls around the blocks.

#include "moxComposerNode.h"

#include <QList>

class moxComposerNodeComposite;
class moxComposerNodeLeaf;
class moxComposerTransmitterVariant;
class moxComposerNodeControlPrivate;

class moxComposerNodeControl : public moxComposerNode
{
public:
    moxComposerNodeControl();
    ~moxComposerNodeControl() override;

    virtual int blockCount() = 0;
    virtual moxComposerNodeLeaf *header() = 0;
    virtual moxComposerNodeLeaf *footer() = 0;
    // Null for an index that is not a block's.
    virtual moxComposerNodeComposite *block(int i) = 0;
    virtual void setInputs();
    virtual void setOutputs();
    virtual void setVariables();
    // The branch the walk takes next; -1 (every branch) by default.
    virtual int selectBranch();
    virtual void begin();
    virtual void end();

    void appendInputTwin(moxComposerTransmitterVariant *input);
    void appendOutputTwin(moxComposerTransmitterVariant *output);
    bool removeInputTwin(moxComposerTransmitterVariant *input);
    bool removeOutputTwin(moxComposerTransmitterVariant *output);
    QList<moxComposerTransmitterVariant *> inputTwins() const;
    QList<moxComposerTransmitterVariant *> outputTwins() const;

protected:
    // Each input twin takes the value of its outside source as its own and answers from it.
    void freezeInputTwins();
    // Each output twin's value becomes its input twin's own value; from the given position on.
    void carryOutputTwins(int from = 0);

private:
    moxComposerNodeControlPrivate *d;
};

#endif // MOXCOMPOSERNODECONTROL_H
