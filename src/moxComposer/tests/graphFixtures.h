/*
 * Builds small compositions in memory and records which leaves ran, so graph and evaluator tests
 * can check order and wiring. Work enters through a leaf's action, which reads its inputs and
 * writes the values behind its outputs; each run also adds the leaf's name to one process-wide
 * trace. tstComposition creates the scene items, keeps graph, parent lists and transmitters in
 * step as items and edges are added, and tears everything down in dependency order. Ports must
 * exist on a node before an edge refers to them by index.
 */
#ifndef GRAPHFIXTURES_H
#define GRAPHFIXTURES_H

// Fixtures of the graph and evaluator tests: leaves whose work is a small function, leaves of the
// three bound kinds that record their thread, and a composition built from scene items the way
// the scene's commands build it (item, parent lists, graph, transmitters).

#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControl>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerNodeLeafData>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerNodeLeafView>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitterConnection>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

// The names of the leaves in the order they ran.
inline QStringList &tstRunTrace()
{
    // One list for the whole process, created on first use. It keeps its entries between tests, so
    // a test that compares the order clears it first through the returned reference.
    static QStringList trace;
    return trace;
}

// The leaf owns its ports but not the values its outputs point to. The integer and boolean members
// offer storage that lives as long as the leaf, for use with addOutput().
class tstLeaf : public moxComposerNodeLeaf
{
public:
    explicit tstLeaf(const QString &name, std::function<void(tstLeaf *)> action = nullptr)
        : m_name(name), m_action(std::move(action))
    {
    }
    ~tstLeaf() override
    {
        // Receivers before emitters, each list in reverse.
        for (auto it = m_inputs.rbegin(); it != m_inputs.rend(); ++it)
            it->reset();
        for (auto it = m_outputs.rbegin(); it != m_outputs.rend(); ++it)
            it->reset();
    }
    QString type() override { return QStringLiteral("tstLeaf"); }
    QString titleHint() override { return m_name; }
    void run() override
    {
        ++runs;
        tstRunTrace() << m_name;
        // The action gets the leaf itself, so one lambda can call input() and set the members.
        // Without an action the run is only counted and traced.
        if (m_action)
            m_action(this);
    }
    // The returned port stays owned by the leaf, so the caller must not delete it. Ports are
    // numbered in the order they are added.
    template <class T> moxComposerTransmitterReceiver<T> *addInput()
    {
        auto *port = new moxComposerTransmitterReceiver<T>;
        m_inputs.emplace_back(port);
        appendReceiver(port);
        return port;
    }
    template <class T> moxComposerTransmitterEmitter<T> *addOutput(T *value)
    {
        auto *port = new moxComposerTransmitterEmitter<T>;
        // The emitter is given its value before it is registered with the node.
        port->setData(value);
        m_outputs.emplace_back(port);
        appendEmitter(port);
        return port;
    }
    template <class T> T *input(int i)
    {
        // Null when the index is out of range or when the port carries another type than T, so an
        // action can test for both at once.
        auto *port = dynamic_cast<moxComposerTransmitterReceiver<T> *>(receivers().value(i));
        return port ? port->data() : nullptr;
    }

    int runs = 0;
    long long integer = 0;
    bool boolean = false;

private:
    QString m_name;
    std::function<void(tstLeaf *)> m_action;
    std::vector<std::unique_ptr<moxComposerTransmitter>> m_inputs;
    std::vector<std::unique_ptr<moxComposerTransmitter>> m_outputs;
};

class tstViewLeaf : public moxComposerNodeLeafView
{
public:
    QString type() override { return QStringLiteral("tstView"); }
    QString titleHint() override { return QStringLiteral("View"); }
    bool isAbstractView() const override { return true; }
    QString abstractViewType() const override { return QStringLiteral("tstView"); }
    void run() override
    {
        ++runs;
        // Lets a test compare the thread that ran the view with its own; null means it hasn't run.
        thread = QThread::currentThread();
    }
    int runs = 0;
    QThread *thread = nullptr;
};

// Overrides no run(), so unlike the view leaf it records neither a count nor a thread.
class tstProcessLeaf : public moxComposerNodeLeafProcess
{
public:
    QString type() override { return QStringLiteral("tstProcess"); }
    bool isAbstractProcess() const override { return true; }
    QString abstractProcessType() const override { return QStringLiteral("tstProcess"); }
};

class tstDataLeaf : public moxComposerNodeLeafData
{
public:
    QString type() override { return QStringLiteral("tstData"); }
    bool isAbstractData() const override { return true; }
    QString abstractDataType() const override { return QStringLiteral("tstData"); }
};

