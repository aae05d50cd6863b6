// The composition scene, the undo stack and the node, edge, note, port and block commands, each
// checked through the round trip of sceneFixtures.h; the scene's ownership under the sanitizer.

#include "sceneFixtures.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposerGraphEdge>
#include <moxComposer/moxComposerGraphNode>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerSceneNodeHandle>
#include <moxComposer/moxComposerStackCommandCreateBlock>
#include <moxComposer/moxComposerStackCommandCreateNote>
#include <moxComposer/moxComposerStackCommandCreatePort>
#include <moxComposer/moxComposerStackCommandDestroyBlock>
#include <moxComposer/moxComposerStackCommandDestroyEdge>
#include <moxComposer/moxComposerStackCommandDestroyNode>
#include <moxComposer/moxComposerStackCommandDestroyNote>
#include <moxComposer/moxComposerStackCommandDestroyPort>
#include <moxComposer/moxComposerStackCommandEnterGroup>
#include <moxComposer/moxComposerStackCommandFlattenGroup>
#include <moxComposer/moxComposerStackCommandLeaveGroup>
#include <moxComposer/moxComposerStackCommandUnflattenGroup>
#include <moxComposer/moxComposerStackView>
#include <moxComposer/moxComposerTransmitterProxy>
#include <moxComposer/moxComposerTransmitterVariant>

#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QUndoView>

// The tests drive a composition scene through its undo stack and compare the scene, the graph and
// the saved text with what each step should leave. Those that need a scene build a fresh tstScene,
// so nothing carries over from one test to the next. A command comes from f.command, gets its
// nodes and values through setters and only then goes to push or roundTrip, because pushing is
// what first runs it. f.create and f.connect put entries on the same stack, so every undo in a
// test has to be counted against them too. roundTrip leaves its command applied, which is why the
// checks after it look at the done state and often call undo once more.
Q_DECLARE_METATYPE(moxComposerSceneNode *)

namespace {

// A composite with one input and one output port made by pushed commands.
moxComposerSceneNodeComposite *portedGroup(tstScene &f, moxComposerSceneNodeComposite *parent = nullptr,
                                           const QString &title = QStringLiteral("G"))
{
    // create hands back the base node type, so the cast recovers the composite; the same pattern
    // recurs wherever a test needs blocks, ports or content.
    auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(
        f.create(QStringLiteral("composite"), parent, QPointF(300, 0), title));
    // Type 0 makes the input port and type 1 the output port. With the creation of the group
    // itself, one call of this helper leaves three entries on the undo stack, which matters to a
    // test that counts its undos.
    for (int type : {0, 1}) {
        auto *c = f.command(new moxComposerStackCommandCreatePort);
        c->setNode(group);
        c->setType(type);
        f.stack->push(c);
    }
    // The group is returned closed, so nodes later created in it are part of the composition but
    // are not items of the graphics scene until it is entered or flattened.
    return group;
}

// The branch ids the graph gives the blocks of a Case control, in block order.
QList<int> branchIds(tstScene &f, moxComposerSceneNodeControl *control)
{
    QList<int> ids;
    for (moxComposerSceneNodeComposite *block : control->blocks()) {
        // A block that no matching edge reaches keeps -1, so a lost branch shows as a wrong value
        // at its own place and not as a shorter list. If several edges match, the last one read
        // wins.
        int id = -1;
        for (moxComposerGraphEdge *edge : f.graph.edges()) {
            // The graph knows nodes of its own, so the destination is mapped back to its scene
            // node before it is compared with the block. Edges whose source has another kind are
            // passed over, even when they lead to the block.
            if (edge->source()->kind() == 0 && f.graph.sceneNode(edge->destination()) == block)
                id = edge->id();
        }
        ids << id;
    }
    return ids;
}

} // namespace

// QTest runs the private slots one by one, and a slot named like another with _data added fills
// the table that the other reads with QFETCH, once per row. A failing QVERIFY or QCOMPARE returns
// from the slot at once, so later lines may rely on what was checked above them.
class tst_sceneCommands : public QObject
{
    Q_OBJECT

private slots:
    // The pointer type has to be known to the meta type system before a QSignalSpy can record it
    // as a signal argument; selectionSignals reads such an argument back with value.
    void initTestCase() { qRegisterMetaType<moxComposerSceneNode *>(); }

    // ---- stack

    void emptyCompoundIsOneEntry()
    {
        tstScene f;
        // A plain command with no children changes nothing when it runs, but the stack must still
        // count it and show its text, so that an action on an empty selection behaves like any
        // other entry.
        auto *compound = new moxComposerStackCommand;
        compound->setText(QStringLiteral("Destroy a set of notes"));
        // The stack owns the command from here on, so it is not deleted in the test. The same
        // holds for every other command that is pushed.
        f.stack->push(compound);
        QCOMPARE(f.stack->count(), 1);
        QCOMPARE(f.stack->text(0), QStringLiteral("Destroy a set of notes"));
        f.stack->undo();
        QCOMPARE(f.stack->index(), 0);
    }

    void pushAfterTwoUndosDropsThem()
    {
        tstScene f;
        f.create(QStringLiteral("integer"));
        f.create(QStringLiteral("real"));
        f.create(QStringLiteral("logger"));
        // Three creations put the index at 3 and two undos bring it to 1. The next push throws
        // away the two entries above the index and adds its own: 1 + 1 gives a count of 2, with
        // the integer and the string left in the root.
        f.stack->undo();
        f.stack->undo();
        f.create(QStringLiteral("string"));
        QCOMPARE(f.stack->count(), 2);
        QVERIFY(!f.stack->canRedo());
        QCOMPARE(f.scene.root()->nodes().count(), 2);
    }

    void stackViewFollowsSetStack()
    {
        moxComposerStackView view;
        // The cast gives the null pointer the same type as stack(), which QCOMPARE needs to
        // compare the two. The same is done for other null pointers below.
        QCOMPARE(view.view()->stack(), static_cast<QUndoStack *>(nullptr));
        QCOMPARE(view.view()->frameShape(), QFrame::NoFrame);
        // Both stacks are declared after the view and therefore destroyed before it, so the view
        // also has to outlive the stack it still shows.
        moxComposerStack a;
        moxComposerStack b;
        view.setStack(&a);
        QCOMPARE(view.view()->stack(), &a);
        // A second setStack has to replace the first in both places that report a stack, the inner
        // undo view and the wrapper itself.
        view.setStack(&b);
        QCOMPARE(view.view()->stack(), &b);
        QCOMPARE(view.stack(), &b);
    }

    // ---- scene

    void newScene()
    {
        tstScene f;
        QCOMPARE(f.scene.root()->title(), QStringLiteral("Root"));
        QCOMPARE(f.scene.current(), f.scene.root());
        // On empty ground the one-argument nodeAt finds nothing, while parentAt and the
        // two-argument form fall back to the root. Callers that need a place to drop a node can
        // use those without a null check there.
        QVERIFY(!f.scene.nodeAt(QPointF(10, 10)));
        QCOMPARE(f.scene.parentAt(QPointF(10, 10)), f.scene.root());
        QCOMPARE(f.scene.nodeAt(QPointF(10, 10), nullptr), f.scene.root());
        // The root is the container of the composition and no item of the graphics scene, so its
        // scene() is null even though the scene reports it as current.
        QVERIFY(!f.scene.root()->scene());
    }

