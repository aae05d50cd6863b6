// Prints figures of the composer's operator nodes: ns per run() of every number, boolean and string
// node (integer and real inputs for the number nodes), alone and as the one leaf of a composition
// run by the evaluator; the unhandled-type case with the logger above Warn; ns per node of a chain
// of 10^4 "incr" nodes fed by an "integer" node, run in order by this program and as a composition
// run by the evaluator; and the node factory's construction time and ns per create.
//
// Usage: bench_composernodes [runs per node, default 200000]

#include "benchEvaluation.h"

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxLog/moxLog>

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
const QStringList numberTypes{
    "abs",   "incr",       "decr",  "square",   "sqrt",       "opp",    "inv",   "ln",       "log10",
    "exp",   "cos",        "sin",   "tan",      "acos",       "asin",   "atan",  "deg2rad",  "rad2deg",
    "ceil",  "floor",      "round", "plus",     "minus",      "mult",   "ratio", "min",      "max",
    "power", "posnthroot", "expn",  "logn",     "eucldiv",    "modulo", "equal", "notequal", "gt",
    "lt",    "gte",        "lte",   "almosteq", "notalmosteq"};
const QStringList booleanTypes{"not", "and", "or", "xor", "nand", "nor", "xnor", "imp", "nimp"};
const QStringList stringTypes{"append", "string_equality"};

bool connectPorts(moxComposerTransmitter *from, moxComposerTransmitter *to)
{
    moxComposerTransmitterLinkList valid, invalid;
    return moxComposerTransmitter::onTransmittersConnected(from, to, valid, invalid) && invalid.isEmpty();
}

template <typename T> struct Source
{
    explicit Source(const T &v) : value(v) { port.setData(&value); }
    T value;
    moxComposerTransmitterEmitter<T> port;
};

struct Figures
{
    double run = -1;
    double evaluated = -1;
};

// ns per run() of a node whose inputs are all fed by one source, then per evaluation of the
// composition made of that node.
template <typename T>
Figures nsPerRun(moxComposerFactory &factory, const QString &type, const T &value, int runs)
{
    Figures f;
    std::unique_ptr<moxComposerNode> node(factory.create(type));
    auto *leaf = dynamic_cast<moxComposerNodeLeaf *>(node.get());
    if (!leaf)
        return f;
    Source<T> source(value);
    for (moxComposerTransmitter *input : leaf->receivers())
        connectPorts(&source.port, input);
    leaf->run();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        leaf->run();
    f.run = double(timer.nsecsElapsed()) / runs;

    benchEvaluation evaluation(node.get());
    const int evaluations = qMax(1, runs / 10);
    timer.restart();
    for (int i = 0; i < evaluations; ++i)
        evaluation.run();
    f.evaluated = double(timer.nsecsElapsed()) / evaluations;
    return f;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLatin1(argv[1]).toInt()) : 200000;
    moxLogger::instance()->setLevel(moxLog::Error);
    moxComposerFactory factory;

    std::printf("%-16s %14s %14s %14s %14s\n", "node", "ns/run integer", "ns/eval integer", "ns/run real",
                "ns/eval real");
    for (const QString &type : numberTypes) {
        // Positive operands keep every member in its domain; eucldiv and modulo need a divisor.
        const Figures i = nsPerRun<long long>(factory, type, 3LL, runs);
        const Figures r = nsPerRun<double>(factory, type, 2.5, runs);
        std::printf("%-16s %14.1f %14.1f %14.1f %14.1f\n", qPrintable(type), i.run, i.evaluated, r.run,
                    r.evaluated);
    }
    std::printf("\n%-16s %14s %14s\n", "node", "ns/run", "ns/eval");
    for (const QString &type : booleanTypes) {
        const Figures f = nsPerRun<bool>(factory, type, true, runs);
        std::printf("%-16s %14.1f %14.1f\n", qPrintable(type), f.run, f.evaluated);
    }
    for (const QString &type : stringTypes) {
        const Figures f = nsPerRun<QString>(factory, type, QStringLiteral("operand"), runs);
        std::printf("%-16s %14.1f %14.1f\n", qPrintable(type), f.run, f.evaluated);
    }

    {
        // Nothing connected: the Warn line's statement is skipped, the logger being at Error.
        std::unique_ptr<moxComposerNode> node(factory.create(QStringLiteral("incr")));
        auto *leaf = static_cast<moxComposerNodeLeaf *>(node.get());
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < runs; ++i)
            leaf->run();
        std::printf("\n%-32s %10.1f ns/run\n", "incr, unhandled type, Error",
                    double(timer.nsecsElapsed()) / runs);
    }

    {
        const int count = 10000;
        moxComposerNodeInteger integer;
        integer.setValue(1);
        std::vector<std::unique_ptr<moxComposerNode>> chain;
        moxComposerTransmitter *previous = integer.emitters().value(0);
        for (int i = 0; i < count; ++i) {
            chain.emplace_back(factory.create(QStringLiteral("incr")));
            connectPorts(previous, chain.back()->receivers().value(0));
            previous = chain.back()->emitters().value(0);
        }
        const int passes = qMax(1, runs / count);
        QElapsedTimer timer;
        timer.start();
        for (int pass = 0; pass < passes; ++pass) {
            integer.run();
            for (auto &node : chain)
                static_cast<moxComposerNodeLeaf *>(node.get())->run();
        }
        const double ns = double(timer.nsecsElapsed()) / passes / (count + 1);
        const long long *last = static_cast<moxComposerTransmitterVariant *>(previous)->data<long long>();
        std::printf("%-32s %10.1f ns/node (result %lld)\n", "chain of 10^4 incr, in order", ns,
                    last ? *last : -1);
    }

    {
        // The same chain as a composition: leaf items joined by edges, walked by the evaluator.
        const int count = 10000;
        moxComposerNodeInteger integer;
        integer.setValue(1);
        std::vector<std::unique_ptr<moxComposerNode>> chain;
        benchEvaluation evaluation;
        moxComposerSceneNode *previous = evaluation.add(&integer);
        for (int i = 0; i < count; ++i) {
            chain.emplace_back(factory.create(QStringLiteral("incr")));
            moxComposerSceneNode *item = evaluation.add(chain.back().get());
            evaluation.connect(previous, 0, item, 0);
            previous = item;
        }
        evaluation.run();
        const int passes = qMax(1, runs / count);
        QElapsedTimer timer;
        timer.start();
        for (int pass = 0; pass < passes; ++pass)
            evaluation.run();
        const double ns = double(timer.nsecsElapsed()) / passes / (count + 1);
        const long long *last =
            static_cast<moxComposerTransmitterVariant *>(chain.back()->emitters().value(0))
                ->data<long long>();
        std::printf("%-32s %10.1f ns/node (result %lld)\n", "chain of 10^4 incr, evaluator", ns,
                    last ? *last : -1);
    }

    {
        const int factories = 200;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < factories; ++i)
            moxComposerFactory f;
        std::printf("%-32s %10.1f us\n", "factory construction",
                    double(timer.nsecsElapsed()) / factories / 1000.0);

        const QStringList types = numberTypes + booleanTypes + stringTypes;
        const int rounds = qMax(1, runs / 100);
        timer.restart();
        for (int r = 0; r < rounds; ++r) {
            for (const QString &type : types)
                delete factory.create(type);
        }
        std::printf("%-32s %10.1f ns (with the delete)\n", "create of an operator node",
                    double(timer.nsecsElapsed()) / rounds / types.count());
    }
    return 0;
}