// A root composite titled "Root" in a graph, and helpers that add items to it as the scene's
// commands do. The composition owns its items and its nodes.
class tstComposition
{
public:
    tstComposition() : root(new moxComposerSceneNodeComposite)
    {
        rootNode = own(new moxComposerNodeComposite);
        root->wrap(rootNode);
        root->setRoot(true);
        root->setTitle(QStringLiteral("Root"));
        graph.addNode(root);
    }
    ~tstComposition()
    {
        // The graph lets go of the items first, then edges go before the items they join, and
        // items before the nodes they wrap. Each list is emptied from its newest member.
        graph.clear();
        for (auto it = sceneEdges.rbegin(); it != sceneEdges.rend(); ++it)
            delete *it;
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            delete *it;
        delete root;
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            it->reset();
    }
    // Takes ownership, so a node may be passed here only once; a second call would delete it
    // twice.
    template <class T> T *own(T *node)
    {
        nodes.emplace_back(node);
        return node;
    }
    // Wraps the node without owning it, so the caller either passes it through own() or keeps it
    // alive longer than the composition. A null parent means the root.
    template <class Item>
    Item *add(moxComposerNode *node, moxComposerSceneNodeComposite *parent = nullptr,
              const QString &title = QString())
    {
        parent = parent ? parent : root;
        auto *item = new Item;
        // Wrapping comes first, so the item already has its node when the parent and the graph
        // receive it.
        item->wrap(node);
        if (!title.isEmpty())
            item->setTitle(title);
        item->setParent(parent);
        parent->addNode(item);
        items.push_back(item);
        graph.addNode(item);
        return item;
    }
    // Leaves ownership of the node with the caller, unlike the overload that takes a name and
    // makes its own tstLeaf.
    moxComposerSceneNodeLeaf *leaf(moxComposerNode *node, moxComposerSceneNodeComposite *parent = nullptr,
                                   const QString &title = QString())
    {
        return add<moxComposerSceneNodeLeaf>(node, parent, title);
    }
    moxComposerSceneNodeLeaf *leaf(const QString &name, moxComposerSceneNodeComposite *parent = nullptr)
    {
        return leaf(own(new tstLeaf(name)), parent);
    }
    moxComposerSceneNodeComposite *composite(const QString &title,
                                             moxComposerSceneNodeComposite *parent = nullptr)
    {
        return add<moxComposerSceneNodeComposite>(own(new moxComposerNodeComposite), parent, title);
    }
    moxComposerSceneNodeControl *control(moxComposerNodeControl *node,
                                         moxComposerSceneNodeComposite *parent = nullptr)
    {
        // Already takes ownership, so don't call own() on a control node beforehand.
        own(node);
        return add<moxComposerSceneNodeControl>(node, parent);
    }
    // An edge from output port `out` of `from` to input port `in` of `to`, living in `parent`.
    // A composite's own ports: pass it as `from` (its input port) or `to` (its output port).
    moxComposerSceneEdge *edge(moxComposerSceneNode *from, int out, moxComposerSceneNode *to, int in,
                               moxComposerSceneNodeComposite *parent = nullptr, bool fromOwnInput = false,
                               bool toOwnOutput = false)
    {
        parent = parent ? parent : root;
        auto *e = new moxComposerSceneEdge;
        // With fromOwnInput, edge(c, 0, leaf, 0, c, true) runs from input port 0 of composite c to
        // input port 0 of a leaf inside it. An index out of range yields a null port.
        e->setSource(fromOwnInput ? from->inputPorts().value(out) : from->outputPorts().value(out));
        e->setDestination(toOwnOutput ? to->outputPorts().value(in) : to->inputPorts().value(in));
        e->setParent(parent);
        e->link(false);
        parent->addEdge(e);
        sceneEdges.push_back(e);
        // Needs both ends and the parent set, so it follows them; the graph learns of the edge
        // last.
        moxComposerTransmitterConnection(root, parent, e, false);
        graph.addEdge(e);
        return e;
    }
    // Takes the edge out of the graph and the transmitters, as the destroy-edge command does.
    void removeEdge(moxComposerSceneEdge *e)
    {
        graph.removeEdge(e);
        // The parent is read from the edge, so this works for edges inside nested composites too.
        // The edge stays in sceneEdges and is deleted with the composition, so the caller must not
        // delete it.
        moxComposerTransmitterDisconnection(root, dynamic_cast<moxComposerSceneNodeComposite *>(e->parent()),
                                            e, false);
        e->unlink();
        if (auto *parent = dynamic_cast<moxComposerSceneNodeComposite *>(e->parent()))
            parent->removeEdge(e);
    }
    // The graph's text form, one entry per line with blank lines dropped, ready to compare with an
    // expected list.
    QStringList lines() const { return graph.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    moxComposerGraph graph;
    moxComposerSceneNodeComposite *root;
    moxComposerNodeComposite *rootNode = nullptr;
    // Holds every item made by add(); the root is kept apart and deleted after them.
    std::vector<moxComposerSceneNode *> items;
    std::vector<moxComposerSceneEdge *> sceneEdges;
    std::vector<std::unique_ptr<moxComposerNode>> nodes;
};

#endif // GRAPHFIXTURES_H