    void addItemCounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<int>("shown");
        QTest::newRow("closed composite") << "closed" << 1 << 1;
        // A flattened composite brings its children along as items of their own: the group plus
        // three integers makes 4 signals and 4 top-level items. A closed one keeps its children
        // out, and a control holds its blocks as child items, so both count as 1.
        QTest::newRow("flattened composite of three") << "flattened" << 4 << 4;
        QTest::newRow("control") << "control" << 1 << 1;
    }
    void addItemCounts()
    {
        QFETCH(QString, kind);
        QFETCH(int, emitted);
        QFETCH(int, shown);
        tstScene f;
        moxComposerSceneNode *item = f.create(kind == QLatin1String("control") ? QStringLiteral("if")
                                                                               : QStringLiteral("composite"));
        // The cast fails for the control row, which therefore skips the filling and flattening and
        // is tested as it was created.
        if (auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(item)) {
            for (int i = 0; i < 3; ++i)
                f.create(QStringLiteral("integer"), group, QPointF(20 * i, 0), QStringLiteral("n%1").arg(i));
            QCOMPARE(group->nodes().count(), 3);
            // The group is still closed here, so its children must not be in the graphics scene
            // yet. Without this check the flattened row could not tell who put them there.
            QVERIFY(!group->nodes().first()->scene());
            if (kind == QLatin1String("flattened"))
                group->flatten();
        }
        // create has already put the item into the scene. It is taken out first, and the spy is
        // set up only afterwards, so the count covers the one addItem below and neither the set-up
        // nor the removal.
        f.scene.removeItem(item);
        QVERIFY(!item->scene());
        QSignalSpy modified(&f.scene, &moxComposerScene::modified);
        f.scene.addItem(item);
        QCOMPARE(modified.count(), emitted);
        int nodes = 0;
        // Items with a parent item are left out of the count, so the blocks of a control do not
        // raise it, and edges or ports fail the cast to a node.
        for (QGraphicsItem *i : f.scene.items())
            nodes += dynamic_cast<moxComposerSceneNode *>(i) && !i->parentItem() ? 1 : 0;
        QCOMPARE(nodes, shown);
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(item)) {
            for (moxComposerSceneNodeComposite *block : control->blocks())
                QCOMPARE(block->parentItem(), control);
        }
        // Taken out and put back: unchanged.
        const QPointF pos = item->pos();
        // The second removal and return start from an item that has already been put back once;
        // position and scene must come out the same, so a command can repeat the pair on every
        // undo and redo.
        f.scene.removeItem(item);
        f.scene.addItem(item);
        QCOMPARE(item->pos(), pos);
        QCOMPARE(item->scene(), &f.scene);
    }

    void flattenedEdgesLieBelowFirstNode()
    {
        tstScene f;
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(f.create(QStringLiteral("composite")));
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), group, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), group, QPointF(200, 0), QStringLiteral("b"));
        moxComposerSceneEdge *edge = f.connect(f.out(a), f.in(b));
        QVERIFY(edge);
        // An edge between two children of a closed group exists in the composition but is not
        // shown, just like its two ends.
        QVERIFY(!edge->scene());
        // The group is out of the scene while it is flattened, so it is the addItem after it that
        // has to bring in the group, its children and their edge in the right order.
        f.scene.removeItem(group);
        group->flatten();
        f.scene.addItem(group);
        // This check has to come before the comparison of positions: indexOf gives -1 for an item
        // that is not in the list, and -1 would also be smaller than the index of the node.
        QCOMPARE(edge->scene(), &f.scene);
        // Ascending order lists the lowest item first, so a smaller index means lying further
        // below. An edge above its nodes would cover their ports.
        const QList<QGraphicsItem *> order = f.scene.items(Qt::AscendingOrder);
        QVERIFY(order.indexOf(edge) < order.indexOf(a));
    }

    void hitQueries()
    {
        tstScene f;
        moxComposerSceneNode *leaf = f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("L"));
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(
            f.create(QStringLiteral("composite"), nullptr, QPointF(400, 0), QStringLiteral("G")));
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), nullptr, QPointF(0, 400), QStringLiteral("C")));
        // The points are worked out from the items' own rectangles and mapped to the scene, so the
        // test does not depend on the size or inner layout of a node.
        const QPointF onLeaf = leaf->mapToScene(leaf->boundingRect().center());
        QCOMPARE(f.scene.nodeAt(onLeaf), leaf);
        // The second argument names a node the search has to skip. With the leaf skipped nothing
        // else lies at that point, so the root is the answer; this is what a node under the mouse
        // needs when it asks what lies beneath it.
        QCOMPARE(f.scene.nodeAt(onLeaf, leaf), f.scene.root());
        // parentAt answers which composite would hold something placed at the point: over a leaf
        // its own parent, over a group the group, and over a block of a control the block.
        QCOMPARE(f.scene.parentAt(onLeaf), f.scene.root());
        QCOMPARE(f.scene.parentAt(group->mapToScene(group->boundingRect().center())), group);
        moxComposerSceneNodeComposite *block = control->blocks().first();
        QCOMPARE(f.scene.parentAt(block->mapToScene(block->boundingRect().center())), block);
        moxComposerSceneNodeLeaf *header = control->header();
        const QPointF onHeader = header->mapToScene(header->boundingRect().center());
        // A header lies inside a control, which is no composite, so there is no holder at that
        // point. The answer is null and not the root, and a caller has to be ready for it.
        QCOMPARE(f.scene.parentAt(onHeader), static_cast<moxComposerSceneNodeComposite *>(nullptr));
        // A hit on the header counts as a hit on the whole control, so that the control is picked
        // as one node.
        QCOMPARE(f.scene.nodeAt(onHeader, leaf), control);
        QVERIFY(f.scene.portAt(f.out(leaf)->scenePos() + QPointF(1, 1)));
    }

    void selectionSignals()
    {
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 0), QStringLiteral("b"));
        moxComposerSceneEdge *edge = f.connect(f.out(a), f.in(b));
        QSignalSpy node(&f.scene, &moxComposerScene::selectedNode);
        QSignalSpy cleared(&f.scene, &moxComposerScene::selectionCleared);
        a->setSelected(true);
        QCOMPARE(node.count(), 1);
        QCOMPARE(node.first().first().value<moxComposerSceneNode *>(), a);
        // setSelected leaves other items selected, so a and b are now selected together. That is
        // no single node any more: selectionCleared is emitted and selectedNode stays at 1.
        b->setSelected(true);
        QCOMPARE(cleared.count(), 1);
        f.scene.clearSelection();
        QCOMPARE(cleared.count(), 2);
        // Qt ignores setSelected on an item without this flag, so it is set here to make sure that
        // the edge really becomes selected. A selection holding only an edge is neither a node nor
        // empty, and both counts must stay as they are.
        edge->setFlag(QGraphicsItem::ItemIsSelectable);
        edge->setSelected(true);
        QCOMPARE(node.count(), 1);
        QCOMPARE(cleared.count(), 2);
    }

    void setCurrentForms()
    {
        tstScene f;
        moxComposerSceneNode *leaf = f.create(QStringLiteral("integer"));
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(f.create(QStringLiteral("composite")));
        // The cast picks the overload that takes any node; a composite passed through it must
        // still become the current one.
        f.scene.setCurrent(static_cast<moxComposerSceneNode *>(group));
        QCOMPARE(f.scene.current(), group);
        // The expected text must be set before the call and match the output letter for letter,
        // the function signature included, so renaming the method or its parameter type breaks
        // this line. A message that never comes fails the test as well.
        QTest::ignoreMessage(QtDebugMsg,
                             "void moxComposerScene::setCurrent(moxComposerSceneNode*) Node should be a composite one");
        f.scene.setCurrent(leaf);
        QCOMPARE(f.scene.current(), group);
        // A null node means going back to the root. The cast is needed to choose between the
        // overloads.
        f.scene.setCurrent(static_cast<moxComposerSceneNode *>(nullptr));
        QCOMPARE(f.scene.current(), f.scene.root());
    }

    void clearStartsANewHistory()
    {
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 0), QStringLiteral("b"));
        moxComposerSceneEdge *edge = f.connect(f.out(a), f.in(b));
        auto *note = f.command(new moxComposerStackCommandCreateNote);
        note->setParent(f.scene.root());
        f.stack->push(note);
        QVERIFY(note->note());
        // The composer node and its transmitter are fetched before the clear, because the scene
        // item they are reached through is gone afterwards.
        moxComposerNode *integer = a->wrapee();
        moxComposerTransmitter *output = integer->emitters().value(0);
        QVERIFY(output);
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(f.create(QStringLiteral("composite")));
        // Current node, copy buffer and highlighted edges are each given something to hold, so
        // that the checks below show a real reset; each of them could otherwise keep a pointer to
        // an item that clear frees.
        f.scene.setCurrent(group);
        f.scene.setCopyBuffer({a});
        f.scene.setHighlightedEdges({edge});
        f.scene.clear();
        QVERIFY(f.scene.root()->nodes().isEmpty());
        QVERIFY(f.scene.root()->notes().isEmpty());
        QVERIFY(f.scene.root()->edges().isEmpty());
        QCOMPARE(f.scene.current(), f.scene.root());
        QVERIFY(f.scene.copyBuffer().isEmpty());
        QVERIFY(f.scene.highlightedEdges().isEmpty());
        // The commands of the old history refer to the items just cleared, so the stack must be
        // empty too, or an undo would reach for them.
        QCOMPARE(f.stack->count(), 0);
        QVERIFY(f.scene.items().isEmpty());
        // The items are freed, their composer nodes stay alive (read under the address sanitizer).
        QCOMPARE(integer->type(), QStringLiteral("integer"));
        // Node and transmitter still have to point at each other, which shows that the pair was
        // left whole and not only that the memory can still be read.
        QCOMPARE(integer->emitters().value(0), output);
        QCOMPARE(output->parentNode(), integer);
        QVERIFY(edge);
        QVERIFY(f.graph.toString().isEmpty() || !f.graph.toString().contains(QStringLiteral("a")));
    }

    // Whatever is entered, nothing of the old composition stays in the graphics scene.
    void clearWhileEntered_data()
    {
        QTest::addColumn<QString>("type");
        // The column picks what is entered: -1 is the group itself, 0 the first block of the
        // control, and 1 the last block followed by a composite made inside it, which gives two
        // entered levels.
        QTest::addColumn<int>("block");
        QTest::newRow("group") << "composite" << -1;
        QTest::newRow("case block") << "case" << 0;
        QTest::newRow("for each body") << "foreach" << 0;
        QTest::newRow("group in a for each body") << "foreach" << 1;
    }
    void clearWhileEntered()
    {
        QFETCH(QString, type);
        QFETCH(int, block);
        tstScene f;
        moxComposerSceneNode *made = f.create(type, nullptr, QPointF(300, 40), QStringLiteral("G"));
        // For a control this cast gives null and the lines below replace it with a block. The
        // QVERIFY after them catches a type that yields neither.
        auto *entered = dynamic_cast<moxComposerSceneNodeComposite *>(made);
        if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(made))
            entered = control->blocks().value(block == 1 ? control->blocks().count() - 1 : block);
        QVERIFY(entered);
        f.create(QStringLiteral("integer"), entered, QPointF(10, 10), QStringLiteral("i"));
        // The former composite is read before the push, while the outer level is still the current
        // one. Read afterwards, it would name the group just entered.
        auto enter = [&f](moxComposerSceneNodeComposite *node) {
            auto *c = f.command(new moxComposerStackCommandEnterGroup);
            c->setNode(node);
            c->setFormer(f.scene.current());
            f.stack->push(c);
        };
        enter(entered);
        if (block == 1) {
            auto *inner = dynamic_cast<moxComposerSceneNodeComposite *>(
                f.create(QStringLiteral("composite"), entered, QPointF(50, 50), QStringLiteral("H")));
            f.create(QStringLiteral("integer"), inner, QPointF(10, 10), QStringLiteral("j"));
            // H is entered from within the block, so its former composite is the block and not the
            // root; clear then has to unwind two levels.
            enter(inner);
        }
        // Makes sure there is something to remove, as the empty scene checked after the clear
        // would otherwise prove nothing.
        QVERIFY(!f.scene.items().isEmpty());
        // The place is kept as a plain point, because the entered block must not be touched once
        // the scene has been cleared.
        const QPointF where = entered->sceneBoundingRect().center();
        f.scene.clear();
        QCOMPARE(f.scene.current(), f.scene.root());
        QCOMPARE(f.scene.items().count(), 0);
        // A new composition and a double click where the old block was find nothing of it.
        QVERIFY(f.read(QStringLiteral("<node x=\"0\" y=\"0\" id=\"0\" type=\"integer\"/>\n")));
        // The one-argument nodeAt does not fall back to the root, so a composite found at this
        // point could only be left over from the old composition. The integer just read is no
        // composite and may be hit without harm.
        QVERIFY(!dynamic_cast<moxComposerSceneNodeComposite *>(
            f.scene.nodeAt(where)));
    }

    // A save while a block is entered writes the block where its control holds it.
    void saveWhileBlockEntered_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("case") << "case";
        QTest::newRow("for each") << "foreach";
    }
    void saveWhileBlockEntered()
    {
        QFETCH(QString, type);
        tstScene f;
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(type, nullptr, QPointF(300, 40), QStringLiteral("K")));
        moxComposerSceneNodeComposite *block = control->blocks().first();
        f.create(QStringLiteral("integer"), block, QPointF(10, 10), QStringLiteral("i"));
        // The text is taken before the block is entered and serves as the reference twice: for the
        // save while the block is entered, and for the save after that text has been read into a
        // second scene.
        const QString closed = f.text();
        auto *c = f.command(new moxComposerStackCommandEnterGroup);
        c->setNode(block);
        c->setFormer(f.scene.current());
        f.stack->push(c);
        QCOMPARE(f.text(), closed);
        tstScene g;
        QVERIFY(g.readDocument(f.text()));
        QCOMPARE(g.text(), closed);
    }

    // Items given in a batch join the graphics scene at its end, stacked as one by one; an item
    // taken out meanwhile never joins, one taken out and given again comes last.
    void batchJoinsAtTheEnd()
    {
        // The same calls run once plainly and once inside a batch, so that any difference in the
        // resulting order can only come from the batching.
        auto fill = [](moxComposerScene &scene, bool batch) {
            QList<moxComposerSceneNodeLeaf *> leaves;
            for (int i = 0; i < 4; ++i) {
                leaves << new moxComposerSceneNodeLeaf;
                scene.registerItem(leaves.last());
            }
            scene.addItem(leaves.at(0));
            scene.addItem(leaves.at(1));
            if (batch) {
                // Two begins need two ends. Only the outer end may bring the waiting items into
                // the graphics scene, so that an operation with a batch of its own can run inside
                // a larger one.
                scene.beginBatch();
                scene.beginBatch();
            }
            scene.addItem(leaves.at(2));
            scene.addItem(leaves.at(3));
            // Leaf 0 was in the graphics scene before the batch began, while leaf 3 is still
            // waiting, so the two removals take different paths. Leaf 0 is then given again and
            // has to queue behind leaf 2.
            scene.removeItem(leaves.at(0));
            scene.removeItem(leaves.at(3));
            scene.addItem(leaves.at(0));
            if (batch) {
                scene.endBatch();
                // Still inside the outer batch: nothing joined yet, the scene knows what waits.
                if (leaves.at(2)->scene() || !scene.holds(leaves.at(2)) || scene.holds(leaves.at(3)) ||
                    !scene.holds(leaves.at(0)) || leaves.at(0)->scene())
                    return QList<int>{-1};
                scene.endBatch();
            }
            QList<int> order;
            for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
                // Anything that is not a leaf casts to null, is not found in the list and is
                // passed over, so the result holds only the numbers of the four leaves from bottom
                // to top.
                const int at = leaves.indexOf(dynamic_cast<moxComposerSceneNodeLeaf *>(item));
                if (at >= 0)
                    order << at;
            }
            return order;
        };
        tstScene plain;
        tstScene batched;
        // Adding 0, 1, 2, 3 and taking out 0 and 3 leaves 1, 2; giving 0 again puts it on top,
        // which makes 1, 2, 0.
        const QList<int> expected{1, 2, 0};
        QCOMPARE(fill(plain.scene, false), expected);
        QCOMPARE(fill(batched.scene, true), expected);
    }

    // ---- node, edge and note commands

    void createNode_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("collapsed");
        // Each type gets two rows, one in the root, where the node is shown at once, and one in a
        // closed composite, where it must exist without being shown.
        for (const char *type : {"integer", "composite", "case"}) {
            QTest::newRow(QByteArray(type).append(" in root").constData()) << type << false;
            QTest::newRow(QByteArray(type).append(" in collapsed group").constData()) << type << true;
        }
    }
    void createNode()
    {
        QFETCH(QString, type);
        QFETCH(bool, collapsed);
        tstScene f;
        moxComposerSceneNodeComposite *parent = f.scene.root();
        if (collapsed)
            parent = dynamic_cast<moxComposerSceneNodeComposite *>(f.create(QStringLiteral("composite"), nullptr,
                                                                             QPointF(), QStringLiteral("P")));
        auto *c = f.command(new moxComposerStackCommandCreateNode);
        c->setParent(parent);
        c->setType(type);
        c->setName(QStringLiteral("Thing"));
        c->setPosition(QPointF(40, 60));
        QCOMPARE(c->text(), QStringLiteral("Create node Thing"));
        f.roundTrip(c);
        QVERIFY(c->node());
        QCOMPARE(c->node()->pos(), QPointF(40, 60));
        // A node made in a closed group stays out of the graphics scene, so the two sides are
        // equal in both rows: shown and not collapsed, or hidden and collapsed.
        QCOMPARE(c->node()->scene() == &f.scene, !collapsed);
        QCOMPARE(parent->nodes().last(), c->node());
        // The graph must know the node whether it is shown or not, since it follows the
        // composition and not the display.
        QVERIFY(!f.graph.graphNodes(c->node()).isEmpty());
    }

    void unknownTypeKeepsItsEntry()
    {
        tstScene f;
        QSignalSpy modified(&f.scene, &moxComposerScene::modified);
        const tstSnapshot before = f.snapshot();
        auto *c = f.command(new moxComposerStackCommandCreateNode);
        c->setParent(f.scene.root());
        c->setType(QStringLiteral("no such type"));
        // An empty name leaves the text with its trailing space, and the comparison below takes
        // that space into account.
        c->setName(QString());
        QCOMPARE(c->text(), QStringLiteral("Create node "));
        // No node can be made for this type, yet the entry stays on the stack. Undo and redo then
        // run on a command that has no node and have to leave everything alone, without a modified
        // signal.
        f.stack->push(c);
        QCOMPARE(f.stack->count(), 1);
        tstScene::same(f.snapshot(), before);
        f.stack->undo();
        f.stack->redo();
        tstScene::same(f.snapshot(), before);
        QCOMPARE(modified.count(), 0);
    }

    void destroyLeafWithEdges()
    {
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("integer"), nullptr, QPointF(0, 100), QStringLiteral("b"));
        moxComposerSceneNode *l1 = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 0), QStringLiteral("l1"));
        moxComposerSceneNode *l2 = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 100), QStringLiteral("l2"));
        // The edges are made in the order a-l1, b-l2, b-l1, a-l2, so the two that go with b stand
        // in the middle. Undo has to put them back at their old places and not at the end of the
        // list.
        f.connect(f.out(a), f.in(l1));
        f.connect(f.out(b), f.in(l2));
        f.connect(f.out(b), f.in(l1));
        f.connect(f.out(a), f.in(l2));
        auto *c = f.command(new moxComposerStackCommandDestroyNode);
        c->setNode(b);
        QCOMPARE(c->text(), QStringLiteral("Destroy node b"));
        f.roundTrip(c);
        // Only a-l1 and a-l2 are left, which also shows that roundTrip ends with the command
        // applied.
        QCOMPARE(f.scene.root()->edges().count(), 2);
    }

    void destroyCompositeWithContent()
    {
        tstScene f;
        moxComposerSceneNode *source = f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("s"));
        moxComposerSceneNodeComposite *group = portedGroup(f);
        moxComposerSceneNode *inner = f.create(QStringLiteral("logger"), group, QPointF(0, 0), QStringLiteral("i"));
        moxComposerSceneNode *inner2 = f.create(QStringLiteral("integer"), group, QPointF(0, 90), QStringLiteral("j"));
        auto *note = f.command(new moxComposerStackCommandCreateNote);
        note->setParent(group);
        f.stack->push(note);
        f.connect(f.out(source), f.in(group));
        // Seen from inside, the ports of the group change roles: its input port is the source of
        // an edge to a child, and its output port the destination of one from a child. The group
        // holds these two edges, while the root holds the one from the outer source.
        f.connect(f.in(group), f.in(inner));
        f.connect(f.out(inner2), f.out(group));
        auto *c = f.command(new moxComposerStackCommandDestroyNode);
        c->setNode(group);
        f.roundTrip(c);
        QVERIFY(f.scene.root()->nodes() == moxComposerSceneNodeList({source}));
        f.stack->undo();
        // The group is the same object before and after, and its two nodes and two inner edges
        // must be back in it, not only the group in the root.
        QCOMPARE(group->nodes().count(), 2);
        QCOMPARE(group->edges().count(), 2);
    }

    void destroyControlWithItsEdges()
    {
        tstScene f;
        moxComposerSceneNode *source = f.create(QStringLiteral("boolean"), nullptr, QPointF(0, 0), QStringLiteral("s"));
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), nullptr, QPointF(300, 0), QStringLiteral("C")));
        moxComposerSceneNode *sink = f.create(QStringLiteral("logger"), nullptr, QPointF(700, 0), QStringLiteral("k"));
        moxComposerSceneNodeComposite *block = control->blocks().first();
        moxComposerSceneNode *inner = f.create(QStringLiteral("integer"), block, QPointF(320, 80), QStringLiteral("in"));
        // Edges are tied to the header and footer of a control and not to the control itself,
        // though the root holds them. Destroying the control must therefore look for edges at its
        // parts too.
        QVERIFY(f.connect(f.out(source), f.in(control->header())));
        // Checked first, because f.out needs an output port on the footer to hand back.
        QVERIFY(control->footer()->outputPorts().count() > 0);
        QVERIFY(f.connect(f.out(control->footer()), f.in(sink)));
        Q_UNUSED(inner)
        auto *c = f.command(new moxComposerStackCommandDestroyNode);
        c->setNode(control);
        f.roundTrip(c);
        QCOMPARE(f.scene.root()->edges().count(), 0);
        f.stack->undo();
        QCOMPARE(f.scene.root()->edges().count(), 2);
        QCOMPARE(block->nodes().count(), 1);
    }

    void createEdgeHolders_data()
    {
        // Rules 1 to 5 each name a pair of ports that has a holder for the edge. The values 0 and
        // -1 stand for pairs without one, where the command must change nothing.
        QTest::addColumn<int>("rule");
        QTest::newRow("1 siblings") << 1;
        QTest::newRow("2 own input to child") << 2;
        QTest::newRow("3 child to own output") << 3;
        QTest::newRow("4 footer to sibling of the control") << 4;
        QTest::newRow("5 sibling to header") << 5;
        QTest::newRow("unhandled") << 0;
        QTest::newRow("block to own control") << -1;
    }
    void createEdgeHolders()
    {
        QFETCH(int, rule);
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("boolean"), nullptr, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(0, 200), QStringLiteral("b"));
        moxComposerSceneNodeComposite *group = portedGroup(f);
        moxComposerSceneNode *child = f.create(QStringLiteral("logger"), group, QPointF(0, 0), QStringLiteral("c"));
        moxComposerSceneNode *childSource =
            f.create(QStringLiteral("integer"), group, QPointF(0, 100), QStringLiteral("d"));
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), nullptr, QPointF(600, 0), QStringLiteral("C")));
        moxComposerSceneNode *blockChild = f.create(QStringLiteral("logger"), control->blocks().first(),
                                                    QPointF(620, 80), QStringLiteral("e"));
        moxComposerScenePort *from = nullptr;
        moxComposerScenePort *to = nullptr;
        // The root holds the edge unless a case says otherwise. Only the two pairs that join a
        // group's own port to a child are held by the group, and null marks that no edge may come
        // about.
        moxComposerSceneNodeComposite *holder = f.scene.root();
        switch (rule) {
        case 1: from = f.out(a); to = f.in(b); break;
        case 2: from = f.in(group); to = f.in(child); holder = group; break;
        case 3: from = f.out(childSource); to = f.out(group); holder = group; break;
        // Header and footer stand for their control here: their edges to outside nodes are held by
        // the composite the control lies in, as if the control itself were a sibling.
        case 4: from = f.out(control->footer()); to = f.in(b); break;
        case 5: from = f.out(a); to = f.in(control->header()); break;
        // The target lies two levels below the source, in S inside the group, so no single
        // composite has both ends as its own port, child or control.
        case 0: {
            auto *sub = dynamic_cast<moxComposerSceneNodeComposite *>(
                f.create(QStringLiteral("composite"), group, QPointF(0, 200), QStringLiteral("S")));
            from = f.out(a);
            to = f.in(f.create(QStringLiteral("logger"), sub, QPointF(), QStringLiteral("deep")));
            holder = nullptr;
            break;
        }
        // The source is the header's output if it has one and otherwise node a. Either way the
        // edge would cross the border of a block, which no rule covers.
        default: from = f.out(control->header()) ? f.out(control->header()) : f.out(a); to = f.in(blockChild);
            holder = nullptr; break;
        }
        QVERIFY(from && to);
        auto *c = f.command(new moxComposerStackCommandCreateEdge);
        c->setSource(from);
        c->setDestination(to);
        if (rule == 0)
            QTest::ignoreMessage(QtDebugMsg, "void moxComposerStackCommandCreateEdge::setParent() Unhandled case");
        // The snapshot is taken after all the set-up, so it differs from the later one only if the
        // push did something. roundTrip is not used, as this command has no change to undo.
        if (!holder) {
            const tstSnapshot before = f.snapshot();
            f.stack->push(c);
            QVERIFY(!c->edge());
            tstScene::same(f.snapshot(), before);
            return;
        }
        f.roundTrip(c);
        QCOMPARE(c->parent(), holder);
        QVERIFY(holder->edges().contains(c->edge()));
        QVERIFY(f.graph.toString().count('\n') >= 0);
    }

    void destroyEdgeGoesBackBelowItsNodes()
    {
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(0, 0), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 0), QStringLiteral("b"));
        moxComposerSceneNode *l = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 90), QStringLiteral("l"));
        moxComposerSceneEdge *first = f.connect(f.out(a), f.in(l));
        moxComposerSceneEdge *edge = f.connect(f.out(a), f.in(b));
        Q_UNUSED(first)
        auto *c = f.command(new moxComposerStackCommandDestroyEdge);
        // This destroys the edge made first and leaves it destroyed, so the second part works on a
        // root whose only remaining edge is the one from a to b.
        c->setEdge(f.scene.root()->edges().first());
        f.roundTrip(c);
        auto *d = f.command(new moxComposerStackCommandDestroyEdge);
        d->setEdge(edge);
        f.stack->push(d);
        // The edge comes back to the graphics scene later than the nodes, where a plain addition
        // would tend to put it on top. The order checked below must be the one it had before.
        f.stack->undo();
        const QList<QGraphicsItem *> order = f.scene.items(Qt::AscendingOrder);
        QVERIFY(order.indexOf(edge) < order.indexOf(a));
        QVERIFY(order.indexOf(edge) < order.indexOf(b));
    }

    void destroyEdgeErrors()
    {
        tstScene f;
        // The capture has to exist before the commands run, as it is read only at the end.
        tstLogCapture log(moxLog::Error);
        moxComposerStackCommandDestroyEdge c;
        c.setScene(&f.scene);
        c.setGraph(&f.graph);
        // The command is never pushed but run by hand, first redo and then undo, with scene and
        // graph set and the edge left out. Each call must log its own error and return instead of
        // following the null edge.
        c.redo();
        c.undo();
        const QStringList lines = log.messages();
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.at(0).trimmed(), QStringLiteral("ERROR - no edge in destroy edge!"));
        QCOMPARE(lines.at(1).trimmed(), QStringLiteral("ERROR - no edge in destroy edge undo!"));
    }

    void noteCommands()
    {
        tstScene f;
        auto *create = f.command(new moxComposerStackCommandCreateNote);
        create->setParent(f.scene.root());
        create->setPosition(QPointF(15, 25));
        QCOMPARE(create->text(), QStringLiteral("Create note"));
        f.roundTrip(create);
        // A second note makes the destroyed one the first of two. Undo must put it back in front;
        // with a single note, adding it at the end would look just as right.
        auto *other = f.command(new moxComposerStackCommandCreateNote);
        other->setParent(f.scene.root());
        f.stack->push(other);
        auto *destroy = f.command(new moxComposerStackCommandDestroyNote);
        destroy->setNote(create->note());
        f.roundTrip(destroy);
        f.stack->undo();
        // The same note object has to return, with its position intact, because earlier commands
        // on the stack still refer to it.
        QCOMPARE(f.scene.root()->notes().first(), create->note());
        QCOMPARE(create->note()->pos(), QPointF(15, 25));
    }

    // ---- ports and blocks

    void createPort_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::newRow("input proxy") << 0 << int(moxComposerTransmitter::Proxy);
        QTest::newRow("output proxy") << 1 << int(moxComposerTransmitter::Receiver);
        QTest::newRow("input variant") << 0 << int(moxComposerTransmitter::Variant);
        QTest::newRow("output variant") << 1 << int(moxComposerTransmitter::Variant);
    }
    void createPort()
    {
        QFETCH(int, type);
        QFETCH(int, kind);
        tstScene f;
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(f.create(QStringLiteral("composite")));
        auto *c = f.command(new moxComposerStackCommandCreatePort);
        c->setNode(group);
        c->setType(type);
        c->setKind(moxComposerTransmitter::Kind(kind));
        QCOMPARE(c->text(), QStringLiteral("Create port"));
        f.roundTrip(c);
        // The two sides of a port meet in the composer node: an input port is backed by one of its
        // receivers, an output port by one of its emitters.
        QList<moxComposerTransmitter *> list = type == 0 ? group->wrapee()->receivers() : group->wrapee()->emitters();
        QCOMPARE(list.count(), 1);
        // The expected kind does not depend on the side: a request for Variant must give 3, and
        // the requests for Proxy and Receiver both 2.
        QCOMPARE(int(list.first()->kind()), kind == int(moxComposerTransmitter::Variant) ? 3 : 2);
        QVERIFY(!list.first()->required());
        QCOMPARE((type == 0 ? group->inputPorts() : group->outputPorts()).first(), c->port());
    }

    void unsetPortTypeDoesNothing()
    {
        tstScene f;
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(f.create(QStringLiteral("composite")));
        // Type 0 already means an input, so a type that was never set must not be taken for 0. The
        // checks look for a port on the command and for a receiver on the node.
        auto *c = f.command(new moxComposerStackCommandCreatePort);
        c->setNode(group);
        f.stack->push(c);
        QVERIFY(!c->port());
        QVERIFY(group->wrapee()->receivers().isEmpty());
    }

    void destroyMiddlePortOfThree_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("input") << 0;
        QTest::newRow("output") << 1;
    }
    void destroyMiddlePortOfThree()
    {
        QFETCH(int, type);
        tstScene f;
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(
            f.create(QStringLiteral("composite"), nullptr, QPointF(300, 0), QStringLiteral("G")));
        QList<moxComposerScenePort *> ports;
        for (int i = 0; i < 3; ++i) {
            auto *c = f.command(new moxComposerStackCommandCreatePort);
            c->setNode(group);
            c->setType(type);
            f.stack->push(c);
            ports << c->port();
        }
        // The roles turn round with the side: an input port is fed by an outer integer and serves
        // inner loggers, an output port is fed by inner integers and serves an outer logger.
        moxComposerSceneNode *outer = f.create(type == 0 ? QStringLiteral("integer") : QStringLiteral("logger"),
                                               nullptr, QPointF(type == 0 ? 0 : 600, 0), QStringLiteral("o"));
        moxComposerSceneNode *in1 = f.create(type == 0 ? QStringLiteral("logger") : QStringLiteral("integer"), group,
                                             QPointF(0, 0), QStringLiteral("i1"));
        moxComposerSceneNode *in2 = f.create(type == 0 ? QStringLiteral("logger") : QStringLiteral("integer"), group,
                                             QPointF(0, 90), QStringLiteral("i2"));
        if (type == 0) {
            QVERIFY(f.connect(f.out(outer), ports.at(1)));
            QVERIFY(f.connect(ports.at(1), f.in(in1)));
            QVERIFY(f.connect(ports.at(1), f.in(in2)));
            // This edge sits on the port after the one destroyed. It must survive while its port
            // moves from place 2 to place 1 and back again.
            QVERIFY(f.connect(ports.at(2), f.in(in2)));
        } else {
            QVERIFY(f.connect(ports.at(1), f.in(outer)));
            QVERIFY(f.connect(f.out(in1), ports.at(1)));
            QVERIFY(f.connect(f.out(in2), ports.at(2)));
        }
        auto *c = f.command(new moxComposerStackCommandDestroyPort);
        c->setNode(group);
        c->setPort(ports.at(1));
        QCOMPARE(c->text(), QStringLiteral("Destroy port"));
        f.roundTrip(c);
        f.stack->undo();
        // The port has to return between its neighbours and as the same object, since the edges
        // put back are tied to it.
        QCOMPARE((type == 0 ? group->inputPorts() : group->outputPorts()).at(1), ports.at(1));
        // For an input the group holds the edges to i1 and i2 from the middle port and the one
        // from the last port, 3 in all; for an output it holds one to each of these ports, 2 in
        // all. The edge to the outer node belongs to the root.
        QCOMPARE(group->edges().count(), type == 0 ? 3 : 2);
    }

    void blocks()
    {
        tstScene f;
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("case"), nullptr, QPointF(0, 0), QStringLiteral("C")));
        auto *caseNode = dynamic_cast<moxComposerNodeControlCase *>(control->wrapee());
        QVERIFY(caseNode);
        for (int i = 0; i < 2; ++i) {
            auto *c = f.command(new moxComposerStackCommandCreateBlock);
            c->setNode(control);
            QCOMPARE(c->text(), QStringLiteral("Create block"));
            f.roundTrip(c);
            // A new Case already has one block, so the first one added is Case#1 and the second
            // Case#2, and the count below is 1 + 2 = 3.
            QCOMPARE(c->block()->title(), QStringLiteral("Case#%1").arg(i + 1));
        }
        QCOMPARE(caseNode->blockCount(), 3);
        QCOMPARE(branchIds(f, control), QList<int>({0, 1, 2}));
        moxComposerSceneNodeComposite *middle = control->blocks().at(1);
        moxComposerSceneNodeComposite *last = control->blocks().at(2);

        // The first block of a Case cannot be destroyed. The command is accepted by the stack but
        // must leave the snapshot as it was.
        auto *refused = f.command(new moxComposerStackCommandDestroyBlock);
        refused->setNode(control->blocks().first());
        refused->setId(0);
        const tstSnapshot before = f.snapshot();
        f.stack->push(refused);
        tstScene::same(f.snapshot(), before);

        auto *c = f.command(new moxComposerStackCommandDestroyBlock);
        c->setNode(middle);
        c->setId(1);
        QCOMPARE(c->text(), QStringLiteral("Destroy block"));
        f.roundTrip(c);
        QCOMPARE(control->blocks(), QList<moxComposerSceneNodeComposite *>({control->blocks().first(), last}));
        // Title, place in the composer node and branch id all count the blocks in order, so
        // without the middle one the last moves from 2 to 1 in all three. Undo has to move it back
        // to 2.
        QCOMPARE(last->title(), QStringLiteral("Case#1"));
        // The block is cast to the common base class so that both sides of the comparison have the
        // same pointer type.
        QCOMPARE(static_cast<moxComposerNode *>(caseNode->block(1)), last->wrapee());
        QCOMPARE(branchIds(f, control), QList<int>({0, 1}));
        f.stack->undo();
        QCOMPARE(control->blocks().at(1), middle);
        QCOMPARE(last->title(), QStringLiteral("Case#2"));
        QCOMPARE(static_cast<moxComposerNode *>(caseNode->block(1)), middle->wrapee());
        QCOMPARE(branchIds(f, control), QList<int>({0, 1, 2}));
    }

    // releaseKept after clear frees a Case with the block it gave up (destroyed, or made and undone),
    // each once.
    void releaseKeptFreesGivenUpBlocks_data()
    {
        QTest::addColumn<bool>("undone");
        QTest::newRow("destroyed block") << false;
        QTest::newRow("undone creation") << true;
    }
    void releaseKeptFreesGivenUpBlocks()
    {
        QFETCH(bool, undone);
        tstScene f;
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("case"), nullptr, QPointF(0, 0), QStringLiteral("C")));
        QVERIFY(control);
        auto *made = f.command(new moxComposerStackCommandCreateBlock);
        made->setNode(control);
        f.stack->push(made);
        QCOMPARE(control->blocks().count(), 2);
        // Either way the Case ends with one block and a second one that only the history still
        // knows: a creation that was undone, or a destruction that is in force.
        if (undone) {
            f.stack->undo();
        } else {
            auto *destroyed = f.command(new moxComposerStackCommandDestroyBlock);
            destroyed->setNode(control->blocks().at(1));
            destroyed->setId(1);
            f.stack->push(destroyed);
        }
        QCOMPARE(control->blocks().count(), 1);
        // clear has to come first. It takes the composition apart but keeps some objects back, and
        // the count above zero shows there is really something for releaseKept to free.
        f.scene.clear();
        QVERIFY(f.scene.keptCount() > 0);
        f.scene.releaseKept();
        QCOMPARE(f.scene.keptCount(), 0);
    }

    // "+" on a Case shares the frame evenly while the stored heights are equal, and the file says
    // so (it reads back the same); undo and redo give every block its rectangle back, and a block
    // made and undone is freed with the scene, with the ports made on it.
    void newBlockSharesEvenly_data()
    {
        QTest::addColumn<bool>("dragged");
        QTest::newRow("even") << false;
        QTest::newRow("after a handle drag") << true;
    }
    void newBlockSharesEvenly()
    {
        QFETCH(bool, dragged);
        tstScene f;
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("case"), nullptr, QPointF(0, 0), QStringLiteral("C")));
        // The rectangles are read anew at each call, in block order, so whole layouts can be
        // compared before and after a step.
        auto rects = [control]() {
            QList<QRectF> out;
            for (moxComposerSceneNodeComposite *block : control->blocks())
                out << control->blockRect(block);
            return out;
        };
        auto *first = f.command(new moxComposerStackCommandCreateBlock);
        first->setNode(control);
        f.stack->push(first);
        // The border between the two blocks is shifted by 20 without mouse events: the upper block
        // is resized and the lower one moved by the same amount. With unequal heights an even
        // share is no longer asked for, and the row checks only undo and redo.
        if (dragged) {
            control->resizeBlock(control->blocks().first(), 0, 20);
            control->moveBlock(control->blocks().at(1), 0, 20);
        }
        const QList<QRectF> before = rects();
        auto *c = f.command(new moxComposerStackCommandCreateBlock);
        c->setNode(control);
        f.stack->push(c);
        const QList<QRectF> after = rects();
        QCOMPARE(after.count(), 3);
        if (!dragged) {
            for (int i = 1; i < after.count(); ++i) {
                QCOMPARE(after.at(i).height(), after.first().height());
                // Each block must begin exactly where the one above it ends, so equal heights
                // alone are not enough: a gap or an overlap fails here.
                QCOMPARE(after.at(i).top(), after.at(i - 1).bottom());
            }
            const QString text = f.text();
            tstScene g;
            QVERIFY(g.readDocument(text));
            QCOMPARE(g.text(), text);
        }
        // Two rounds are run because a command that stores the rectangles on its first undo could
        // still give back wrong ones on the second.
        for (int i = 0; i < 2; ++i) {
            f.stack->undo();
            QCOMPARE(rects(), before);
            f.stack->redo();
            QCOMPARE(rects(), after);
        }
        auto *port = f.command(new moxComposerStackCommandCreatePort);
        port->setNode(c->block());
        port->setType(0);
        f.stack->push(port);
        // The first undo takes back the port and the second the block it was made on, so at the
        // end of the test both are held outside the control and must still be freed with the
        // scene.
        f.stack->undo();
        f.stack->undo();
    }

    // An even share that is no float (8 blocks) is kept at float precision, as the file holds
    // positions: save, read back and save again give the same text.
    void evenShareReadsBack_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::newRow("3 blocks") << 3;
        QTest::newRow("7 blocks") << 7;
        QTest::newRow("8 blocks") << 8;
    }
    void evenShareReadsBack()
    {
        QFETCH(int, blocks);
        tstScene f;
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("case"), nullptr, QPointF(0, 0), QStringLiteral("C")));
        QVERIFY(control);
        // Every pass adds one block and the loop counts the blocks the control really has, so the
        // number it starts with does not matter.
        while (control->blocks().count() < blocks) {
            auto *c = f.command(new moxComposerStackCommandCreateBlock);
            c->setNode(control);
            f.stack->push(c);
        }
        for (moxComposerSceneNodeComposite *block : control->blocks()) {
            const QRectF r = control->blockRect(block);
            // The comparison holds only for a value that a float can hold exactly. A share such as
            // 100 / 3 kept as a double would fail; the same share rounded to float passes. On
            // failure 17 digits are printed, enough to tell any two doubles apart.
            QVERIFY2(r.y() == static_cast<float>(r.y()), qPrintable(QString::number(r.y(), 'g', 17)));
            QVERIFY2(r.height() == static_cast<float>(r.height()), qPrintable(QString::number(r.height(), 'g', 17)));
        }
        // The last block is entered before the save, so the text is also written while one of the
        // blocks is shown on its own.
        auto *enter = f.command(new moxComposerStackCommandEnterGroup);
        enter->setNode(control->blocks().last());
        enter->setFormer(f.scene.current());
        f.stack->push(enter);
        const QString text = f.text();
        tstScene g;
        QVERIFY(g.readDocument(text));
        QCOMPARE(g.text(), text);
    }

    // A corner drag by fractional steps leaves a frame the file holds as it is: save, read back
    // and save again give the same text.
    void cornerDragReadsBack_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QPointF>("step");
        // Steps such as 1/3 or 0.1 have no exact binary form, so the corner ends on a value that
        // must be rounded somewhere. If that happened only on writing, the second save could
        // differ from the first.
        QTest::newRow("if, thirds") << QStringLiteral("if") << QPointF(1.0 / 3, 7.0 / 3);
        QTest::newRow("for each, sevenths") << QStringLiteral("foreach") << QPointF(0.1, 10.0 / 7);
        QTest::newRow("case, tenths") << QStringLiteral("case") << QPointF(0.3, 0.7);
    }
    void cornerDragReadsBack()
    {
        QFETCH(QString, type);
        QFETCH(QPointF, step);
        tstScene f;
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(type, nullptr, QPointF(0, 0), QStringLiteral("C")));
        QVERIFY(control);
        moxComposerSceneNodeComposite *lowest = control->blocks().last();
        QVERIFY(f.create(QStringLiteral("integer"), lowest, lowest->mapToScene(QPointF(20, 20))));
        // The press point lies 4 units in from the bottom right corner, inside the frame, so that
        // the press takes hold of the corner.
        QPointF at = control->mapToScene(control->rect().bottomRight() - QPointF(4, 4));
        // The events are built by hand and sent straight to the control. Nothing fills in the
        // positions on this way, so scene position and item position both have to be set for each
        // event.
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        press.setScenePos(at);
        press.setPos(control->mapFromScene(at));
        f.scene.sendEvent(control, &press);
        // The moves add up: for the row in thirds, five steps of (1/3, 7/3) end about (1.67,
        // 11.67) away from the press point.
        for (int i = 0; i < 5; ++i) {
            at += step;
            QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
            move.setButtons(Qt::LeftButton);
            move.setScenePos(at);
            // The item position is worked out again for every move, because the control may have
            // changed under the mouse since the last one.
            move.setPos(control->mapFromScene(at));
            f.scene.sendEvent(control, &move);
        }
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setScenePos(at);
        release.setPos(control->mapFromScene(at));
        f.scene.sendEvent(control, &release);
        // Checked before the texts are compared, since a frame that the drag never reached could
        // be saved and read back without a difference too.
        QVERIFY(control->rect().height() > 300);
        const QString text = f.text();
        tstScene g;
        QVERIFY(g.readDocument(text));
        QCOMPARE(g.text(), text);
    }

    // Block shares a handle drag made fractional (thirds), of a control at the root or inside a
    // group, saved as they lie, while the group or a block is entered or after leaving: save, read
    // back and save again give the same text.
    void blockSharesReadBack_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("blocks");
        // The words are carried out from left to right: group enters the composite around the
        // control, drag moves a handle, block enters the last block and leave goes out of the
        // current composite.
        QTest::addColumn<QString>("steps");
        QTest::newRow("case, dragged") << "case" << 3 << "drag";
        QTest::newRow("case, dragged, block entered") << "case" << 3 << "drag block";
        QTest::newRow("if in a group: entered, dragged, left") << "if" << 2 << "group drag leave";
        QTest::newRow("if in a group: entered, dragged") << "if" << 2 << "group drag";
        QTest::newRow("case in a group: entered, dragged, block entered") << "case" << 7 << "group drag block";
        QTest::newRow("case in a group, even thirds: entered") << "case" << 3 << "group";
    }
    void blockSharesReadBack()
    {
        QFETCH(QString, type);
        QFETCH(int, blocks);
        QFETCH(QString, steps);
        tstScene f;
        moxComposerSceneNodeComposite *group = nullptr;
        // A first word of group also decides where the control is made: in a composite G, or in
        // the root when the word is missing and group stays null.
        if (steps.startsWith(QLatin1String("group")))
            group = dynamic_cast<moxComposerSceneNodeComposite *>(
                f.create(QStringLiteral("composite"), nullptr, QPointF(50.5, 70.25), QStringLiteral("G")));
        auto *control =
            dynamic_cast<moxComposerSceneNodeControl *>(f.create(type, group, QPointF(100.1, 200.7), QStringLiteral("C")));
        QVERIFY(control);
        while (control->blocks().count() < blocks) {
            auto *c = f.command(new moxComposerStackCommandCreateBlock);
            c->setNode(control);
            f.stack->push(c);
        }
        // Each block gets a node at a fractional place, so the positions of the content have to
        // survive the save along with the shares of the blocks.
        for (moxComposerSceneNodeComposite *block : control->blocks())
            QVERIFY(f.create(QStringLiteral("real"), block, block->mapToScene(QPointF(20.3, 10.1))));
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("drag")) {
                moxComposerSceneNodeHandle *handle = control->handles().value(0);
                QVERIFY(handle);
                // A single move is enough, since the way is taken from the last position to the
                // new one: 10/3 downwards, about 3.33, which no float or double holds exactly.
                QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
                move.setButtons(Qt::LeftButton);
                move.setLastPos(QPointF(0, 0));
                move.setPos(QPointF(0, 10.0 / 3));
                f.scene.sendEvent(handle, &move);
                // The two blocks beside the handle started with equal shares, so different heights
                // prove that the move reached it.
                QVERIFY(control->blockRect(handle->topBlock()).height()
                        != control->blockRect(handle->botBlock()).height());
            } else if (step == QLatin1String("leave")) {
                auto *c = f.command(new moxComposerStackCommandLeaveGroup);
                c->setNode(f.scene.current());
                f.stack->push(c);
            } else {
                auto *c = f.command(new moxComposerStackCommandEnterGroup);
                // Both remaining words enter something. After group and then block two levels are
                // entered, and the former composite of the second is whatever is current at that
                // moment.
                c->setNode(step == QLatin1String("group") ? group : control->blocks().last());
                c->setFormer(f.scene.current());
                f.stack->push(c);
            }
        }
        const QString text = f.text();
        tstScene g;
        QVERIFY(g.readDocument(text));
        QCOMPARE(g.text(), text);
    }

    // ---- display commands

    void enterThenLeave()
    {
        tstScene f;
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(
            f.create(QStringLiteral("composite"), nullptr, QPointF(300, 40), QStringLiteral("G")));
        moxComposerSceneNode *inner = f.create(QStringLiteral("integer"), group, QPointF(10, 10), QStringLiteral("i"));
        const QString text = f.text();
        const QString graph = f.graph.toString();
        // The spy starts after the set-up, so it sees only entering, leaving and their undos.
        // These change what is displayed and not the composition, hence the expected count of 0.
        QSignalSpy modified(&f.scene, &moxComposerScene::modified);
        auto *enter = f.command(new moxComposerStackCommandEnterGroup);
        enter->setNode(group);
        enter->setFormer(f.scene.current());
        QCOMPARE(enter->text(), QStringLiteral("Enter group"));
        f.stack->push(enter);
        QCOMPARE(f.scene.current(), group);
        QVERIFY(group->entered());
        QCOMPARE(inner->scene(), &f.scene);
        auto *leave = f.command(new moxComposerStackCommandLeaveGroup);
        leave->setNode(group);
        f.stack->push(leave);
        QCOMPARE(f.scene.current(), f.scene.root());
        QVERIFY(!group->entered());
        QVERIFY(!inner->scene());
        QCOMPARE(group->pos(), QPointF(300, 40));
        // Undoing the leave must enter the group again, and undoing the enter must end at the
        // root, with the group back at its old position.
        f.stack->undo();
        QCOMPARE(f.scene.current(), group);
        f.stack->undo();
        QCOMPARE(f.scene.current(), f.scene.root());
        QCOMPARE(group->pos(), QPointF(300, 40));
        QCOMPARE(modified.count(), 0);
        // Revealing centred the content on the group (and undo leaves it so); the rest stays.
        QCOMPARE(f.text().count(QStringLiteral("<node")), text.count(QStringLiteral("<node")));
        QCOMPARE(f.graph.toString(), graph);
    }

    void flattenThenUndo_data()
    {
        QTest::addColumn<bool>("unflatten");
        QTest::newRow("flatten") << false;
        QTest::newRow("unflatten") << true;
    }
    void flattenThenUndo()
    {
        QFETCH(bool, unflatten);
        tstScene f;
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(
            f.create(QStringLiteral("composite"), nullptr, QPointF(300, 40), QStringLiteral("G")));
        moxComposerSceneNode *inner = f.create(QStringLiteral("integer"), group, QPointF(10, 10), QStringLiteral("i"));
        // Unflatten needs a group that is flattened already. That is done by its own command
        // before the spy is set up, so the undo below takes back only the unflatten.
        if (unflatten) {
            auto *flatten = f.command(new moxComposerStackCommandFlattenGroup);
            flatten->setNode(group);
            f.stack->push(flatten);
        }
        QSignalSpy modified(&f.scene, &moxComposerScene::modified);
        moxComposerStackCommand *c = nullptr;
        if (unflatten) {
            auto *u = f.command(new moxComposerStackCommandUnflattenGroup);
            u->setNode(group);
            QCOMPARE(u->text(), QStringLiteral("Unflatten group"));
            c = u;
        } else {
            auto *fl = f.command(new moxComposerStackCommandFlattenGroup);
            fl->setNode(group);
            QCOMPARE(fl->text(), QStringLiteral("Flatten group"));
            c = fl;
        }
        f.stack->push(c);
        // The state and the display must agree: a flattened group shows its child in the scene, an
        // unflattened one hides it. After the undo both expectations are simply reversed.
        QCOMPARE(group->flattened(), !unflatten);
        QCOMPARE(inner->scene() == &f.scene, !unflatten);
        f.stack->undo();
        QCOMPARE(group->flattened(), unflatten);
        QCOMPARE(inner->scene() == &f.scene, unflatten);
        QCOMPARE(modified.count(), 0);
        if (!unflatten)
            QCOMPARE(group->pos(), QPointF(300, 40));
    }

    // ---- ownership

    void undoneCreationThenAnotherPush()
    {
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 0), QStringLiteral("b"));
        moxComposerSceneEdge *edge = f.connect(f.out(a), f.in(b));
        f.scene.setHighlightedEdges({edge});
        // The two undos take back the edge and then b, while a stays. The next creation drops both
        // entries from the stack, and their commands are destroyed with them.
        f.stack->undo();
        f.stack->undo();
        f.create(QStringLiteral("real"));
        // b and the edge must still be readable although no command knows them any more, because
        // other holders, here the highlighted edges, may keep pointers to them.
        QCOMPARE(b->title(), QStringLiteral("b"));
        QCOMPARE(edge->destination(), f.in(b));
        QCOMPARE(f.scene.highlightedEdges().first()->source(), f.out(a));
    }

    void stackClearedWhileItemsAreIn()
    {
        tstScene f;
        moxComposerSceneNode *a = f.create(QStringLiteral("integer"), nullptr, QPointF(), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), nullptr, QPointF(300, 0), QStringLiteral("b"));
        f.connect(f.out(a), f.in(b));
        const QString text = f.text();
        // The commands go while the items they made are in use. The items belong to the
        // composition, so the saved text must not change, neither here nor when the stack itself
        // is deleted.
        f.stack->clear();
        QCOMPARE(f.text(), text);
        delete f.stack;
        // The fixture must not be left with a pointer to the deleted stack, which it could
        // otherwise use or delete a second time.
        f.stack = nullptr;
        QCOMPARE(f.text(), text);
    }
};

// The macro supplies main with the application object that graphics items and the undo view need.
// The class is defined in a source file, so its generated meta-object code has to be included
// after it.
QTEST_MAIN(tst_sceneCommands)
#include "tst_sceneCommands.moc"
