// The first form of the scene items, the edge-to-transmitter utilities, and pictures of a graph
// view and of the items.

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
    const QString dir = qEnvironmentVariable("MOX_PICTURE_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    return QDir(dir).absoluteFilePath(name);
}

} // namespace

class tst_sceneItems : public QObject
{
    Q_OBJECT

private slots:
    void leafWrap();
    void leafWithoutPorts();
    void composite();
    void controlWrap();
    void controlBlockSize();
    void portOwner();
    void edgeLink_data();
    void edgeLink();
    void note();
    void connectionThroughOwnPort();
    void brothers();
    void viewAndMachine();
    void pictureOfGraphView();
    void pictureOfItems();
};

void tst_sceneItems::leafWrap()
{
    tstComposition c;
    tstLeaf *node = portLeaf(c, "A", 1, 2);
    node->setInputLabelHint(QStringLiteral("x"), 0);
    moxComposerSceneNodeLeaf leaf;
    leaf.wrap(node);
    QCOMPARE(leaf.wrapee(), node);
    QCOMPARE(leaf.title(), QStringLiteral("A"));
    QCOMPARE(leaf.toolTip(), QStringLiteral("tstLeaf"));
    QCOMPARE(leaf.rect(), QRectF(0, 0, 150, 65));
    QCOMPARE(leaf.boundingRect(), QRectF(-2, -2, 154, 69));
    QCOMPARE(leaf.inputPorts().count(), 1);
    QCOMPARE(leaf.outputPorts().count(), 2);
    QCOMPARE(leaf.inputPorts().first()->pos(), QPointF(10, 25));
    QCOMPARE(leaf.outputPorts().at(0)->pos(), QPointF(130, 25));
    QCOMPARE(leaf.outputPorts().at(1)->pos(), QPointF(130, 45));
    QCOMPARE(leaf.inputPorts().first()->label(), QStringLiteral("x"));
    QCOMPARE(leaf.outputPorts().first()->label(), QStringLiteral("port"));
    QCOMPARE(leaf.outputPorts().first()->type(), moxComposerScenePort::Output);
    QVERIFY(leaf.flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(leaf.flags() & QGraphicsItem::ItemIsSelectable);
}

void tst_sceneItems::leafWithoutPorts()
{
    tstComposition c;
    moxComposerSceneNodeLeaf leaf;
    QCOMPARE(leaf.rect(), QRectF(0, 0, 150, 50));
    leaf.wrap(portLeaf(c, "A", 0, 0));
    QCOMPARE(leaf.rect(), QRectF(0, 0, 150, 50));
    leaf.setEmbedded(true);
    leaf.resize(150.7, 50);
    leaf.layout();
    QCOMPARE(leaf.rect(), QRectF(0, 0, 150, 30));
}

void tst_sceneItems::composite()
{
    moxComposerSceneNodeComposite composite;
    QCOMPARE(composite.rect(), QRectF(0, 0, 150, 50));
    QCOMPARE(composite.boundingRect(), QRectF(-2, -2, 154, 54));
    QCOMPARE(composite.title(), QStringLiteral("Composite"));
    QVERIFY(!composite.root());
    tstLeaf leafNode(QStringLiteral("A"));
    composite.wrap(&leafNode); // not a composite node: nothing
    QVERIFY(!composite.wrapee());
    QCOMPARE(composite.title(), QStringLiteral("Composite"));
    moxComposerSceneNodeLeaf a, b;
    moxComposerSceneNote note;
    moxComposerSceneEdge edge;
    composite.addNode(&b);
    composite.addNode(&a);
    composite.addNote(&note);
    composite.addEdge(&edge);
    QCOMPARE(composite.nodes(), moxComposerSceneNodeList({&b, &a}));
    QCOMPARE(composite.notes(), moxComposerSceneNoteList({&note}));
    QCOMPARE(composite.edges(), moxComposerSceneEdgeList({&edge}));
    composite.removeNode(&b);
    QCOMPARE(composite.nodes(), moxComposerSceneNodeList({&a}));
}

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
    QCOMPARE(control.blocks().first()->pos(), QPointF(0, 30));
    QCOMPARE(control.footer()->pos(), QPointF(0, 270));
    QCOMPARE(control.blocks().at(1)->inputPorts().count(), 1);

    tstLeaf leafNode(QStringLiteral("A"));
    moxComposerSceneNodeControl notControl;
    notControl.wrap(&leafNode);
    QVERIFY(!notControl.header() && !notControl.wrapee());
}

