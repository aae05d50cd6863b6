// Composite items: wrap, the states and their looks, the frame around the content, blocks that
// hide what does not fit, visible(), degrees and refused drags.

#include "sceneItemFixtures.h"

#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerTransmitterProxy>

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QStyleOptionGraphicsItem>

namespace {

// The item alone painted on black, its bounding rectangle at the image's origin.
QImage paintAlone(QGraphicsItem *item)
{
    // The bounding rectangle starts at a negative corner, such as (-2, -2) for the default box, so
    // the painter is shifted by its negation. The box's own (0, 0) then lands on image pixel (2,
    // 2), and nothing drawn left of or above it is cut off.
    const QRectF bounds = item->boundingRect();
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without the fill the colour counts made on the
    // result would vary from run to run.
    image.fill(Qt::black);
    QPainter painter(&image);
    QFont font = painter.font();
    // Smoothed glyph edges would blend the pen colour with the background. Without antialiasing
    // the text keeps its exact colour, which the tests count pixel by pixel.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    option.rect = bounds.toRect();
    item->paint(&painter, &option, nullptr);
    return image;
}

// Inside the box, away from its border.
QRect inner(moxComposerSceneNodeComposite *item)
{
    // The shift by 2 turns item coordinates into those of the image from paintAlone(). For a 150 x
    // 50 box the result is (6, 6, 142, 42): 4 in from each side, then moved by the 2 that the
    // bounding rectangle adds.
    return item->rect().adjusted(4, 4, -4, -4).translated(2, 2).toRect();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row.
class tst_sceneComposites : public QObject
{
    Q_OBJECT

private slots:
    void initial();
    void wrap();
    void states_data();
    void states();
    void frameAroundTheContent();
    void blockHidesWhatDoesNotFit();
    void enteredBlockShowsEverything();
    void visible_data();
    void visible();
    void degrees();
    void edgesByPort();
    void dragsAreRefused();
};

void tst_sceneComposites::initial()
{
    moxComposerSceneNodeComposite composite;
    QCOMPARE(composite.rect(), QRectF(0, 0, 150, 50));
    // The bounding rectangle is 2 wider than the box on each side, hence 154 x 54 for 150 x 50.
    // paintAlone() and inner() rely on this margin.
    QCOMPARE(composite.boundingRect(), QRectF(-2, -2, 154, 54));
    QCOMPARE(composite.title(), QStringLiteral("Composite"));
    QVERIFY(composite.acceptDrops());
    QVERIFY(!composite.root() && !composite.revealed() && !composite.entered() && !composite.flattened());
    QVERIFY(!composite.former());
    // Being root is enough to count as flattened: flatten() is not called here.
    composite.setRoot(true);
    QVERIFY(composite.flattened());
    moxComposerSceneNodeComposite other;
    composite.setFormer(&other);
    QCOMPARE(composite.former(), &other);
}

void tst_sceneComposites::wrap()
{
    tstComposition c;
    moxComposerSceneNodeComposite composite;
    // Wrapping a node of another kind must change nothing: no wrapee, no ports, and the default
    // title stays.
    composite.wrap(tstPortLeaf(c, "leaf", 1, 1)); // not a composite node
    QVERIFY(!composite.wrapee());
    QVERIFY(composite.inputPorts().isEmpty());
    QCOMPARE(composite.title(), QStringLiteral("Composite"));

    moxComposerTransmitterProxy in1, in2, out;
    moxComposerNodeComposite node;
    node.appendReceiver(&in1);
    node.appendReceiver(&in2);
    node.appendEmitter(&out);
    // Only input 0 gets a hint. The output has none and so shows the fallback label "port".
    node.setInputLabelHint(QStringLiteral("first"), 0);
    composite.wrap(&node);
    QCOMPARE(composite.wrapee(), &node);
    QCOMPARE(composite.title(), node.titleHint());
    QCOMPARE(composite.toolTip(), QString());
    QCOMPARE(composite.inputPorts().count(), 2);
    QCOMPARE(composite.inputPorts().first()->label(), QStringLiteral("first"));
    QCOMPARE(composite.outputPorts().first()->label(), QStringLiteral("port"));
    QCOMPARE(composite.rect(), QRectF(0, 0, 150, 50)); // no layout yet
    // Ports exist right after wrap(), but the size and the port places are only worked out by
    // layout(). Two inputs make the box grow from 50 to 65 in height, and the output sits at x =
    // 130, 20 short of the right edge.
    composite.layout();
    QCOMPARE(composite.rect(), QRectF(0, 0, 150, 65));
    QCOMPARE(composite.outputPorts().first()->pos(), QPointF(130, 25));
    // The proxies are locals like the node, so they are taken out of it while all of them are
    // still alive.
    node.removeReceiver(&in1);
    node.removeReceiver(&in2);
    node.removeEmitter(&out);
}

void tst_sceneComposites::states_data()
{
    // Each word in this column is a call made in order on the item. A leading "block" is no call:
    // it selects a control's block instead of a plain group.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("revealed");
    // The colour in which the title is drawn, not its text.
    QTest::addColumn<QColor>("title");
    // Compared with both the movable and the selectable flag, as the two are expected to change
    // together.
    QTest::addColumn<bool>("movable");
    const QColor white(Qt::white);
    const QColor gray(Qt::darkGray);
    QTest::newRow("collapsed") << "" << QSizeF(150, 50) << false << white << true;
    QTest::newRow("flattened") << "flatten" << QSizeF(300, 200) << true << gray << true;
    QTest::newRow("entered") << "enter" << QSizeF(300, 200) << true << gray << false;
    QTest::newRow("left") << "enter leave" << QSizeF(150, 50) << false << white << true;
    // Leaving keeps a flattened group revealed, and (as unreveal() has it) fixed in place.
    QTest::newRow("left while flattened") << "flatten enter leave" << QSizeF(300, 200) << true << gray << false;
    QTest::newRow("unflattened while entered") << "flatten enter unflatten" << QSizeF(300, 200) << true << gray
                                               << false;
    QTest::newRow("block") << "block" << QSizeF(200, 120) << true << gray << false;
    // An entered block differs from an entered group in its title colour: white here, dark gray
    // there, at the same size of 300 x 200.
    QTest::newRow("entered block") << "block enter" << QSizeF(300, 200) << true << white << false;
}

void tst_sceneComposites::states()
{
    QFETCH(QString, steps);
    QFETCH(QSizeF, size);
    QFETCH(bool, revealed);
    QFETCH(QColor, title);
    QFETCH(bool, movable);
    tstComposition c;
    moxComposerSceneNodeComposite *item = nullptr;
    if (steps.startsWith("block")) {
        item = c.control(new moxComposerNodeControlIf)->block(QStringLiteral("Then"));
        item->setTitle(QStringLiteral("G"));
    } else {
        item = c.composite(QStringLiteral("G"));
    }
    // The child is added before the steps run, so revealing the item has some content to show.
    c.leaf(QStringLiteral("child"), item);
    for (const QString &step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "flatten")
            item->flatten();
        else if (step == "enter")
            item->enter();
        else if (step == "leave")
            item->leave();
        else if (step == "unflatten")
            item->unflatten();
    }
    // The steps change the state, while the size is read after a layout, so this has to come
    // before the comparison of the rectangle.
    item->layout();
    QCOMPARE(item->rect().size(), size);
    QCOMPARE(item->revealed(), revealed);
    QCOMPARE(bool(item->flags() & QGraphicsItem::ItemIsMovable), movable);
    QCOMPARE(bool(item->flags() & QGraphicsItem::ItemIsSelectable), movable);
    const QImage image = paintAlone(item);
    // The opposite title colour must be absent altogether, so a title drawn in the wrong colour
    // fails even if some pixels of the right one are present.
    const QColor other = title == QColor(Qt::white) ? QColor(Qt::darkGray) : QColor(Qt::white);
    QVERIFY(tstCount(image, inner(item), title) > 3);
    QCOMPARE(tstCount(image, inner(item), other), 0);
}

void tst_sceneComposites::frameAroundTheContent()
{
    tstComposition c;
    moxComposerSceneNodeComposite *group = c.composite(QStringLiteral("G"));
    moxComposerSceneNodeLeaf *child = c.leaf(QStringLiteral("child"), group);
    child->resize(36, 26); // a 40 x 30 box
    child->setPos(400, 300);
    // The saved place is where the collapsed box was. With the margin of 2 on each side, its 10 x
    // 10 becomes 14 x 14, so its centre is (410 + 7, 310 + 7) = (417, 317). The 40 x 30 child is
    // moved to share that centre: (417 - 20, 317 - 15) = (397, 302).
    group->setUnrevealPos(QPointF(410, 310));
    group->setUnrevealRect(QRectF(0, 0, 10, 10));
    group->flatten();
    // The content is centred on the saved place first.
    QCOMPARE(child->pos(), QPointF(397, 302));
    group->layout();
    QCOMPARE(group->rect(), QRectF(0, 0, 300, 200));
    // The frame's corner lies 50 left of and 50 above the content: 397 - 50 = 347 and 302 - 50 =
    // 252. Content of 40 x 30 still gets a frame of 300 x 200.
    QCOMPARE(group->pos(), QPointF(347, 252));
    double xMin, xMax, yMin, yMax;
    // The results come back through the arguments, both x values first and then both y values.
    // Here the box is exactly the child's, so the saved place adds nothing to it.
    group->boundingBox(xMin, xMax, yMin, yMax);
    QCOMPARE(QRectF(QPointF(xMin, yMin), QPointF(xMax, yMax)), QRectF(397, 302, 40, 30));
    // A saved place outside the content widens the box.
    group->setUnrevealPos(QPointF(0, 0));
    group->boundingBox(xMin, xMax, yMin, yMax);
    // The far corner stays that of the child, 397 + 40 = 437 and 302 + 30 = 332, while the near
    // corner moves to the saved place at (0, 0).
    QCOMPARE(QRectF(QPointF(xMin, yMin), QPointF(xMax, yMax)), QRectF(0, 0, 437, 332));
}

void tst_sceneComposites::blockHidesWhatDoesNotFit()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    moxComposerSceneNodeComposite *then = control->block(QStringLiteral("Then"));
    moxComposerSceneNodeLeaf *a = c.leaf(tstPortLeaf(c, "a", 0, 1), then);
    moxComposerSceneNodeLeaf *b = c.leaf(tstPortLeaf(c, "b", 1, 0), then);
    moxComposerSceneNodeLeaf *d = c.leaf(QStringLiteral("d"), then);
    moxComposerSceneEdge *e1 = c.edge(a, 0, b, 0, then);
    // A second edge between the same two ports, so that hiding has to reach parallel edges too.
    moxComposerSceneEdge *e2 = c.edge(a, 0, b, 0, then);
    moxComposerSceneNote note;
    then->addNote(&note);
    note.setSize(QSizeF(20, 20));
    note.setPos(105, 130);
    // All three leaves inside the 200 x 120 block at (0, 30): shown.
    a->setPos(5, 35);
    a->resize(40, 30);
    b->setPos(60, 35);
    b->resize(40, 30);
    d->setPos(5, 100);
    d->resize(40, 30);
    // Laying out the control also decides whether its blocks hide their content, so it is called
    // again after the leaf has moved.
    control->layout();
    QVERIFY(!then->obfuscated());
    QVERIFY(a->isVisible() && note.isVisible() && e1->isVisible());
    QImage image = paintAlone(then);
    // A strip in image coordinates just below the middle of the block: for a height of 120 it
    // covers rows 68 to 97, and its width of 204 is the block's 200 plus both margins.
    const QRect countLine(0, int(then->rect().height() / 2) + 8, 204, 30);
    QCOMPARE(tstCount(image, countLine, Qt::darkGray), 0);

