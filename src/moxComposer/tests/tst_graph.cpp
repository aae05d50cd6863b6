// The execution graph built from scene items, its nodes and edges, and its layout.

#include "graphFixtures.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposerGraphEdge>
#include <moxComposer/moxComposerGraphLayouter>
#include <moxComposer/moxComposerGraphNodeBegin>
#include <moxComposer/moxComposerGraphNodeEnd>
#include <moxComposer/moxComposerGraphNodeLeaf>
#include <moxComposer/moxComposerGraphNodeSelectBranch>
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerNodeControlDoWhile>
#include <moxComposer/moxComposerNodeControlFor>
#include <moxComposer/moxComposerNodeControlForEach>
#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerNodeControlMap>
#include <moxComposer/moxComposerNodeControlWhile>
#include <moxComposer/moxComposerTransmitterProxy>
#include <moxComposer/graph/moxComposerGraphOrder_p.h>

#include <QGraphicsSceneMouseEvent>
#include <QtTest>

namespace {

// Every edge as "source -> destination", with " [id]" for a branch id, sorted.
QStringList edgeSet(const moxComposerGraph &graph)
{
    QStringList result;
    for (moxComposerGraphEdge *edge : graph.edges()) {
        QString line = edge->source()->title() + QStringLiteral(" -> ") + edge->destination()->title();
        // Id 0 goes unmarked, so a branch node's first way out reads like a plain edge: "Select
        // Branch -> BeginBody" has id 0, "Select Branch -> End Control [1]" has id 1.
        if (edge->id() != 0)
            line += QStringLiteral(" [%1]").arg(edge->id());
        result << line;
    }
    // Sorting frees comparisons from the order in which the graph filed its edges. Repeats stay in
    // the list, so an edge present twice still makes a comparison fail.
    result.sort();
    return result;
}

// The graph nodes and edges in the graph's scene (the scene also holds the items they sit in, and
// the edges are drawn by the items that hold them).
int shownItems(const moxComposerGraph &graph)
{
    int count = 0;
    const QList<QGraphicsItem *> items = graph.items();
    for (QGraphicsItem *item : items) {
        if (dynamic_cast<moxComposerGraphNode *>(item))
            ++count;
    }
    for (moxComposerGraphEdge *edge : graph.edges()) {
        // An edge without a holder, or with one outside this graph's scene, is not counted.
        // Callers therefore run synchronize() first and then compare with the node and edge
        // counts.
        if (edge->holder() && items.contains(edge->holder()))
            ++count;
    }
    return count;
}

// Takes the list by value, so a braced list can be passed straight in and sorted in place to match
// what edgeSet returns.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Titles of the nodes whose end-of-loop mark is set, in sorted order. controls() compares this
// without sorting its expected side, so the endLoop column of controls_data has to be written
// sorted, as in "EndElse", "EndThen".
QStringList endLoopNodes(const moxComposerGraph &graph)
{
    QStringList result;
    for (moxComposerGraphNode *node : graph.nodes()) {
        if (node->endloop())
            result << node->title();
    }
    result.sort();
    return result;
}

// Returns the first node in nodes() order with this title, or null if there is none. Several
// callers use the result without a check, so a title that has changed shows up there as a crash
// and not as a failed comparison.
moxComposerGraphNode *byTitle(const moxComposerGraph &graph, const QString &title)
{
    for (moxComposerGraphNode *node : graph.nodes()) {
        if (node->title() == title)
            return node;
    }
    return nullptr;
}

// A leaf with one integer input and one integer output.
tstLeaf *passLeaf(tstComposition &c, const QString &name)
{
    // The output is given the address of the leaf's own integer member, so the data it refers to
    // lives exactly as long as the leaf.
    auto *leaf = c.own(new tstLeaf(name));
    leaf->addInput<long long>();
    leaf->addOutput<long long>(&leaf->integer);
    return leaf;
}

// Overrides kind() and nothing else, so tests that use it see the base class behaviour of
// moxComposerGraphNode for status, marks, successors and eval().
class tstPlainNode : public moxComposerGraphNode
{
public:
    int kind() override { return 1; }
};

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data is not a
// test but supplies the rows for the test of the same name. Each test builds its own composition
// or nodes, so none relies on what an earlier one left behind.
class tst_graph : public QObject
{
    Q_OBJECT

private slots:
    void emptyRoot();
    void firstAndSecondLeaf();
    void connectAndDisconnect();
    void duplicateEdge();
    void edgesToOwnPorts();
    void clearEmptiesTheGraph();
    void largeGraphStacksEdgesBelowNodes();
    void reparentMovesDummyEdges();
    void removeCompositeRestoresParent();
    void orphanIsRefused();
    void controls_data();
    void controls();
    void addBlockOnForChangesNothing();
    void removeControl();
    void removeCaseBlock();

    void freshNode();
    void endLoopMark();
    void selectBranchSlots();
    void selectBranchNegativeId();
    void leafKinds();
    void doubleClickTogglesBreakpoint();
    void edgeColours_data();
    void edgeColours();

