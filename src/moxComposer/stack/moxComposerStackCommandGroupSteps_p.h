#ifndef MOXCOMPOSERSTACKCOMMANDGROUPSTEPS_P_H
#define MOXCOMPOSERSTACKCOMMANDGROUPSTEPS_P_H

// The display steps shared by the enter, leave, flatten and unflatten commands.

#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/scene/moxComposerSceneState_p.h>

#include <QSignalBlocker>

// Display steps: the scene's signals (modified among them) stay quiet.
inline void moxComposerEnterSteps(moxComposerScene *scene, moxComposerSceneNodeComposite *node, moxComposerSceneNodeComposite *former)
{
    const QSignalBlocker quiet(scene);
    // A flattened group keeps the place its unflatten goes back to (a block is flattened in its
    // control for good: it takes its place at each enter).
    if (!node->revealed() || node->embedded()) {
        node->setUnrevealRect(node->sceneBoundingRect());
        node->setUnrevealPos(node->scenePos());
    }
    if (former)
        scene->removeItem(former);
    node->enter();
    scene->addItem(node);
    scene->setCurrent(node);
    scene->update(QRectF());
}

inline void moxComposerLeaveSteps(moxComposerScene *scene, moxComposerSceneNodeComposite *node, moxComposerSceneNodeComposite *former)
{
    const QSignalBlocker quiet(scene);
    scene->removeItem(node);
    node->leave();
    node->setPos(node->unrevealPos());
    node->layout();
    if (former)
        scene->addItem(former);
    scene->setCurrent(former);
    scene->update(QRectF());
}

// A group in a block: the block decides again whether its content fits (flattened, the group
// spans its own content), as it does when a node in it is made.
inline void moxComposerFitBlockAround(moxComposerSceneNodeComposite *node)
{
    auto *parent = dynamic_cast<moxComposerSceneNodeComposite *>(node->parent());
    if (parent && parent->embedded())
        moxComposerLayoutParent(parent);
}

inline void moxComposerFlattenSteps(moxComposerScene *scene, moxComposerSceneNodeComposite *node)
{
    const QSignalBlocker quiet(scene);
    node->setUnrevealPos(node->scenePos());
    scene->removeItem(node);
    node->flatten();
    node->layout();
    scene->addItem(node);
    moxComposerFitBlockAround(node);
    scene->update(QRectF());
}

inline void moxComposerUnflattenSteps(moxComposerScene *scene, moxComposerSceneNodeComposite *node)
{
    const QSignalBlocker quiet(scene);
    scene->removeItem(node);
    node->unflatten();
    node->setPos(node->unrevealPos());
    node->layout();
    scene->addItem(node);
    moxComposerFitBlockAround(node);
    scene->update(QRectF());
}



#endif // MOXCOMPOSERSTACKCOMMANDGROUPSTEPS_P_H
