#include "moxComposerGraphLayouter.h"
#include "moxComposerGraph.h"
#include "moxComposerGraphEdge.h"
#include "moxComposerGraphLayouter_p.h"
#include "moxComposerGraphNode.h"

#include <QSet>
#include <QVector>

#include <algorithm>
#include <deque>
#include <set>
#include <utility>
#include <vector>

// ---- free functions

moxComposerGraphEdgeList inset(moxComposerGraphNode *n, const moxComposerGraphNodeList &,
                               const moxComposerGraphEdgeList &edges)
{
    moxComposerGraphEdgeList result;
    for (moxComposerGraphEdge *edge : edges) {
        if (edge->destination() == n)
            result.append(edge);
    }
    return result;
}

moxComposerGraphEdgeList outset(moxComposerGraphNode *n, const moxComposerGraphNodeList &,
                                const moxComposerGraphEdgeList &edges)
{
    moxComposerGraphEdgeList result;
    for (moxComposerGraphEdge *edge : edges) {
        if (edge->source() == n)
            result.append(edge);
    }
    return result;
}

int i_degree(moxComposerGraphNode *n, const moxComposerGraphNodeList &nodes,
             const moxComposerGraphEdgeList &edges)
{
    return inset(n, nodes, edges).count();
}

int o_degree(moxComposerGraphNode *n, const moxComposerGraphNodeList &nodes,
             const moxComposerGraphEdgeList &edges)
{
    return outset(n, nodes, edges).count();
}

namespace {

// Ins and outs of every node of an edge list, counted once.
struct Degrees
{
    explicit Degrees(const moxComposerGraphEdgeList &edges)
    {
        for (moxComposerGraphEdge *edge : edges) {
            ++out[edge->source()];
            ++in[edge->destination()];
        }
    }
    QHash<moxComposerGraphNode *, int> in;
    QHash<moxComposerGraphNode *, int> out;
};

template <class Test> moxComposerGraphNode *takeFirst(moxComposerGraphNodeList &nodes, const Test &test)
{
    for (int i = 0; i < nodes.count(); ++i) {
        if (test(nodes.at(i)))
            return nodes.takeAt(i);
    }
    return nullptr;
}

} // namespace

moxComposerGraphNode *sink(moxComposerGraphNodeList &nodes, const moxComposerGraphEdgeList &edges)
{
    const Degrees degrees(edges);
    return takeFirst(
        nodes, [&](moxComposerGraphNode *n) { return degrees.in.value(n) > 0 && degrees.out.value(n) == 0; });
}

moxComposerGraphNode *source(moxComposerGraphNodeList &nodes, const moxComposerGraphEdgeList &edges)
{
    const Degrees degrees(edges);
    return takeFirst(
        nodes, [&](moxComposerGraphNode *n) { return degrees.in.value(n) == 0 && degrees.out.value(n) > 0; });
}

moxComposerGraphNode *isolated(moxComposerGraphNodeList &nodes, const moxComposerGraphEdgeList &edges)
{
    const Degrees degrees(edges);
    return takeFirst(nodes, [&](moxComposerGraphNode *n) {
        return degrees.in.value(n) == 0 && degrees.out.value(n) == 0;
    });
}

void reverse(moxComposerGraphEdge *edge)
{
    moxComposerGraphNode *from = edge->source();
    edge->setSource(edge->destination());
    edge->setDestination(from);
}

moxComposerGraphNodeList sort(const moxComposerGraphNodeList &nodes, const moxComposerGraphEdgeList &edges)
{
    // Reserved: growing a large hash step by step costs more in allocations than the sort itself.
    QHash<moxComposerGraphNode *, QVector<moxComposerGraphEdge *>> outgoing;
    QHash<moxComposerGraphNode *, int> incoming;
    outgoing.reserve(nodes.count());
    incoming.reserve(nodes.count());
    for (moxComposerGraphEdge *edge : edges) {
        outgoing[edge->source()].append(edge);
        ++incoming[edge->destination()];
    }
    std::deque<moxComposerGraphNode *> queue;
    for (moxComposerGraphNode *node : nodes) {
        if (incoming.value(node) == 0)
            queue.push_back(node);
    }
    moxComposerGraphNodeList order;
    while (!queue.empty()) {
        moxComposerGraphNode *node = queue.front();
        queue.pop_front();
        order.append(node);
        for (moxComposerGraphEdge *edge : outgoing.value(node)) {
            if (--incoming[edge->destination()] == 0)
                queue.push_back(edge->destination());
        }
    }
    return order;
}