    // One leaf partly outside: everything is hidden and the count line is drawn.
    d->setPos(180, 100);
    control->layout();
    QVERIFY(then->obfuscated());
    for (QGraphicsItem *item : QList<QGraphicsItem *>({a, b, d, &note, e1, e2}))
        QVERIFY(!item->isVisible());
    image = paintAlone(then);
    QVERIFY(tstCount(image, countLine, Qt::darkGray) > 10);
    // The dark fill of a hidden content.
    QCOMPARE(QColor(image.pixel(20, 20)).name(), QColor(0, 0, 0).name());
    // The note is a local declared after the composition and so is destroyed before it. The block
    // has to let go of it first.
    then->removeNote(&note);
}

void tst_sceneComposites::enteredBlockShowsEverything()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    moxComposerSceneNodeComposite *then = control->block(QStringLiteral("Then"));
    moxComposerSceneNodeLeaf *far = c.leaf(QStringLiteral("far"), then);
    far->setPos(900, 900);
    control->layout();
    QVERIFY(then->obfuscated());
    QVERIFY(!far->isVisible());
    then->enter();
    then->obfuscate();
    QVERIFY(!then->obfuscated());
    QVERIFY(far->isVisible());
}

void tst_sceneComposites::visible_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("visible");
    QTest::newRow("root") << "root" << true;
    QTest::newRow("block of a control in the root") << "block" << true;
    QTest::newRow("block of a control without parent") << "orphan block" << false;
    QTest::newRow("entered") << "entered" << true;
    QTest::newRow("flattened in the root") << "flattened" << true;
    QTest::newRow("flattened without parent") << "orphan flattened" << false;
    QTest::newRow("flattened in a collapsed group") << "nested flattened" << false;
    QTest::newRow("collapsed") << "collapsed" << false;
}

