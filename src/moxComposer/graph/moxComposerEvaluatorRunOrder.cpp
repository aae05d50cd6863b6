#include "moxComposerEvaluatorRunOrder_p.h"
#include "moxComposerGraph.h"
#include "moxComposerGraphNode.h"
#include "moxComposerGraphNodeBegin.h"
#include "moxComposerGraphNodeEnd.h"
#include "moxComposerGraphNode_p.h"

bool moxComposerEvaluatorRunOrder::fresh(const moxComposerGraph *graph) const
{
    return m_built && m_graph == graph && m_generation == moxComposerGraphNode::linkGeneration();
}

moxComposerGraphNodePrivate *moxComposerEvaluatorRunOrder::state(moxComposerGraphNode *node)
{
    return node->d;
}

int moxComposerEvaluatorRunOrder::add(moxComposerGraphNode *node)
{
    auto it = m_slots.constFind(node);
    if (it != m_slots.constEnd())
        return it.value();
    const int slot = int(m_steps.size());
    m_slots.insert(node, slot);
    Step step;
    step.node = node;
    step.state = node->d;
    m_steps.push_back(step);
    return slot;
}

void moxComposerEvaluatorRunOrder::build(moxComposerGraph *graph)
{
    // Taken first: a change while this runs leaves the order stale.
    m_generation = moxComposerGraphNode::linkGeneration();
    m_graph = graph;
    m_built = true;
    m_steps.clear();
    m_links.clear();
    m_slots.clear();
    const moxComposerGraphNodeList all = graph ? graph->nodes() : moxComposerGraphNodeList();
    m_slots.reserve(all.count());
    m_steps.reserve(std::size_t(all.count()));
    if (graph) {
        if (moxComposerGraphNode *root = graph->root())
            add(root);
    }
    int unreached = 0;
    for (std::size_t i = 0;; ++i) {
        if (i == m_steps.size()) {
            while (unreached < all.count() && m_slots.contains(all.at(unreached)))
                ++unreached;
            if (unreached == all.count())
                break;
            add(all.at(unreached++));
        }
        moxComposerGraphNode *node = m_steps[i].node;
        const int kind = node->kind();
        bool askSuccessors = kind == 0;
        bool askPredecessors = false;
        if (kind == 5) {
            auto *begin = dynamic_cast<moxComposerGraphNodeBegin *>(node);
            askSuccessors = begin && begin->remote();
        } else if (kind == 6) {
            auto *end = dynamic_cast<moxComposerGraphNodeEnd *>(node);
            askPredecessors = end && end->remote();
        }
        const int successors = int(m_links.size());
        const moxComposerGraphNodeList nodeSuccessors = node->successors();
        for (moxComposerGraphNode *successor : nodeSuccessors) {
            const int slot = add(successor);
            if (!askSuccessors)
                m_links.push_back(slot);
        }
        const int predecessors = int(m_links.size());
        const moxComposerGraphNodeList nodePredecessors = node->predecessors();
        for (moxComposerGraphNode *predecessor : nodePredecessors) {
            const int slot = add(predecessor);
            if (!askPredecessors)
                m_links.push_back(slot);
        }
        Step &step = m_steps[i];
        step.wrapee = node->wrapee();
        step.kind = kind;
        step.askSuccessors = askSuccessors;
        step.askPredecessors = askPredecessors;
        step.successors = successors;
        step.successorCount = predecessors - successors;
        step.predecessors = predecessors;
        step.predecessorCount = int(m_links.size()) - predecessors;
    }
}

void moxComposerEvaluatorRunOrder::prefetch(int slot) const
{
    if (slot < 0 || slot >= int(m_steps.size()))
        return;
    const Step &step = m_steps[std::size_t(slot)];
    __builtin_prefetch(step.node);
    __builtin_prefetch(step.state);
    if (step.wrapee)
        __builtin_prefetch(step.wrapee);
}