// ---- phases

namespace {

// The edges out of (or into) each node as one array of edge indexes, grouped by node in edge
// order: no list per node.
class Adjacency
{
public:
    struct Range
    {
        const int *first;
        const int *last;
        const int *begin() const { return first; }
        const int *end() const { return last; }
    };

    Adjacency(int n, const QVector<int> &from, const QVector<int> &to, const QVector<int> &state, bool outgoing)
        : m_start(n + 1, 0)
    {
        const QVector<int> &key = outgoing ? from : to;
        for (int e = 0; e < key.size(); ++e) {
            if (state[e] == 0)
                ++m_start[key[e] + 1];
        }
        for (int v = 0; v < n; ++v)
            m_start[v + 1] += m_start[v];
        m_edges.resize(m_start[n]);
        std::vector<int> next(m_start.begin(), m_start.end() - 1);
        for (int e = 0; e < key.size(); ++e) {
            if (state[e] == 0)
                m_edges[next[key[e]]++] = e;
        }
    }
    Range operator[](int v) const
    {
        return Range{m_edges.data() + m_start[v], m_edges.data() + m_start[v + 1]};
    }

private:
    std::vector<int> m_start;
    std::vector<int> m_edges;
};

} // namespace

// The sinks, isolated nodes and sources are taken with degree tables and work lists: each of the
// three removals reaches the same node set whatever its order, so the result is the scan's. After
// the first round only nodes whose degrees changed can be taken, so each round starts from those,
// and the node to cut (largest out-degree minus in-degree, the first of equals) is the head of an
// ordered set: the whole removal is O((n + m) log n) however many cycles there are.
void moxComposerGraphLayouterPrivate::removeCycles()
{
    keptEdges.clear();
    reversedEdges.clear();
    const int n = nodes.count();
    QVector<bool> alive(n, true);
    int left = n;
    QVector<int> in(n, 0), out(n, 0);
    // The ends of every edge are read here once: each read reaches an edge of its own in memory,
    // and the later phases work on these indexes.
    from.resize(edges.count());
    to.resize(edges.count());
    for (int e = 0; e < edges.count(); ++e) {
        from[e] = position.value(edges.at(e)->source());
        to[e] = position.value(edges.at(e)->destination());
    }
    QVector<int> state(edges.count(), 0); // 0 in E, 1 kept, 2 out of E but still reversed
    for (int e = 0; e < edges.count(); ++e) {
        if (from[e] < 0 || to[e] < 0) {
            state[e] = 1; // an edge to a node outside the list keeps its direction
            continue;
        }
        ++out[from[e]];
        ++in[to[e]];
    }
    // The edges out of and into each node, in edge order, in two flat arrays.
    const Adjacency outList(n, from, to, state, true);
    // Without a cycle every node goes as a sink, a source or isolated and every edge is kept.
    {
        std::vector<int> incoming(in.begin(), in.end());
        std::vector<int> queue;
        queue.reserve(std::size_t(n));
        for (int v = 0; v < n; ++v) {
            if (incoming[std::size_t(v)] == 0)
                queue.push_back(v);
        }
        for (std::size_t head = 0; head < queue.size(); ++head) {
            for (int e : outList[queue[head]]) {
                if (--incoming[std::size_t(to[e])] == 0)
                    queue.push_back(to[e]);
            }
        }
        if (int(queue.size()) == n) {
            keptEdges = edges;
            return;
        }
    }
    const Adjacency inList(n, from, to, state, false);
    // Alive nodes by (in - out, position): the first is the one to cut.
    std::set<std::pair<int, int>> candidates;
    for (int v = 0; v < n; ++v)
        candidates.insert(std::make_pair(in[v] - out[v], v));
    std::vector<int> touched;
    auto takeEdge = [&](int e, int newState) {
        state[e] = newState;
        const int u = from[e], w = to[e];
        if (alive[u])
            candidates.erase(std::make_pair(in[u] - out[u], u));
        if (w != u && alive[w])
            candidates.erase(std::make_pair(in[w] - out[w], w));
        --out[u];
        --in[w];
        if (alive[u])
            candidates.insert(std::make_pair(in[u] - out[u], u));
        if (w != u && alive[w])
            candidates.insert(std::make_pair(in[w] - out[w], w));
        touched.push_back(u);
        touched.push_back(w);
    };
    auto kill = [&](int v) {
        candidates.erase(std::make_pair(in[v] - out[v], v));
        alive[v] = false;
        --left;
    };
    auto removeSinks = [&](const std::vector<int> &seeds) {
        std::deque<int> work;
        for (int v : seeds) {
            if (alive[v] && in[v] > 0 && out[v] == 0)
                work.push_back(v);
        }
        while (!work.empty()) {
            const int v = work.front();
            work.pop_front();
            if (!alive[v] || !(in[v] > 0 && out[v] == 0))
                continue;
            kill(v);
            for (int e : inList[v]) {
                if (state[e] != 0)
                    continue;
                takeEdge(e, 1);
                const int u = from[e];
                if (alive[u] && in[u] > 0 && out[u] == 0)
                    work.push_back(u);
            }
        }
    };
    auto removeIsolated = [&](const std::vector<int> &seeds) {
        for (int v : seeds) {
            if (alive[v] && in[v] == 0 && out[v] == 0)
                kill(v);
        }
    };
    auto removeSources = [&](const std::vector<int> &seeds) {
        std::deque<int> work;
        for (int v : seeds) {
            if (alive[v] && in[v] == 0 && out[v] > 0)
                work.push_back(v);
        }
        while (!work.empty()) {
            const int v = work.front();
            work.pop_front();
            if (!alive[v] || !(in[v] == 0 && out[v] > 0))
                continue;
            kill(v);
            for (int e : outList[v]) {
                if (state[e] != 0)
                    continue;
                takeEdge(e, 1);
                const int w = to[e];
                if (alive[w] && in[w] == 0 && out[w] > 0)
                    work.push_back(w);
            }
        }
    };
    std::vector<int> seeds(n);
    for (int v = 0; v < n; ++v)
        seeds[v] = v;
    while (left > 0) {
        removeSinks(seeds);
        seeds.insert(seeds.end(), touched.begin(), touched.end());
        touched.clear();
        removeIsolated(seeds);
        removeSources(seeds);
        seeds.insert(seeds.end(), touched.begin(), touched.end());
        touched.clear();
        if (left == 0)
            break;
        const int chosen = candidates.begin()->second;
        for (int e : outList[chosen]) {
            if (state[e] == 0)
                takeEdge(e, 1);
        }
        for (int e : inList[chosen]) {
            if (state[e] == 0)
                takeEdge(e, 2);
        }
        kill(chosen);
        seeds.swap(touched);
        touched.clear();
    }
    for (int e = 0; e < edges.count(); ++e) {
        if (state[e] == 1) {
            keptEdges.append(edges.at(e));
        } else {
            reversedEdges.append(edges.at(e));
            std::swap(from[e], to[e]);
        }
    }
    for (moxComposerGraphEdge *edge : qAsConst(reversedEdges))
        reverse(edge);
}

