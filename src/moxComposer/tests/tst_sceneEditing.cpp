// Reparent, group and copy commands through the round trip of sceneFixtures.h.

#include "sceneFixtures.h"

#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerStackCommandCopyNodes>
#include <moxComposer/moxComposerStackCommandCreateGroup>
#include <moxComposer/moxComposerStackCommandCreateNote>
#include <moxComposer/moxComposerStackCommandCreatePort>
#include <moxComposer/moxComposerStackCommandDestroyEdge>
#include <moxComposer/moxComposerStackCommandDestroyGroup>
#include <moxComposer/moxComposerStackCommandEnterGroup>
#include <moxComposer/moxComposerStackCommandFlattenGroup>
#include <moxComposer/moxComposerStackCommandReparentNode>

namespace {

// Checks that the commands which move, group, ungroup and copy nodes leave the right edges, ports,
// positions and visibility, and that undo and redo restore them. A test builds its composition in
// a tstScene, prepares one more command and passes it to roundTrip(), which leaves that command
// done, so a following undo() takes back exactly that one. The helpers for groups and ports change
// the scene at once, whereas move() only prepares its command and leaves the push to the caller.
// Node positions are scene coordinates, even inside groups and blocks.
moxComposerSceneNodeComposite *group(tstScene &f, const QString &title, moxComposerSceneNodeComposite *parent = nullptr,
                                     const QPointF &at = QPointF(300, 0))
{
    return dynamic_cast<moxComposerSceneNodeComposite *>(f.create(QStringLiteral("composite"), parent, at, title));
}

// Adds a port through the undo stack, so the addition counts as a step of its own when a test
// undoes. Type 0 gives an input and type 1 an output.
moxComposerScenePort *port(tstScene &f, moxComposerSceneNodeComposite *node, int type)
{
    auto *c = f.command(new moxComposerStackCommandCreatePort);
    c->setNode(node);
    c->setType(type);
    f.stack->push(c);
    return c->port();
}

// Reads the node's position when called, so the node must already stand where undo should return
// it. The target is (5, 5) away, which makes a position that was not restored show up.
moxComposerStackCommandReparentNode *move(tstScene &f, moxComposerSceneNode *node, moxComposerSceneNodeComposite *to)
{
    auto *c = f.command(new moxComposerStackCommandReparentNode);
    c->setOriginNode(node);
    c->setTargetNode(to);
    c->setOriginPosition(node->pos());
    c->setTargetPosition(node->pos() + QPointF(5, 5));
    return c;
}

// "source title/port -> destination title/port" of a composite's own edges.
QStringList edgesOf(moxComposerSceneNodeComposite *c)
{
    QStringList out;
    // Just the node titles go into the text, so two edges between the same two nodes give two
    // equal entries. A composite's own port shows up under the composite's title.
    for (moxComposerSceneEdge *e : c->edges())
        out << QStringLiteral("%1 -> %2").arg(e->source()->node()->title(), e->destination()->node()->title());
    // Sorting makes the comparison independent of the order in which the commands add edges.
    // Expected lists must therefore be written in sorted order.
    out.sort();
    return out;
}

} // namespace

