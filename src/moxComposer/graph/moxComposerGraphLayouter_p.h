#ifndef MOXCOMPOSERGRAPHLAYOUTER_P_H
#define MOXCOMPOSERGRAPHLAYOUTER_P_H

#include "moxComposerGraphEdgeList.h"
#include "moxComposerGraphNodeList.h"

#include <QVector>

#include <cstdint>
#include <vector>

class moxComposerGraphNode;

// Node to index, in one flat array probed in turn: no entry of its own per node.
class moxComposerGraphLayouterIndex
{
public:
    void assign(const moxComposerGraphNodeList &nodes)
    {
        std::size_t size = 16;
        while (size < 2 * std::size_t(nodes.count()))
            size *= 2;
        m_keys.assign(size, nullptr);
        m_values.assign(size, -1);
        for (int i = 0; i < nodes.count(); ++i) {
            const std::size_t k = find(nodes.at(i));
            m_keys[k] = nodes.at(i);
            m_values[k] = i;
        }
    }
    void clear()
    {
        m_keys.clear();
        m_values.clear();
    }
    // The node's index, -1 when not indexed.
    int value(const moxComposerGraphNode *node) const
    {
        return m_keys.empty() || !node ? -1 : m_values[find(node)];
    }

private:
    std::size_t find(const moxComposerGraphNode *node) const
    {
        const std::size_t mask = m_keys.size() - 1;
        const std::uint64_t h = (std::uint64_t(std::uintptr_t(node)) >> 4) * 0x9E3779B97F4A7C15ull;
        std::size_t k = std::size_t(h ^ (h >> 32)) & mask;
        while (m_keys[k] && m_keys[k] != node)
            k = (k + 1) & mask;
        return k;
    }
    std::vector<const moxComposerGraphNode *> m_keys;
    std::vector<int> m_values;
};

class moxComposerGraphLayouterPrivate
{
public:
    void removeCycles();
    void assignLayers();
    void createDummys();
    void assignPostns();
    void createCycles();

    moxComposerGraphNodeList nodes;
    moxComposerGraphEdgeList edges;
    moxComposerGraphEdgeList keptEdges;
    moxComposerGraphEdgeList reversedEdges;
    // Index of each node in nodes, and its layer by that index.
    moxComposerGraphLayouterIndex position;
    QVector<int> layers;
    // The ends of each edge by node index (-1 for a node outside the list), read once per layout.
    QVector<int> from;
    QVector<int> to;
};

#endif // MOXCOMPOSERGRAPHLAYOUTER_P_H
