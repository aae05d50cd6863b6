#ifndef MOXCOMPOSEREVALUATOR_P_H
#define MOXCOMPOSEREVALUATOR_P_H

#include "moxComposerGraphNode.h"
#include <QAtomicInt>
#include <QMap>

#include <QAtomicInteger>

#include <deque>

class moxComposerGraph;
class moxComposerGraphNode;

// First in, first out; it grows past its initial 1024 entries instead of losing a node. Each node
// counts its entries in the queue of the current epoch, so "already queued" is one read of a node
// about to be visited anyway; emptying the queue starts a new epoch and touches no node, so a graph
// cleared while a walk is paused does no harm.
class moxComposerEvaluatorQueue
{
public:
    moxComposerEvaluatorQueue() : epoch(nextEpoch()) {}
    void append(moxComposerGraphNode *node)
    {
        nodes.push_back(node);
        moxComposerGraphNode::QueueMark &mark = node->queueMark();
        if (mark.epoch != epoch) {
            mark.epoch = epoch;
            mark.count = 0;
        }
        ++mark.count;
    }
    moxComposerGraphNode *takeFirst()
    {
        moxComposerGraphNode *node = nodes.front();
        nodes.pop_front();
        --node->queueMark().count;
        return node;
    }
    moxComposerGraphNode *first() const { return nodes.front(); }
    bool contains(moxComposerGraphNode *node) const
    {
        const moxComposerGraphNode::QueueMark &mark = node->queueMark();
        return mark.epoch == epoch && mark.count > 0;
    }
    bool isEmpty() const { return nodes.empty(); }
    int count() const { return int(nodes.size()); }
    void clear()
    {
        nodes.clear();
        epoch = nextEpoch();
    }

private:
    static quint64 nextEpoch()
    {
        static QAtomicInteger<quint64> last(0);
        return ++last;
    }
    std::deque<moxComposerGraphNode *> nodes;
    quint64 epoch;
};

class moxComposerEvaluatorPrivate
{
public:
    moxComposerGraph *graph = nullptr;
    moxComposerEvaluatorQueue queue;
    moxComposerGraphNode *current = nullptr;
    QAtomicInt stop = 0;
    bool notify = true;
    // Whether the last cont() ended on the stop flag; next() reads it.
    bool stoppedInCont = false;
    bool profiling = false;
    QMap<QString, qint64> profile;
};

#endif // MOXCOMPOSEREVALUATOR_P_H