    void layoutRootOnly();
    void layoutCentresLayers();
    void layoutTurnsLoopBack();
    void layoutFreeFunctions();
    void orderedList_data();
    void orderedList();
};

void tst_graph::emptyRoot()
{
    tstComposition c;
    QCOMPARE(c.graph.toString(), QStringLiteral("BeginRoot -> EndRoot"));
    QCOMPARE(c.graph.nodes().count(), 2);
    QVERIFY(c.graph.root());
    QCOMPARE(c.graph.root()->title(), QStringLiteral("BeginRoot"));
    // root() hands back the general node type, while end() and remote() are reached through the
    // Begin type. If the cast gives null, the QVERIFY below leaves the test before begin is used
    // again.
    auto *begin = dynamic_cast<moxComposerGraphNodeBegin *>(c.graph.root());
    QVERIFY(begin && begin->end());
    QCOMPARE(begin->end()->title(), QStringLiteral("EndRoot"));
    QVERIFY(!begin->remote());
}

void tst_graph::firstAndSecondLeaf()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(QStringLiteral("A"));
    // The direct edge from BeginRoot to EndRoot is there just while the root is empty: the first
    // leaf replaces it with its own pair of edges.
    QCOMPARE(c.lines(), QStringList({"BeginRoot -> A", "A -> EndRoot"}));
    moxComposerSceneNodeLeaf *b = c.leaf(QStringLiteral("B"));
    // lines() is compared unsorted here, so this also fixes the order: the edges of A stay in
    // front and those of B follow. Unconnected leaves sit side by side between the root's two
    // ends.
    QCOMPARE(c.lines(), QStringList({"BeginRoot -> A", "A -> EndRoot", "BeginRoot -> B", "B -> EndRoot"}));
    QCOMPARE(c.graph.root()->childs().count(), 2); // A and B; the root's End has no graph parent
    // The graph is told first, while the leaf still belongs to the root's scene node, and then the
    // scene node lets it go.
    c.graph.removeNode(a);
    c.root->removeNode(a);
    QCOMPARE(c.lines(), QStringList({"BeginRoot -> B", "B -> EndRoot"}));
    c.graph.removeNode(b);
    c.root->removeNode(b);
    // Taking out the last leaf brings the direct edge back, so Begin and End of an empty composite
    // stay joined.
    QCOMPARE(c.graph.toString(), QStringLiteral("BeginRoot -> EndRoot"));
    QCOMPARE(c.graph.nodes().count(), 2);
}

void tst_graph::connectAndDisconnect()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    moxComposerSceneEdge *e = c.edge(a, 0, b, 0);
    // A real connection takes the place of the dummy edges it makes needless: "A -> EndRoot" and
    // "BeginRoot -> B" go, "A -> B" comes, and four edges become three.
    QCOMPARE(edgeSet(c.graph), sorted({"BeginRoot -> A", "A -> B", "B -> EndRoot"}));
    c.removeEdge(e);
    // Without the connection, A has no successor and B no predecessor, so each gets its dummy edge
    // to the root's ends back.
    QCOMPARE(edgeSet(c.graph), sorted({"BeginRoot -> A", "A -> EndRoot", "BeginRoot -> B", "B -> EndRoot"}));
}

void tst_graph::duplicateEdge()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"));
    moxComposerSceneNodeLeaf *b = c.leaf(passLeaf(c, "B"));
    moxComposerSceneEdge *e = c.edge(a, 0, b, 0);
    // Hands the graph a scene edge it already holds. The edge list and B's own predecessor list
    // are checked separately, because both record the link and a repeat could slip into either
    // one.
    c.graph.addEdge(e);
    QCOMPARE(c.lines().count(QStringLiteral("A -> B")), 1);
    QCOMPARE(byTitle(c.graph, "B")->predecessors().count(), 1);
}

void tst_graph::edgesToOwnPorts()
{
    tstComposition c;
    // The proxies are declared after the composition and so are destroyed before it. That is why
    // the end of the test takes them off the node by hand: otherwise the node would hold pointers
    // to dead objects.
    moxComposerTransmitterProxy in;
    moxComposerTransmitterProxy out;
    auto *node = c.own(new moxComposerNodeComposite);
    node->appendReceiver(&in);
    node->appendEmitter(&out);
    auto *group = c.add<moxComposerSceneNodeComposite>(node, nullptr, QStringLiteral("G"));
    QCOMPARE(group->inputPorts().count(), 1);
    moxComposerSceneNodeLeaf *a = c.leaf(passLeaf(c, "A"), group);
    // Nesting alone has already ordered the leaf as "BeginG -> A -> EndG", before any data edge
    // exists.
    const QStringList before = edgeSet(c.graph);
    // The two flags change sides with the group: true, false where the group is the source, and
    // false, true where it is the destination. Both edges run between the group's own ports and
    // its child, so they carry data but add no order, and the edge set must stay as it was.
    c.edge(group, 0, a, 0, group, true, false);
    c.edge(a, 0, group, 0, group, false, true);
    QCOMPARE(edgeSet(c.graph), before);
    QCOMPARE(before, sorted({"BeginRoot -> BeginG", "EndG -> EndRoot", "BeginG -> A", "A -> EndG"}));
    // The proxies themselves are linked.
    QVERIFY(in.next().contains(a->wrapee()->receivers().first()));
    node->removeReceiver(&in);
    node->removeEmitter(&out);
}

