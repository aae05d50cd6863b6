#ifndef MOXCOMPOSERSTACKCOMMANDCREATEPORT_H
#define MOXCOMPOSERSTACKCOMMANDCREATEPORT_H

// Adds a port to a composite or block, with a proxy or variant transmitter that is not required.

#include "moxComposerStackCommand.h"
#include <moxComposer/moxComposerTransmitter>

class moxComposerSceneNodeComposite;
class moxComposerScenePort;
class moxComposerStackCommandCreatePortPrivate;

class moxComposerStackCommandCreatePort : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandCreatePort(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandCreatePort() override;

    void setNode(moxComposerSceneNodeComposite *node);
    // 0 input, 1 output.
    void setType(int type);
    void setKind(moxComposerTransmitter::Kind kind);
    moxComposerScenePort *port() const;

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandCreatePortPrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDCREATEPORT_H