class tst_sceneEditing : public QObject
{
    Q_OBJECT

private slots:
    // The row column selects the composition that reparent() builds. The others give the edges at
    // the outer level, the edges inside the target or former group, and that group's port counts
    // after the move.
    void reparent_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("rootEdges");
        QTest::addColumn<QStringList>("groupEdges");
        QTest::addColumn<int>("groupInputs");
        QTest::addColumn<int>("groupOutputs");
        // The edge s -> n is split at the border: s -> G at the root and G -> n inside, joined by
        // one new input port.
        QTest::newRow("fed by a sibling, into a sibling composite")
            << "sibling" << QStringList{"s -> G"} << QStringList{"G -> n"} << 1 << 0;
        // Once n is inside, i can feed it directly. The output port has no other use and goes
        // away, hence zero outputs.
        QTest::newRow("into a composite whose output feeds it")
            << "fromOutput" << QStringList() << QStringList{"i -> n"} << 0 << 0;
        // This is the reverse of the split: s -> G and G -> n merge into s -> n, and the input
        // port they shared is dropped.
        QTest::newRow("fed through the composite's input, up")
            << "upInput" << QStringList{"s -> n"} << QStringList() << 0 << 0;
        QTest::newRow("feeding the composite's output, up")
            << "upOutput" << QStringList{"n -> k"} << QStringList() << 0 << 0;
        // The edge lists here are placeholders, because reparent() replaces them for this row,
        // whose edges lie in P and T and not at the root.
        QTest::newRow("down with an edge at the old parent's port")
            << "oldParentPort" << QStringList() << QStringList() << 1 << 0;
        // Both inputs of n were fed from the same output port, and each must get its own edge from
        // i, so the text appears twice.
        QTest::newRow("two inputs from one port of the target")
            << "twoInputs" << QStringList() << QStringList{"i -> n", "i -> n"} << 0 << 0;
        QTest::newRow("a flattened group into a block it does not fit, and back")
            << "flattenedIntoBlock" << QStringList() << QStringList() << 0 << 0;
    }
    // Each branch builds one composition and leaves three things for the common checks: the
    // prepared move in c, the composite holding the outer edges in checked, and the inner one in
    // g.
    void reparent()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, rootEdges);
        QFETCH(QStringList, groupEdges);
        QFETCH(int, groupInputs);
        QFETCH(int, groupOutputs);
        tstScene f;
        moxComposerSceneNodeComposite *root = f.scene.root();
        moxComposerSceneNodeComposite *g = group(f, QStringLiteral("G"));
        moxComposerStackCommandReparentNode *c = nullptr;
        moxComposerSceneNodeComposite *checked = root;
        if (row == QLatin1String("sibling")) {
            moxComposerSceneNode *s = f.create(QStringLiteral("integer"), nullptr, QPointF(), QStringLiteral("s"));
            moxComposerSceneNode *n = f.create(QStringLiteral("logger"), nullptr, QPointF(0, 200), QStringLiteral("n"));
            f.connect(f.out(s), f.in(n));
            c = move(f, n, g);
        } else if (row == QLatin1String("fromOutput") || row == QLatin1String("twoInputs")) {
            // This output port serves both as the destination of i's edge inside G and as the
            // source of n's edge outside, which is the pair of edges the move has to join.
            moxComposerScenePort *o = port(f, g, 1);
            moxComposerSceneNode *i = f.create(QStringLiteral("integer"), g, QPointF(), QStringLiteral("i"));
            moxComposerSceneNode *n = f.create(row == QLatin1String("twoInputs") ? QStringLiteral("notalmosteq")
                                                                                 : QStringLiteral("logger"),
                                               nullptr, QPointF(0, 200), QStringLiteral("n"));
            f.connect(f.out(i), o);
            f.connect(o, f.in(n));
            // The second edge needs a node with two inputs, which is why this row creates a
            // different type.
            if (row == QLatin1String("twoInputs"))
                f.connect(o, f.in(n, 1));
            c = move(f, n, g);
        } else if (row == QLatin1String("upInput")) {
            moxComposerScenePort *in = port(f, g, 0);
            moxComposerSceneNode *s = f.create(QStringLiteral("integer"), nullptr, QPointF(), QStringLiteral("s"));
            moxComposerSceneNode *n = f.create(QStringLiteral("logger"), g, QPointF(0, 0), QStringLiteral("n"));
            f.connect(f.out(s), in);
            f.connect(in, f.in(n));
            c = move(f, n, root);
        } else if (row == QLatin1String("upOutput")) {
            moxComposerScenePort *o = port(f, g, 1);
            moxComposerSceneNode *k = f.create(QStringLiteral("logger"), nullptr, QPointF(600, 0), QStringLiteral("k"));
            moxComposerSceneNode *n = f.create(QStringLiteral("integer"), g, QPointF(0, 0), QStringLiteral("n"));
            f.connect(f.out(n), o);
            f.connect(o, f.in(k));
            c = move(f, n, root);
        } else if (row == QLatin1String("flattenedIntoBlock")) {
            // Hidden in the block with its content; undo shows both again.
            auto *k = dynamic_cast<moxComposerSceneNodeControl *>(
                f.create(QStringLiteral("if"), nullptr, QPointF(0, 300), QStringLiteral("k")));
            QVERIFY(k);
            // The group stands at (300, 0), so this scene position puts x at (10, 10) within it.
            moxComposerSceneNode *x = f.create(QStringLiteral("real"), g, QPointF(310, 10), QStringLiteral("x"));
            auto *flatten = f.command(new moxComposerStackCommandFlattenGroup);
            flatten->setNode(g);
            f.stack->push(flatten);
            QVERIFY(x->isVisible());
            c = move(f, g, k->blocks().first());
            // From here on g is the block, so the checks below confirm that the block gained
            // neither edges nor ports.
            g = k->blocks().first();
        } else {
            // Inside an outer group P: P's input feeds n; n goes down into G, a child of P.
            moxComposerSceneNodeComposite *p = group(f, QStringLiteral("P"), nullptr, QPointF(0, 300));
            moxComposerScenePort *in = port(f, p, 0);
            moxComposerSceneNodeComposite *t = group(f, QStringLiteral("T"), p, QPointF(300, 300));
            moxComposerSceneNode *n = f.create(QStringLiteral("logger"), p, QPointF(0, 400), QStringLiteral("n"));
            f.connect(in, f.in(n));
            c = move(f, n, t);
            // The edges to compare belong to P. The first runs from P's own input port to the new
            // input of T, the second from there to n.
            checked = p;
            g = t;
            rootEdges = QStringList{"P -> T"};
            groupEdges = QStringList{"T -> n"};
        }
        f.roundTrip(c);
        QCOMPARE(edgesOf(checked), rootEdges);
        QCOMPARE(edgesOf(g), groupEdges);
        QCOMPARE(g->inputPorts().count(), groupInputs);
        QCOMPARE(g->outputPorts().count(), groupOutputs);
        for (moxComposerScenePort *p : g->inputPorts())
            QCOMPARE(int(g->wrapee()->receivers().at(g->inputPorts().indexOf(p))->kind()), 2);
    }

    // The edge s -> n has to leave two groups and enter two others. The root is the nearest
    // composite that contains both ends, so ports are needed at the borders of B, A, C and D.
    void multiLevelMoveAndBack()
    {
        tstScene f;
        moxComposerSceneNodeComposite *a = group(f, QStringLiteral("A"), nullptr, QPointF(0, 0));
        moxComposerSceneNodeComposite *b = group(f, QStringLiteral("B"), a, QPointF(0, 0));
        moxComposerSceneNodeComposite *c1 = group(f, QStringLiteral("C"), nullptr, QPointF(400, 0));
        moxComposerSceneNodeComposite *d1 = group(f, QStringLiteral("D"), c1, QPointF(400, 0));
        moxComposerSceneNode *s = f.create(QStringLiteral("integer"), b, QPointF(10, 10), QStringLiteral("s"));
        moxComposerSceneNode *n = f.create(QStringLiteral("logger"), b, QPointF(10, 200), QStringLiteral("n"));
        f.connect(f.out(s), f.in(n));
        auto *c = move(f, n, d1);
        f.roundTrip(c);
        QCOMPARE(n->parent(), d1);
        f.stack->undo();
        QCOMPARE(n->parent(), b);
        // Undo must return the recorded origin and not the target, which was (15, 205).
        QCOMPARE(n->pos(), QPointF(10, 200));
        QCOMPARE(edgesOf(b), QStringList{"s -> n"});
        f.stack->redo();
        // Inside D the source is now D's own input port, the last link of the chain that starts at
        // s.
        QCOMPARE(edgesOf(d1), QStringList{"D -> n"});
    }

    // Groups two connected nodes and a note while one of the nodes also feeds a node outside. This
    // exercises an edge kept inside, an edge led out through a port, and a listed node that does
    // not belong to the level being grouped.
    void createGroup()
    {
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 100), QStringLiteral("b"));
        moxComposerSceneNode *other = f.create(QStringLiteral("logger"), nullptr, QPointF(600, 0), QStringLiteral("o"));
        moxComposerSceneNodeComposite *elsewhere = group(f, QStringLiteral("E"), nullptr, QPointF(900, 0));
        // This node lives in E and not in the root. It is passed to the command all the same and
        // must stay where it is.
        moxComposerSceneNode *foreign = f.create(QStringLiteral("integer"), elsewhere, QPointF(), QStringLiteral("x"));
        f.connect(f.out(a), f.in(b));
        f.connect(f.out(a), f.in(other));
        auto *note = f.command(new moxComposerStackCommandCreateNote);
        note->setParent(f.scene.root());
        note->setPosition(QPointF(50, 300));
        f.stack->push(note);
        // The area is taken before the command runs, since the group has to be centred on where
        // the nodes stood.
        const QRectF area = a->sceneBoundingRect() | b->sceneBoundingRect();
        auto *c = f.command(new moxComposerStackCommandCreateGroup);
        c->setNodes({a, b, foreign});
        c->setNotes({note->note()});
        // The group exists before the command is pushed, so a caller can already refer to it.
        QVERIFY(c->group());
        QCOMPARE(c->text(), QStringLiteral("Create group"));
        f.roundTrip(c);
        moxComposerSceneNodeComposite *g = c->group();
        // Centred on the nodes when placed; the ports the moves add grow the box afterwards.
        QCOMPARE(g->sceneBoundingRect().center().x(), area.center().x());
        QVERIFY(qAbs(g->sceneBoundingRect().center().y() - area.center().y()) < 10);
        // a -> b inside; a -> o through a new output port of the group.
        QCOMPARE(edgesOf(g), QStringList({QStringLiteral("a -> ") + g->title(), QStringLiteral("a -> b")}));
        QCOMPARE(edgesOf(f.scene.root()), QStringList{g->title() + QStringLiteral(" -> o")});
        QCOMPARE(g->notes().count(), 1);
        QCOMPARE(foreign->parent(), elsewhere);
        QCOMPARE(foreign->pos(), QPointF());
        // Exact positions: grouping moves no node.
        QCOMPARE(a->pos(), QPointF(0, 0));
        QCOMPARE(b->pos(), QPointF(300, 100));
        f.stack->undo();
        QCOMPARE(a->parent(), f.scene.root());
        f.stack->redo();
        QCOMPARE(a->parent(), g);
    }

    // The group is moved by setPos() after it was filled, outside the undo stack. Destroying it
    // must leave the nodes at their own positions, and undo must put the group back at (700, 500),
    // not at the place where it was created.
    void destroyMovedGroup()
    {
        tstScene f;
        moxComposerSceneNodeComposite *g = group(f, QStringLiteral("G"), nullptr, QPointF(300, 0));
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), g, QPointF(10, 20), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), g, QPointF(200, 20), QStringLiteral("b"));
        f.connect(f.out(a), f.in(b));
        g->setPos(QPointF(700, 500));
        auto *c = f.command(new moxComposerStackCommandDestroyGroup);
        c->setNode(g);
        QCOMPARE(c->text(), QStringLiteral("Destroy group"));
        f.roundTrip(c);
        // The inner edge survives the group and passes to the root.
        QCOMPARE(edgesOf(f.scene.root()), QStringList{"a -> b"});
        QCOMPARE(a->pos(), QPointF(10, 20));
        f.stack->undo();
        QCOMPARE(g->pos(), QPointF(700, 500));
        QCOMPARE(edgesOf(g), QStringList{"a -> b"});
    }

    void copy_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("one composite") << "composite";
        QTest::newRow("one leaf") << "leaf";
        QTest::newRow("two connected leaves") << "pair";
        QTest::newRow("into another current composite") << "current";
    }
    // Copies a selection and checks where the copies land, how they are named and which edges come
    // along. An edge is copied when both of its ends are in the selection, so a -> b is doubled
    // for the pair, while a -> o stays single in every row.
    void copy()
    {
        QFETCH(QString, row);
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 0), QStringLiteral("b"));
        moxComposerSceneNode *outside = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 200), QStringLiteral("o"));
        moxComposerSceneNodeComposite *g = group(f, QStringLiteral("G"), nullptr, QPointF(0, 400));
        f.create(QStringLiteral("integer"), g, QPointF(5, 5), QStringLiteral("inner"));
        f.connect(f.out(a), f.in(b));
        f.connect(f.out(a), f.in(outside));
        // A user's node of the copy's temporary title stays.
        moxComposerSceneNodeComposite *decoy = group(f, QStringLiteral("dummy composite copy"), nullptr, QPointF(900, 0));
        moxComposerSceneNodeList nodes;
        if (row == QLatin1String("composite"))
            nodes = {g};
        else if (row == QLatin1String("leaf"))
            nodes = {b};
        else
            nodes = {a, b};
        if (row == QLatin1String("current")) {
            auto *enter = f.command(new moxComposerStackCommandEnterGroup);
            enter->setNode(g);
            // The former composite is read before the push, because the command itself changes
            // which one is current.
            enter->setFormer(f.scene.current());
            f.stack->push(enter);
        }
        auto *c = f.command(new moxComposerStackCommandCopyNodes);
        c->setNodes(nodes);
        QCOMPARE(c->text(), QStringLiteral("Copy nodes"));
        f.roundTrip(c);
        const moxComposerSceneNodeList made = c->pasted();
        // Copies go into the current composite, not into the parent of the originals. In the
        // "current" row, a and b come from the root and their copies land in G.
        moxComposerSceneNodeComposite *into = row == QLatin1String("current") ? g : f.scene.root();
        QCOMPARE(made.count(), nodes.count());
        for (moxComposerSceneNode *m : made)
            QCOMPARE(m->parent(), into);
        if (row == QLatin1String("composite")) {
            // A single composite gets " copy" added to its title, while the original keeps its
            // name. In the other rows the copies keep the titles of their originals.
            QCOMPARE(made.first()->title(), QStringLiteral("G copy"));
            QCOMPARE(made.first()->pos(), g->pos() + QPointF(100, 100));
            QCOMPARE(g->title(), QStringLiteral("G"));
        } else {
            QCOMPARE(made.first()->title(), nodes.first()->title());
            QCOMPARE(made.first()->pos(), nodes.first()->pos() + QPointF(100, 100));
        }
        // At the root the original edge and its copy make two. In G there is just the copy.
        if (row == QLatin1String("pair") || row == QLatin1String("current"))
            QCOMPARE(edgesOf(into).count(QStringLiteral("a -> b")), row == QLatin1String("pair") ? 2 : 1);
        QCOMPARE(edgesOf(f.scene.root()).count(QStringLiteral("a -> o")), 1);
        QCOMPARE(decoy->parent(), f.scene.root());
        QVERIFY(f.scene.root()->nodes().contains(decoy));
        // Undo and redo give back the same items, so a later command still applies.
        f.stack->undo();
        f.stack->redo();
        // The lists hold pointers, so this compares identity: redo has to bring back the same
        // items and not build new ones.
        QCOMPARE(c->pasted(), made);
        auto *later = f.command(new moxComposerStackCommandDestroyGroup);
        moxComposerSceneNodeComposite *after = group(f, QStringLiteral("After"), into, QPointF(0, 900));
        later->setNode(after);
        f.roundTrip(later);
    }

    // Undo gives the graph back its edges from the root's Begin to the control's.
    void intoControlBlocks_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"if", "case", "for", "foreach", "while"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }
    void intoControlBlocks()
    {
        QFETCH(QString, type);
        tstScene f;
        moxComposerSceneNode *s =
            f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("s"));
        moxComposerSceneNode *n =
            f.create(QStringLiteral("logger"), nullptr, QPointF(0, 200), QStringLiteral("n"));
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(type, nullptr, QPointF(400, 0), QStringLiteral("k")));
        QVERIFY(control && !control->blocks().isEmpty());
        // The edge must exist before the move, so that the reparenting has to lead it from the
        // root into the control's block.
        f.connect(f.out(s), f.in(n));
        f.roundTrip(move(f, n, control->blocks().last()));
        // Straight into a block's own input port.
        auto *other = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(type, nullptr, QPointF(800, 0), QStringLiteral("k2")));
        moxComposerSceneNodeComposite *block = other->blocks().last();
        moxComposerScenePort *body = port(f, block, 0);
        QVERIFY(body);
        // This edge goes from a node at the root to a port of a block, so its two ends lie at
        // different levels, with the control between them.
        auto *c = f.command(new moxComposerStackCommandCreateEdge);
        c->setSource(f.out(s));
        c->setDestination(body);
        f.roundTrip(c);
    }

    // A node made in an empty block and undone gives the block its empty graph back.
    void createInEmptyBlocks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("type");
        for (const char *control : {"case", "if", "while"}) {
            for (const char *type : {"integer", "if", "composite"})
                QTest::newRow(qPrintable(QStringLiteral("%1 in %2").arg(type, control)))
                    << QString::fromLatin1(control) << QString::fromLatin1(type);
        }
    }
    void createInEmptyBlocks()
    {
        QFETCH(QString, control);
        QFETCH(QString, type);
        tstScene f;
        auto *k = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(control, nullptr, QPointF(0, 0), QStringLiteral("k")));
        QVERIFY(k);
        // Every block is tried in turn. roundTrip() leaves the node in place, so the undo at the
        // end of each pass empties the block before the next one is filled.
        for (moxComposerSceneNodeComposite *block : k->blocks()) {
            auto *c = f.command(new moxComposerStackCommandCreateNode);
            c->setParent(block);
            c->setType(type);
            c->setPosition(QPointF(10, 10));
            f.roundTrip(c);
            f.stack->undo();
        }
    }

    // A node put into a block where it does not fit is hidden at once, as a later layout hides
    // it, and so is an edge in a block of such a node, made or given back by an undo; so copying
    // the control with a brother and undoing gives the same items back.
    void blockContentThatDoesNotFit_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"integer", "composite", "for"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }
    void blockContentThatDoesNotFit()
    {
        QFETCH(QString, type);
        tstScene f;
        auto *k = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("for"), nullptr, QPointF(0, 0), QStringLiteral("k")));
        QVERIFY(k && !k->blocks().isEmpty());
        // The control stands at (0, 0), so (-300, -300) is far outside its last block and the node
        // must be hidden as soon as it is made.
        moxComposerSceneNode *inside = f.create(type, k->blocks().last(), QPointF(-300, -300), QStringLiteral("x"));
        QVERIFY(inside);
        QVERIFY(!inside->isVisible());
        // Just the "for" row gets past this cast. For an integer or a plain composite it yields
        // null.
        if (auto *loop = dynamic_cast<moxComposerSceneNodeControl *>(inside)) {
            moxComposerSceneNodeComposite *increment = loop->blocks().last();
            // Fits in the block: only the control's place hides it.
            moxComposerSceneNode *n =
                f.create(QStringLiteral("real"), increment, increment->scenePos() + QPointF(27, 19.5), QStringLiteral("n"));
            QVERIFY(!increment->obfuscated());
            // The source is the block's own input port and the destination a node inside the
            // block, so the edge belongs to the block and must share its hidden state.
            moxComposerSceneEdge *edge = f.connect(f.in(increment), f.in(n));
            QVERIFY(edge);
            QVERIFY(!edge->isVisible());
            auto *destroy = f.command(new moxComposerStackCommandDestroyEdge);
            destroy->setEdge(edge);
            f.roundTrip(destroy);
            // Takes back the destroy command, so the edge is put back by undo and not made new. It
            // must return hidden.
            f.stack->undo();
            QVERIFY(!edge->isVisible());
        }
        // A second node makes this a copy of several nodes, with the hidden content inside one of
        // them.
        moxComposerSceneNode *brother = f.create(QStringLiteral("integer"), nullptr, QPointF(400, 0));
        auto *c = f.command(new moxComposerStackCommandCopyNodes);
        c->setNodes({k, brother});
        f.roundTrip(c);
    }

    // A block entered from within another entered block leaves its control in the graphics scene;
    // it is freed with the scene all the same (the leak sanitizer checks), made or pasted.
    void enterBlockWithinBlock_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("inBlock");
        for (const char *type : {"while", "if"}) {
            for (bool inBlock : {false, true}) {
                for (bool pasted : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 in %3")
                                                 .arg(type, pasted ? "pasted" : "made", inBlock ? "block" : "root")))
                        << QString::fromLatin1(type) << pasted << inBlock;
            }
        }
    }
    void enterBlockWithinBlock()
    {
        QFETCH(QString, type);
        QFETCH(bool, pasted);
        QFETCH(bool, inBlock);
        tstScene f;
        moxComposerSceneNodeComposite *parent = f.scene.root();
        // Pushes the enter command with the composite that is current at that moment as the former
        // one, so nested calls each remember their own way back.
        auto enter = [&f](moxComposerSceneNodeComposite *node) {
            auto *c = f.command(new moxComposerStackCommandEnterGroup);
            c->setNode(node);
            c->setFormer(f.scene.current());
            f.stack->push(c);
        };
        if (inBlock) {
            auto *outer = dynamic_cast<moxComposerSceneNodeControl *>(
                f.create(QStringLiteral("foreach"), nullptr, QPointF(0, 0), QStringLiteral("o")));
            QVERIFY(outer && !outer->blocks().isEmpty());
            parent = outer->blocks().first();
            // Entering the outer block first makes the later enter the second level. In the root
            // rows this step is left out and parent stays the root.
            enter(parent);
        }
        auto *k = dynamic_cast<moxComposerSceneNodeControl *>(f.create(type, parent, QPointF(0, 0), QStringLiteral("k")));
        moxComposerSceneNode *b = f.create(QStringLiteral("integer"), parent, QPointF(400, 0), QStringLiteral("b"));
        QVERIFY(k && b);
        if (pasted) {
            auto *c = f.command(new moxComposerStackCommandCopyNodes);
            c->setNodes({k, b});
            f.stack->push(c);
            // The undo and redo make sure that the copy entered below is one that was taken out of
            // the scene and put back.
            f.stack->undo();
            f.stack->redo();
            // Clearing k lets the loop pick the first control among the pasted nodes. The
            // integer's copy fails the cast and is skipped.
            k = nullptr;
            for (moxComposerSceneNode *m : c->pasted())
                k = k ? k : dynamic_cast<moxComposerSceneNodeControl *>(m);
            QVERIFY(k && k->parent() == parent);
        }
        QVERIFY(!k->blocks().isEmpty());
        // The test ends with this block still entered, so the scene is torn down in that state and
        // not from the root.
        enter(k->blocks().first());
        QCOMPARE(f.scene.current(), k->blocks().first());
    }

    // Entering a group and undoing it moves the content (revealed centred, then put back 2 off);
    // undoing and redoing the grouping after that gives the content where it then stood.
    void groupRedoAfterEnterUndone_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::newRow("one node") << 1;
        QTest::newRow("two nodes") << 2;
    }
    void groupRedoAfterEnterUndone()
    {
        QFETCH(int, nodes);
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("notalmosteq"), nullptr, QPointF(100, 50), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("real"), nullptr, QPointF(247, 138), QStringLiteral("b"));
        auto *g = f.command(new moxComposerStackCommandCreateGroup);
        g->setNodes(nodes == 1 ? moxComposerSceneNodeList{b} : moxComposerSceneNodeList{a, b});
        f.stack->push(g);
        auto *e = f.command(new moxComposerStackCommandEnterGroup);
        e->setNode(g->group());
        e->setFormer(f.scene.current());
        f.stack->push(e);
        // Takes back the entering, not the grouping, so the snapshot below shows the group as seen
        // from outside with its content already shifted.
        f.stack->undo();
        const tstSnapshot grouped = f.snapshot();
        // The port command takes the place of the undone enter command on the stack. The next two
        // undos therefore remove the port and then the grouping, and the redo brings back just the
        // grouping.
        port(f, g->group(), 0);
        f.stack->undo();
        f.stack->undo();
        f.stack->redo();
        tstScene::same(f.snapshot(), grouped);
    }

    // Grouping inside an entered group and undoing it gives the entered frame back; a redo lays
    // the frame out around the group where it stands.
    void groupInEnteredGroup_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"notalmosteq", "integer", "logger", "composite", "if"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }
    // Only a is grouped and b stays beside the group, so the entered frame has to be laid out
    // around both.
    void groupInEnteredGroup()
    {
        QFETCH(QString, type);
        tstScene f;
        moxComposerSceneNodeComposite *outer = group(f, QStringLiteral("G"), nullptr, QPointF(300, 0));
        moxComposerSceneNode *a = f.create(type, outer, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("real"), outer, QPointF(247, 138), QStringLiteral("b"));
        QVERIFY(a && b);
        auto *e = f.command(new moxComposerStackCommandEnterGroup);
        e->setNode(outer);
        e->setFormer(f.scene.current());
        f.stack->push(e);
        auto *c = f.command(new moxComposerStackCommandCreateGroup);
        c->setNodes({a});
        f.roundTrip(c);
        // Dragged out of the frame, then undone and redone: the frame holds it where it was left.
        c->group()->setPos(c->group()->pos() + QPointF(-90, -70));
        c->group()->layout();
        const tstSnapshot dragged = f.snapshot();
        f.stack->undo();
        f.stack->redo();
        tstScene::same(f.snapshot(), dragged);
    }

    // Ungrouping takes away the outer edges of ports that no inner edge uses; undo brings them back.
    void ungroupWithUnusedPorts()
    {
        tstScene f;
        moxComposerSceneNodeComposite *g = group(f, QStringLiteral("G"));
        f.create(QStringLiteral("integer"), g, QPointF(10, 10), QStringLiteral("i"));
        moxComposerSceneNode *a =
            f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b =
            f.create(QStringLiteral("logger"), nullptr, QPointF(600, 0), QStringLiteral("b"));
        // The group's output feeds b although nothing inside feeds that output.
        f.connect(port(f, g, 1), f.in(b));
        f.connect(f.out(a), port(f, g, 0));
        QCOMPARE(f.scene.root()->edges().count(), 2);
        auto *c = f.command(new moxComposerStackCommandDestroyGroup);
        c->setNode(g);
        f.roundTrip(c);
        QVERIFY(f.scene.root()->edges().isEmpty());
        // Besides leaving the root, the edges must be gone from the lists of their end nodes, or a
        // later layout would still reach them.
        QVERIFY(b->inputEdges().isEmpty());
        QVERIFY(a->outputEdges().isEmpty());
    }

    // A group dragged after its creation comes back where it was dragged to on undo and redo.
    void groupRedoKeepsItsPlace()
    {
        tstScene f;
        moxComposerSceneNode *a =
            f.create(QStringLiteral("logger"), nullptr, QPointF(200, 200), QStringLiteral("a"));
        auto *c = f.command(new moxComposerStackCommandCreateGroup);
        c->setNodes({a});
        f.stack->push(c);
        c->group()->setPos(c->group()->pos() + QPointF(-19, -10));
        const QPointF dragged = c->group()->pos();
        // The undo is the moment at which the command can still learn the group's present
        // position, before the group leaves the scene.
        f.stack->undo();
        f.stack->redo();
        QCOMPARE(c->group()->pos(), dragged);
    }

    // A node fed by a loop body's own port, dropped out of the body: the body keeps the ports its
    // control gives it, so an added port keeps its number in the file.
    void outOfLoopBody_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("block");
        QTest::addColumn<bool>("fits");
        QTest::newRow("for each") << "foreach" << 0 << true;
        QTest::newRow("for, hidden node") << "for" << 1 << false;
    }
    void outOfLoopBody()
    {
        QFETCH(QString, type);
        QFETCH(int, block);
        QFETCH(bool, fits);
        tstScene f;
        auto *k = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(type, nullptr, QPointF(0, 0), QStringLiteral("k")));
        QVERIFY(k);
        // value() gives null for an index past the end, where at() would assert, so the check
        // below can report a wrong index.
        moxComposerSceneNodeComposite *body = k->blocks().value(block);
        QVERIFY(body && !body->inputPorts().isEmpty());
        moxComposerSceneNode *n = f.create(QStringLiteral("logger"), body,
                                           fits ? body->mapToScene(QPointF(20, 10)) : QPointF(-300, -300),
                                           QStringLiteral("n"));
        QCOMPARE(n->isVisible(), fits);
        f.connect(body->inputPorts().last(), f.in(n));
        // The added port comes after those the control gave the body. Dropping one of the earlier
        // ports would renumber it.
        port(f, body, 0);
        const int ports = body->inputPorts().count();
        f.roundTrip(move(f, n, f.scene.root()));
        // A plain group loses an input that no longer feeds anything, as the "upInput" row of
        // reparent() shows. A loop body must keep it.
        QCOMPARE(body->inputPorts().count(), ports);
        const QString text = f.text();
        tstScene g;
        // Reading the text into a fresh scene and writing it again must give the same text, which
        // fails if a port's number no longer matches.
        QVERIFY(g.readDocument(text));
        QCOMPARE(g.text(), text);
    }

    // A node dropped out of a Case block leaves the block's empty graph behind, and back.
    void outOfCaseBlock()
    {
        tstScene f;
        auto *k = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("case"), nullptr, QPointF(0, 0), QStringLiteral("k")));
        moxComposerSceneNode *n =
            f.create(QStringLiteral("integer"), k->blocks().first(), QPointF(10, 40), QStringLiteral("n"));
        // The move leaves n at the root at (15, 45), since move() adds (5, 5).
        f.roundTrip(move(f, n, f.scene.root()));
        const tstSnapshot out = f.snapshot();
        // The graph of the same composition made directly.
        tstScene g;
        g.create(QStringLiteral("case"), nullptr, QPointF(0, 0), QStringLiteral("k"));
        g.create(QStringLiteral("integer"), nullptr, QPointF(10, 40), QStringLiteral("n"));
        // Only the graphs are compared, because the node's position differs between the two
        // scenes.
        QCOMPARE(out.graph, g.snapshot().graph);
        // Moves the node in again and takes that back, which must match the earlier snapshot as a
        // whole and not just its graph.
        f.roundTrip(move(f, n, k->blocks().first()));
        f.stack->undo();
        tstScene::same(f.snapshot(), out);
    }

    // The edges end at the control's header and footer, not at the control itself. Moving the
    // control must still treat them as crossing the border of G, one through a new input and one
    // through a new output.
    void controlWithStripEdges()
    {
        tstScene f;
        moxComposerSceneNodeComposite *g = group(f, QStringLiteral("G"), nullptr, QPointF(600, 0));
        moxComposerSceneNode *s = f.create(QStringLiteral("boolean"), nullptr, QPointF(0, 0), QStringLiteral("s"));
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), nullptr, QPointF(200, 0), QStringLiteral("C")));
        moxComposerSceneNode *k = f.create(QStringLiteral("logger"), nullptr, QPointF(0, 400), QStringLiteral("k"));
        f.connect(f.out(s), f.in(control->header()));
        f.connect(f.out(control->footer()), f.in(k));
        f.roundTrip(move(f, control, g));
        QCOMPARE(edgesOf(f.scene.root()), QStringList({"G -> k", "s -> G"}));
        QCOMPARE(g->inputPorts().count(), 1);
        QCOMPARE(g->outputPorts().count(), 1);
        // One edge from G's input to the header and one from the footer to G's output.
        QCOMPARE(g->edges().count(), 2);
    }

    // A control that feeds a node it holds: the edge from its footer into its own block stays at
    // the control's level, and goes with the control when that moves.
    void ownEdgeMovesWithControl()
    {
        tstScene f;
        moxComposerSceneNodeComposite *g = group(f, QStringLiteral("G"), nullptr, QPointF(600, 0));
        auto *a = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), nullptr, QPointF(0, 0), QStringLiteral("a")));
        auto *b = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), nullptr, QPointF(0, 400), QStringLiteral("b")));
        f.connect(f.out(a->footer()), f.in(b->header()));
        f.stack->push(move(f, b, a->blocks().value(1)));
        // The edge did not pass through a port of the block: it is still a single edge, held by
        // the root.
        QCOMPARE(f.scene.root()->edges().count(), 1);
        moxComposerSceneEdge *own = f.scene.root()->edges().first();
        f.roundTrip(move(f, a, g));
        // Comparing the pointer shows that the same edge was handed over to G, not replaced by a
        // new one.
        QCOMPARE(g->edges(), moxComposerSceneEdgeList({own}));
        QVERIFY(f.scene.root()->edges().isEmpty());
        const QString text = f.text();
        tstScene r;
        QVERIFY(r.readDocument(text));
        QCOMPARE(r.text(), text);
    }

    // Builds an edge that crosses the border of A without using a port, a shape for which the
    // reparent command has no case. The command must report it, leave the edge alone and still
    // move the node.
    void unrelatedEdgeIsUnhandled()
    {
        tstScene f;
        moxComposerSceneNodeComposite *a = group(f, QStringLiteral("A"), nullptr, QPointF(0, 0));
        moxComposerSceneNodeComposite *t = group(f, QStringLiteral("T"), nullptr, QPointF(400, 0));
        moxComposerSceneNode *n = f.create(QStringLiteral("logger"), nullptr, QPointF(0, 200), QStringLiteral("n"));
        moxComposerScenePort *o = port(f, a, 1);
        Q_UNUSED(o)
        // A hand-made edge from a node two levels away, held by the root.
        moxComposerSceneNode *deep = f.create(QStringLiteral("integer"), a, QPointF(), QStringLiteral("d"));
        auto *e = f.command(new moxComposerStackCommandCreateEdge);
        e->setSource(f.out(deep));
        e->setDestination(f.in(n));
        // The parent is set by hand so that the root holds the edge even though its source lies
        // inside A.
        e->setParent(f.scene.root());
        f.stack->push(e);
        // Both messages must be announced before the push. Qt Test fails the test if an announced
        // message does not arrive, so this also checks that they are given.
        QTest::ignoreMessage(QtDebugMsg, "virtual void moxComposerStackCommandReparentNode::redo() Unhandled case (input)");
        QTest::ignoreMessage(QtDebugMsg,
                             "virtual void moxComposerStackCommandReparentNode::redo() Unhandled case (input create)");
        // A plain push runs redo() once, which matches the single announcement of each message.
        f.stack->push(move(f, n, t));
        QVERIFY(f.scene.root()->edges().contains(e->edge()));
        QCOMPARE(n->parent(), t);
    }
};

// The test class is defined in this source file, so the generated moc code has to be included
// after it.
QTEST_MAIN(tst_sceneEditing)
#include "tst_sceneEditing.moc"
