#ifndef MOXCOMPOSERSTACKCOMMANDCREATEEDGE_H
#define MOXCOMPOSERSTACKCOMMANDCREATEEDGE_H

// Joins two ports by an edge held by the composite the ports' nodes share.

#include "moxComposerStackCommand.h"

class moxComposerSceneEdge;
class moxComposerSceneNodeComposite;
class moxComposerScenePort;
class moxComposerStackCommandCreateEdgePrivate;

class moxComposerStackCommandCreateEdge : public moxComposerStackCommand
{
public:
    moxComposerStackCommandCreateEdge();
    ~moxComposerStackCommandCreateEdge() override;

    void setSource(moxComposerScenePort *port);
    void setDestination(moxComposerScenePort *port);
    void setParent(moxComposerSceneNodeComposite *parent);
    // Finds the holding composite from the two ends, unless one is set.
    void setParent();
    moxComposerSceneNodeComposite *parent() const;
    moxComposerSceneEdge *edge() const;

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandCreateEdgePrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDCREATEEDGE_H
