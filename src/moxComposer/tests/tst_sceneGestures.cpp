// The scene's editing gestures through a composer view shown offscreen at scale 1: keys, drops,
// connections, node drags, double clicks and the highlighted edges.

#include "sceneFixtures.h"

#include <moxComposer/moxComposerStackCommandCreateNote>
#include <moxComposer/moxComposerStackCommandFlattenGroup>
#include <moxComposer/moxComposerView>

#include <moxComposer/moxComposerStackCommandCreatePort>
#include <moxComposer/moxComposerStackCommandDestroyEdge>

#include <QDir>
#include <QDragEnterEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QMimeData>
#include <QSignalSpy>

namespace {

// Puts a view over the inherited scene, so a test can act through real mouse, key and drag events.
// The helpers turn scene points into viewport pixels and send the events to the viewport, which is
// where QGraphicsView takes its mouse and drop input. A test that builds its own instance starts
// with a fresh scene, selection and command stack.
class tstGestures : public tstScene
{
public:
    tstGestures()
    {
        view.setScene(&scene);
        view.resize(1200, 900);
        // A fixed scene rect keeps the view from following the scene's growing bounds. Without it,
        // adding or moving an item could scroll the view and shift points that were already
        // mapped.
        view.setSceneRect(0, 0, 1200, 900);
        view.show();
    }
    // Gives false if the window is not exposed before Qt's default timeout. Tests that send events
    // check this first, since mapping and delivery depend on a view that is up.
    bool exposed() { return QTest::qWaitForWindowExposed(&view); }
    // The result is in viewport coordinates, the ones the event helpers below expect, and is
    // rounded to whole pixels.
    QPoint at(const QPointF &scenePoint) const { return view.mapFromScene(scenePoint); }
    // Takes the middle of the bounding rect in the item's own coordinates and maps it through its
    // parents to the scene, so it also works for ports and blocks nested in other items. Call it
    // again after a move, as the pixel is not kept up to date.
    QPoint centre(QGraphicsItem *item) const { return at(item->mapToScene(item->boundingRect().center())); }
    // Control is held unless the caller passes false: key(Qt::Key_Delete) sends Control+Delete,
    // key(Qt::Key_Delete, false) the bare key.
    void key(int key, bool control = true)
    {
        QTest::keyClick(view.viewport(), Qt::Key(key), control ? Qt::ControlModifier : Qt::NoModifier);
    }
    // Presses at the start, makes four moves and releases at the end. The steps in between let the
    // scene see a drag in progress and not a jump. From (0, 0) to (40, 20) the moves go to (10,
    // 5), (20, 10), (30, 15) and (40, 20).
    void drag(const QPoint &from, const QPoint &to)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 4; ++i) {
            // Multiplying before dividing makes the fourth step land exactly on the end point, so
            // the last move and the release agree.
            const QPoint p = from + (to - from) * i / 4;
            // The move is built by hand to state both button values: no button caused the event,
            // yet the left one is still held. Code that checks the held buttons would otherwise
            // not see a drag.
            QMouseEvent move(QEvent::MouseMove, p, view.viewport()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &move);
        }
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // Plays a whole drag and drop in Qt's order: enter, move, drop. The three events go out
    // whether or not the one before was accepted, so a refused drop has to show in the result and
    // not in the delivery. The mime data may live on the stack because sendEvent returns only
    // after the event is handled.
    void drop(const QByteArray &uris, const QPoint &point)
    {
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), uris);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        // In QGraphicsScene's own handling the move decides which item lies under the drag, and
        // the drop then goes to that item. It therefore has to carry the same point as the drop.
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QDropEvent dropped(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &dropped);
    }
    // The title comes first here, unlike in create(). A null parent puts the composite into the
    // root, and the cast gives null if the created node is of another type.
    moxComposerSceneNodeComposite *group(const QString &title, const QPointF &at,
                                         moxComposerSceneNodeComposite *parent = nullptr)
    {
        return dynamic_cast<moxComposerSceneNodeComposite *>(create(QStringLiteral("composite"), parent, at, title));
    }

    // As a member of the derived class the view is destroyed before the inherited scene it shows.
    moxComposerView view;
};

} // namespace

