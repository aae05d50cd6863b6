#ifndef MOXCOMPOSEREVALUATOR_P_H
#define MOXCOMPOSEREVALUATOR_P_H

#include <QAtomicInt>
#include <QHash>

#include <deque>

class moxComposerGraph;
class moxComposerGraphNode;

// First in, first out; it grows past its initial 1024 entries instead of losing a node, and
// counts the entries of each node so that "already queued" is one lookup. It never touches the
// nodes themselves: the graph may delete them while they are queued (a new composition).
class moxComposerEvaluatorQueue
{
public:
    moxComposerEvaluatorQueue() { counts.reserve(1024); }
    void append(moxComposerGraphNode *node)
    {
        nodes.push_back(node);
        ++counts[node];
    }
    moxComposerGraphNode *takeFirst()
    {
        moxComposerGraphNode *node = nodes.front();
        nodes.pop_front();
        auto it = counts.find(node);
        if (--*it == 0)
            counts.erase(it);
        return node;
    }
    moxComposerGraphNode *first() const { return nodes.front(); }
    bool contains(moxComposerGraphNode *node) const { return counts.contains(node); }
    bool isEmpty() const { return nodes.empty(); }
    int count() const { return int(nodes.size()); }
    void clear()
    {
        nodes.clear();
        if (!counts.isEmpty()) {
            counts.clear();
            counts.reserve(1024);
        }
    }

private:
    std::deque<moxComposerGraphNode *> nodes;
    QHash<moxComposerGraphNode *, int> counts;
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
};

#endif // MOXCOMPOSEREVALUATOR_P_H
