// Builds execution graphs of N trivial nodes through the composer library (scene items, graph,
// transmitter connections) and times their build, their layout and their evaluation against the
// nodes' own run() called in the same order.
//
// Usage: bench_composerevaluator [largest N, default 100000] [evaluations, default 5] [nolinks]
// "nolinks" leaves the transmitters unconnected, to tell their share of the build time.

#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitterConnection>
#include <moxLog/moxLog>

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

bool linkTransmitters = true;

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

    ~Composition()
    {
        graph.clear();
        edges.clear();
        items.clear();
        while (!nodes.empty())
            nodes.pop_back();
    }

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
        // Without propagation: marking walks every edge of the composition for each new one.
        if (linkTransmitters)
            moxComposerTransmitterConnection(root.get(), root.get(), edge, false);
        graph.addEdge(edge);
    }
};

std::unique_ptr<Composition> build(Shape shape, int n)
{
    auto c = std::make_unique<Composition>();
    c->root.reset(new moxComposerSceneNodeComposite);
    c->root->wrap(&c->rootNode);
    c->root->setRoot(true);
    c->root->setTitle(QStringLiteral("Root"));
    c->graph.addNode(c->root.get());
    auto *integer = new moxComposerNodeInteger;
    integer->setValue(7);
    moxComposerSceneNodeLeaf *first = c->add(integer);
    moxComposerSceneNodeLeaf *previous = first;
    for (int i = 0; i < n; ++i) {
        moxComposerSceneNodeLeaf *item = c->add(new moxComposerNodeReal);
        c->connect(shape == Shape::Chain ? previous : first, item);
        previous = item;
    }
    return c;
}

double seconds(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() * 1e-9;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int evaluations = argc > 2 ? std::atoi(argv[2]) : 5;
    linkTransmitters = !(argc > 3 && QByteArray(argv[3]) == "nolinks");
    moxLogger::instance()->setLevel(moxLog::Info);

    std::printf("%-6s %8s %10s %10s %12s %12s %12s\n", "shape", "N", "build s", "layout s", "run us/node",
                "own us/node", "overhead");
    for (Shape shape : {Shape::Chain, Shape::Fan}) {
        const char *name = shape == Shape::Chain ? "chain" : "fan";
        double build3 = 0, build4 = 0, layout3 = 0, layout4 = 0;
        for (int n = 1000; n <= largest; n *= 10) {
            QElapsedTimer clock;
            clock.start();
            std::unique_ptr<Composition> c = build(shape, n);
            const double built = seconds(clock);
            clock.restart();
            c->graph.layout();
            const double laidOut = seconds(clock);

            moxComposerEvaluator evaluator;
            evaluator.setGraph(&c->graph);
            evaluator.setNotify(false);
            evaluator.run(false); // warm-up
            clock.restart();
            for (int k = 0; k < evaluations; ++k)
                evaluator.run(false);
            const double run = seconds(clock);
            clock.restart();
            for (int k = 0; k < evaluations; ++k) {
                for (const auto &node : c->nodes)
                    node->run();
            }
            const double own = seconds(clock);
            const double perNode = 1e6 / (double(c->nodes.size()) * evaluations);
            std::printf("%-6s %8d %10.3f %10.3f %12.3f %12.3f %12.3f\n", name, n, built, laidOut,
                        run * perNode, own * perNode, (run - own) * perNode);
            std::fflush(stdout);
            if (n == 1000) {
                build3 = built;
                layout3 = laidOut;
            } else if (n == 10000) {
                build4 = built;
                layout4 = laidOut;
            }
        }
        if (build3 > 0 && build4 > 0)
            std::printf("%-6s growth exponent 10^3 -> 10^4: build %.2f, layout %.2f\n", name,
                        std::log10(build4 / build3), std::log10(layout4 / layout3));
    }
    return 0;
}