void tst_sceneComposites::visible()
{
    QFETCH(QString, which);
    QFETCH(bool, visible);
    tstComposition c;
    moxComposerNodeControlIf orphanNode;
    moxComposerSceneNodeControl orphan;
    // Wrapping gives the control its blocks, so blocks().first() exists although the control has
    // no parent. The node is declared before the control and thus outlives it.
    orphan.wrap(&orphanNode);
    moxComposerSceneNodeComposite alone;
    moxComposerSceneNodeComposite *item = nullptr;
    if (which == "root") {
        item = c.root;
    } else if (which == "block") {
        item = c.control(new moxComposerNodeControlIf)->blocks().first();
    } else if (which == "orphan block") {
        item = orphan.blocks().first();
    } else if (which == "entered") {
        item = &alone;
        // An entered composite is visible by itself, even without a parent. A flattened one
        // depends on what holds it, so the same parentless item gives false in the "orphan
        // flattened" row.
        item->enter();
    } else if (which == "flattened") {
        item = c.composite(QStringLiteral("G"));
        item->flatten();
    } else if (which == "orphan flattened") {
        item = &alone;
        item->flatten();
    } else if (which == "nested flattened") {
        // The inner group is flattened but the outer one stays collapsed, so the answer has to
        // take the parent's state into account.
        item = c.composite(QStringLiteral("inner"), c.composite(QStringLiteral("outer")));
        item->flatten();
    } else {
        item = c.composite(QStringLiteral("G"));
    }
    QCOMPARE(item->visible(), visible);
}

