/*
 * Holds the state common to node items: the wrapped node, the ports and edges split by direction,
 * the parent item and the title.
 */
#ifndef MOXCOMPOSERSCENENODE_P_H
#define MOXCOMPOSERSCENENODE_P_H

#include "moxComposerSceneEdgeList.h"
#include "moxComposerScenePortList.h"

#include <QString>

class moxComposerNode;
class moxComposerSceneNode;

class moxComposerSceneNodePrivate
{
public:
    moxComposerNode *wrapee = nullptr;
    moxComposerScenePortList inputPorts;
    moxComposerScenePortList outputPorts;
    moxComposerSceneEdgeList inputEdges;
    moxComposerSceneEdgeList outputEdges;
    moxComposerSceneNode *parent = nullptr;
    QString title;
    bool embedded = false;
};

#endif // MOXCOMPOSERSCENENODE_P_H
