#ifndef MOXCOMPOSERGRAPHLAYOUTER_P_H
#define MOXCOMPOSERGRAPHLAYOUTER_P_H

#include "moxComposerGraphEdgeList.h"
#include "moxComposerGraphNodeList.h"

#include <QHash>

class moxComposerGraphNode;

class moxComposerGraphLayouterPrivate
{
public:
    void removeCycles();
    void assignLayers();
    void createDummys();
    void assignPostns();
    void createCycles();

    moxComposerGraphNodeList nodes;
    moxComposerGraphEdgeList edges;
    moxComposerGraphEdgeList keptEdges;
    moxComposerGraphEdgeList reversedEdges;
    QHash<moxComposerGraphNode *, int> layers;
};

#endif // MOXCOMPOSERGRAPHLAYOUTER_P_H
