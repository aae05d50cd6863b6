// The item base and the leaf item: lists, wrap, geometry, gradient, parent relayout and paint.

#include "sceneItemFixtures.h"

#include <moxComposer/moxComposerSceneNote>

class tst_sceneLeaf : public QObject
{
    Q_OBJECT

private slots:
    void baseLists();
    void wrap();
    void geometry_data();
    void geometry();
    void resizeLaysNothingOut();
    void gradient_data();
    void gradient();
    void gradientIsKept();
    void flattenedParentGrows();
    void resizeReachesTheSceneIndex();
    void paintsBoxAndTitle();
};

void tst_sceneLeaf::baseLists()
{
    moxComposerSceneNodeLeaf leaf;
    moxComposerSceneEdge a, b;
    // An edge added twice is listed twice, and one removal takes out every occurrence: {a, a, b}
    // becomes {b}. Changing the list returned by inputEdges() does not touch the leaf's own.
    leaf.addInputEdge(&a);
    leaf.addInputEdge(&a);
    leaf.addInputEdge(&b);
    leaf.addOutputEdge(&b);
    QCOMPARE(leaf.inputEdges(), moxComposerSceneEdgeList({&a, &a, &b}));
    moxComposerSceneEdgeList copy = leaf.inputEdges();
    copy.clear();
    QCOMPARE(leaf.inputEdges().count(), 3);
    leaf.removeInputEdge(&a);
    QCOMPARE(leaf.inputEdges(), moxComposerSceneEdgeList({&b}));
    leaf.removeOutputEdge(&a); // not there: nothing
    QCOMPARE(leaf.outputEdges(), moxComposerSceneEdgeList({&b}));

    // The leaf is the port's parent item and so deletes it in the end. The port list is separate
    // from that: adding neither places the port nor filters a repeat, and removal leaves the
    // parent as it is.
    auto *port = new moxComposerScenePort(moxComposerScenePort::Input, &leaf);
    leaf.addInputPort(port);
    leaf.addInputPort(port);
    QCOMPARE(leaf.inputPorts().count(), 2);
    QCOMPARE(port->pos(), QPointF(0, 0)); // no layout
    leaf.removeInputPort(port);
    QVERIFY(leaf.inputPorts().isEmpty());
    QCOMPARE(port->parentItem(), &leaf); // not deleted
    QCOMPARE(leaf.rect(), QRectF(0, 0, 150, 50));
}

void tst_sceneLeaf::wrap()
{
    tstComposition c;
    tstLeaf *node = tstPortLeaf(c, "Adder", 2, 1);
    // Hints are set before wrap(), which makes the ports with their labels. The second input has
    // no hint and gets the label "port".
    node->setInputLabelHint(QStringLiteral("left"), 0);
    node->setOutputLabelHint(QStringLiteral("sum"), 0);
    moxComposerSceneNodeLeaf leaf;
    leaf.setTitle(QStringLiteral("old"));
    leaf.wrap(node);
    QCOMPARE(leaf.wrapee(), node);
    QCOMPARE(leaf.title(), QStringLiteral("Adder"));
    QCOMPARE(leaf.toolTip(), QStringLiteral("tstLeaf"));
    QStringList labels;
    for (moxComposerScenePort *port : leaf.inputPorts() + leaf.outputPorts())
        labels << port->label();
    QCOMPARE(labels, QStringList({"left", "port", "sum"}));
    QCOMPARE(leaf.inputPorts().at(1)->type(), moxComposerScenePort::Input);
    QCOMPARE(leaf.outputPorts().at(0)->type(), moxComposerScenePort::Output);
    QCOMPARE(leaf.outputPorts().at(0)->node(), &leaf);
    QVERIFY(leaf.flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(leaf.flags() & QGraphicsItem::ItemIsSelectable);
}

void tst_sceneLeaf::geometry_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<double>("width");
    QTest::addColumn<QRectF>("rect");
    // Ports sit 10 from the sides, 20 apart, below a header band of 15 (none when embedded).
    QTest::newRow("one in, two out") << 1 << 2 << false << 150.0 << QRectF(0, 0, 150, 65);
    // The height follows the side with more ports: 20 for each, plus 10, plus the header band.
    // Four outputs give 80 + 10 + 15 = 105, two embedded inputs 40 + 10 = 50. Without ports it is
    // 50, or 30 when embedded.
    QTest::newRow("three each: input side") << 3 << 3 << false << 150.0 << QRectF(0, 0, 150, 85);
    QTest::newRow("more outputs") << 1 << 4 << false << 150.0 << QRectF(0, 0, 150, 105);
    QTest::newRow("no port") << 0 << 0 << false << 150.0 << QRectF(0, 0, 150, 50);
    QTest::newRow("no port, fractional width kept") << 0 << 0 << false << 150.7 << QRectF(0, 0, 150.7, 50);
    QTest::newRow("no port, embedded") << 0 << 0 << true << 150.0 << QRectF(0, 0, 150, 30);
    QTest::newRow("embedded, two on one side") << 2 << 1 << true << 150.0 << QRectF(0, 0, 150, 50);
    // The width loses its fraction when the item has ports or is embedded, by cutting and not by
    // rounding: 200.9 becomes 200. A leaf with neither keeps its 150.7.
    QTest::newRow("fractional width with ports") << 1 << 0 << false << 150.7 << QRectF(0, 0, 150, 45);
    QTest::newRow("fractional width embedded") << 0 << 0 << true << 200.9 << QRectF(0, 0, 200, 30);
}

