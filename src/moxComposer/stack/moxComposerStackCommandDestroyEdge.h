/*
 * Undoable removal of one edge, which the node, group and port removals also build and run as a
 * step of their own. Call setEdge while the edge still has its parent, and redo before undo.
 */
#ifndef MOXCOMPOSERSTACKCOMMANDDESTROYEDGE_H
#define MOXCOMPOSERSTACKCOMMANDDESTROYEDGE_H

// Takes an edge out of the composition and unlinks its transmitters.

#include "moxComposerStackCommand.h"

class moxComposerSceneEdge;
class moxComposerStackCommandDestroyEdgePrivate;

class moxComposerStackCommandDestroyEdge : public moxComposerStackCommand
{
public:
    explicit moxComposerStackCommandDestroyEdge(moxComposerStackCommand *parent = nullptr);
    ~moxComposerStackCommandDestroyEdge() override;

    void setEdge(moxComposerSceneEdge *edge);

    void undo() override;
    void redo() override;

private:
    moxComposerStackCommandDestroyEdgePrivate *d;
};

#endif // MOXCOMPOSERSTACKCOMMANDDESTROYEDGE_H