void tst_sceneItems::controlBlockSize()
{
    moxComposerNodeControlIf node;
    moxComposerSceneNodeControl control;
    control.wrap(&node);
    moxComposerSceneNodeComposite *then = control.block(QStringLiteral("Then"));
    control.setBlockSize(then, 0, 30, 200, 50);
    QCOMPARE(control.blockRect(then), QRectF(0, 30, 200, 50));
    moxComposerSceneNodeComposite foreign;
    control.setBlockSize(&foreign, 1, 2, 3, 4);
    QCOMPARE(control.blockRect(&foreign), QRectF());
}

void tst_sceneItems::portOwner()
{
    tstComposition c;
    moxComposerNodeControlIf node;
    moxComposerSceneNodeControl control;
    control.wrap(&node);
    moxComposerScenePort *headerPort = control.header()->inputPorts().first();
    QCOMPARE(headerPort->node(), control.header());
    QCOMPARE(headerPort->owner(), &control);
    moxComposerSceneNodeLeaf inner;
    inner.wrap(portLeaf(c, "A", 1, 0));
    inner.setParent(control.block(QStringLiteral("Then")));
    QCOMPARE(inner.inputPorts().first()->owner(), &inner);
    moxComposerScenePort *port = inner.inputPorts().first();
    QCOMPARE(port->loop(), 0);
    port->setLoop(2);
    QCOMPARE(port->loop(), 2);
    QCOMPARE(port->boundingRect(), QRectF(0, 0, 10, 10));
    QCOMPARE(port->parentItem(), &inner);
}

void tst_sceneItems::edgeLink_data()
{
    QTest::addColumn<QString>("ends");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("sourceOutputs");
    QTest::addColumn<int>("destinationInputs");
    QTest::newRow("output to input") << "a.out b.in" << true << 1 << 1;
    QTest::newRow("missing source") << "- b.in" << false << 0 << 0;
    QTest::newRow("missing destination") << "a.out -" << false << 0 << 0;
    QTest::newRow("same port") << "a.out a.out" << false << 0 << 0;
    QTest::newRow("same item") << "a.out a.in" << false << 0 << 0;
    QTest::newRow("input to input") << "a.in b.in" << true << 0 << 1;
    QTest::newRow("output to output") << "a.out b.out" << true << 1 << 0;
}

void tst_sceneItems::edgeLink()
{
    QFETCH(QString, ends);
    QFETCH(bool, linked);
    QFETCH(int, sourceOutputs);
    QFETCH(int, destinationInputs);
    tstComposition c;
    moxComposerSceneNodeLeaf a, b;
    a.wrap(portLeaf(c, "A", 1, 1));
    b.wrap(portLeaf(c, "B", 1, 1));
    auto port = [&](const QString &spelling) -> moxComposerScenePort * {
        if (spelling == "-")
            return nullptr;
        moxComposerSceneNodeLeaf &item = spelling.startsWith('a') ? a : b;
        return spelling.endsWith("in") ? item.inputPorts().first() : item.outputPorts().first();
    };
    moxComposerSceneEdge edge;
    edge.setSource(port(ends.section(' ', 0, 0)));
    edge.setDestination(port(ends.section(' ', 1, 1)));
    QCOMPARE(edge.link(false), linked);
    moxComposerSceneNodeLeaf &source =
        edge.source() ? *static_cast<moxComposerSceneNodeLeaf *>(edge.source()->node()) : a;
    QCOMPARE(source.outputEdges().count(), sourceOutputs);
    QCOMPARE(b.inputEdges().count() +
                 (edge.destination() && edge.destination()->node() == &a ? a.inputEdges().count() : 0),
             destinationInputs);
    if (linked) {
        QVERIFY(edge.unlink());
        QVERIFY(a.outputEdges().isEmpty() && b.inputEdges().isEmpty());
    }
}

