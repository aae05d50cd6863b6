#ifndef MOXCOMPOSEREVALUATOR_P_H
#define MOXCOMPOSEREVALUATOR_P_H

#include "moxComposerEvaluatorRunOrder_p.h"
#include "moxComposerGraphNode.h"
#include "moxComposerGraphNode_p.h"
#include <QAtomicInt>
#include <QMap>

#include <QAtomicInteger>

#include <vector>

class moxComposerGraph;
class moxComposerGraphNode;

// First in, first out, in a ring that doubles when full and is kept between runs, so a walk
// allocates nothing per step once the ring is as long as the widest front. Each node
// counts its entries in the queue of the current epoch, so "already queued" is one read of a node
// about to be visited anyway; emptying the queue starts a new epoch and touches no node, so a graph
// cleared while a walk is paused does no harm.
class moxComposerEvaluatorQueue
{
public:
    // A queued node and its step in the run order; -1 when not known.
    struct Entry
    {
        moxComposerGraphNode *node;
        int slot;
    };

    moxComposerEvaluatorQueue() : ring(1024), epoch(nextEpoch()) {}
    void append(moxComposerGraphNode *node, int slot = -1) { append(node, node->queueMark(), slot); }
    void append(moxComposerGraphNode *node, moxComposerGraphNode::QueueMark &mark, int slot)
    {
        if (size == ring.size())
            grow();
        ring[(head + size) & (ring.size() - 1)] = Entry{node, slot};
        ++size;
        if (mark.epoch != epoch) {
            mark.epoch = epoch;
            mark.count = 0;
        }
        ++mark.count;
    }
    Entry takeFirst()
    {
        const Entry entry = ring[head];
        head = (head + 1) & (ring.size() - 1);
        --size;
        --entry.node->queueMark().count;
        return entry;
    }
    moxComposerGraphNode *first() const { return ring[head].node; }
    bool contains(moxComposerGraphNode *node) const { return contains(node->queueMark()); }
    bool contains(const moxComposerGraphNode::QueueMark &mark) const
    {
        return mark.epoch == epoch && mark.count > 0;
    }
    bool isEmpty() const { return size == 0; }
    int count() const { return int(size); }
    void clear()
    {
        head = 0;
        size = 0;
        epoch = nextEpoch();
    }
    // Looks every entry's step up again (after the order was rebuilt) and drops, without touching
    // it, a node the order no longer holds (one taken out of the graph, perhaps deleted).
    template <class Lookup> void reslot(const Lookup &lookup)
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size; ++i) {
            Entry entry = ring[(head + i) & (ring.size() - 1)];
            entry.slot = lookup(entry.node);
            if (entry.slot >= 0)
                ring[(head + kept++) & (ring.size() - 1)] = entry;
        }
        size = kept;
    }

private:
    void grow()
    {
        std::vector<Entry> larger(2 * ring.size());
        for (std::size_t i = 0; i < size; ++i)
            larger[i] = ring[(head + i) & (ring.size() - 1)];
        ring.swap(larger);
        head = 0;
    }
    static quint64 nextEpoch()
    {
        static QAtomicInteger<quint64> last(0);
        return ++last;
    }
    std::vector<Entry> ring; // a power of two long
    std::size_t head = 0;
    std::size_t size = 0;
    quint64 epoch;
};

class moxComposerEvaluatorPrivate
{
public:
    moxComposerGraph *graph = nullptr;
    moxComposerEvaluatorQueue queue;
    moxComposerEvaluatorRunOrder order;
    moxComposerGraphNode *current = nullptr;
    QAtomicInt stop = 0;
    bool notify = true;
    // Whether the last cont() ended on the stop flag; next() reads it.
    bool stoppedInCont = false;
    // The walk ended because a node it held was destroyed under it.
    bool abandoned = false;
    bool profiling = false;
    QMap<QString, qint64> profile;

    // Built when a paused walk goes on after a link change, to compare with the order it paused with.
    moxComposerEvaluatorRunOrder rebuilt;

    // Rebuilds the run order when the links changed since it was built. Every walk ends with it,
    // so a paused walk leaves an order that holds the links as they were when it paused.
    void refresh()
    {
        if (order.fresh(graph))
            return;
        order.build(graph);
        queue.reslot([this](moxComposerGraphNode *node) { return order.slot(node); });
    }
    // Whether a paused walk may go on: no link changed since it paused, or the graph, built again,
    // gives the same order. Otherwise its queue may hold nodes an edit destroyed, and going on from
    // it could run a node twice (an edge that closed a cycle) or skip nodes (one taken out and put
    // back): it must not be touched.
    bool holds()
    {
        if (order.fresh(graph))
            return true;
        rebuilt.build(graph);
        if (!rebuilt.sameAs(order))
            return false;
        order.swap(rebuilt);
        return true;
    }
    // Whether the End of the root composite ran; a walk whose queue ran empty before it was stalled
    // by nodes that never became ready (a cycle of edges).
    bool reachedEnd()
    {
        refresh();
        const int end = order.rootEnd();
        return end < 0 || order.at(end).state->status.loadAcquire() == moxComposerGraphNode::Done;
    }
};

#endif // MOXCOMPOSEREVALUATOR_P_H
