#ifndef MOXCOMPOSERSTACKCOMMANDDESTROYBLOCK_H
#define MOXCOMPOSERSTACKCOMMANDDESTROYBLOCK_H

// Removes a block (not the first) of a Case control; undo puts it back at its index.

#include "moxComposerStackCommand.h"

class moxComposerSceneNodeComposite;
class moxComposerSceneNodeControl;
class moxComposerStackCommandDestroyBlockPrivate;

class moxComposerStackCommandDestroyBlock : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandDestroyBlock(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandDestroyBlock() override;

    void setNode(moxComposerSceneNodeComposite *block);
    void setId(int id);

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandDestroyBlockPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDDESTROYBLOCK_H
