#ifndef MOXCOMPOSERSCENEEDGE_P_H
#define MOXCOMPOSERSCENEEDGE_P_H

#include <QPainterPath>
#include <QPointF>

class moxComposerSceneNode;
class moxComposerScenePort;

class moxComposerSceneEdgePrivate
{
public:
    moxComposerSceneNode *parent = nullptr;
    moxComposerScenePort *source = nullptr;
    moxComposerScenePort *destination = nullptr;
    QPainterPath path;
    // The ends the path was last drawn between: the same ends draw the same path.
    QPointF from;
    QPointF to;
    bool drawn = false;
    bool valid = false;
    bool marked = false;
    bool highlighted = false;
};

#endif // MOXCOMPOSERSCENEEDGE_P_H
