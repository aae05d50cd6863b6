#ifndef MOXCOMPOSERSTACKCOMMANDREPARENTNODE_P_H
#define MOXCOMPOSERSTACKCOMMANDREPARENTNODE_P_H

#include <QList>
#include <QPointF>

class moxComposerSceneNode;
class moxComposerSceneNodeComposite;
class moxComposerStackCommand;
class moxComposerStackCommandReparentNode;

class moxComposerStackCommandReparentNodePrivate
{
public:
    // The composite one level below from on the way down to to; null when to is not below from.
    static moxComposerSceneNodeComposite *ancestor(moxComposerSceneNodeComposite *from,
                                                   moxComposerSceneNodeComposite *to);
    // The composite that holds the node; for a control's strip or block, the one holding the control.
    static moxComposerSceneNodeComposite *enclosing(moxComposerSceneNode *node);

    QPointF originPosition;
    QPointF targetPosition;
    moxComposerSceneNode *origin = nullptr;
    moxComposerSceneNodeComposite *originParent = nullptr;
    moxComposerSceneNodeComposite *target = nullptr;
    // 0 not chosen yet, 1 made of one-level moves, 2 one level down, 3 one level up.
    int mode = 0;
    QList<moxComposerStackCommandReparentNode *> up;
    QList<moxComposerStackCommandReparentNode *> down;
    // The edge and port commands of a one-level move in the order they ran; a null entry marks the
    // move of the node itself. Undo runs them backwards, so that each item goes back in place.
    QList<moxComposerStackCommand *> steps;
    bool first = true;
    // Places of the node in the origin's and the target's lists.
    int originIndex = -1;
    int targetIndex = -1;
    // Edges of the origin between two parts of the node (a control's blocks, header and footer),
    // which move with it, each with its place in the origin's list.
    QList<QPair<moxComposerSceneEdge *, int>> carried;
};

#endif // MOXCOMPOSERSTACKCOMMANDREPARENTNODE_P_H