void tst_sceneComposites::degrees()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(tstPortLeaf(c, "a", 0, 2));
    moxComposerSceneNodeLeaf *b = c.leaf(tstPortLeaf(c, "b", 2, 0));
    // Output 0 of a feeds both inputs of b, and input 1 of b is fed by both outputs of a, so each
    // side has one port of degree 2 and one of degree 1.
    c.edge(a, 0, b, 0);
    c.edge(a, 0, b, 1);
    c.edge(a, 1, b, 1);
    QCOMPARE(c.root->outputDegree(a->outputPorts().at(0)), 2);
    QCOMPARE(c.root->outputDegree(a->outputPorts().at(1)), 1);
    QCOMPARE(c.root->inputDegree(b->inputPorts().at(1)), 2);
    QCOMPARE(c.root->inputDegree(b->inputPorts().at(0)), 1);
    moxComposerSceneNodeComposite other;
    // Degrees count the edges held by the composite that is asked, so a port wired up elsewhere
    // gives 0 rather than an error.
    QCOMPARE(other.inputDegree(b->inputPorts().at(0)), 0);
}

// The edges of a port come from an index beside the list: they must read as a scan of the list,
// after insertions at a place, removals and edges whose ends change.
void tst_sceneComposites::edgesByPort()
{
    tstComposition c;
    moxComposerSceneNodeLeaf *a = c.leaf(tstPortLeaf(c, "a", 0, 2));
    moxComposerSceneNodeLeaf *b = c.leaf(tstPortLeaf(c, "b", 2, 0));
    moxComposerSceneEdge *first = c.edge(a, 0, b, 1);
    moxComposerSceneEdge *second = c.edge(a, 1, b, 0);
    moxComposerSceneEdge *third = c.edge(a, 0, b, 0);
    // Each port is checked in both directions, so an output must also yield an empty edgesTo() and
    // an input an empty edgesFrom().
    QList<moxComposerScenePort *> ports = a->outputPorts();
    ports += b->inputPorts();
    // Builds the expected lists by walking edges() and compares them with the indexed ones, order
    // included. A failing QVERIFY2 returns from the lambda only, so the step is reported and the
    // test goes on.
    auto check = [&](const char *step) {
        for (moxComposerScenePort *port : qAsConst(ports)) {
            moxComposerSceneEdgeList to, from;
            for (moxComposerSceneEdge *edge : c.root->edges()) {
                if (edge->destination() == port)
                    to << edge;
                if (edge->source() == port)
                    from << edge;
            }
            QVERIFY2(c.root->edgesTo(port) == to, step);
            QVERIFY2(c.root->edgesFrom(port) == from, step);
            QVERIFY2(c.root->inputDegree(port) == to.count(), step);
            QVERIFY2(c.root->outputDegree(port) == from.count(), step);
        }
    };
    check("added");
    // A fourth edge put first, an edge moved to other ends, one taken out.
    moxComposerSceneEdge inserted;
    inserted.setSource(a->outputPorts().at(0));
    inserted.setDestination(b->inputPorts().at(1));
    // The ends are set before the edge joins the list, so insertion itself has to index it, and at
    // the front: appending to the port's list would give first, third, inserted.
    c.root->insertEdge(0, &inserted);
    check("inserted first");
    QCOMPARE(c.root->edgesFrom(a->outputPorts().at(0)), (moxComposerSceneEdgeList{&inserted, first, third}));
    // This edge is already in the list, so changing its end has to move it from one port's entry
    // to the other's, at the place its list position demands. Output 1 of a is left without edges.
    second->setSource(a->outputPorts().at(0));
    check("source moved");
    third->setDestination(b->inputPorts().at(1));
    check("destination moved");
    c.root->removeEdge(first);
    check("removed");
    // A removed edge stays usable and can go back in. The list becomes inserted, first, second,
    // third. With second ending at input 0, input 1 must read inserted, first, third, not first at
    // the end.
    c.root->insertEdge(1, first);
    check("put back");
    QCOMPARE(c.root->edgesTo(b->inputPorts().at(1)), (moxComposerSceneEdgeList{&inserted, first, third}));
    // This edge is a local that is destroyed before the composition, so the root has to drop it
    // beforehand.
    c.root->removeEdge(&inserted);
    check("taken out before it goes");
    // An edge outside the composite moves without touching it.
    moxComposerSceneEdge outside;
    // Output 1 of a has no edges in the root by now, so an edge that registered itself merely by
    // having its source set would show up in the check.
    outside.setSource(a->outputPorts().at(1));
    check("outside");
}

void tst_sceneComposites::dragsAreRefused()
{
    QGraphicsScene scene;
    moxComposerSceneNodeComposite composite;
    scene.addItem(&composite);
    QMimeData data;
    data.setText(QStringLiteral("42"));
    for (QEvent::Type type : {QEvent::GraphicsSceneDragEnter, QEvent::GraphicsSceneDragMove,
                              QEvent::GraphicsSceneDrop}) {
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(&data);
        // The event starts out accepted, so finding it refused afterwards proves that handling it
        // cleared the flag. The item does have acceptDrops() set, as initial() checks.
        event.setAccepted(true);
        scene.sendEvent(&composite, &event);
        QVERIFY2(!event.isAccepted(), qPrintable(QString::number(type)));
    }
    // The dropped text must not end up in the title either.
    QCOMPARE(composite.title(), QStringLiteral("Composite"));
    // removeItem() hands ownership back to the caller, which suits an item living on the stack.
    scene.removeItem(&composite);
}

// Supplies main() with the application object that graphics items and fonts need. The .moc include
// after it is required because the Q_OBJECT class is defined in a source file rather than a
// header.
QTEST_MAIN(tst_sceneComposites)
#include "tst_sceneComposites.moc"
