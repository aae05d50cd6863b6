#ifndef MOXCOMPOSERGRAPHLAYOUTER_H
#define MOXCOMPOSERGRAPHLAYOUTER_H

// Places the nodes of an execution graph in layers from top to bottom, following its edges; the
// edges that close cycles are turned for the layout and turned back afterwards.

#include "moxComposerGraphEdgeList.h"
#include "moxComposerGraphNodeList.h"

class moxComposerGraph;
class moxComposerGraphEdge;
class moxComposerGraphNode;
class moxComposerGraphLayouterPrivate;

class moxComposerGraphLayouter
{
public:
    moxComposerGraphLayouter();
    ~moxComposerGraphLayouter();

    void setGraph(moxComposerGraph *graph);
    // Cycle removal, layers, dummy nodes (none), positions, restoring, in that order.
    void layout();

    // The layer of a node after layout(), from 1; 0 for a node not laid out.
    int layer(moxComposerGraphNode *node) const;
    // The edges turned during the last layout (all turned back by now).
    moxComposerGraphEdgeList reversedEdges() const;

private:
    Q_DISABLE_COPY(moxComposerGraphLayouter)
    moxComposerGraphLayouterPrivate *d;
};

// Free functions over a node list and an edge list; they scan the lists as given.
moxComposerGraphEdgeList inset(moxComposerGraphNode *n, const moxComposerGraphNodeList &nodes,
                               const moxComposerGraphEdgeList &edges);
moxComposerGraphEdgeList outset(moxComposerGraphNode *n, const moxComposerGraphNodeList &nodes,
                                const moxComposerGraphEdgeList &edges);
int i_degree(moxComposerGraphNode *n, const moxComposerGraphNodeList &nodes,
             const moxComposerGraphEdgeList &edges);
int o_degree(moxComposerGraphNode *n, const moxComposerGraphNodeList &nodes,
             const moxComposerGraphEdgeList &edges);
// The first node with incoming and no outgoing edges, taken out of nodes; null when none.
moxComposerGraphNode *sink(moxComposerGraphNodeList &nodes, const moxComposerGraphEdgeList &edges);
// The first node with outgoing and no incoming edges, taken out of nodes; null when none.
moxComposerGraphNode *source(moxComposerGraphNodeList &nodes, const moxComposerGraphEdgeList &edges);
// The first node without any edge, taken out of nodes; null when none.
moxComposerGraphNode *isolated(moxComposerGraphNodeList &nodes, const moxComposerGraphEdgeList &edges);
void reverse(moxComposerGraphEdge *edge);
// Topological order; nodes on a cycle are left out.
moxComposerGraphNodeList sort(const moxComposerGraphNodeList &nodes, const moxComposerGraphEdgeList &edges);

#endif // MOXCOMPOSERGRAPHLAYOUTER_H