void tst_sceneLeaf::geometry()
{
    QFETCH(int, inputs);
    QFETCH(int, outputs);
    QFETCH(bool, embedded);
    QFETCH(double, width);
    QFETCH(QRectF, rect);
    tstComposition c;
    moxComposerSceneNodeLeaf leaf;
    leaf.wrap(tstPortLeaf(c, "A", inputs, outputs));
    leaf.setEmbedded(embedded);
    // resize() sets only the box, so layout() must follow to derive the height and the port places
    // from the port counts, the embedded flag and the new width.
    leaf.resize(width, leaf.rect().height());
    leaf.layout();
    QCOMPARE(leaf.rect(), rect);
    QCOMPARE(leaf.boundingRect(), rect.adjusted(-2, -2, 2, 2));
    const double header = embedded ? 0 : 15;
    for (int i = 0; i < inputs; ++i)
        QCOMPARE(leaf.inputPorts().at(i)->pos(), QPointF(10, i * 20 + 10 + header));
    for (int i = 0; i < outputs; ++i)
        QCOMPARE(leaf.outputPorts().at(i)->pos(), QPointF(rect.right() - 20, i * 20 + 10 + header));
}

void tst_sceneLeaf::resizeLaysNothingOut()
{
    tstComposition c;
    moxComposerSceneNodeLeaf leaf;
    leaf.wrap(tstPortLeaf(c, "A", 0, 1));
    leaf.setPos(5, 7);
    leaf.resize(300, 20);
    QCOMPARE(leaf.rect(), QRectF(0, 0, 300, 20));
    QCOMPARE(leaf.pos(), QPointF(5, 7));
    // The port still stands where wrap() put it for a width of 150, at x = 150 - 20 and y = 10 +
    // 15. A layout at this width would move it to x = 280 and replace the height of 20 by 45.
    QCOMPARE(leaf.outputPorts().first()->pos(), QPointF(130, 25));
}

void tst_sceneLeaf::gradient_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    QTest::newRow("process") << "process" << QColor(Qt::red).lighter(150) << QColor(Qt::darkRed);
    QTest::newRow("data") << "data" << QColor(Qt::blue).lighter(150) << QColor(Qt::darkBlue);
    QTest::newRow("view") << "view" << QColor(Qt::green).lighter(150) << QColor(Qt::darkGreen);
    QTest::newRow("other") << "other" << QColor(Qt::gray).lighter(150) << QColor(Qt::darkGray);
    QTest::newRow("no wrapee") << "none" << QColor(Qt::gray).lighter(150) << QColor(Qt::darkGray);
}

void tst_sceneLeaf::gradient()
{
    QFETCH(QString, kind);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    tstProcessLeaf process;
    tstDataLeaf data;
    tstViewLeaf view;
    tstLeaf other(QStringLiteral("other"));
    moxComposerSceneNodeLeaf leaf;
    // wrap() picks the colours by the kind of node. Without a node it is layout() that builds the
    // gradient, in the same gray as for a node of no special kind.
    if (kind == "process")
        leaf.wrap(&process);
    else if (kind == "data")
        leaf.wrap(&data);
    else if (kind == "view")
        leaf.wrap(&view);
    else if (kind == "other")
        leaf.wrap(&other);
    else
        leaf.layout();
    const QGradientStops stops = leaf.gradient().stops();
    QCOMPARE(stops.count(), 3);
    QCOMPARE(stops.at(0), QGradientStop(0, light));
    // Stops are fractions of the height, so the dark colour sits 10 below the top whatever the
    // size: in a box 50 high the stop is at 0.2.
    QCOMPARE(stops.at(1), QGradientStop(10 / leaf.rect().height(), dark));
    QCOMPARE(stops.at(2), QGradientStop(1, dark.darker(200)));
    QCOMPARE(leaf.gradient().start(), QPointF(0, 0));
    QCOMPARE(leaf.gradient().finalStop(), QPointF(0, leaf.rect().height()));
}

