#ifndef MOXCOMPOSERSTACKCOMMANDCREATEBLOCK_H
#define MOXCOMPOSERSTACKCOMMANDCREATEBLOCK_H

// Adds a block to a Case control; the block is made once and put back on later redos.

#include "moxComposerStackCommand.h"

class moxComposerSceneNodeComposite;
class moxComposerSceneNodeControl;
class moxComposerStackCommandCreateBlockPrivate;

class moxComposerStackCommandCreateBlock : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandCreateBlock(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandCreateBlock() override;

    void setNode(moxComposerSceneNodeControl *control);
    moxComposerSceneNodeComposite *block() const;

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandCreateBlockPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDCREATEBLOCK_H
