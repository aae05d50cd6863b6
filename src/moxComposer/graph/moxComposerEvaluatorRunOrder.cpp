#include "moxComposerEvaluatorRunOrder_p.h"
#include "moxComposerGraph.h"
#include "moxComposerGraphNode.h"
#include "moxComposerGraphNodeBegin.h"
#include "moxComposerGraphNodeEnd.h"
#include "moxComposerGraphNode_p.h"

#include <QAtomicInteger>

#include <utility>

namespace {

quint64 nextBuild()
{
    static QAtomicInteger<quint64> last(0);
    return ++last;
}

// The lines of a node's state that a build reads: its mark, and where its two lists are kept.
void prefetchState(const moxComposerGraphNodePrivate *state)
{
    __builtin_prefetch(&state->orderBuild);
    __builtin_prefetch(&state->successors);
    __builtin_prefetch(&state->predecessors);
}

// The first cells of a node's two lists.
void prefetchLists(const moxComposerGraphNodePrivate *state)
{
    if (!state->successors.isEmpty())
        __builtin_prefetch(state->successors.begin().address());
    if (!state->predecessors.isEmpty())
        __builtin_prefetch(state->predecessors.begin().address());
}

} // namespace

bool moxComposerEvaluatorRunOrder::fresh(const moxComposerGraph *graph) const
{
    return m_built && m_graph == graph && m_generation == moxComposerGraphNode::linkGeneration();
}

moxComposerGraphNodePrivate *moxComposerEvaluatorRunOrder::state(moxComposerGraphNode *node)
{
    return node->d;
}

void moxComposerEvaluatorRunOrder::note(moxComposerGraphNode *node)
{
    moxComposerGraphNodePrivate *state = node->d;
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
    state->runAsksSuccessors = askSuccessors;
    state->runAsksPredecessors = askPredecessors;
    state->runKind = qint8(kind);
}

int moxComposerEvaluatorRunOrder::slot(moxComposerGraphNode *node) const
{
    const moxComposerGraphNodePrivate *state = node->d;
    const int mark = state->orderSlot;
    if (state->orderBuild == m_build && mark >= 0 && mark < count() && m_steps[std::size_t(mark)].node == node)
        return mark;
    // Numbered since by another order of the same graph (a second evaluator), or not in this one.
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        if (m_steps[i].node == node)
            return int(i);
    }
    return -1;
}

int moxComposerEvaluatorRunOrder::add(moxComposerGraphNode *node)
{
    moxComposerGraphNodePrivate *state = node->d;
    if (state->orderBuild == m_build)
        return state->orderSlot;
    const int slot = int(m_steps.size());
    state->orderBuild = m_build;
    state->orderSlot = slot;
    Step step;
    step.node = node;
    step.state = state;
    m_steps.push_back(step);
    return slot;
}

void moxComposerEvaluatorRunOrder::build(moxComposerGraph *graph)
{
    // Taken first: a change while this runs leaves the order stale.
    m_generation = moxComposerGraphNode::linkGeneration();
    m_graph = graph;
    m_built = true;
    m_build = nextBuild();
    m_rootEnd = -1;
    // Both arrays keep their storage: a rebuild of a graph no larger allocates nothing for them.
    m_steps.clear();
    m_links.clear();
    const moxComposerGraphNodeList all = graph ? graph->nodes() : moxComposerGraphNodeList();
    m_steps.reserve(std::size_t(all.count()));
    moxComposerGraphNode *root = graph ? graph->root() : nullptr;
    if (root)
        add(root);
    moxComposerNode *rootWrapee = root ? root->wrapee() : nullptr;
    int unreached = 0;
    const std::size_t filed = std::size_t(all.count());
    // The distance, in nodes, between the stages of the prefetch of filed nodes (below).
    const std::size_t filedAhead = 8;
    for (std::size_t i = 0;; ++i) {
        if (i == m_steps.size()) {
            // As many steps as graph nodes: the walk reached them all (nodes linked to the graph
            // but not filed in it are left by its edits at most for a moment; one of them could
            // leave a graph node out, which a walk then asks for its links as it does for any
            // node not in the order). The scan would load every node again.
            if (m_steps.size() >= std::size_t(all.count()))
                break;
            while (unreached < all.count() && all.at(unreached)->d->orderBuild == m_build)
                ++unreached;
            if (unreached == all.count())
                break;
            add(all.at(unreached++));
        }
        // The nodes are scattered over the heap: the lines of the steps a few places on are
        // loaded while this one is read (node and state eight on, their first list cells four on).
        if (i + 8 < m_steps.size()) {
            __builtin_prefetch(m_steps[i + 8].node);
            prefetchState(m_steps[i + 8].state);
        }
        if (i + 4 < m_steps.size())
            prefetchLists(m_steps[i + 4].state);
        // A deep graph (a chain) has no steps that far on yet: the walk reaches its nodes much as
        // the graph filed them, so the nodes filed a few places on are loaded too, in three
        // stages (the node, then its state, then its list cells), each from lines loaded before.
        if (i + 3 * filedAhead < filed)
            __builtin_prefetch(all.at(int(i + 3 * filedAhead)));
        if (i + 2 * filedAhead < filed)
            prefetchState(all.at(int(i + 2 * filedAhead))->d);
        if (i + filedAhead < filed)
            prefetchLists(all.at(int(i + filedAhead))->d);
        moxComposerGraphNode *node = m_steps[i].node;
        moxComposerGraphNodePrivate *state = node->d;
        if (state->runKind < 0)
            note(node);
        const int kind = state->runKind;
        const bool askSuccessors = state->runAsksSuccessors;
        const bool askPredecessors = state->runAsksPredecessors;
        // The nodes' own lists, read in place, unless the node decides its links at run time
        // (the only overrides of successors() and predecessors()): the shared copies those hand
        // out would cost an allocation per node after an edit.
        const int successors = int(m_links.size());
        if (askSuccessors) {
            const moxComposerGraphNodeList decided = node->successors();
            for (moxComposerGraphNode *successor : decided)
                add(successor);
        } else {
            // A wide node (the source of a fan) numbers its successors one after the other: the
            // node and then the state of those a few cells on are loaded meanwhile.
            auto nodeAhead = state->successors.begin();
            auto stateAhead = nodeAhead;
            const auto last = state->successors.end();
            for (int k = 0; k < 8 && nodeAhead != last; ++k)
                ++nodeAhead;
            for (int k = 0; k < 4 && stateAhead != last; ++k)
                ++stateAhead;
            for (moxComposerGraphNode *successor : state->successors) {
                if (nodeAhead != last) {
                    __builtin_prefetch(*nodeAhead);
                    ++nodeAhead;
                }
                if (stateAhead != last) {
                    __builtin_prefetch((*stateAhead)->d);
                    ++stateAhead;
                }
                m_links.push_back(add(successor));
            }
        }
        const int predecessors = int(m_links.size());
        if (askPredecessors) {
            const moxComposerGraphNodeList decided = node->predecessors();
            for (moxComposerGraphNode *predecessor : decided)
                add(predecessor);
        } else {
            for (moxComposerGraphNode *predecessor : state->predecessors)
                m_links.push_back(add(predecessor));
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
    std::swap(m_graph, other.m_graph);
    std::swap(m_generation, other.m_generation);
    std::swap(m_build, other.m_build);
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