// Hundreds of items, some taken out in another order than they came: the scene shows the graph's
// nodes and edges, no others, every edge below every node; clear leaves nothing.
void tst_graph::largeGraphStacksEdgesBelowNodes()
{
    tstComposition c;
    QList<moxComposerSceneNodeLeaf *> leaves;
    QList<moxComposerSceneEdge *> edges;
    // Builds one chain, L0 to L149, with 149 connections; edges.at(k) joins Lk to Lk+1.
    for (int i = 0; i < 150; ++i) {
        leaves << c.leaf(passLeaf(c, QStringLiteral("L%1").arg(i)));
        if (i > 0)
            edges << c.edge(leaves.at(i - 1), 0, leaves.at(i), 0);
    }
    // Runs after each round of changes. A QCOMPARE that fails inside the lambda leaves the lambda
    // alone: the failure is recorded, and the test body carries on with its next step.
    auto check = [&c]() {
        // The scene is compared once synchronize() has run, since the counts below need each node
        // and each edge holder to be in it.
        c.graph.synchronize();
        QCOMPARE(shownItems(c.graph), c.graph.nodes().count() + c.graph.edges().count());
        // Items of two top-level trees stack as their top-level items do.
        qreal highestEdge = -1e9;
        // Both limits start far outside the range of real z values, so the first edge and the
        // first node replace them.
        qreal lowestNode = 1e9;
        for (moxComposerGraphEdge *edge : c.graph.edges())
            highestEdge = qMax(highestEdge, edge->holder()->topLevelItem()->zValue());
        for (moxComposerGraphNode *node : c.graph.nodes())
            lowestNode = qMin(lowestNode, node->topLevelItem()->zValue());
        QVERIFY(highestEdge < lowestNode);
        for (moxComposerGraphNode *node : c.graph.nodes())
            QCOMPARE(node->scene(), &c.graph);
        for (moxComposerGraphEdge *edge : c.graph.edges())
            QCOMPARE(edge->holder()->scene(), &c.graph);
    };
    check();
    // Goes through indexes 148, 145 and so on down to 1, which takes out 50 connections from back
    // to front, unlike the order they were made in. The local list is not changed, so the indexes
    // stay valid.
    for (int i = edges.count() - 1; i >= 0; i -= 3)
        c.removeEdge(edges.at(i));
    // Picks L1, L5 and so on up to L149. Some still have a connection when they go: L1 keeps the
    // one from L0, because edge 0 was not among those removed above. The graph alone drops these
    // leaves.
    for (int i = 1; i < leaves.count(); i += 4) {
        if (c.graph.graphNodes(leaves.at(i)).isEmpty())
            continue;
        c.graph.removeNode(leaves.at(i));
    }
    check();
    // New leaves arrive after many removals, so their nodes and edges must still land on the right
    // side of the stacking order.
    for (int i = 0; i < 40; ++i)
        c.leaf(passLeaf(c, QStringLiteral("M%1").arg(i)));
    check();
    c.graph.clear();
    QVERIFY(c.graph.items().isEmpty());
}

void tst_graph::clearEmptiesTheGraph()
{
    tstComposition c;
    c.leaf(QStringLiteral("A"));
    c.graph.synchronize();
    // Three nodes, BeginRoot, A and EndRoot, plus the two edges between them.
    QCOMPARE(shownItems(c.graph), 5);
    // B is added with no synchronize() after it, so clear() has to deal with a graph that changed
    // since the scene was last brought up to date.
    c.leaf(QStringLiteral("B"));
    c.graph.clear();
    QVERIFY(!c.graph.root());
    QVERIFY(c.graph.nodes().isEmpty());
    QVERIFY(c.graph.edges().isEmpty());
    QVERIFY(c.graph.items().isEmpty());
    QCOMPARE(c.graph.toString(), QString());
}

void tst_graph::reparentMovesDummyEdges()
{
    tstComposition c;
    moxComposerSceneNodeComposite *group = c.composite(QStringLiteral("G"));
    moxComposerSceneNodeLeaf *a = c.leaf(QStringLiteral("A"));
    // The graph moves the node first, while the leaf's parent is still the root; the new parent is
    // passed in as an argument. The scene nodes are brought into line afterwards.
    c.graph.reparentNode(a, group);
    a->setParent(group);
    c.root->removeNode(a);
    group->addNode(a);
    // Both parents change: the root loses A's pair of edges and keeps the pair around the group,
    // while the group swaps its own "BeginG -> EndG" for a path through A.
    QCOMPARE(edgeSet(c.graph),
             sorted({"BeginRoot -> BeginG", "EndG -> EndRoot", "BeginG -> A", "A -> EndG"}));
    QVERIFY(byTitle(c.graph, "BeginG")->childs().contains(byTitle(c.graph, "A")));
    QVERIFY(!c.graph.root()->childs().contains(byTitle(c.graph, "A")));
    // And back: the group's own dummy edge returns.
    c.graph.reparentNode(a, c.root);
    a->setParent(c.root);
    QCOMPARE(edgeSet(c.graph), sorted({"BeginRoot -> BeginG", "EndG -> EndRoot", "BeginG -> EndG",
                                       "BeginRoot -> A", "A -> EndRoot"}));
}

void tst_graph::removeCompositeRestoresParent()
{
    tstComposition c;
    moxComposerSceneNodeComposite *group = c.composite(QStringLiteral("G"));
    // A composite stands in the graph as a Begin and an End node. Removing it must take both, with
    // their edges, and give the root its direct edge back, hence two nodes and no children.
    c.graph.removeNode(group);
    QCOMPARE(c.graph.toString(), QStringLiteral("BeginRoot -> EndRoot"));
    QCOMPARE(c.graph.nodes().count(), 2);
    QCOMPARE(c.graph.root()->childs().count(), 0);
}

