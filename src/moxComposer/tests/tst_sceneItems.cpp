// A control's blocks after wrap, a connection through a group's own port, the graph view, and
// pictures of a graph view and of the items.

#include "graphFixtures.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerGraphNode>
#include <moxComposer/moxComposerGraphView>
#include <moxComposer/moxComposerMachine>
#include <moxComposer/moxComposerMachineState>
#include <moxComposer/moxComposerNodeControlFor>
#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerTransmitterProxy>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QtTest>

namespace {

// Every output is registered with the address of the leaf's one integer field, so the outputs of a
// leaf share one value and differ only by index.
tstLeaf *portLeaf(tstComposition &c, const QString &name, int inputs, int outputs)
{
    auto *leaf = c.own(new tstLeaf(name));
    for (int i = 0; i < inputs; ++i)
        leaf->addInput<long long>();
    for (int i = 0; i < outputs; ++i)
        leaf->addOutput<long long>(&leaf->integer);
    return leaf;
}

// Pictures go to $MOX_PICTURE_DIR, else to the temporary directory.
QString picturePath(const QString &name)
{
    // The default applies only when the variable is not set. The directory is made here because
    // saving a picture does not create missing folders; mkpath() also succeeds when the path
    // already exists.
    const QString dir = qEnvironmentVariable("MOX_PICTURE_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    return QDir(dir).absoluteFilePath(name);
}

} // namespace

class tst_sceneItems : public QObject
{
    Q_OBJECT

private slots:
    void controlWrap();
    void connectionThroughOwnPort();
    void viewAndMachine();
    void pictureOfGraphView();
    void pictureOfItems();
};




void tst_sceneItems::controlWrap()
{
    moxComposerSceneNodeControl empty;
    QCOMPARE(empty.rect(), QRectF(0, 0, 200, 300));
    QVERIFY(!empty.header() && !empty.footer() && empty.blocks().isEmpty());

    moxComposerNodeControlFor loop;
    moxComposerSceneNodeControl control;
    control.wrap(&loop);
    QCOMPARE(control.title(), QStringLiteral("For"));
    QCOMPARE(control.wrapee(), &loop);
    QVERIFY(control.header() && control.footer());
    QCOMPARE(control.header()->title(), QStringLiteral("For"));
    QCOMPARE(control.header()->wrapee(), loop.header());
    QCOMPARE(control.footer()->title(), QString());
    QStringList titles;
    // Blocks are children of the control twice over, as QObject and as graphics item. The item
    // parent makes their positions relative to the control and carries them along when it moves,
    // so they need not be movable themselves.
    for (moxComposerSceneNodeComposite *block : control.blocks()) {
        titles << block->title();
        QVERIFY(block->embedded());
        QCOMPARE(block->parent(), &control);
        QCOMPARE(block->parentItem(), &control);
        QVERIFY(!(block->flags() & QGraphicsItem::ItemIsMovable));
    }
    QCOMPARE(titles, QStringList({"Conditional", "Body", "Increment"}));
    QCOMPARE(control.block(QStringLiteral("Body")), control.blocks().at(1));
    QVERIFY(!control.block(QStringLiteral("Else")));
    QVERIFY(control.header()->embedded());
    QCOMPARE(control.header()->parent(), &control);
    // The strips have one port each: 30 high; the blocks share the rest.
    QCOMPARE(control.header()->rect().height(), 30.0);
    // With the control 300 high, the header takes y 0 to 30 and the footer 270 to 300, which
    // leaves 240 for the three blocks.
    QCOMPARE(control.blocks().first()->pos(), QPointF(0, 30));
    QCOMPARE(control.footer()->pos(), QPointF(0, 270));
    QCOMPARE(control.blocks().at(1)->inputPorts().count(), 1);

    // A node that is not a control is refused: wrap() leaves the wrapee null and makes no header.
    tstLeaf leafNode(QStringLiteral("A"));
    moxComposerSceneNodeControl notControl;
    notControl.wrap(&leafNode);
    QVERIFY(!notControl.header() && !notControl.wrapee());
}






void tst_sceneItems::connectionThroughOwnPort()
{
    tstComposition c;
    // The proxy is declared after c and so is destroyed before it. That is why the test ends by
    // taking it off groupNode, whose receiver list would otherwise keep the address of a dead
    // object.
    moxComposerTransmitterProxy in;
    auto *groupNode = c.own(new moxComposerNodeComposite);
    groupNode->appendReceiver(&in);
    auto *group = c.add<moxComposerSceneNodeComposite>(groupNode, nullptr, QStringLiteral("G"));
    tstLeaf *childNode = portLeaf(c, "child", 1, 0);
    moxComposerSceneNodeLeaf *child = c.leaf(childNode, group);
    tstLeaf *sourceNode = portLeaf(c, "source", 0, 1);
    moxComposerSceneNodeLeaf *source = c.leaf(sourceNode);
    // The inner edge starts at the group's own input port and ends at the child inside. The proxy
    // stands behind that port, so the link shows up as the child's receiver in the proxy's next()
    // list.
    moxComposerSceneEdge *inner = c.edge(group, 0, child, 0, group, true, false);
    QVERIFY(in.next().contains(childNode->receivers().first()));
    moxComposerSceneEdge *outer = c.edge(source, 0, group, 0);
    // Marks follow the links of the connection, also inside the group.
    moxComposerTransmitterLinkList valid, invalid;
    // Emitter and proxy are parted and joined again so that these calls fill the two link lists.
    // moxComposerPropagateEdgeValidity() turns the lists into marks, and the inner edge becomes
    // valid too, although only the outer one starts at the emitter.
    moxComposerTransmitter::onTransmittersDisconnected(sourceNode->emitters().first(), &in, invalid);
    moxComposerTransmitter::onTransmittersConnected(sourceNode->emitters().first(), &in, valid, invalid);
    moxComposerPropagateEdgeValidity(c.root, valid, invalid);
    QVERIFY(outer->valid());
    QVERIFY(inner->valid());
    // Cutting the outer connection reaches through the proxy: the inner edge still exists but
    // turns invalid, and the child's input pointer is null again.
    moxComposerTransmitterDisconnection(c.root, c.root, outer, true);
    QVERIFY(outer->invalid());
    QVERIFY(inner->invalid());
    QCOMPARE(childNode->input<long long>(0), nullptr);
    groupNode->removeReceiver(&in);
}


void tst_sceneItems::viewAndMachine()
{
    moxComposerGraphView view;
    QCOMPARE(view.windowTitle(), QStringLiteral("Graph"));
    QCOMPARE(view.frameShape(), QFrame::NoFrame);
    QCOMPARE(view.viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    QVERIFY(!view.testAttribute(Qt::WA_MacShowFocusRect));
    moxComposerMachine machine;
    // state is destroyed before machine and leaves its parent's child list then, so machine does
    // not try to delete an object that lives on the stack.
    moxComposerMachineState state(&machine);
    QCOMPARE(state.parent(), &machine);
}

void tst_sceneItems::pictureOfGraphView()
{
    tstComposition c;
    auto *condNode = c.own(new tstLeaf("Condition", [](tstLeaf *l) { l->boolean = true; }));
    condNode->addOutput<bool>(&condNode->boolean);
    moxComposerSceneNodeLeaf *cond = c.leaf(condNode);
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    c.edge(cond, 0, control->header(), 0);
    c.leaf(QStringLiteral("Then leaf"), control->block(QStringLiteral("Then")));
    c.leaf(QStringLiteral("Else leaf"), control->block(QStringLiteral("Else")));
    moxComposerEvaluator evaluator;
    evaluator.setGraph(&c.graph);
    evaluator.setNotify(false);
    evaluator.run();
    // The break point is set after the call to run(), so the picture shows the graph with it in
    // place without that call having started with it.
    for (moxComposerGraphNode *node : c.graph.nodes()) {
        if (node->title() == QStringLiteral("Else leaf"))
            node->setBreakPoint(true);
    }
    // layout() comes before the scene rectangle is computed, because itemsBoundingRect() reads the
    // items where they stand at that moment.
    c.graph.layout();
    moxComposerGraphView view;
    view.setScene(&c.graph);
    view.resize(1100, 700);
    view.setSceneRect(c.graph.itemsBoundingRect().adjusted(-20, -20, 20, 20));
    view.show();
    QVERIFY(view.grab().save(picturePath(QStringLiteral("composer-graph-if.png"))));
}

void tst_sceneItems::pictureOfItems()
{
    QGraphicsScene scene;
    tstComposition c;
    auto *leaf = new moxComposerSceneNodeLeaf;
    leaf->wrap(portLeaf(c, "Leaf", 1, 2));
    leaf->setPos(0, 0);
    scene.addItem(leaf);
    moxComposerTransmitterProxy in;
    auto *groupNode = c.own(new moxComposerNodeComposite);
    groupNode->appendReceiver(&in);
    auto *group = new moxComposerSceneNodeComposite;
    group->wrap(groupNode);
    group->setTitle(QStringLiteral("Group"));
    group->layout();
    group->setPos(250, 0);
    scene.addItem(group);
    moxComposerNodeControlIf ifNode;
    auto *control = new moxComposerSceneNodeControl;
    control->wrap(&ifNode);
    control->setPos(450, 0);
    scene.addItem(control);
    auto *note = new moxComposerSceneNote;
    note->setPos(800, 100);
    scene.addItem(note);
    auto *edge = new moxComposerSceneEdge;
    scene.addItem(edge);
    edge->setSource(leaf->outputPorts().first());
    edge->setDestination(group->inputPorts().first());
    edge->validate();
    auto *second = new moxComposerSceneEdge;
    scene.addItem(second);
    second->setSource(leaf->outputPorts().at(1));
    second->setDestination(control->header()->inputPorts().first());
    QGraphicsView view(&scene);
    view.resize(1000, 380);
    view.setSceneRect(scene.itemsBoundingRect().adjusted(-20, -20, 20, 20));
    view.show();
    QVERIFY(view.grab().save(picturePath(QStringLiteral("composer-scene-items.png"))));
    // scene is declared first and would be destroyed last, after ifNode and c. Clearing it here
    // deletes the items, which it owns since addItem(), while the nodes they wrap still exist.
    scene.clear();
    groupNode->removeReceiver(&in);
}

QTEST_MAIN(tst_sceneItems)
#include "tst_sceneItems.moc"
