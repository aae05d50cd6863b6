// Edge-to-transmitter utilities: which transmitters an edge joins, the marks of a connection
// change (also through the pair index against a plain walk), and the sibling tests.

#include "sceneItemFixtures.h"

#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerTransmitterLink>
#include <moxComposer/moxComposerTransmitterProxy>

namespace {

// A composite node with proxy ports, freed with the test.
moxComposerNodeComposite *proxyComposite(tstComposition &c, int inputs, int outputs,
                                         std::vector<std::unique_ptr<moxComposerTransmitterProxy>> &proxies)
{
    auto *node = new moxComposerNodeComposite;
    for (int i = 0; i < inputs; ++i) {
        // The caller's vector owns each proxy and the node gets a raw pointer. When the vector
        // grows it moves the unique_ptrs but not the proxies, so pointers handed out earlier stay
        // good.
        proxies.emplace_back(new moxComposerTransmitterProxy);
        node->appendReceiver(proxies.back().get());
    }
    for (int i = 0; i < outputs; ++i) {
        proxies.emplace_back(new moxComposerTransmitterProxy);
        node->appendEmitter(proxies.back().get());
    }
    return c.own(node);
}

// Ports leave the composite nodes before the proxies go.
struct ProxyGuard
{
    // Tests declare the guard after the composition and the proxy vector. Locals are destroyed in
    // reverse order, so this destructor runs while both the nodes and their ports still exist. A
    // composite built with proxyComposite has to be listed here.
    std::vector<moxComposerNodeComposite *> nodes;
    ~ProxyGuard()
    {
        for (moxComposerNodeComposite *node : nodes) {
            for (moxComposerTransmitter *t : node->receivers())
                node->removeReceiver(t);
            for (moxComposerTransmitter *t : node->emitters())
                node->removeEmitter(t);
        }
    }
};

// An edge as the create-edge command makes it, without connecting it.
moxComposerSceneEdge *plainEdge(moxComposerScenePort *from, moxComposerScenePort *to,
                                moxComposerSceneNodeComposite *parent, std::vector<std::unique_ptr<moxComposerSceneEdge>> &edges)
{
    // The vector owns the edge, while the parent's edge list refers to the same object. That is
    // why the tests call removeEdge and unlink before the vector goes out of scope.
    edges.emplace_back(new moxComposerSceneEdge);
    moxComposerSceneEdge *edge = edges.back().get();
    edge->setSource(from);
    edge->setDestination(to);
    edge->setParent(parent);
    edge->link(false);
    // Being in the parent's edge list is what lets walk find the edge, since it starts from
    // k->edges() and not from the ports.
    parent->addEdge(edge);
    return edge;
}

// The test's own walk: 0 unmarked, 1 valid, 2 invalid.
typedef QHash<moxComposerSceneEdge *, int> Marks;

// Finds the transmitter pair behind an edge held by k, independently of the code under test. Port
// i of an item stands for transmitter i of the wrapped node, so the position in the port list is
// the lookup key. A port missing from its list gives index -1, value(-1) gives null, and the
// result is false.
bool resolve(moxComposerSceneNodeComposite *k, moxComposerSceneEdge *e, moxComposerTransmitter *&s,
             moxComposerTransmitter *&d)
{
    moxComposerSceneNode *n = e->source()->node();
    moxComposerSceneNode *m = e->destination()->node();
    // Seen from inside k, its own input port is where data comes from, so an edge starting at k
    // maps to a receiver. With any other node the source is an output port and maps to an emitter.
    s = n == k ? n->wrapee()->receivers().value(n->inputPorts().indexOf(e->source()))
               : n->wrapee()->emitters().value(n->outputPorts().indexOf(e->source()));
    // The mirror case: an edge that ends at k itself leaves through one of k's output ports, so
    // its destination is an emitter of k and not a receiver.
    d = m == k ? m->wrapee()->emitters().value(m->outputPorts().indexOf(e->destination()))
               : m->wrapee()->receivers().value(m->inputPorts().indexOf(e->destination()));
    return s && d;
}

// Compares each edge below k with each link, by both endpoints and in their direction. Marks are
// only written, never cleared, so an edge that matches no link keeps the mark of an earlier call.
// This lets one hash follow a whole series of changes.
void walk(moxComposerSceneNodeComposite *k, const moxComposerTransmitterLinkList &valid,
          const moxComposerTransmitterLinkList &invalid, Marks &marks)
{
    for (moxComposerSceneEdge *e : k->edges()) {
        moxComposerTransmitter *s = nullptr, *d = nullptr;
        if (!resolve(k, e, s, d))
            continue;
        // Invalid links are applied before valid ones, so a pair present in both lists ends as 1.
        // Swapping the two loops would change that result.
        for (moxComposerTransmitterLink *link : invalid) {
            if (link->source() == s && link->destination() == d)
                marks[e] = 2;
        }
        for (moxComposerTransmitterLink *link : valid) {
            if (link->source() == s && link->destination() == d)
                marks[e] = 1;
        }
    }
    for (moxComposerSceneNode *node : k->nodes()) {
        // Composites nest, so the walk recurses into them. The blocks of a control are reached
        // through blocks(), and without that branch edges inside a block would go unmarked.
        if (auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(node))
            walk(composite, valid, invalid, marks);
        else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node))
            for (moxComposerSceneNodeComposite *block : control->blocks())
                walk(block, valid, invalid, marks);
    }
}