void tst_graph::orphanIsRefused()
{
    tstComposition c;
    // The capture has to exist before addNode() is called, or the warning checked below would be
    // missed.
    tstLogCapture log(moxLog::Warn);
    // This composite is never added to the graph, so the leaf's parent has no graph node to hang
    // it under. addNode() then logs a warning and leaves the graph as it was.
    moxComposerSceneNodeComposite outside;
    auto *leaf = new moxComposerSceneNodeLeaf;
    leaf->wrap(c.own(new tstLeaf("A")));
    leaf->setParent(&outside);
    c.graph.addNode(leaf);
    QCOMPARE(c.graph.toString(), QStringLiteral("BeginRoot -> EndRoot"));
    QVERIFY(log.contains(QStringLiteral("is not in the graph")));
    // The graph refused the leaf, so the test still owns it and deletes it while its parent on the
    // stack is alive.
    delete leaf;
}

// Each row names a control, the full edge set it must produce and the nodes marked as loop ends.
// The edges may come in any order because controls() sorts them; the marks must be sorted already.
// The blocks are empty, so each adds its own direct edge, such as "BeginBody -> EndBody".
void tst_graph::controls_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<QStringList>("endLoop");
    // The two edges that tie a control to the root are the same for every row.
    const QStringList around = {"BeginRoot -> Begin Control", "End Control -> EndRoot"};
    // One round runs condition, Select Branch, body, Set Outputs, increment, Set Variables and
    // back to the condition. Branch 0 enters the body, branch 1 leaves the loop. The mark sits on
    // Set Variables, the node whose edge goes back.
    QTest::newRow("for") << "for"
                         << around + QStringList{"Begin Control -> Set Inputs",
                                                 "Set Inputs -> BeginConditional",
                                                 "EndConditional -> Select Branch",
                                                 "Select Branch -> BeginBody",
                                                 "Select Branch -> End Control [1]",
                                                 "EndBody -> Set Outputs",
                                                 "Set Outputs -> BeginIncrement",
                                                 "EndIncrement -> Set Variables",
                                                 "Set Variables -> BeginConditional",
                                                 "BeginConditional -> EndConditional",
                                                 "BeginBody -> EndBody",
                                                 "BeginIncrement -> EndIncrement"}
                         << QStringList{"Set Variables"};
    // Shared by foreach and map. There is no condition block: Set Inputs leads straight to Select
    // Branch, Set Variables runs before each body, and Set Outputs closes the loop at Select
    // Branch.
    const QStringList each = {"Begin Control -> Set Inputs",      "Set Inputs -> Select Branch",
                              "Select Branch -> Set Variables",   "Set Variables -> BeginBody",
                              "Select Branch -> End Control [1]", "EndBody -> Set Outputs",
                              "Set Outputs -> Select Branch",     "BeginBody -> EndBody"};
    QTest::newRow("foreach") << "foreach" << around + each << QStringList{"Set Outputs"};
    QTest::newRow("map") << "map" << around + each << QStringList{"Set Outputs"};
    // Like the for loop without increment and Set Variables, so Set Outputs goes back to the
    // condition and carries the mark.
    QTest::newRow("while") << "while" << around + QStringList{"Begin Control -> Set Inputs",
                                                              "Set Inputs -> BeginConditional",
                                                              "EndConditional -> Select Branch",
                                                              "Select Branch -> BeginBody",
                                                              "Select Branch -> End Control [1]",
                                                              "EndBody -> Set Outputs",
                                                              "Set Outputs -> BeginConditional",
                                                              "BeginConditional -> EndConditional",
                                                              "BeginBody -> EndBody"}
                           << QStringList{"Set Outputs"};
    // The body comes before the condition, so the edge that goes back is branch 0 of Select
    // Branch, and that node carries the mark.
    QTest::newRow("do while") << "do while"
                              << around + QStringList{"Begin Control -> Set Inputs",
                                                      "Set Inputs -> BeginBody",
                                                      "EndBody -> Set Outputs",
                                                      "Set Outputs -> BeginConditional",
                                                      "EndConditional -> Select Branch",
                                                      "Select Branch -> BeginBody",
                                                      "Select Branch -> End Control [1]",
                                                      "BeginConditional -> EndConditional",
                                                      "BeginBody -> EndBody"}
                              << QStringList{"Select Branch"};
    // No edge goes back here, yet the ends of both blocks are marked. The Then and Else paths meet
    // again at Set Outputs.
    QTest::newRow("if") << "if"
                        << around + QStringList{"Begin Control -> Select Branch",
                                                "Select Branch -> Set Inputs",
                                                "Select Branch -> Set Inputs [1]",
                                                "Set Inputs -> BeginThen",
                                                "Set Inputs -> BeginElse",
                                                "EndThen -> Set Outputs",
                                                "EndElse -> Set Outputs",
                                                "Set Outputs -> End Control",
                                                "BeginThen -> EndThen",
                                                "BeginElse -> EndElse"}
                        << QStringList{"EndElse", "EndThen"};
    QStringList cases = around + QStringList{"Begin Control -> Select Branch", "Set Outputs -> End Control"};
    const QStringList blocks = {"Case#default", "Case#1", "Case#2"};
    // Adds four edges per block, with the index as the branch id. For i = 2 they are "Select
    // Branch -> Set Inputs [2]", "Set Inputs -> BeginCase#2", "EndCase#2 -> Set Outputs" and
    // "BeginCase#2 -> EndCase#2". The default block has index 0 and so no id in its line.
    for (int i = 0; i < blocks.count(); ++i) {
        cases << QStringLiteral("Select Branch -> Set Inputs") +
                     (i ? QStringLiteral(" [%1]").arg(i) : QString())
              << "Set Inputs -> Begin" + blocks[i] << "End" + blocks[i] + " -> Set Outputs"
              << "Begin" + blocks[i] + " -> End" + blocks[i];
    }
    QTest::newRow("case") << "case" << cases << QStringList{"EndCase#1", "EndCase#2", "EndCase#default"};
}