void tst_sceneLeaf::gradientIsKept()
{
    tstProcessLeaf process;
    moxComposerSceneNodeLeaf leaf;
    leaf.wrap(&process);
    const QLinearGradient before = leaf.gradient();
    tstDataLeaf data;
    // The gradient is made once. Wrapping a node of another kind leaves the red colours, and
    // neither the new size nor layout() moves the end point.
    leaf.wrap(&data); // another implementation behind the item
    leaf.resize(300, 200);
    leaf.layout();
    QCOMPARE(leaf.gradient().stops(), before.stops());
    QCOMPARE(leaf.gradient().finalStop(), before.finalStop());
}

void tst_sceneLeaf::flattenedParentGrows()
{
    tstComposition c;
    moxComposerSceneNodeComposite *group = c.composite(QStringLiteral("G"));
    moxComposerSceneNodeLeaf *leaf = c.leaf(QStringLiteral("A"), group);
    group->flatten();
    leaf->setPos(400, 300);
    leaf->layout();
    // The frame covers the saved place (0, 0, 150 x 50) and the leaf, 50 around.
    QCOMPARE(group->pos(), QPointF(-50, -50));
    // Nothing is called on the group after flatten(); its frame follows from the calls on the
    // child. 554 is the child's x of 400 plus 154, the width of its bounding rectangle with 2 on
    // either side, and 354 is 300 + 54. The further 100 is the margin of 50 on both sides.
    QCOMPARE(group->rect(), QRectF(0, 0, 554 + 100, 354 + 100));
    // The root never relayouts for a child.
    moxComposerSceneNodeLeaf *top = c.leaf(QStringLiteral("B"));
    top->setPos(900, 900);
    top->layout();
    QCOMPARE(c.root->rect(), QRectF(0, 0, 150, 50));
}

void tst_sceneLeaf::resizeReachesTheSceneIndex()
{
    tstComposition c;
    QGraphicsScene scene;
    moxComposerSceneNodeLeaf leaf;
    leaf.wrap(tstPortLeaf(c, "A", 1, 0));
    scene.addItem(&leaf);
    QVERIFY(scene.items(QPointF(100, 100)).isEmpty());
    // A scene may index items by their bounds, so an item has to announce a size change or lookups
    // miss it. The point (100, 100) lies outside at first, inside at 200 x 200, and outside again
    // once layout() cuts the height to 45 for one port.
    leaf.resize(200, 200);
    QVERIFY(scene.items(QPointF(100, 100)).contains(&leaf));
    leaf.layout();
    QVERIFY(!scene.items(QPointF(100, 100)).contains(&leaf));
    scene.removeItem(&leaf);
}

void tst_sceneLeaf::paintsBoxAndTitle()
{
    tstComposition c;
    QGraphicsScene scene;
    moxComposerSceneNodeLeaf leaf;
    leaf.wrap(tstPortLeaf(c, "A title far too long for the box of a leaf item", 0, 0));
    scene.addItem(&leaf);
    // The rendered area starts at -2, so an image pixel is the scene coordinate plus 2: column
    // 144, where the right margin check begins, is x = 142. Equal red and blue at the sampled
    // point mean gray, the colour of a leaf of no special kind.
    const QImage image = tstRender(scene, QRectF(-2, -2, 154, 54));
    // The gradient's middle stop at y = 10, and the white title in the upper band.
    QCOMPARE(QColor(image.pixel(50 + 2, 40 + 2)).red(), QColor(image.pixel(50 + 2, 40 + 2)).blue());
    QVERIFY(tstCount(image, QRect(0, 0, 154, 20), Qt::white) > 10);
    QCOMPARE(tstCount(image, QRect(0, 30, 154, 20), Qt::white), 0);
    // The elided title fits the box: no white pixel at the right margin.
    QCOMPARE(tstCount(image, QRect(150 - 8 + 2, 0, 10, 54), Qt::white), 0);
    scene.removeItem(&leaf);
}

QTEST_MAIN(tst_sceneLeaf)
#include "tst_sceneLeaf.moc"
