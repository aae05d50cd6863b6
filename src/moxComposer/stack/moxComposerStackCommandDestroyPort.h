#ifndef MOXCOMPOSERSTACKCOMMANDDESTROYPORT_H
#define MOXCOMPOSERSTACKCOMMANDDESTROYPORT_H

// Removes a port of a composite or block with the edges at it; undo puts all back in place.

#include "moxComposerStackCommand.h"

class moxComposerSceneNodeComposite;
class moxComposerScenePort;
class moxComposerStackCommandDestroyPortPrivate;

class moxComposerStackCommandDestroyPort : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandDestroyPort(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandDestroyPort() override;

    // Before setPort.
    void setNode(moxComposerSceneNodeComposite *node);
    // Finds the transmitter and collects the edges at the port; nothing without a node.
    void setPort(moxComposerScenePort *port);

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandDestroyPortPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDDESTROYPORT_H