void tst_graph::controls()
{
    QFETCH(QString, type);
    QFETCH(QStringList, edges);
    QFETCH(QStringList, endLoop);
    tstComposition c;
    moxComposerNodeControl *node = nullptr;
    // The last else takes any type not named above it, so a new row in controls_data needs a
    // branch of its own here, or it is run as a Case.
    if (type == "for")
        node = new moxComposerNodeControlFor;
    else if (type == "foreach")
        node = new moxComposerNodeControlForEach;
    else if (type == "map")
        node = new moxComposerNodeControlMap;
    else if (type == "while")
        node = new moxComposerNodeControlWhile;
    else if (type == "do while")
        node = new moxComposerNodeControlDoWhile;
    else if (type == "if")
        node = new moxComposerNodeControlIf;
    else
        node = new moxComposerNodeControlCase;
    moxComposerSceneNodeControl *control = c.control(node);
    // A new Case has its default block alone; the two numbered ones are added as they would be
    // later on, one at a time. The graph is called last because it is given the control and not
    // the block, so the block must already be part of the control.
    if (type == "case") {
        auto *caseNode = static_cast<moxComposerNodeControlCase *>(node);
        for (int i = 0; i < 2; ++i) {
            caseNode->addBlock();
            auto *block = new moxComposerSceneNodeComposite;
            block->wrap(caseNode->block(caseNode->blockCount() - 1));
            block->setParent(control);
            control->addBlock(block);
            c.graph.addBlock(control);
        }
    }
    QCOMPARE(edgeSet(c.graph), sorted(edges));
    QCOMPARE(endLoopNodes(c.graph), endLoop);
    // The step nodes and the blocks' Begin and End are children of "Begin Control".
    moxComposerGraphNode *bc = byTitle(c.graph, "Begin Control");
    // Guards the child checks below against a null pointer.
    QVERIFY(bc);
    QVERIFY(bc->childs().contains(byTitle(c.graph, "Select Branch")));
    QVERIFY(bc->childs().contains(byTitle(c.graph, "Set Outputs")));
    QVERIFY(c.graph.root()->childs().contains(bc));
    QCOMPARE(c.graph.root()->title(), QStringLiteral("BeginRoot"));
}

void tst_graph::addBlockOnForChangesNothing()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlFor);
    const QString before = c.graph.toString();
    const int nodes = c.graph.nodes().count();
    // Brings the scene up to date before counting, so that items still due from building the
    // control are not mistaken for a change made by addBlock().
    c.graph.synchronize();
    const int items = c.graph.items().count();
    tstLogCapture log(moxLog::Warn);
    c.graph.addBlock(control);
    QCOMPARE(c.graph.toString(), before);
    QCOMPARE(c.graph.nodes().count(), nodes);
    // A second synchronize() would bring out any item the refused call had left waiting.
    c.graph.synchronize();
    QCOMPARE(c.graph.items().count(), items);
    // The match is on the literal log text, which says addGroup although the method called is
    // addBlock, so the two have to change together. On failure, all captured messages are printed.
    QVERIFY2(log.contains(QStringLiteral("addGroup called on unsupported node \"For\"")),
             qPrintable(log.messages().join('|')));
}

void tst_graph::removeControl()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    c.leaf(QStringLiteral("A"), control->block(QStringLiteral("Then")));
    // The leaf inside the Then block goes first, then the control around it, so the control's
    // removal is tested on a block that was filled and emptied again.
    c.graph.removeNode(control->block(QStringLiteral("Then"))->nodes().first());
    c.graph.removeNode(control);
    QCOMPARE(c.graph.toString(), QStringLiteral("BeginRoot -> EndRoot"));
    QCOMPARE(c.graph.nodes().count(), 2);
    c.graph.synchronize();
    // BeginRoot, EndRoot and the edge between them: the control's step nodes and block ends have
    // left the scene too.
    QCOMPARE(shownItems(c.graph), 3);
}

