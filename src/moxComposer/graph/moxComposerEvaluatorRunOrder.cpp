#include "moxComposerEvaluatorRunOrder_p.h"
#include "moxComposerGraph.h"
#include "moxComposerGraphNode.h"
#include "moxComposerGraphNodeBegin.h"
#include "moxComposerGraphNodeEnd.h"
#include "moxComposerGraphNode_p.h"

#include <utility>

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
    m_rootEnd = -1;
    m_steps.clear();
    m_links.clear();
    m_slots.clear();
    const moxComposerGraphNodeList all = graph ? graph->nodes() : moxComposerGraphNodeList();
    m_slots.reserve(all.count());
    m_steps.reserve(std::size_t(all.count()));
    moxComposerGraphNode *root = graph ? graph->root() : nullptr;
    if (root)
        add(root);
    moxComposerNode *rootWrapee = root ? root->wrapee() : nullptr;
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
        if (kind == 6 && rootWrapee && step.wrapee == rootWrapee && m_rootEnd < 0)
            m_rootEnd = int(i);
    }
}

bool moxComposerEvaluatorRunOrder::sameAs(const moxComposerEvaluatorRunOrder &other) const
{
    if (m_graph != other.m_graph || m_rootEnd != other.m_rootEnd || m_steps.size() != other.m_steps.size() ||
        m_links != other.m_links)
        return false;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const Step &a = m_steps[i];
        const Step &b = other.m_steps[i];
        if (a.node != b.node || a.state != b.state || a.wrapee != b.wrapee || a.kind != b.kind ||
            a.askSuccessors != b.askSuccessors || a.askPredecessors != b.askPredecessors ||
            a.successors != b.successors || a.successorCount != b.successorCount ||
            a.predecessors != b.predecessors || a.predecessorCount != b.predecessorCount)
            return false;
    }
    return true;
}

void moxComposerEvaluatorRunOrder::swap(moxComposerEvaluatorRunOrder &other)
{
    m_steps.swap(other.m_steps);
    m_links.swap(other.m_links);
    m_slots.swap(other.m_slots);
    std::swap(m_graph, other.m_graph);
    std::swap(m_generation, other.m_generation);
    std::swap(m_rootEnd, other.m_rootEnd);
    std::swap(m_built, other.m_built);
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
