/*
 * Builds a composition of a chosen shape and size in memory and keeps every part of it alive.
 * buildComposition sets up the root first, then adds leaves and connects each new one to an
 * earlier one. Each leaf and edge is entered both in the root and in the graph, which get raw
 * pointers, while the Composition owns the objects and takes them down in a fixed order.
 */
#ifndef BENCHCOMPOSITION_H
#define BENCHCOMPOSITION_H

// The compositions the composer benchmarks run and lay out: a root holding one integer leaf and
// `followers` real leaves, each fed by the one before (chain) or all by the first (fan).

#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitterConnection>

#include <memory>
#include <vector>

enum class Shape
{
    Chain,
    Fan
};

struct Composition
{
    moxComposerGraph graph;
    moxComposerNodeComposite rootNode;
    std::unique_ptr<moxComposerSceneNodeComposite> root;
    std::vector<std::unique_ptr<moxComposerNodeLeaf>> nodes; // in running order
    std::vector<std::unique_ptr<moxComposerSceneNodeLeaf>> items;
    std::vector<std::unique_ptr<moxComposerSceneEdge>> edges;
    // Without propagation: marking walks every edge of the composition for each new one.
    bool linkTransmitters = true;

    // The graph lets go of its pointers first, then edges go before the items whose ports they
    // join, and items before the nodes they wrap. Nodes are popped from the back, so each goes
    // before the one feeding it. The root follows after this body.
    ~Composition()
    {
        graph.clear();
        edges.clear();
        items.clear();
        while (!nodes.empty())
            nodes.pop_back();
    }

    // Takes ownership of node; the returned item stays owned by the composition.
    moxComposerSceneNodeLeaf *add(moxComposerNodeLeaf *node)
    {
        nodes.emplace_back(node);
        auto *item = new moxComposerSceneNodeLeaf;
        item->wrap(node);
        item->setParent(root.get());
        root->addNode(item);
        items.emplace_back(item);
        graph.addNode(item);
        return item;
    }

    void connect(moxComposerSceneNodeLeaf *from, moxComposerSceneNodeLeaf *to)
    {
        auto *edge = new moxComposerSceneEdge;
        edge->setSource(from->outputPorts().first());
        edge->setDestination(to->inputPorts().first());
        edge->setParent(root.get());
        edge->link(false);
        root->addEdge(edge);
        edges.emplace_back(edge);
        if (linkTransmitters)
            moxComposerTransmitterConnection(root.get(), root.get(), edge, false);
        graph.addEdge(edge);
    }
};

// With three followers a chain links 0-1, 1-2, 2-3 and a fan 0-1, 0-2, 0-3; with none, only the
// integer leaf remains.
inline std::unique_ptr<Composition> buildComposition(Shape shape, int followers, bool linkTransmitters = true)
{
    auto c = std::make_unique<Composition>();
    c->linkTransmitters = linkTransmitters;
    c->root.reset(new moxComposerSceneNodeComposite);
    c->root->wrap(&c->rootNode);
    c->root->setRoot(true);
    c->root->setTitle(QStringLiteral("Root"));
    c->graph.addNode(c->root.get());
    auto *integer = new moxComposerNodeInteger;
    integer->setValue(7);
    moxComposerSceneNodeLeaf *first = c->add(integer);
    moxComposerSceneNodeLeaf *previous = first;
    for (int i = 0; i < followers; ++i) {
        moxComposerSceneNodeLeaf *item = c->add(new moxComposerNodeReal);
        c->connect(shape == Shape::Chain ? previous : first, item);
        previous = item;
    }
    return c;
}

#endif