// Qt Test runs the private slots one by one, and a slot with a partner ending in _data once per
// row of that partner. The tests share no fixture, so their order does not matter.
class tst_sceneGestures : public QObject
{
    Q_OBJECT

private slots:
    // The selection is a comma-separated list of names that deletion() resolves. The entries are
    // the texts the gesture must add to the command stack, in order, and nodesLeft counts what
    // remains of a, b and c in the root.
    void deletion_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("nodesLeft");
        // The edge from b to c does not touch a, so it is not removed along with the node. Both
        // still have to share one entry, and b and c stay.
        QTest::newRow("node and a foreign edge")
            << "a,edge bc" << QStringList{"Destroy a set of nodes/edges"} << 2;
        // The edge from a to b goes with its end node, so it gets no entry of its own and the text
        // names only the node.
        QTest::newRow("node and its own edge") << "a,edge ab" << QStringList{"Destroy node a"} << 2;
        // Notes are removed by a command apart from the nodes, so this one gesture leaves two
        // entries.
        QTest::newRow("node and two notes")
            << "a,note,note" << QStringList{"Destroy node a", "Destroy a set of notes"} << 2;
        QTest::newRow("one edge") << "edge bc" << QStringList{"Destroy edge"} << 3;
    }
    // Builds the chain a to b to c with two notes, selects what the row names, presses
    // Control+Delete and compares the new stack entries. Undoing them must give back the same
    // graph text.
    void deletion()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, entries);
        QFETCH(int, nodesLeft);
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(50, 50), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("notalmosteq"), nullptr, QPointF(400, 50), QStringLiteral("b"));
        moxComposerSceneNode *c = f.create(QStringLiteral("logger"), nullptr, QPointF(800, 50), QStringLiteral("c"));
        moxComposerSceneEdge *ab = f.connect(f.out(a), f.in(b));
        moxComposerSceneEdge *bc = f.connect(f.out(b), f.in(c));
        QList<moxComposerSceneNote *> notes;
        for (int i = 0; i < 2; ++i) {
            auto *n = f.command(new moxComposerStackCommandCreateNote);
            n->setParent(f.scene.root());
            n->setPosition(QPointF(200 + 300 * i, 500));
            f.stack->push(n);
            notes << n->note();
        }
        // Taken after the setup, so the entries from this index on belong to the gesture alone.
        const int before = f.stack->count();
        const QString text = f.text();
        // Index of the next unused note: with "a,note,note" the first "note" takes notes 0 and the
        // second notes 1.
        int note = 0;
        for (const QString &what : selection.split(',')) {
            QGraphicsItem *item = nullptr;
            if (what == QLatin1String("a"))
                item = a;
            else if (what == QLatin1String("edge ab"))
                item = ab;
            else if (what == QLatin1String("edge bc"))
                item = bc;
            else
                item = notes.at(note++);
            // Qt ignores setSelected(true) on an item without this flag, so it is set first for
            // whatever kind of item the row names.
            item->setFlag(QGraphicsItem::ItemIsSelectable);
            item->setSelected(true);
        }
        f.key(Qt::Key_Delete);
        QStringList pushed;
        for (int i = before; i < f.stack->count(); ++i)
            pushed << f.stack->text(i);
        QCOMPARE(pushed, entries);
        QCOMPARE(f.scene.root()->nodes().count(), nodesLeft);
        // Goes back over however many entries the gesture pushed, one or two, in a single call.
        f.stack->setIndex(before);
        QCOMPARE(f.text(), text);
    }

    // A gesture on a large selection answers the selection once, not once per item it takes out
    // or puts back; Control+G takes the nodes in their parent's order.
    void selectionAnsweredOncePerGesture()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNodeList chain;
        for (int i = 0; i < 40; ++i) {
            // Eight columns, 140 apart, in rows 120 apart: node 9 stands at (140, 120). Linked one
            // to the next, the 40 nodes have 39 edges.
            chain << f.create(QStringLiteral("real"), nullptr, QPointF(i % 8 * 140, i / 8 * 120),
                              QStringLiteral("r%1").arg(i));
            if (i > 0)
                f.connect(f.out(chain.at(i - 1)), f.in(chain.at(i)));
        }
        QPainterPath area;
        // The margin of 10 keeps items on the outer border inside the selection area.
        area.addRect(f.scene.itemsBoundingRect().adjusted(-10, -10, 10, 10));
        f.scene.setSelectionArea(area, Qt::IntersectsItemShape);
        // The spy starts after the selection is made, so it counts only the signals that the
        // deletion causes.
        QSignalSpy cleared(&f.scene, &moxComposerScene::selectionCleared);
        f.key(Qt::Key_Delete);
        // Lets queued work run before the count is read, so signals sent late are counted too.
        QCoreApplication::processEvents();
        QCOMPARE(f.scene.root()->nodes().count(), 0);
        // Two is the bound for the whole gesture. One signal per removed item would give dozens
        // with 40 nodes selected.
        QVERIFY2(cleared.count() <= 2, qPrintable(QString::number(cleared.count())));
        cleared.clear();
        f.stack->undo();
        QCoreApplication::processEvents();
        QVERIFY2(cleared.count() <= 2, qPrintable(QString::number(cleared.count())));

        // The same area fits again because the undo has put the nodes back at their old places.
        f.scene.setSelectionArea(area, Qt::IntersectsItemShape);
        f.key(Qt::Key_G);
        QCOMPARE(f.scene.root()->nodes().count(), 1);
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(f.scene.root()->nodes().first());
        QVERIFY(group);
        // List comparison minds the order, so this fails if the group holds the right nodes in the
        // order of selection or of stacking instead of creation.
        QCOMPARE(group->nodes(), chain);
    }

    // With a node selected, Delete without Control must leave the command stack as it was.
    // deletion() covers the same key with Control.
    void deleteAloneEditsANote()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        f.create(QStringLiteral("integer"), nullptr, QPointF(50, 50), QStringLiteral("a"))->setSelected(true);
        const int before = f.stack->count();
        f.key(Qt::Key_Delete, false);
        QCOMPARE(f.stack->count(), before);
    }

    // Walks Control+G and Control+U through one stack: a refused group, an accepted one, its undo,
    // an ungroup and a refused ungroup. Each step relies on the selection being reset before it.
    void groupKeys()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(50, 50), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(400, 50), QStringLiteral("b"));
        moxComposerSceneNodeComposite *g = f.group(QStringLiteral("G"), QPointF(50, 400));
        moxComposerSceneNode *inner = f.create(QStringLiteral("integer"), g, QPointF(), QStringLiteral("i"));
        auto *flatten = f.command(new moxComposerStackCommandFlattenGroup);
        flatten->setNode(g);
        f.stack->push(flatten);
        // Flattening shows the group's child in the same scene as a and b. That makes a selection
        // across two parents possible at all.
        QCOMPARE(inner->scene(), &f.scene);
        const int before = f.stack->count();
        // Mixed parents: nothing.
        a->setSelected(true);
        // Here a belongs to the root and inner to G, so there is no common parent to put a new
        // group into.
        inner->setFlag(QGraphicsItem::ItemIsSelectable);
        inner->setSelected(true);
        f.key(Qt::Key_G);
        QCOMPARE(f.stack->count(), before);
        f.scene.clearSelection();
        a->setSelected(true);
        b->setSelected(true);
        f.key(Qt::Key_G);
        QCOMPARE(f.stack->count(), before + 1);
        // The old count is the index of the entry just pushed.
        QCOMPARE(f.stack->text(before), QStringLiteral("Create group"));
        QVERIFY(a->parent() != f.scene.root());
        // Control+U on a leaf does nothing; on a composite it ungroups.
        f.scene.clearSelection();
        b->setSelected(false);
        moxComposerSceneNode *made = a->parent();
        // Returns a and b to the root. The undone entry still counts in the stack until the next
        // push drops it, which is why the checks below read the last entry and take a new count
        // instead of reusing the old one.
        f.stack->undo();
        f.scene.clearSelection();
        g->setSelected(true);
        QVERIFY(made);
        f.key(Qt::Key_U);
        QCOMPARE(f.stack->text(f.stack->count() - 1), QStringLiteral("Destroy group"));
        // Ungrouping hands the child to the parent of the removed group, here the root.
        QCOMPARE(inner->parent(), f.scene.root());
        f.scene.clearSelection();
        // The integer node has no children to release, so Control+U must leave the count alone.
        a->setSelected(true);
        const int count = f.stack->count();
        f.key(Qt::Key_U);
        QCOMPARE(f.stack->count(), count);
    }

    // Covers copying with an empty selection, a normal copy and paste, and a paste whose source
    // has since been destroyed.
    void copyAndPasteKeys()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(50, 50), QStringLiteral("a"));
        const int before = f.stack->count();
        // Nothing has been selected or copied yet, so neither key may push a command.
        f.key(Qt::Key_C);
        f.key(Qt::Key_V);
        QCOMPARE(f.stack->count(), before);
        a->setSelected(true);
        f.key(Qt::Key_C);
        f.key(Qt::Key_V);
        // The copy itself pushes nothing and the paste exactly one entry, which leaves the
        // original and its duplicate in the root.
        QCOMPARE(f.stack->count(), before + 1);
        QCOMPARE(f.scene.root()->nodes().count(), 2);
        // The copied node destroyed: a paste brings nothing back.
        f.scene.clearSelection();
        // Only the original is selected, so the deletion takes the node that was copied and leaves
        // the pasted one.
        a->setSelected(true);
        f.key(Qt::Key_Delete);
        const int count = f.stack->count();
        f.key(Qt::Key_V);
        QCOMPARE(f.stack->count(), count);
    }

    // Selects a flattened group together with its own nodes and edge, as a rubber band would. The
    // deletion must be recorded as that of the group alone, since its contents go with it.
    void rubberBandOverFlattenedGroup()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNodeComposite *g = f.group(QStringLiteral("G"), QPointF(200, 200));
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), g, QPointF(200, 200), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), g, QPointF(500, 200), QStringLiteral("b"));
        moxComposerSceneEdge *e = f.connect(f.out(a), f.in(b));
        auto *flatten = f.command(new moxComposerStackCommandFlattenGroup);
        flatten->setNode(g);
        f.stack->push(flatten);
        const QString text = f.text();
        // The casts give the braced list one element type; without them the loop could not deduce
        // it from composite, node and edge pointers.
        for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(g), static_cast<QGraphicsItem *>(a),
                                    static_cast<QGraphicsItem *>(b), static_cast<QGraphicsItem *>(e)}) {
            item->setFlag(QGraphicsItem::ItemIsSelectable);
            item->setSelected(true);
        }
        f.key(Qt::Key_Delete);
        QCOMPARE(f.stack->text(f.stack->count() - 1), QStringLiteral("Destroy node G"));
        // A single undo has to bring back everything. Had the children or the edge been destroyed
        // by commands of their own, the text would still differ here.
        f.stack->undo();
        QCOMPARE(f.text(), text);
        QCOMPARE(g->nodes().count(), 2);
        QCOMPARE(g->edges().count(), 1);
    }

    // The "where" word picks the drop point and "parent" is the title of the composite that must
    // receive the node. The title is not read for a header, a note or a refused drop.
    void drops_data()
    {
        QTest::addColumn<QByteArray>("uris");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("pushed");
        QTest::newRow("node on empty canvas") << QByteArray("node:integer\r\n") << "canvas" << "Root" << true;
        QTest::newRow("node on a closed composite") << QByteArray("node:integer\r\n") << "group" << "G" << true;
        QTest::newRow("node on a block") << QByteArray("node:logger\r\n") << "block" << "Then" << true;
        // The header belongs to the control but is not one of its blocks. The title stays empty
        // because the test checks only that the root did not gain the node.
        QTest::newRow("node on a header") << QByteArray("node:logger\r\n") << "header" << "" << true;
        QTest::newRow("note") << QByteArray("note:\r\n") << "canvas" << "Root" << true;
        QTest::newRow("another scheme") << QByteArray("file:/tmp/x\r\n") << "canvas" << "" << false;
    }
    // Sets up an empty group G and an "if" control C, drops at the place the row names and follows
    // the new item to its parent.
    void drops()
    {
        QFETCH(QByteArray, uris);
        QFETCH(QString, where);
        QFETCH(QString, parent);
        QFETCH(bool, pushed);
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNodeComposite *g = f.group(QStringLiteral("G"), QPointF(500, 50));
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), nullptr, QPointF(50, 300), QStringLiteral("C")));
        // Clear of both G and C, so a row that names no item drops on empty canvas.
        QPoint point = f.at(QPointF(900, 800));
        if (where == QLatin1String("group"))
            point = f.centre(g);
        else if (where == QLatin1String("block"))
            point = f.centre(control->blocks().first());
        else if (where == QLatin1String("header"))
            point = f.centre(control->header());
        const int before = f.stack->count();
        f.drop(uris, point);
        // An accepted drop is one entry on the stack and a refused one none.
        QCOMPARE(f.stack->count(), before + (pushed ? 1 : 0));
        if (!pushed)
            return;
        if (uris.startsWith("note")) {
            QCOMPARE(f.scene.root()->notes().count(), 1);
            return;
        }
        // The text ends in a space because a dropped node has no title to follow it.
        QCOMPARE(f.stack->text(before), QStringLiteral("Create node "));
        // Null stands for the header row, where no particular receiver is named.
        moxComposerSceneNodeComposite *expected = where == QLatin1String("group") ? g
                                                  : where == QLatin1String("block") ? control->blocks().first()
                                                  : where == QLatin1String("canvas") ? f.scene.root()
                                                                                     : nullptr;
        if (!expected) {
            // G and C are still the only two nodes in the root.
            QCOMPARE(f.scene.root()->nodes().count(), 2);
            return;
        }
        QCOMPARE(expected->title(), parent);
        // The root already held G and C, so the new node makes three. G and the block started
        // empty and now hold one.
        QCOMPARE(expected->nodes().count(), where == QLatin1String("canvas") ? 3 : 1);
    }

    // The names are resolved by portOf in connections(). A drag is given in the direction it is
    // drawn, so the first two rows join the same two ports and differ only in where the drag
    // starts.
    void connections_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("made");
        QTest::newRow("output to a sibling's input") << "a out" << "b in" << true;
        QTest::newRow("input to output") << "b in" << "a out" << false;
        QTest::newRow("onto empty canvas") << "a out" << "canvas" << false;
        QTest::newRow("output to output of a leaf") << "a out" << "b2 out" << false;
    }
    void connections()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, made);
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(50, 50), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(500, 50), QStringLiteral("b"));
        moxComposerSceneNode *b2 = f.create(QStringLiteral("integer"), nullptr, QPointF(500, 300), QStringLiteral("b2"));
        // Any name it does not know, such as "canvas", yields a point on empty canvas.
        auto portOf = [&](const QString &what) -> QPoint {
            if (what == QLatin1String("a out"))
                return f.centre(f.out(a));
            if (what == QLatin1String("b in"))
                return f.centre(f.in(b));
            if (what == QLatin1String("b2 out"))
                return f.centre(f.out(b2));
            return f.at(QPointF(900, 800));
        };
        QSignalSpy modified(&f.scene, &moxComposerScene::modified);
        // Counted before the drag to catch leftovers: a line drawn while dragging must be gone
        // again after a refusal, and a success may add just the edge.
        const int items = f.scene.items().count();
        f.drag(portOf(from), portOf(to));
        QCOMPARE(f.scene.root()->edges().count(), made ? 1 : 0);
        QCOMPARE(f.scene.items().count(), items + (made ? 1 : 0));
        // Holds for refused drags as well, so the signal does not mean that an edge was made.
        QVERIFY(modified.count() >= 2);
    }

    // A second drawing between the same ports pushes nothing; of two edges that one file holds
    // between the same ports, taking one away keeps the link the other stands for.
    void oneEdgePerPairOfPorts()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNode *a =
            f.create(QStringLiteral("integer"), nullptr, QPointF(50, 50), QStringLiteral("a"));
        moxComposerSceneNode *b =
            f.create(QStringLiteral("logger"), nullptr, QPointF(500, 50), QStringLiteral("b"));
        f.drag(f.centre(f.out(a)), f.centre(f.in(b)));
        QCOMPARE(f.scene.root()->edges().count(), 1);
        const int count = f.stack->count();
        // The existing edge alone makes the pair refused; the same two ports were joined by a drag
        // just before.
        QVERIFY(!moxComposerScene::allowed(f.out(a), f.in(b)));
        f.drag(f.centre(f.out(a)), f.centre(f.in(b)));
        QCOMPARE(f.stack->count(), count);
        QCOMPARE(f.scene.root()->edges().count(), 1);

        // The link is kept below the scene, in the transmitters of the wrapped objects: the
        // emitter lists the receiver in next() and the receiver lists the emitter in previous().
        // Two scene edges between the same ports share this one link.
        moxComposerTransmitter *emitter = a->wrapee()->emitters().first();
        moxComposerTransmitter *receiver = b->wrapee()->receivers().first();
        // Made by command and not by mouse, which gets round the refusal and gives the doubled
        // edge that a file may hold.
        moxComposerSceneEdge *second = f.connect(f.out(a), f.in(b));
        QCOMPARE(f.scene.root()->edges().count(), 2);
        // Takes back the second edge while the first still stands, so the link must survive the
        // undo too.
        f.stack->undo();
        QVERIFY(emitter->next().contains(receiver));
        f.stack->redo();
        auto *destroy = f.command(new moxComposerStackCommandDestroyEdge);
        // The older edge is removed and the second is left as the only one that stands for the
        // link.
        destroy->setEdge(f.scene.root()->edges().first());
        f.stack->push(destroy);
        QVERIFY(emitter->next().contains(receiver));
        QVERIFY(receiver->previous().contains(emitter));
        // The last one goes: so does the link.
        auto *last = f.command(new moxComposerStackCommandDestroyEdge);
        last->setEdge(second);
        f.stack->push(last);
        QVERIFY(!emitter->next().contains(receiver));
        f.stack->undo();
        QVERIFY(emitter->next().contains(receiver));
    }

    // Outputs feed inputs or the enclosing composite's own output; inputs feed inputs only from the
    // enclosing composite's own input.
    void siblingCompositePairs_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("output to a sibling composite's output") << "A out"
                                                                << "B out" << false;
        QTest::newRow("input to a sibling composite's input") << "A in"
                                                              << "B in" << false;
        QTest::newRow("output to a sibling composite's input") << "A out"
                                                               << "B in" << true;
        QTest::newRow("child output to its composite's output") << "c out"
                                                                << "A out" << true;
        QTest::newRow("composite input to its child's input") << "A in"
                                                              << "c in" << true;
        QTest::newRow("blocks of two sibling controls, output to output") << "If1 then out"
                                                                          << "If2 then out" << false;
    }
    // Asks allowed() directly about two ports. No mouse event is sent, so this test does not wait
    // for the window.
    void siblingCompositePairs()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        tstGestures f;
        moxComposerSceneNodeComposite *a = f.group(QStringLiteral("A"), QPointF(50, 50));
        moxComposerSceneNodeComposite *b = f.group(QStringLiteral("B"), QPointF(500, 50));
        moxComposerSceneNode *c = f.create(QStringLiteral("notalmosteq"), a, QPointF(), QStringLiteral("c"));
        auto *if1 = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), nullptr, QPointF(50, 400)));
        auto *if2 = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), nullptr, QPointF(500, 400)));
        QVERIFY(if1 && if2);
        // Composites start here without the ports the rows need, so each of the four gets one of
        // type 0 and one of type 1, an input and an output.
        for (moxComposerSceneNodeComposite *composite :
             {a, b, if1->blocks().first(), if2->blocks().first()}) {
            for (int type : {0, 1}) {
                auto *p = f.command(new moxComposerStackCommandCreatePort);
                p->setNode(composite);
                p->setType(type);
                f.stack->push(p);
            }
        }
        // Reads only the first and last word: "If1 then out" gives the output of the first block
        // of if1, and "then" is there for the reader. A first word that matches nothing else means
        // if2.
        auto portOf = [&](const QString &what) -> moxComposerScenePort * {
            const QStringList words = what.split(' ');
            moxComposerSceneNode *node = words.first() == QLatin1String("A")   ? a
                                         : words.first() == QLatin1String("B") ? b
                                         : words.first() == QLatin1String("c")
                                             ? static_cast<moxComposerSceneNode *>(c)
                                         : words.first() == QLatin1String("If1") ? if1->blocks().first()
                                                                                 : if2->blocks().first();
            return words.last() == QLatin1String("in") ? f.in(node) : f.out(node);
        };
        QCOMPARE(moxComposerScene::allowed(portOf(from), portOf(to)), allowed);
    }

    void selectionDragCarriesNodesAndEdges_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("a few nodes") << 6;
        // Enough for the drag to run without the scene's tree index.
        QTest::newRow("many nodes") << 300;
    }
    // Every selected node moves by the mouse's way, every edge is drawn between its ports' new
    // places, and the scene finds the items where they now are.
    void selectionDragCarriesNodesAndEdges()
    {
        QFETCH(int, count);
        tstGestures f;
        QVERIFY(f.exposed());
        QList<moxComposerSceneNode *> nodes;
        for (int i = 0; i < count; ++i) {
            // Twenty columns, 170 apart, in rows 70 apart: node 25 stands at (900, 120). With 300
            // nodes the last is at (3280, 1030), outside the view, and must move all the same.
            nodes << f.create(QStringLiteral("real"), nullptr, QPointF(50 + i % 20 * 170, 50 + i / 20 * 70),
                              QStringLiteral("n%1").arg(i));
            if (i > 0)
                f.connect(f.out(nodes.at(i - 1)), f.in(nodes.at(i)));
        }
        f.graph.flushLayout();
        QPainterPath area;
        area.addRect(f.scene.itemsBoundingRect().adjusted(-10, -10, 10, 10));
        f.scene.setSelectionArea(area, Qt::IntersectsItemShape);
        QList<QPointF> before;
        for (moxComposerSceneNode *node : nodes)
            before << node->pos();
        // The drag holds the first node at its local point (75, 8). That node is part of the
        // selection, so the others have to come along.
        const QPoint grip = f.at(nodes.first()->mapToScene(QPointF(75, 8)));
        f.drag(grip, grip + QPoint(40, 20));
        // Whatever index the scene used during the drag, it must be back on the tree afterwards,
        // for few and for many nodes.
        QCOMPARE(f.scene.itemIndexMethod(), QGraphicsScene::BspTreeIndex);
        // The view's scale of 1 makes 40 by 20 pixels the same distance in the scene.
        for (int i = 0; i < count; ++i)
            QCOMPARE(nodes.at(i)->pos(), before.at(i) + QPointF(40, 20));
        for (moxComposerSceneEdge *edge : f.scene.root()->edges()) {
            const QPointF from = edge->source()->mapToScene(edge->source()->boundingRect().center());
            const QPointF to = edge->destination()->mapToScene(edge->destination()->boundingRect().center());
            // A quarter of the horizontal distance. With ends at x 100 and 300, dx is 50, so the
            // control points lie at x 250 and 150, level with the start and the end.
            const double dx = ((from + to) / 2 - from).x() / 2;
            QPainterPath curve(from);
            curve.cubicTo(QPointF(to.x() - dx, from.y()), QPointF(from.x() + dx, to.y()), to);
            // The expected bounds are those of the stroked curve, 3 wide with round caps, and not
            // of the bare path, which would be too small.
            QPainterPathStroker stroker;
            stroker.setWidth(3);
            stroker.setCapStyle(Qt::RoundCap);
            QCOMPARE(edge->boundingRect(), stroker.createStroke(curve).boundingRect());
        }
        moxComposerSceneNode *last = nodes.last();
        QCOMPARE(f.scene.nodeAt(last->mapToScene(QPointF(75, 8))), last);
        // Looks where the node's point (75, 8) was before the drag, now local (35, -12). An index
        // still holding old places would answer with the node here.
        QVERIFY(f.scene.nodeAt(last->mapToScene(QPointF(75, 8)) - QPointF(40, 20)) != last);
    }

    // Drops a root node on a closed group, undoes it, then moves the node within its own parent.
    void nodeDragIntoComposite()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(50, 50), QStringLiteral("a"));
        moxComposerSceneNodeComposite *g = f.group(QStringLiteral("G"), QPointF(600, 400));
        const QPointF origin = a->pos();
        const QPoint grip = f.at(a->mapToScene(QPointF(75, 8)));
        f.drag(grip, f.centre(g));
        QCOMPARE(f.stack->text(f.stack->count() - 1), QStringLiteral("Reparent node"));
        QCOMPARE(a->parent(), g);
        // One undo must restore both the parent and the position, so the move across the canvas
        // may not be lost from the reparent command.
        f.stack->undo();
        QCOMPARE(a->parent(), f.scene.root());
        QCOMPARE(a->pos(), origin);
        // Onto its own parent's empty canvas: no command.
        const int count = f.stack->count();
        // The point (300, 700) is away from G, so the node keeps its parent and the stack gains
        // nothing.
        f.drag(f.at(a->mapToScene(QPointF(75, 8))), f.at(QPointF(300, 700)));
        QCOMPARE(f.stack->count(), count);
    }

    // A plain double click enters a group and a second one goes back to the root; with Control it
    // flattens and closes again. The centre is worked out anew for each click, because the group
    // may be drawn differently after the last one.
    void doubleClicks()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNodeComposite *g = f.group(QStringLiteral("G"), QPointF(300, 300));
        const QString graph = f.graph.toString();
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.centre(g));
        QCOMPARE(f.scene.current(), g);
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.centre(g));
        QCOMPARE(f.scene.current(), f.scene.root());
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.centre(g));
        QVERIFY(g->flattened());
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.centre(g));
        QVERIFY(!g->flattened());
        // Entering, leaving and toggling twice must leave no trace in the written graph.
        QCOMPARE(f.graph.toString(), graph);
    }

    // An entered group holding a flattened one, and the edges of a clicked node highlighted.
    void editingShot()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNodeComposite *g = f.group(QStringLiteral("Entered"), QPointF(100, 100));
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), g, QPointF(150, 150), QStringLiteral("Source"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), g, QPointF(650, 150), QStringLiteral("Sink"));
        moxComposerSceneNodeComposite *flat = f.group(QStringLiteral("Flattened"), QPointF(300, 400), g);
        auto *port = f.command(new moxComposerStackCommandCreatePort);
        port->setNode(flat);
        // Type 0 gives an input. It is the end of the edge from a and also the start of the edge
        // to Inner, as it leads into the group.
        port->setType(0);
        f.stack->push(port);
        moxComposerSceneNode *inner = f.create(QStringLiteral("logger"), flat, QPointF(420, 450), QStringLiteral("Inner"));
        f.connect(f.out(a), f.in(b));
        f.connect(f.out(a), port->port());
        f.connect(port->port(), f.in(inner));
        // The group has to be entered before its contents can be clicked, and Flattened has to be
        // opened in turn from inside it.
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.centre(g));
        QCOMPARE(f.scene.current(), g);
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, Qt::ControlModifier, f.centre(flat));
        QVERIFY(flat->flattened());
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(a->mapToScene(QPointF(75, 8))));
        // Of the three edges two start at a. The one from the port to Inner does not touch it and
        // stays plain.
        QCOMPARE(f.scene.highlightedEdges().count(), 2);
        const QRectF shown = f.scene.itemsBoundingRect().adjusted(-20, -20, 20, 20);
        QImage image(shown.size().toSize(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Source and target have the same size, which renders the scene at scale 1 with the margin
        // of 20 around it.
        f.scene.render(&painter, QRectF(QPointF(), shown.size()), shown);
        // The painter must let go of the image before it is saved.
        painter.end();
        // Saving an image does not create directories, so the path is made first; mkpath also
        // succeeds if it already exists.
        QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR));
        QVERIFY(image.save(QStringLiteral(KELVARA_SHOTS_DIR "/editing.png")));
    }

    // A click on a node highlights its edge and a click on empty canvas clears it. The second half
    // repeats this with the edge taken away in between.
    void clickHighlightsEdges()
    {
        tstGestures f;
        QVERIFY(f.exposed());
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(50, 50), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(500, 50), QStringLiteral("b"));
        moxComposerSceneEdge *e = f.connect(f.out(a), f.in(b));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(a->mapToScene(QPointF(75, 8))));
        QVERIFY(e->highlighted());
        QCOMPARE(f.scene.highlightedEdges().count(), 1);
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(QPointF(900, 800)));
        QVERIFY(!e->highlighted());
        // The edge's creation undone and pushed over: a click finds nothing dangling.
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(a->mapToScene(QPointF(75, 8))));
        f.stack->undo();
        // Pushing after an undo makes the stack delete the undone command, here the one that made
        // the highlighted edge. From here on e may no longer be used, and the test only asks the
        // scene for its list.
        f.create(QStringLiteral("real"), nullptr, QPointF(800, 600));
        QTest::mouseClick(f.view.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(QPointF(900, 800)));
        QVERIFY(f.scene.highlightedEdges().isEmpty());
    }
};

// Supplies main() with the application object that the view needs. The moc output is included
// below because the test class is declared in this source and not in a header.
QTEST_MAIN(tst_sceneGestures)
#include "tst_sceneGestures.moc"
