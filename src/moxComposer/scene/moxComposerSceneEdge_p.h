#ifndef MOXCOMPOSERSCENEEDGE_P_H
#define MOXCOMPOSERSCENEEDGE_P_H

#include <QPainterPath>

class moxComposerSceneNode;
class moxComposerScenePort;

class moxComposerSceneEdgePrivate
{
public:
    moxComposerSceneNode *parent = nullptr;
    moxComposerScenePort *source = nullptr;
    moxComposerScenePort *destination = nullptr;
    QPainterPath path;
    bool valid = false;
    bool marked = false;
    bool highlighted = false;
};

#endif // MOXCOMPOSERSCENEEDGE_P_H
