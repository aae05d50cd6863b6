#ifndef MOXCOMPOSERSCENEEDGE_P_H
#define MOXCOMPOSERSCENEEDGE_P_H

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class moxComposerSceneNode;
class moxComposerScenePort;

class moxComposerSceneEdgePrivate
{
public:
    moxComposerSceneNode *parent = nullptr;
    moxComposerScenePort *source = nullptr;
    moxComposerScenePort *destination = nullptr;
    QPainterPath path;
    // A move of both ends alike, not yet applied to the path: a drag moves every selected edge
    // after each step, and the path is read only to paint or hit it. The bounding rectangle
    // follows each move at once.
    QPointF shift;
    QRectF bounds;
    // The ends the path was last drawn between: the same ends draw the same path.
    QPointF from;
    QPointF to;
    bool drawn = false;
    bool valid = false;
    bool marked = false;
    bool highlighted = false;
};

#endif // MOXCOMPOSERSCENEEDGE_P_H
