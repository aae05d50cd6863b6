// Edge items: registration with their end nodes, the curve, its adjustment and the colours.

#include "sceneItemFixtures.h"

// Checks an edge item from its two ports to the pixels it draws. link() enters the edge in the
// lists of its end nodes, adjust() computes the outline between the ends, and the marks set on the
// edge choose its colour. The tests use leaves with a given number of ports and compare those
// lists, points on the outline, and one rendered pixel. The outline is recomputed only while the
// edge is visible and has both ends, so the order of setting ends, hiding and adjusting matters.
class tst_sceneEdges : public QObject
{
    Q_OBJECT

private slots:
    void link_data();
    void link();
    void curve();
    void adjustNeedsBothEndsAndVisibility();
    void colour_data();
    void colour();
    void followsItsNodes();
};

// Each end is spelled as node and port, with "-" for a missing one. The holders column names the
// lists that must contain the edge after link().
void tst_sceneEdges::link_data()
{
    QTest::addColumn<QString>("ends");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("holders");
    QTest::newRow("missing source") << "- b.in" << false << "";
    QTest::newRow("missing destination") << "a.out -" << false << "";
    QTest::newRow("same port") << "a.out a.out" << false << "";
    QTest::newRow("one node") << "a.out a.in" << false << "";
    QTest::newRow("output to input") << "a.out b.in" << true << "a.outputs b.inputs";
    // The source node lists an edge only under an output port and the destination node only under
    // an input port, so here just b holds it.
    QTest::newRow("input to input") << "a.in b.in" << true << "b.inputs";
    QTest::newRow("output to output") << "a.out b.out" << true << "a.outputs";
}

void tst_sceneEdges::link()
{
    QFETCH(QString, ends);
    QFETCH(bool, linked);
    QFETCH(QString, holders);
    tstComposition c;
    moxComposerSceneNodeLeaf a, b;
    a.wrap(tstPortLeaf(c, "A", 1, 1));
    b.wrap(tstPortLeaf(c, "B", 1, 1));
    auto port = [&](const QString &spelling) -> moxComposerScenePort * {
        if (spelling == "-")
            return nullptr;
        moxComposerSceneNodeLeaf &item = spelling.startsWith('a') ? a : b;
        return spelling.endsWith("in") ? item.inputPorts().first() : item.outputPorts().first();
    };
    // The edge is declared after both leaves and so is destroyed first, while its ports still
    // exist.
    moxComposerSceneEdge edge;
    edge.setSource(port(ends.section(' ', 0, 0)));
    edge.setDestination(port(ends.section(' ', 1, 1)));
    QCOMPARE(edge.link(false), linked);
    QStringList held;
    if (!a.inputEdges().isEmpty())
        held << "a.inputs";
    if (!a.outputEdges().isEmpty())
        held << "a.outputs";
    if (!b.inputEdges().isEmpty())
        held << "b.inputs";
    if (!b.outputEdges().isEmpty())
        held << "b.outputs";
    QCOMPARE(held.join(' '), holders);
    // unlink() succeeds whenever both ends are set, even for the two rows in which link() refused
    // the edge.
    QCOMPARE(edge.unlink(), edge.source() && edge.destination());
    QVERIFY(a.inputEdges().isEmpty() && a.outputEdges().isEmpty());
    QVERIFY(b.inputEdges().isEmpty() && b.outputEdges().isEmpty());
}

