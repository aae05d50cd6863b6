#ifndef MOXCOMPOSERGRAPH_H
#define MOXCOMPOSERGRAPH_H

// The execution graph of a composition: the evaluator's plain directed graph, built from the
// scene items and kept in step with every edit; also a graphics scene that shows it.

#include "moxComposerGraphEdgeList.h"
#include "moxComposerGraphNodeList.h"

#include <QGraphicsScene>

class moxComposerGraphEdge;
class moxComposerGraphNode;
class moxComposerSceneEdge;
class moxComposerSceneNode;
class moxComposerSceneNodeControl;
class moxComposerGraphPrivate;

class moxComposerGraph : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit moxComposerGraph(QObject *parent = nullptr);
    ~moxComposerGraph() override;

    // The node's parent must be in the graph already (a Warn line and no change otherwise).
    void addNode(moxComposerSceneNode *node);
    void removeNode(moxComposerSceneNode *node);
    // Wires the last block of a Case control.
    void addBlock(moxComposerSceneNodeControl *control);
    // Wires a block of a Case control at its place among the control's blocks, then numbers the
    // branches by block index.
    void addBlock(moxComposerSceneNodeControl *control, moxComposerSceneNode *block);
    // Gives each block of a Case control the branch id of its index.
    void renumberBlocks(moxComposerSceneNodeControl *control);
    void removeBlock(moxComposerSceneNode *block);
    // Called before the scene changes the node's parent.
    void reparentNode(moxComposerSceneNode *node, moxComposerSceneNode *parent);
    void addEdge(moxComposerSceneEdge *edge);
    void removeEdge(moxComposerSceneEdge *edge);

    // The first node, in filing order, without predecessors; null when none.
    moxComposerGraphNode *root() const;
    // Filing order, the same on every run.
    moxComposerGraphNodeList nodes() const;
    moxComposerGraphEdgeList edges() const;
    // Deletes every graph node and edge; the graph is empty afterwards.
    void clear();
    // Adds the nodes and edges made since the last call to the graphics scene, then lays out.
    void layout();
    // Asks for one layout at the next turn of the event loop; requests until then merge.
    void requestLayout();
    // Runs a requested layout now; nothing when none is pending.
    void flushLayout();
    bool layoutPending() const;
    // Adds the nodes and edges made since the last call to the graphics scene (the index of a
    // scene without index costs linear time per change, so they join in one batch).
    void synchronize();
    // "source -> destination", one line per edge.
    QString toString() const;

    // Map entries only: nothing is deleted or unlinked.
    void removeNode(moxComposerGraphNode *node);
    void removeEdge(moxComposerGraphEdge *edge);

    // The scene node a graph node is filed under, else null.
    moxComposerSceneNode *sceneNode(moxComposerGraphNode *node) const;
    // The graph nodes filed under a scene node, in filing order.
    moxComposerGraphNodeList graphNodes(moxComposerSceneNode *node) const;

public slots:
    void onSelectionChanged();

private:
    moxComposerGraphPrivate *d;
};

#endif // MOXCOMPOSERGRAPH_H
