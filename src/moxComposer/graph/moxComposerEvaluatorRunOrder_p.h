#ifndef MOXCOMPOSEREVALUATORRUNORDER_P_H
#define MOXCOMPOSEREVALUATORRUNORDER_P_H

#include <QtGlobal>

#include <vector>

class moxComposerGraph;
class moxComposerGraphNode;
class moxComposerGraphNodePrivate;
class moxComposerNode;

// What a walk reads of the graph, laid out flat: one step per graph node, in the order a walk
// from the root first reaches them (then the nodes it never reaches, in filing order), with the
// links as step indexes in one array. It is built once after the links change and read by every
// run: no list copies, no lookups and no virtual calls for links or kind per step. A build marks
// each node with its step (no table of nodes), reads the nodes' own link lists (no copies) and
// allocates nothing once its arrays are as long as the graph.
class moxComposerEvaluatorRunOrder
{
public:
    struct Step
    {
        moxComposerGraphNode *node = nullptr;
        // The node's evaluation state (status, breakpoint, end-loop flag, queue mark).
        moxComposerGraphNodePrivate *state = nullptr;
        moxComposerNode *wrapee = nullptr;
        int kind = 0;
        // successors() or predecessors() decides at run time (a branch's choice, a remote
        // composite on the controller): the walk asks the node.
        bool askSuccessors = false;
        bool askPredecessors = false;
        int successors = 0; // first index in links()
        int successorCount = 0;
        int predecessors = 0;
        int predecessorCount = 0;
    };

    // Whether it was built for this graph and no link has changed since.
    bool fresh(const moxComposerGraph *graph) const;
    // The graph's nodes and the nodes linked to them.
    void build(moxComposerGraph *graph);
    // The step of a node; -1 for a node not in the order. The node must be alive.
    int slot(moxComposerGraphNode *node) const;
    const Step &at(int slot) const { return m_steps[std::size_t(slot)]; }
    int count() const { return int(m_steps.size()); }
    const int *links() const { return m_links.data(); }
    // The step of the End of the graph's root composite; -1 when there is none.
    int rootEnd() const { return m_rootEnd; }
    // Whether both hold the same steps with the same links: a graph built again to the same order.
    bool sameAs(const moxComposerEvaluatorRunOrder &other) const;
    void swap(moxComposerEvaluatorRunOrder &other);
    // Loads the lines a step reads into the cache ahead of the walk; nothing past the end.
    void prefetch(int slot) const;
    static moxComposerGraphNodePrivate *state(moxComposerGraphNode *node);
    // Notes in the node's state what a build reads of the node itself; the graph calls it as it
    // files a node, while the node is still in the cache, and a build for a node not noted yet.
    static void note(moxComposerGraphNode *node);

private:
    int add(moxComposerGraphNode *node);

    std::vector<Step> m_steps;
    std::vector<int> m_links;
    const moxComposerGraph *m_graph = nullptr;
    quint64 m_generation = 0;
    // Tells this build's marks in the nodes from those of other builds and other orders.
    quint64 m_build = 0;
    int m_rootEnd = -1;
    bool m_built = false;
};

#endif // MOXCOMPOSEREVALUATORRUNORDER_P_H