void tst_sceneItems::note()
{
    moxComposerSceneNote note;
    QCOMPARE(note.boundingRect(), QRectF(-100, -100, 200, 200));
    QCOMPARE(note.text(), QStringLiteral("Note"));
    QCOMPARE(note.zValue(), -4000.0);
    note.setText(QStringLiteral("a remark"));
    QCOMPARE(note.text(), QStringLiteral("a remark"));
    note.setSize(QSizeF(300, 120));
    QCOMPARE(note.boundingRect(), QRectF(-100, -100, 300, 120));
    moxComposerSceneNodeComposite owner;
    note.setParent(&owner);
    QCOMPARE(note.parent(), &owner);
}

void tst_sceneItems::connectionThroughOwnPort()
{
    tstComposition c;
    moxComposerTransmitterProxy in;
    auto *groupNode = c.own(new moxComposerNodeComposite);
    groupNode->appendReceiver(&in);
    auto *group = c.add<moxComposerSceneNodeComposite>(groupNode, nullptr, QStringLiteral("G"));
    tstLeaf *childNode = portLeaf(c, "child", 1, 0);
    moxComposerSceneNodeLeaf *child = c.leaf(childNode, group);
    tstLeaf *sourceNode = portLeaf(c, "source", 0, 1);
    moxComposerSceneNodeLeaf *source = c.leaf(sourceNode);
    moxComposerSceneEdge *inner = c.edge(group, 0, child, 0, group, true, false);
    QVERIFY(in.next().contains(childNode->receivers().first()));
    moxComposerSceneEdge *outer = c.edge(source, 0, group, 0);
    // Marks follow the links of the connection, also inside the group.
    moxComposerTransmitterLinkList valid, invalid;
    moxComposerTransmitter::onTransmittersDisconnected(sourceNode->emitters().first(), &in, invalid);
    moxComposerTransmitter::onTransmittersConnected(sourceNode->emitters().first(), &in, valid, invalid);
    moxComposerPropagateEdgeValidity(c.root, valid, invalid);
    QVERIFY(outer->valid());
    QVERIFY(inner->valid());
    moxComposerTransmitterDisconnection(c.root, c.root, outer, true);
    QVERIFY(outer->invalid());
    QVERIFY(inner->invalid());
    QCOMPARE(childNode->input<long long>(0), nullptr);
    groupNode->removeReceiver(&in);
}

void tst_sceneItems::brothers()
{
    moxComposerSceneNodeComposite one, two;
    moxComposerSceneNodeLeaf a, b;
    moxComposerSceneNote note;
    a.setParent(&one);
    b.setParent(&one);
    note.setParent(&two);
    QVERIFY(areBrothers(moxComposerSceneNodeList()));
    QVERIFY(areBrothers(moxComposerSceneNoteList()));
    QVERIFY(areBrothers(moxComposerSceneNodeList(), moxComposerSceneNoteList()));
    QVERIFY(areBrothers(moxComposerSceneNodeList({&a, &b})));
    QVERIFY(!areBrothers(moxComposerSceneNodeList({&a, &b}), moxComposerSceneNoteList({&note})));
    QVERIFY(areBrothers(moxComposerSceneNodeList(), moxComposerSceneNoteList({&note})));
}

void tst_sceneItems::viewAndMachine()
{
    moxComposerGraphView view;
    QCOMPARE(view.windowTitle(), QStringLiteral("Graph"));
    QCOMPARE(view.frameShape(), QFrame::NoFrame);
    QCOMPARE(view.viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    QVERIFY(!view.testAttribute(Qt::WA_MacShowFocusRect));
    moxComposerMachine machine;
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
    for (moxComposerGraphNode *node : c.graph.nodes()) {
        if (node->title() == QStringLiteral("Else leaf"))
            node->setBreakPoint(true);
    }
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
    scene.clear();
    groupNode->removeReceiver(&in);
}

QTEST_MAIN(tst_sceneItems)
#include "tst_sceneItems.moc"