void tst_graph::removeCaseBlock()
{
    tstComposition c;
    auto *node = new moxComposerNodeControlCase;
    node->addBlock();
    moxComposerSceneNodeControl *control = c.control(node);
    // The edge set with the default block and one numbered block; removing the second numbered
    // block must lead back to exactly this.
    const QStringList withOne = edgeSet(c.graph);
    node->addBlock();
    auto *block = new moxComposerSceneNodeComposite;
    // Index 0 is the default block and 1 the block added before the control was built, so the new
    // one is 2, which is also the branch id expected below.
    block->wrap(node->block(2));
    block->setParent(control);
    control->addBlock(block);
    c.graph.addBlock(control);
    QVERIFY(edgeSet(c.graph).contains(QStringLiteral("Select Branch -> Set Inputs [2]")));
    // The graph drops the block while the control still holds it; the control follows.
    c.graph.removeBlock(block);
    control->removeBlock(block);
    QCOMPARE(edgeSet(c.graph), withOne);
    QVERIFY(c.graph.graphNodes(block).isEmpty());
}

void tst_graph::freshNode()
{
    tstPlainNode node;
    QCOMPARE(node.status(), moxComposerGraphNode::Ready);
    QVERIFY(!node.breakpoint());
    QVERIFY(!node.endloop());
    QCOMPARE(node.title(), QStringLiteral("Graph node"));
    QCOMPARE(node.boundingRect(), QRectF(0, 0, 125, 25));
    QVERIFY(node.successors().isEmpty() && node.predecessors().isEmpty() && node.childs().isEmpty());
    QVERIFY(!node.wrapee());
    // The default eval() does nothing but report itself at debug level, so the capture has to be
    // set that low to see the message.
    tstLogCapture log(moxLog::Debug);
    node.eval();
    QVERIFY(log.contains(
        QStringLiteral("Using default implementation of virtual void moxComposerGraphNode::eval()")));
}

void tst_graph::endLoopMark()
{
    tstPlainNode marked;
    marked.setEndLoop(true);
    // Clearing the mark is temporary. setEndLoop(true) is remembered, setEndLoop(false) switches
    // off the current value, and clean() restores the remembered one together with the Ready
    // status. A node that was never marked stays unmarked after clean().
    marked.setEndLoop(false);
    QVERIFY(!marked.endloop());
    marked.setStatus(moxComposerGraphNode::Done);
    marked.clean();
    QVERIFY(marked.endloop());
    QCOMPARE(marked.status(), moxComposerGraphNode::Ready);
    tstPlainNode plain;
    plain.setEndLoop(false);
    plain.clean();
    QVERIFY(!plain.endloop());
}

void tst_graph::selectBranchSlots()
{
    moxComposerNodeControlFor loop;
    moxComposerGraphNodeSelectBranch select(&loop, QStringLiteral("Select Branch"));
    tstPlainNode body;
    tstPlainNode out;
    select.addSuccessor(&body, 0);
    select.addSuccessor(&out, 1);
    // Before a branch has been chosen, successors() lists the slots in id order.
    QCOMPARE(select.successors(), moxComposerGraphNodeList({&body, &out}));
    // An empty condition goes on (0); the If or Case of a real composition chooses 1 here.
    moxComposerTransmitterEmitter<bool> cond;
    bool no = false;
    // The emitter is given the address of a local variable, which stays alive until the link is
    // undone at the end of the test.
    cond.setData(&no);
    moxComposerTransmitterLinkList valid, invalid;
    moxComposerTransmitter::onTransmittersConnected(&cond, loop.block(0)->emitters().first(), valid, invalid);
    // The condition is false, so branch 1 is chosen, and from then on successors() returns that
    // slot alone until clean() forgets the choice.
    select.eval();
    QCOMPARE(select.status(), moxComposerGraphNode::Done);
    QCOMPARE(select.selectedBranch(), 1);
    QCOMPARE(select.successors(), moxComposerGraphNodeList({&out}));
    select.clean();
    QCOMPARE(select.successors(), moxComposerGraphNodeList({&body, &out}));
    select.removeSuccessor(&body);
    // The node in slot 1 is still there, but the listing stops at the first empty slot, and that
    // is now slot 0.
    QVERIFY(select.successors().isEmpty()); // slot 0 is empty

    QCOMPARE(select.slotCount(), 16);
    // An id beyond the 16 slots makes the table grow instead of being refused.
    select.addSuccessor(&body, 20);
    QCOMPARE(select.slotCount(), 80);
    // With slot 0 filled again, the listing covers slots 0 and 1 and ends at slot 2, so the entry
    // in slot 20 does not appear.
    select.addSuccessor(&body, 0);
    QCOMPARE(select.successors(), moxComposerGraphNodeList({&body, &out})); // up to the empty slot 2
    // Uses the link list filled by the connect call and undoes the link while both the emitter and
    // the loop still exist.
    moxComposerTransmitter::onTransmittersDisconnected(&cond, loop.block(0)->emitters().first(), valid);
}

void tst_graph::selectBranchNegativeId()
{
    moxComposerGraphNodeSelectBranch select(nullptr, QStringLiteral("Select Branch"));
    tstPlainNode node;
    tstLogCapture log(moxLog::Warn);
    // A negative id cannot name a slot: the call logs a warning, stores nothing and leaves the
    // table at its 16 slots.
    select.addSuccessor(&node, -1);
    QVERIFY(select.successors().isEmpty());
    QCOMPARE(select.slotCount(), 16);
    QVERIFY(log.contains(QStringLiteral("negative id")));
    select.eval(); // no control: nothing
    QCOMPARE(select.status(), moxComposerGraphNode::Ready);
}