void tst_sceneEdges::curve()
{
    moxComposerSceneEdge edge;
    QVERIFY(edge.path().isEmpty());
    QCOMPARE(edge.zValue(), 0.0);
    QVERIFY(edge.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!(edge.flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(!edge.parentItem());
    edge.adjust(QPointF(0, 0), QPointF(200, 100));
    QPainterPath curve(QPointF(0, 0));
    // The control points are level with their ends, so the curve leaves and arrives horizontally.
    curve.cubicTo(QPointF(150, 0), QPointF(50, 100), QPointF(200, 100));
    QPainterPathStroker stroker;
    // The path is the outline of a stroke 3 wide, so on a straight line it reaches 1.5 to each
    // side: 1 is inside and 4 is outside.
    stroker.setWidth(3);
    stroker.setCapStyle(Qt::RoundCap);
    QCOMPARE(edge.path(), stroker.createStroke(curve));
    QCOMPARE(edge.boundingRect(), edge.path().boundingRect());
    // Picking reaches a few pixels beside the drawn outline.
    edge.adjust(QPointF(0, 0), QPointF(200, 0));
    QVERIFY(edge.path().contains(QPointF(100, 1)));
    QVERIFY(!edge.path().contains(QPointF(100, 4)));
    QVERIFY(edge.shape().contains(QPointF(100, 4)));
    QVERIFY(!edge.shape().contains(QPointF(100, 12)));
}

void tst_sceneEdges::adjustNeedsBothEndsAndVisibility()
{
    tstComposition c;
    moxComposerSceneNodeLeaf a, b;
    a.wrap(tstPortLeaf(c, "A", 0, 1));
    b.wrap(tstPortLeaf(c, "B", 1, 0));
    b.setPos(300, 200);
    moxComposerSceneEdge edge;
    edge.setSource(a.outputPorts().first());
    QVERIFY(edge.path().isEmpty());
    // Setting the second end computes the curve without a call to adjust().
    edge.setDestination(b.inputPorts().first());
    const QPainterPath first = edge.path();
    QVERIFY(!first.isEmpty());
    QVERIFY(first.contains(QPointF(135, 30)));
    // This point is (5, 30) within b at (300, 200). After the move to (600, 400) the same offset
    // gives (605, 430).
    QVERIFY(first.contains(QPointF(305, 230)));
    // Hidden, the curve stays where it was whatever happens to the ends.
    edge.setVisible(false);
    b.setPos(600, 400);
    edge.adjust();
    edge.setDestination(a.outputPorts().first());
    edge.setDestination(b.inputPorts().first());
    QCOMPARE(edge.path(), first);
    // Showing the edge again does not recompute it, so it takes the following adjust() to reach
    // the moved node.
    edge.setVisible(true);
    QCOMPARE(edge.path(), first);
    edge.adjust();
    QVERIFY(edge.path().contains(QPointF(605, 430)));
}

// The rows fix the precedence: selected beats highlighted, highlighted beats valid or invalid, and
// gray is left for an edge with no mark.
void tst_sceneEdges::colour_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("unmarked") << "" << QColor(Qt::gray);
    QTest::newRow("valid") << "valid" << QColor(Qt::green);
    QTest::newRow("invalid") << "invalid" << QColor(Qt::red);
    QTest::newRow("highlighted, never marked") << "highlighted" << QColor(Qt::yellow);
    QTest::newRow("highlighted beats valid") << "valid highlighted" << QColor(Qt::yellow);
    QTest::newRow("selected valid") << "valid selected" << QColor(Qt::magenta);
    QTest::newRow("selected highlighted") << "highlighted selected" << QColor(Qt::magenta);
}

void tst_sceneEdges::colour()
{
    QFETCH(QString, state);
    QFETCH(QColor, colour);
    QGraphicsScene scene;
    moxComposerSceneEdge edge;
    scene.addItem(&edge);
    edge.adjust(QPointF(0, 0), QPointF(200, 0)); // a straight line
    // "invalid" contains "valid", so it must be tested first. For the same reason the check on
    // marked() below expects true for both.
    if (state.contains("invalid"))
        edge.invalidate();
    else if (state.contains("valid"))
        edge.validate();
    QCOMPARE(edge.marked(), state.contains("valid"));
    if (state.contains("highlighted"))
        edge.setConnected(true);
    QCOMPARE(edge.highlighted(), state.contains("highlighted"));
    if (state.contains("selected"))
        edge.setSelected(true);
    const QImage image = tstRender(scene, QRectF(-10, -10, 220, 20));
    // The rendered area starts at (-10, -10), so at one pixel per unit this pixel is scene point
    // (100, 0), the middle of the line.
    QCOMPARE(QColor(image.pixel(110, 10)), colour);
    scene.removeItem(&edge);
}

void tst_sceneEdges::followsItsNodes()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(tstPortLeaf(c, "A", 0, 1));
    moxComposerSceneNodeLeaf *b = c.leaf(tstPortLeaf(c, "B", 1, 0));
    b->setPos(300, 0);
    moxComposerSceneEdge *edge = c.edge(a, 0, b, 0);
    QVERIFY(edge->path().contains(QPointF(305, 30)));
    b->setPos(300, 300);
    // The curve is checked after layout() has run on the moved node, first for the destination's
    // end and then for the source's.
    b->layout();
    QVERIFY(edge->path().contains(QPointF(305, 330)));
    a->setPos(0, 600);
    a->layout();
    QVERIFY(edge->path().contains(QPointF(135, 630)));
}

QTEST_MAIN(tst_sceneEdges)
#include "tst_sceneEdges.moc"
