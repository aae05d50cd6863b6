#ifndef MOXCOMPOSERREMOTEDROP_P_H
#define MOXCOMPOSERREMOTEDROP_P_H

// A cluster job dragged from the distributed job list onto the item of a remote composite.

class QGraphicsSceneDragDropEvent;
class moxComposerSceneNode;

// Accepts the proposed action over a remote composite when the drag data has text; false (and
// the event left alone) for any other item.
bool moxComposerRemoteDragAccepted(moxComposerSceneNode *item, QGraphicsSceneDragDropEvent *event);
// Sets the job, then the controller, and the title "Remote on <job>"; false when the item is no
// remote composite or the drag data no job (a Debug line then).
bool moxComposerRemoteDrop(moxComposerSceneNode *item, QGraphicsSceneDragDropEvent *event);

#endif // MOXCOMPOSERREMOTEDROP_P_H