int mark(moxComposerSceneEdge *e)
{
    // The marked test comes first, so an edge that has no mark gives 0 whatever valid() returns.
    // The numbers are the ones walk stores, which makes the two directly comparable.
    return !e->marked() ? 0 : e->valid() ? 1 : 2;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the _data suffix supplies the rows for
// the slot of the same name without it.
class tst_sceneUtilities : public QObject
{
    Q_OBJECT

private slots:
    void resolution_data();
    void resolution();
    void brokenEdgeIsIgnored();
    void withoutPropagation();
    void disconnectionBreaksThePath();
    void pairInBothListsEndsValid();
    void brothers_data();
    void brothers();
    void indexMatchesThePlainWalk();
};

void tst_sceneUtilities::resolution_data()
{
    // The column picks a branch in resolution(). The siblings row has no test of its own there and
    // is handled by the final else.
    QTest::addColumn<QString>("which");
    QTest::newRow("own input to child") << "own input";
    QTest::newRow("child to own output") << "own output";
    QTest::newRow("a block's own port") << "block";
    QTest::newRow("siblings") << "siblings";
}

void tst_sceneUtilities::resolution()
{
    QFETCH(QString, which);
    tstComposition c;
    std::vector<std::unique_ptr<moxComposerTransmitterProxy>> proxies;
    std::vector<std::unique_ptr<moxComposerSceneEdge>> edges;
    ProxyGuard guard;
    // One scene serves all the rows: a group holding a child, a sibling leaf at the root, and a
    // control whose block holds an inner leaf. Each row then draws a single edge in it and names
    // the two transmitters that edge should join.
    moxComposerNodeComposite *groupNode = proxyComposite(c, 1, 1, proxies);
    guard.nodes.push_back(groupNode);
    auto *group = c.add<moxComposerSceneNodeComposite>(groupNode, nullptr, QStringLiteral("G"));
    tstLeaf *childNode = tstPortLeaf(c, "child", 1, 1);
    moxComposerSceneNodeLeaf *child = c.leaf(childNode, group);
    tstLeaf *siblingNode = tstPortLeaf(c, "sibling", 1, 1);
    moxComposerSceneNodeLeaf *sibling = c.leaf(siblingNode);

    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    moxComposerNodeComposite *blockNode = proxyComposite(c, 1, 0, proxies);
    guard.nodes.push_back(blockNode);
    auto *block = new moxComposerSceneNodeComposite;
    block->wrap(blockNode);
    block->setParent(control);
    // The block is attached both ways: setParent points it at the control, and addBlock puts it in
    // the list that blocks() returns.
    control->addBlock(block);
    tstLeaf *innerNode = tstPortLeaf(c, "inner", 1, 0);
    moxComposerSceneNodeLeaf *inner = c.leaf(innerNode, block);

    moxComposerSceneEdge *edge = nullptr;
    moxComposerSceneNodeComposite *parent = nullptr;
    moxComposerTransmitter *source = nullptr;
    moxComposerTransmitter *destination = nullptr;
    if (which == "own input") {
        parent = group;
        edge = plainEdge(group->inputPorts().first(), child->inputPorts().first(), parent, edges);
        // The group's input is the source here, yet the expected transmitter is a receiver,
        // because the edge is drawn inside the group. In the siblings row the same port is the
        // destination and again maps to that receiver.
        source = groupNode->receivers().first();
        destination = childNode->receivers().first();
    } else if (which == "own output") {
        parent = group;
        edge = plainEdge(child->outputPorts().first(), group->outputPorts().first(), parent, edges);
        source = childNode->emitters().first();
        destination = groupNode->emitters().first();
    } else if (which == "block") {
        parent = block;
        edge = plainEdge(block->inputPorts().first(), inner->inputPorts().first(), parent, edges);
        source = blockNode->receivers().first();
        destination = innerNode->receivers().first();
    } else {
        parent = c.root;
        // The parent is the root, which is neither end of the edge, so both ends resolve as ports
        // of children: an emitter of the sibling and a receiver of the group.
        edge = plainEdge(sibling->outputPorts().first(), group->inputPorts().first(), parent, edges);
        source = siblingNode->emitters().first();
        destination = groupNode->receivers().first();
    }
    // Checked beforehand so that the next test can only pass through the connection call.
    QVERIFY(!source->next().contains(destination));
    moxComposerTransmitterConnection(c.root, parent, edge, true);
    QVERIFY(source->next().contains(destination));
    QVERIFY(destination->previous().contains(source));
    moxComposerTransmitterDisconnection(c.root, parent, edge, true);
    QVERIFY(!source->next().contains(destination));
    parent->removeEdge(edge);
    edge->unlink();
}

void tst_sceneUtilities::brokenEdgeIsIgnored()
{
    tstComposition c;
    tstLeaf *aNode = tstPortLeaf(c, "a", 0, 1);
    tstLeaf *bNode = tstPortLeaf(c, "b", 1, 0);
    moxComposerSceneNodeLeaf *a = c.leaf(aNode);
    moxComposerSceneNodeLeaf *b = c.leaf(bNode);
    // A port that is not in the item's list, and so stands for no transmitter.
    auto *stray = new moxComposerScenePort(moxComposerScenePort::Output, a);
    std::vector<std::unique_ptr<moxComposerSceneEdge>> edges;
    moxComposerSceneEdge *edge = plainEdge(stray, b->inputPorts().first(), c.root, edges);
    // Propagation is switched on, so a connection made by mistake could show up in the marks as
    // well as in the transmitter lists checked below.
    moxComposerTransmitterConnection(c.root, c.root, edge, true);
    QVERIFY(aNode->emitters().first()->next().isEmpty());
    QVERIFY(bNode->receivers().first()->previous().isEmpty());
    QVERIFY(!edge->marked());
    moxComposerTransmitterDisconnection(c.root, c.root, edge, true);
    QVERIFY(!edge->marked());
    c.root->removeEdge(edge);
    edge->unlink();
}

void tst_sceneUtilities::withoutPropagation()
{
    tstComposition c;
    tstLeaf *aNode = tstPortLeaf(c, "a", 0, 1);
    tstLeaf *bNode = tstPortLeaf(c, "b", 1, 0);
    moxComposerSceneNodeLeaf *a = c.leaf(aNode);
    moxComposerSceneNodeLeaf *b = c.leaf(bNode);
    std::vector<std::unique_ptr<moxComposerSceneEdge>> edges;
    moxComposerSceneEdge *edge = plainEdge(a->outputPorts().first(), b->inputPorts().first(), c.root, edges);
    // With the last argument false the transmitters are joined but the edge keeps no mark. The
    // same holds for the disconnection that follows.
    moxComposerTransmitterConnection(c.root, c.root, edge, false);
    QVERIFY(aNode->emitters().first()->next().contains(bNode->receivers().first()));
    QVERIFY(!edge->marked());
    moxComposerTransmitterDisconnection(c.root, c.root, edge, false);
    QVERIFY(aNode->emitters().first()->next().isEmpty());
    QVERIFY(!edge->marked());
    // The same edge with propagation on does get a valid mark, which shows that the earlier
    // unmarked results come from the flag and not from an edge that cannot be found.
    moxComposerTransmitterConnection(c.root, c.root, edge, true);
    QVERIFY(edge->marked() && edge->valid());
    c.root->removeEdge(edge);
    edge->unlink();
}

void tst_sceneUtilities::disconnectionBreaksThePath()
{
    tstComposition c;
    std::vector<std::unique_ptr<moxComposerTransmitterProxy>> proxies;
    std::vector<std::unique_ptr<moxComposerSceneEdge>> edges;
    ProxyGuard guard;
    // source -> G -> H -> target, nested groups, and source -> block of a control -> inner.
    tstLeaf *sourceNode = tstPortLeaf(c, "source", 0, 1);
    moxComposerSceneNodeLeaf *source = c.leaf(sourceNode);
    moxComposerNodeComposite *gNode = proxyComposite(c, 1, 0, proxies);
    moxComposerNodeComposite *hNode = proxyComposite(c, 1, 0, proxies);
    moxComposerNodeComposite *blockNode = proxyComposite(c, 1, 0, proxies);
    guard.nodes = {gNode, hNode, blockNode};
    auto *g = c.add<moxComposerSceneNodeComposite>(gNode, nullptr, QStringLiteral("G"));
    auto *h = c.add<moxComposerSceneNodeComposite>(hNode, g, QStringLiteral("H"));
    moxComposerSceneNodeLeaf *target = c.leaf(tstPortLeaf(c, "target", 1, 0), h);
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    auto *block = new moxComposerSceneNodeComposite;
    block->wrap(blockNode);
    block->setParent(control);
    control->addBlock(block);
    moxComposerSceneNodeLeaf *inner = c.leaf(tstPortLeaf(c, "inner", 1, 0), block);
    // Another path that the disconnection does not touch.
    moxComposerSceneNodeLeaf *p = c.leaf(tstPortLeaf(c, "p", 0, 1));
    moxComposerSceneNodeLeaf *q = c.leaf(tstPortLeaf(c, "q", 1, 0));

    auto connect = [&](moxComposerScenePort *from, moxComposerScenePort *to, moxComposerSceneNodeComposite *in) {
        moxComposerSceneEdge *e = plainEdge(from, to, in, edges);
        moxComposerTransmitterConnection(c.root, in, e, true);
        return e;
    };
    // The inner edges are connected first, so the path from source to target is complete only once
    // e1 is made. The check after the block of calls still wants e2 and e3 valid, so the later
    // connection has to reach edges in nested groups.
    moxComposerSceneEdge *e3 = connect(h->inputPorts().first(), target->inputPorts().first(), h);
    moxComposerSceneEdge *e2 = connect(g->inputPorts().first(), h->inputPorts().first(), g);
    moxComposerSceneEdge *e1 = connect(source->outputPorts().first(), g->inputPorts().first(), c.root);
    moxComposerSceneEdge *b2 = connect(block->inputPorts().first(), inner->inputPorts().first(), block);
    moxComposerSceneEdge *b1 = connect(source->outputPorts().first(), block->inputPorts().first(), c.root);
    moxComposerSceneEdge *other = connect(p->outputPorts().first(), q->inputPorts().first(), c.root);
    for (moxComposerSceneEdge *e : {e1, e2, e3, b1, b2, other})
        QVERIFY(e->marked() && e->valid());

    // Only e1 is taken away. e2 and e3 remain connected, but nothing feeds them any more, so they
    // must turn invalid too. The branch through the block starts at the same emitter and must keep
    // its valid marks.
    moxComposerTransmitterDisconnection(c.root, c.root, e1, true);
    for (moxComposerSceneEdge *e : {e1, e2, e3})
        QVERIFY(e->marked() && e->invalid());
    for (moxComposerSceneEdge *e : {b1, b2, other})
        QVERIFY(e->valid());
    // The same break for the other branch, where the mark has to reach b2 inside a block of a
    // control.
    moxComposerTransmitterDisconnection(c.root, c.root, b1, true);
    QVERIFY(b1->invalid() && b2->invalid());
    QVERIFY(other->valid());
    for (auto &e : edges) {
        // The edges belong to different composites, so each one is removed from its own parent and
        // not simply from the root.
        if (auto *parent = dynamic_cast<moxComposerSceneNodeComposite *>(e->parent()))
            parent->removeEdge(e.get());
        e->unlink();
    }
}

void tst_sceneUtilities::pairInBothListsEndsValid()
{
    tstComposition c;
    tstLeaf *aNode = tstPortLeaf(c, "a", 0, 1);
    tstLeaf *bNode = tstPortLeaf(c, "b", 1, 0);
    moxComposerSceneNodeLeaf *a = c.leaf(aNode);
    moxComposerSceneNodeLeaf *b = c.leaf(bNode);
    std::vector<std::unique_ptr<moxComposerSceneEdge>> edges;
    moxComposerSceneEdge *edge = plainEdge(a->outputPorts().first(), b->inputPorts().first(), c.root, edges);
    moxComposerSceneEdge *unlisted = plainEdge(a->outputPorts().first(), b->inputPorts().first(), c.root, edges);
    // Set to invalid beforehand, so the valid result below must come from the propagation. It also
    // shows that one link marks every edge with its pair, not just the first one found.
    unlisted->invalidate();
    moxComposerTransmitterLink link(aNode->emitters().first(), bNode->receivers().first());
    moxComposerTransmitterLinkList both;
    both << &link;
    moxComposerPropagateEdgeValidity(c.root, both, both);
    QVERIFY(edge->valid());
    QVERIFY(unlisted->valid()); // the same pair
    // The same two transmitters with the ends swapped. Direction counts, so this link does not
    // match the edge from a to b, and passing it as invalid leaves the edge valid.
    moxComposerTransmitterLink elsewhere(bNode->receivers().first(), aNode->emitters().first());
    moxComposerTransmitterLinkList none;
    none << &elsewhere;
    moxComposerPropagateEdgeValidity(c.root, moxComposerTransmitterLinkList(), none);
    QVERIFY(edge->valid()); // its pair is in neither list
    for (auto &e : edges) {
        c.root->removeEdge(e.get());
        e->unlink();
    }
}

void tst_sceneUtilities::brothers_data()
{
    // In both name columns "-" means that the list is not passed at all, while an empty string
    // means that an empty list is passed. The two select different overloads in brothers().
    QTest::addColumn<QString>("nodes");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("brothers");
    // Items: a, b in composite one; c in two; n in one, m in two.
    QTest::newRow("no node") << "" << "-" << true;
    QTest::newRow("no note") << "-" << "" << true;
    QTest::newRow("two empty lists") << "" << "" << true;
    QTest::newRow("a single node") << "a" << "-" << true;
    QTest::newRow("nodes of one composite") << "a b" << "-" << true;
    QTest::newRow("nodes of two composites") << "a c" << "-" << false;
    QTest::newRow("notes of two composites") << "-" << "n m" << false;
    QTest::newRow("nodes with a note of another composite") << "a b" << "m" << false;
    QTest::newRow("nodes with a note of theirs") << "a b" << "n" << true;
    QTest::newRow("no node, notes sharing a parent") << "" << "n n" << true;
    // An empty note list does not hide a split among the nodes: a is in one and c is in two, so
    // the answer is false.
    QTest::newRow("nodes, no note") << "a c" << "" << false;
}

void tst_sceneUtilities::brothers()
{
    QFETCH(QString, nodes);
    QFETCH(QString, notes);
    QFETCH(bool, brothers);
    // The composites are declared before the items, so they are destroyed after them and no item
    // outlives its parent.
    moxComposerSceneNodeComposite one, two;
    moxComposerSceneNodeLeaf a, b, c;
    moxComposerSceneNote n, m;
    a.setParent(&one);
    b.setParent(&one);
    c.setParent(&two);
    n.setParent(&one);
    m.setParent(&two);
    moxComposerSceneNodeList nodeList;
    // Skipping empty parts turns "" into no names, which gives an empty list. "a b" gives two
    // names and so two nodes.
    for (const QString &name : nodes.split(' ', Qt::SkipEmptyParts)) {
        if (name != "-")
            nodeList << (name == "a" ? &a : name == "b" ? &b : &c);
    }
    moxComposerSceneNoteList noteList;
    for (const QString &name : notes.split(' ', Qt::SkipEmptyParts)) {
        if (name != "-")
            noteList << (name == "n" ? &n : &m);
    }
    // Chooses between the overloads for notes alone, for nodes alone and for both lists together.
    if (nodes == "-")
        QCOMPARE(areBrothers(noteList), brothers);
    else if (notes == "-")
        QCOMPARE(areBrothers(nodeList), brothers);
    else
        QCOMPARE(areBrothers(nodeList, noteList), brothers);
}

// A thousand edges, through groups every tenth step, connected and then disconnected one by one.
void tst_sceneUtilities::indexMatchesThePlainWalk()
{
    tstComposition c;
    std::vector<std::unique_ptr<moxComposerTransmitterProxy>> proxies;
    std::vector<std::unique_ptr<moxComposerSceneEdge>> edges;
    ProxyGuard guard;
    struct Step
    {
        moxComposerScenePort *from;
        moxComposerScenePort *to;
        moxComposerSceneNodeComposite *parent;
    };
    // The steps form one chain, planned in full before any edge exists, so they can later be
    // connected in a different order.
    QVector<Step> steps;
    moxComposerScenePort *last = c.leaf(tstPortLeaf(c, "first", 0, 1))->outputPorts().first();
    int made = 0;
    while (steps.count() < 1000) {
        // Nine rounds add one step each and the tenth adds four, so ten rounds give 13. After 76
        // such cycles there are 988 steps, nine more make 997, and the next group takes the total
        // to 1001.
        if (++made % 10 == 0) {
            // last -> group in | group in -> inside | inside -> group out | group out -> next
            moxComposerNodeComposite *node = proxyComposite(c, 1, 1, proxies);
            guard.nodes.push_back(node);
            auto *group = c.add<moxComposerSceneNodeComposite>(node, nullptr, QStringLiteral("G"));
            moxComposerSceneNodeLeaf *inside = c.leaf(tstPortLeaf(c, "inside", 1, 1), group);
            steps << Step{last, group->inputPorts().first(), c.root}
                  << Step{group->inputPorts().first(), inside->inputPorts().first(), group}
                  << Step{inside->outputPorts().first(), group->outputPorts().first(), group};
            moxComposerSceneNodeLeaf *next = c.leaf(tstPortLeaf(c, "next", 1, 1));
            steps << Step{group->outputPorts().first(), next->inputPorts().first(), c.root};
            last = next->outputPorts().first();
        } else {
            moxComposerSceneNodeLeaf *next = c.leaf(tstPortLeaf(c, "next", 1, 1));
            steps << Step{last, next->inputPorts().first(), c.root};
            last = next->outputPorts().first();
        }
    }
    // Collects the marks over all the changes. An edge never marked is absent, and value() then
    // gives 0, the same as mark() for an unmarked edge.
    Marks expected;
    auto check = [&]() {
        for (auto &e : edges) {
            if (mark(e.get()) != expected.value(e.get()))
                return false;
        }
        return true;
    };
    // Connected in an order that closes paths late: every other edge first.
    QVector<int> order;
    // The first group takes steps 9 to 12. Step 10, from the group's input to the inside leaf, is
    // connected in this pass, but step 9, which feeds that input, comes only in the second pass.
    for (int i = 0; i < steps.count(); i += 2)
        order << i;
    for (int i = 1; i < steps.count(); i += 2)
        order << i;
    // Edges are created in the shuffled order, so their place in the vector is not their step
    // number: the second edge made belongs to step 2. This map finds the edge of a step again.
    QHash<int, moxComposerSceneEdge *> byStep;
    for (int i : qAsConst(order)) {
        const Step &step = steps.at(i);
        moxComposerSceneEdge *e = plainEdge(step.from, step.to, step.parent, edges);
        byStep.insert(i, e);
        moxComposerTransmitter *s = nullptr, *d = nullptr;
        QVERIFY(resolve(step.parent, e, s, d));
        moxComposerTransmitterLinkList valid, invalid;
        // The transmitters are called directly instead of through
        // moxComposerTransmitterConnection, so that the same two link lists can be given to the
        // propagation and to the plain walk.
        moxComposerTransmitter::onTransmittersConnected(s, d, valid, invalid);
        moxComposerPropagateEdgeValidity(c.root, valid, invalid);
        walk(c.root, valid, invalid, expected);
        QVERIFY2(check(), qPrintable(QStringLiteral("after connecting edge %1").arg(i)));
    }
    int valid = 0;
    for (auto &e : edges)
        valid += mark(e.get()) == 1;
    // Both sides would also agree if nothing were ever marked. Wanting more than 900 valid edges
    // out of 1001 keeps the comparison from passing emptily.
    QVERIFY(valid > 900);
    for (int i : qAsConst(order)) {
        moxComposerSceneEdge *e = byStep.value(i);
        const Step &step = steps.at(i);
        moxComposerTransmitter *s = nullptr, *d = nullptr;
        QVERIFY(resolve(step.parent, e, s, d));
        moxComposerTransmitterLinkList links;
        moxComposerTransmitter::onTransmittersDisconnected(s, d, links);
        // A disconnection yields only links that lose validity, so the valid list is empty.
        moxComposerPropagateEdgeValidity(c.root, moxComposerTransmitterLinkList(), links);
        walk(c.root, moxComposerTransmitterLinkList(), links, expected);
        QVERIFY2(check(), qPrintable(QStringLiteral("after disconnecting edge %1").arg(i)));
        // The edge leaves its parent only after the check, because walk must still find it there
        // to record its invalid mark. It stays in the vector, so its last mark goes on being
        // compared in later rounds.
        step.parent->removeEdge(e);
        e->unlink();
    }
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included at the
// end, after the class is known.
QTEST_MAIN(tst_sceneUtilities)
#include "tst_sceneUtilities.moc"