void tst_graph::leafKinds()
{
    tstProcessLeaf process;
    tstViewLeaf view;
    tstDataLeaf data;
    tstLeaf plain(QStringLiteral("plain"));
    moxComposerNodeComposite composite;
    // The kind follows from the sort of leaf that is wrapped: 3 for a process, 4 for a view, 2 for
    // data and 1 for any other leaf.
    QCOMPARE(moxComposerGraphNodeLeaf(&process, "p").kind(), 3);
    QCOMPARE(moxComposerGraphNodeLeaf(&view, "v").kind(), 4);
    QCOMPARE(moxComposerGraphNodeLeaf(&data, "d").kind(), 2);
    QCOMPARE(moxComposerGraphNodeLeaf(&plain, "l").kind(), 1);
    // A composite is not a leaf, so the node wraps nothing, and eval() leaves it Ready instead of
    // setting it to Done.
    moxComposerGraphNodeLeaf notALeaf(&composite, "c");
    QVERIFY(!notALeaf.wrapee());
    notALeaf.eval();
    QCOMPARE(notALeaf.status(), moxComposerGraphNode::Ready);
    moxComposerGraphNodeLeaf leaf(&plain, "l");
    leaf.eval();
    // Exactly one run also shows that building the earlier graph node around the same leaf and
    // asking for its kind did not execute it.
    QCOMPARE(plain.runs, 1);
    QCOMPARE(leaf.status(), moxComposerGraphNode::Done);
}

void tst_graph::doubleClickTogglesBreakpoint()
{
    tstPlainNode node;
    // The node is in no scene, so the handler is called directly with a bare event.
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    node.mouseDoubleClickEvent(&event);
    QVERIFY(node.breakpoint());
    node.mouseDoubleClickEvent(&event);
    QVERIFY(!node.breakpoint());
}

void tst_graph::edgeColours_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QColor>("colour");
    // Ids 0 and 1 have named colours. In the rows above them red and green stay at 50 and blue
    // falls as the id grows, from 200 at id 2 to 5 at id 8.
    QTest::newRow("0") << 0 << QColor(Qt::black);
    QTest::newRow("1") << 1 << QColor(Qt::blue);
    QTest::newRow("2") << 2 << QColor(50, 50, 200);
    QTest::newRow("8") << 8 << QColor(50, 50, 5);
}

void tst_graph::edgeColours()
{
    QFETCH(int, id);
    QFETCH(QColor, colour);
    moxComposerGraphEdge edge;
    edge.setId(id);
    QCOMPARE(edge.color(), colour);
    // An edge with neither source nor destination has nothing to span.
    QVERIFY(edge.boundingRect().isEmpty());
}

void tst_graph::layoutRootOnly()
{
    tstComposition c;
    c.graph.layout();
    // A layer is 50 high and layers count from 1, so BeginRoot in layer 1 is at y = 50 and EndRoot
    // in layer 2 at y = 100.
    QCOMPARE(byTitle(c.graph, "BeginRoot")->pos(), QPointF(0, 50));
    QCOMPARE(byTitle(c.graph, "EndRoot")->pos(), QPointF(0, 100));
}

void tst_graph::layoutCentresLayers()
{
    tstComposition c;
    c.leaf(QStringLiteral("A"));
    c.leaf(QStringLiteral("B"));
    c.leaf(QStringLiteral("C"));
    c.graph.layout();
    // The three leaves share layer 2 and are 250 apart, so the row spans x = 0 to 500. The layers
    // with a single node are centred on it at x = 250.
    QCOMPARE(byTitle(c.graph, "A")->pos(), QPointF(0, 100));
    QCOMPARE(byTitle(c.graph, "B")->pos(), QPointF(250, 100));
    QCOMPARE(byTitle(c.graph, "C")->pos(), QPointF(500, 100));
    QCOMPARE(byTitle(c.graph, "BeginRoot")->pos(), QPointF(250, 50));
    QCOMPARE(byTitle(c.graph, "EndRoot")->pos(), QPointF(250, 150));
}

void tst_graph::layoutTurnsLoopBack()
{
    tstComposition c;
    c.control(new moxComposerNodeControlWhile);
    QList<QPair<moxComposerGraphNode *, moxComposerGraphNode *>> before;
    // Records the ends of every edge, because the layouter turns edges round while it works and
    // must leave them as they were.
    for (moxComposerGraphEdge *edge : c.graph.edges())
        before << qMakePair(edge->source(), edge->destination());
    // The layouter is used directly, not through the graph's layout(), so that its layers and
    // turned edges can be read afterwards.
    moxComposerGraphLayouter layouter;
    layouter.setGraph(&c.graph);
    layouter.layout();
    QStringList reversed;
    for (moxComposerGraphEdge *edge : layouter.reversedEdges())
        reversed << edge->source()->title() + " -> " + edge->destination()->title();
    // The cycle is broken at its first node in filing order ("Set Outputs"): its incoming edge.
    QCOMPARE(reversed, QStringList{"EndBody -> Set Outputs"});
    QList<QPair<moxComposerGraphNode *, moxComposerGraphNode *>> after;
    for (moxComposerGraphEdge *edge : c.graph.edges())
        after << qMakePair(edge->source(), edge->destination());
    QCOMPARE(after, before);
    // Longest paths once the closing edge is turned: the body comes after the condition.
    QVERIFY(layouter.layer(byTitle(c.graph, "BeginBody")) >
            layouter.layer(byTitle(c.graph, "EndConditional")));
    // Since each edge that was not turned goes down at least one layer, the path from here through
    // Begin Control, Set Inputs, the two condition nodes and Select Branch puts BeginBody in layer
    // 7 or below.
    QCOMPARE(layouter.layer(byTitle(c.graph, "BeginRoot")), 1);
    // Every edge goes down the layers, the turned one up.
    const moxComposerGraphEdgeList turned = layouter.reversedEdges();
    for (moxComposerGraphEdge *edge : c.graph.edges()) {
        const int from = layouter.layer(edge->source());
        const int to = layouter.layer(edge->destination());
        QVERIFY2(turned.contains(edge) ? to < from : to > from,
                 qPrintable(edge->source()->title() + " -> " + edge->destination()->title()));
    }
    QVERIFY(byTitle(c.graph, "EndRoot")->pos().y() > byTitle(c.graph, "Set Outputs")->pos().y());
}