// The longest path from a source, in a topological order taken first in, first out from the
// nodes in list order (the order of sort()); on flat arrays of node indexes, the edges' ends as
// the cycle removal left them (the turned edges turned). A node behind an edge from outside the
// list is never reached and stays on layer 1, as are those behind it.
void moxComposerGraphLayouterPrivate::assignLayers()
{
    layers.clear();
    const int n = nodes.count();
    QVector<int> state(edges.count(), 0);
    std::vector<int> incoming(n, 0);
    for (int e = 0; e < edges.count(); ++e) {
        if (to[e] >= 0)
            ++incoming[to[e]];
        if (from[e] < 0 || to[e] < 0)
            state[e] = 1;
    }
    const Adjacency outgoing(n, from, to, state, true);
    std::vector<int> layer(n, 1);
    std::vector<int> queue;
    queue.reserve(n);
    for (int v = 0; v < n; ++v) {
        if (incoming[v] == 0)
            queue.push_back(v);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int v = queue[head];
        for (int e : outgoing[v]) {
            const int w = to[e];
            if (layer[w] < layer[v] + 1)
                layer[w] = layer[v] + 1;
            if (--incoming[w] == 0)
                queue.push_back(w);
        }
    }
    layers.resize(n);
    for (int v = 0; v < n; ++v)
        layers[v] = layer[std::size_t(v)];
}

