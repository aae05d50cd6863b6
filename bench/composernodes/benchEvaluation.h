#ifndef BENCHEVALUATION_H
#define BENCHEVALUATION_H

// A composition for the benches: leaves in a root composite, edges between their ports made as
// the scene's commands make them, walked by the evaluator. The nodes stay the caller's.

#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitterConnection>

#include <memory>
#include <vector>

class benchEvaluation
{
public:
    benchEvaluation()
    {
        root.wrap(&rootNode);
        root.setRoot(true);
        graph.addNode(&root);
        evaluator.setNotify(false);
        evaluator.setGraph(&graph);
    }
    explicit benchEvaluation(moxComposerNode *node) : benchEvaluation() { add(node); }
    ~benchEvaluation()
    {
        graph.clear();
        edges.clear();
        items.clear();
    }
    moxComposerSceneNodeLeaf *add(moxComposerNode *node)
    {
        items.emplace_back(new moxComposerSceneNodeLeaf);
        moxComposerSceneNodeLeaf *item = items.back().get();
        item->wrap(node);
        item->setParent(&root);
        root.addNode(item);
        graph.addNode(item);
        return item;
    }
    // Output port out of from to input port in of to.
    void connect(moxComposerSceneNode *from, int out, moxComposerSceneNode *to, int in)
    {
        edges.emplace_back(new moxComposerSceneEdge);
        moxComposerSceneEdge *e = edges.back().get();
        e->setSource(from->outputPorts().value(out));
        e->setDestination(to->inputPorts().value(in));
        e->setParent(&root);
        e->link(false);
        root.addEdge(e);
        moxComposerTransmitterConnection(&root, &root, e, false);
        graph.addEdge(e);
    }
    void run() { evaluator.run(); }

    moxComposerNodeComposite rootNode;
    moxComposerSceneNodeComposite root;
    std::vector<std::unique_ptr<moxComposerSceneNodeLeaf>> items;
    std::vector<std::unique_ptr<moxComposerSceneEdge>> edges;
    moxComposerGraph graph;
    moxComposerEvaluator evaluator;
};

#endif // BENCHEVALUATION_H