void tst_graph::layoutFreeFunctions()
{
    // The layout helpers work on the lists they are given, so bare nodes and one edge from a to b
    // are enough, without a graph.
    tstPlainNode a, b, lone;
    moxComposerGraphEdge e;
    e.setSource(&a);
    e.setDestination(&b);
    moxComposerGraphNodeList nodes{&lone, &a, &b};
    moxComposerGraphEdgeList edges{&e};
    QCOMPARE(i_degree(&b, nodes, edges), 1);
    QCOMPARE(o_degree(&b, nodes, edges), 0);
    QCOMPARE(outset(&a, nodes, edges), edges);
    QCOMPARE(sort(nodes, edges), moxComposerGraphNodeList({&lone, &a, &b}));
    moxComposerGraphNodeList work = nodes;
    // Each of these three calls takes the node it returns out of the list, which is why they work
    // on a copy that ends up empty. The node lone comes first in the list but has no edges, so
    // sink and source pass over it and leave it to isolated.
    QCOMPARE(sink(work, edges), &b);
    QCOMPARE(source(work, edges), &a);
    QCOMPARE(isolated(work, edges), &lone);
    QVERIFY(work.isEmpty());
    // Swaps the ends of the edge object itself, so b becomes the source.
    reverse(&e);
    QCOMPARE(e.source(), &b);
}

void tst_graph::orderedList_data()
{
    // The column removed counts attempts, not hits: an attempt may ask for a value that is already
    // gone.
    QTest::addColumn<int>("appended");
    QTest::addColumn<int>("distinct");
    QTest::addColumn<int>("removed");
    QTest::newRow("a few") << 5 << 5 << 2;
    QTest::newRow("a few with repeats") << 9 << 3 << 4;
    QTest::newRow("long enough for the index") << 40 << 40 << 25;
    QTest::newRow("long with repeats") << 61 << 7 << 30;
    QTest::newRow("everything taken out") << 20 << 20 << 20;
    QTest::newRow("most of a long list taken out") << 201 << 201 << 150;
    QTest::newRow("long with repeats taken out to a few") << 303 << 101 << 295;
}

// The graph's lists keep insertion order and take the first occurrence out, short or long, as a
// plain list does.
void tst_graph::orderedList()
{
    QFETCH(int, appended);
    QFETCH(int, distinct);
    QFETCH(int, removed);
    // The list holds pointers into this vector, which gets its full size here and is not resized,
    // so the addresses stay valid throughout.
    QVector<int> storage(distinct);
    moxComposerOrderedList<int *> list;
    QList<int *> expected;
    for (int i = 0; i < appended; ++i) {
        // With fewer distinct values than appends the same pointer comes round again: 9 appends
        // over 3 values store each pointer three times.
        list.append(&storage[i % distinct]);
        expected.append(&storage[i % distinct]);
    }
    QCOMPARE(list.toList(), expected);
    for (int i = 0; i < removed; ++i) {
        // Steps by 5 to take values out of order: with 7 distinct values it asks for 0, 5, 3, 1,
        // 6, 4, 2 and starts again. With 5 distinct values both attempts ask for index 0, and the
        // second must return false on both lists.
        int *value = &storage[(i * 5) % distinct];
        QCOMPARE(list.removeOne(value), expected.removeOne(value));
        QCOMPARE(list.toList(), expected);
    }
    // A pointer that was never appended: removeOne() must return false and leave the list
    // unchanged.
    int outside = 0;
    QVERIFY(!list.removeOne(&outside));
    QCOMPARE(list.count(), expected.count());
    QCOMPARE(list.isEmpty(), expected.isEmpty());
    for (int i = 0; i < distinct; ++i)
        QCOMPARE(list.contains(&storage[i]), expected.contains(&storage[i]));
    // Appending after removals must put the value at the very end, even if other occurrences of it
    // are still in the list.
    list.append(&storage[0]);
    expected.append(&storage[0]);
    QCOMPARE(list.last(), &storage[0]);
    // The copy is walked with its iterators and must stay whole when the list it was made from is
    // cleared below.
    const moxComposerOrderedList<int *> copy = list;
    QList<int *> walked;
    for (int *value : copy)
        walked.append(value);
    QCOMPARE(walked, expected);
    list.clear();
    QVERIFY(list.isEmpty());
    QCOMPARE(copy.count(), expected.count());
}

// Provides main(), which creates the application object and runs the test class. The moc output is
// included after it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(tst_graph)
#include "tst_graph.moc"