void moxComposerGraphLayouterPrivate::createDummys() {}

// Each layer a row, its nodes side by side in list order; rows centred under the widest.
void moxComposerGraphLayouterPrivate::assignPostns()
{
    const int n = qMin(nodes.count(), layers.count());
    if (n == 0)
        return;
    const int lowest = *std::min_element(layers.constBegin(), layers.constBegin() + n);
    const int highest = *std::max_element(layers.constBegin(), layers.constBegin() + n);
    const std::size_t rows = std::size_t(qint64(highest) - lowest + 1);
    std::vector<int> countInLayer(rows, 0);
    std::vector<double> rightEnd(rows, 0);
    int widest = -1;
    for (int v = 0; v < n; ++v) {
        moxComposerGraphNode *node = nodes.at(v);
        const int layer = layers.at(v);
        const std::size_t row = std::size_t(layer - lowest);
        const QRectF box = node->boundingRect();
        const int k = countInLayer[row]++;
        node->setPos(k * 2 * box.width(), 2 * layer * box.height());
        const double right = node->sceneBoundingRect().right();
        rightEnd[row] = right;
        if (widest < 0 || right > rightEnd[std::size_t(widest)])
            widest = int(row);
    }
    const double widestEnd = rightEnd[std::size_t(widest)];
    for (int v = 0; v < n; ++v) {
        const std::size_t row = std::size_t(layers.at(v) - lowest);
        if (int(row) != widest)
            nodes.at(v)->moveBy((widestEnd - rightEnd[row]) / 2, 0);
    }
}

void moxComposerGraphLayouterPrivate::createCycles()
{
    for (moxComposerGraphEdge *edge : qAsConst(reversedEdges))
        reverse(edge);
}

// ---- layouter

moxComposerGraphLayouter::moxComposerGraphLayouter() : d(new moxComposerGraphLayouterPrivate) {}

moxComposerGraphLayouter::~moxComposerGraphLayouter()
{
    delete d;
}

void moxComposerGraphLayouter::setGraph(moxComposerGraph *graph)
{
    d->nodes = graph ? graph->nodes() : moxComposerGraphNodeList();
    d->edges = graph ? graph->edges() : moxComposerGraphEdgeList();
    d->position.assign(d->nodes);
    d->layers.clear();
}

void moxComposerGraphLayouter::layout()
{
    d->removeCycles();
    d->assignLayers();
    d->createDummys();
    d->assignPostns();
    d->createCycles();
}

int moxComposerGraphLayouter::layer(moxComposerGraphNode *node) const
{
    const int v = d->position.value(node);
    return v >= 0 && v < d->layers.count() ? d->layers.at(v) : 0;
}

moxComposerGraphEdgeList moxComposerGraphLayouter::reversedEdges() const
{
    return d->reversedEdges;
}
