// Control items: strips, blocks and handles, the block rules, the handle and corner drags through
// a view, moving the blocks' content, and removing a block.

#include "sceneItemFixtures.h"

#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerNodeControlFor>
#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerSceneNodeHandle>
#include <moxComposer/moxComposerSceneNote>

// Checks how a control item divides its frame among a header strip, a footer strip and the blocks
// between them. The smaller tests call the control directly and compare rectangles, while the drag
// tests put it in a scene and send mouse events through a view, so that hit testing decides
// whether a handle, the corner grip or the frame takes the press. Block rectangles are in the
// control's coordinates, but nodes and notes inside a block are placed in scene coordinates, so
// the control has to carry them along itself. With the default 200 by 300 frame and two 30 high
// strips, 240 remains for the blocks.
class tst_sceneControls : public QObject
{
    Q_OBJECT

private slots:
    void empty();
    void wrap();
    void handleThenCornerDrag();
    void handlePastTheLowerBlock();
    void oneBlockNoHandle();
    void blockByTitle();
    void blockAt();
    // Qt Test takes a slot with the suffix _data as the table for the slot of the same name, so
    // the two names must change together.
    void pressesThatStartNoResize_data();
    void pressesThatStartNoResize();
    void movingCarriesTheContent();
    void removeBlock();
    void blockSizes();
};

void tst_sceneControls::empty()
{
    moxComposerSceneNodeControl control;
    QCOMPARE(control.rect(), QRectF(0, 0, 200, 300));
    // The bounding rectangle reaches 2 units past the frame on each side, which gives 204 by 304
    // from (-2, -2).
    QCOMPARE(control.boundingRect(), QRectF(-2, -2, 204, 304));
    QVERIFY(!control.header() && !control.footer());
    QVERIFY(control.blocks().isEmpty() && control.handles().isEmpty());
    control.layout(); // nothing without strips
    tstLeaf leafNode(QStringLiteral("A"));
    // A leaf is not a control node, so wrap() refuses it and leaves both the strips and the
    // wrapped node null.
    control.wrap(&leafNode);
    QVERIFY(!control.header() && !control.wrapee());
}

// Traces the first layout of an If control: header from 0 to 30, blocks from 30 to 150 and from
// 150 to 270, footer from 270 to 300.
void tst_sceneControls::wrap()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    QCOMPARE(control->title(), QStringLiteral("If"));
    QCOMPARE(control->header()->title(), QStringLiteral("If"));
    QCOMPARE(control->footer()->title(), QString());
    QCOMPARE(control->header()->rect(), QRectF(0, 0, 200, 30));
    QCOMPARE(control->footer()->rect(), QRectF(0, 0, 200, 30));
    QCOMPARE(control->footer()->pos(), QPointF(0, 270));
    const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
    QCOMPARE(blocks.count(), 2);
    QCOMPARE(blocks.at(0)->pos(), QPointF(0, 30));
    QCOMPARE(blocks.at(1)->pos(), QPointF(0, 150));
    for (moxComposerSceneNodeComposite *block : blocks) {
        QCOMPARE(block->rect(), QRectF(0, 0, 200, 120));
        // blockRect() is in the control's coordinates and so carries the block's offset, while
        // rect() starts at the block's own origin.
        QCOMPARE(control->blockRect(block), QRectF(0, block->pos().y(), 200, 120));
        QVERIFY(block->embedded() && block->flattened() && block->revealed());
        QCOMPARE(block->parent(), control);
        QCOMPARE(block->parentItem(), control);
        // Strips and blocks are neither movable nor selectable by themselves, so that a drag
        // beginning on one of them moves the whole control.
        QVERIFY(!(block->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable)));
    }
    for (moxComposerSceneNodeLeaf *strip : {control->header(), control->footer()}) {
        QVERIFY(strip->embedded());
        QCOMPARE(strip->parent(), control);
        QCOMPARE(strip->parentItem(), control);
        QVERIFY(!(strip->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable)));
    }
    // Output ports follow the strip's right edge.
    QCOMPARE(control->footer()->outputPorts().first()->pos(), QPointF(180, 10));
    QCOMPARE(control->handles().count(), 1);
    moxComposerSceneNodeHandle *handle = control->handles().first();
    // The handle sits on the border between its two blocks, at y 150, and its bounding rectangle
    // is centred on that point: 20 to either side and 3 above and below.
    QCOMPARE(handle->pos(), QPointF(102, 150));
    QCOMPARE(handle->parentItem(), control);
    QCOMPARE(handle->topBlock(), blocks.at(0));
    QCOMPARE(handle->botBlock(), blocks.at(1));
    QCOMPARE(handle->boundingRect(), QRectF(-20, -3, 40, 6));
    QVERIFY(handle->flags() & QGraphicsItem::ItemIsMovable);
}

// Runs two drags in a row, so the corner drag starts from the uneven split that the handle left.
// That shows the corner shares out the growth and does not level the blocks again.
void tst_sceneControls::handleThenCornerDrag()
{
    tstSceneView v;
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    control->setPos(100, 100);
    v.scene.addItem(control);
    moxComposerSceneNodeComposite *then = control->block(QStringLiteral("Then"));
    moxComposerSceneNodeComposite *otherwise = control->block(QStringLiteral("Else"));
    moxComposerSceneNodeLeaf *upper = c.leaf(QStringLiteral("upper"), then);
    moxComposerSceneNodeLeaf *lower = c.leaf(QStringLiteral("lower"), otherwise);
    // This local is declared after the composition and is therefore destroyed before it, which is
    // why the block has to give it up at the end of the test.
    moxComposerSceneNote note;
    otherwise->addNote(&note);
    upper->setPos(110, 140);
    lower->setPos(110, 260);
    note.setPos(150, 300);

    // The handle, from (102, 150) in the control, down by 20.
    v.dragFromTo(QPointF(202, 250), QPointF(202, 270));
    // The upper block gains the 20 that the lower one loses: 120 becomes 140 and 100, and the
    // frame keeps its height.
    QCOMPARE(control->blockRect(then), QRectF(0, 30, 200, 140));
    QCOMPARE(control->blockRect(otherwise), QRectF(0, 170, 200, 100));
    QCOMPARE(otherwise->pos(), QPointF(0, 170));
    QCOMPARE(control->handles().first()->pos(), QPointF(102, 170));
    QCOMPARE(control->pos(), QPointF(100, 100));
    // A handle drag moves the border but not the content: the leaf stays at scene y 260 although
    // its block now starts at 270.
    QCOMPARE(lower->pos(), QPointF(110, 260));

    // The corner, down by 40: each block grows by 20, the lower one's content follows.
    v.dragFromTo(QPointF(297, 397), QPointF(297, 437));
    QCOMPARE(control->rect(), QRectF(0, 0, 200, 340));
    QCOMPARE(control->blockRect(then), QRectF(0, 30, 200, 160));
    QCOMPARE(control->blockRect(otherwise), QRectF(0, 190, 200, 120));
    QCOMPARE(control->footer()->pos(), QPointF(0, 310));
    QCOMPARE(control->handles().first()->pos(), QPointF(102, 190));
    QCOMPARE(control->pos(), QPointF(100, 100));
    QCOMPARE(upper->pos(), QPointF(110, 140));
    // The lower block's top went from 170 to 190, so its leaf and its note shift by 20. The upper
    // block's top stayed at 30, and its leaf stays too.
    QCOMPARE(lower->pos(), QPointF(110, 280));
    QCOMPARE(note.pos(), QPointF(150, 320));
    // The scene's index knows the larger frame.
    QVERIFY(v.scene.items(QPointF(150, 435)).contains(control));
    otherwise->removeNote(&note);
}

void tst_sceneControls::handlePastTheLowerBlock()
{
    tstSceneView v;
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    control->setPos(100, 100);
    v.scene.addItem(control);
    // The handle goes down by 150, which is 30 more than the lower block's height. The border is
    // not held at the footer: the heights become 270 and -30, which still add up to 240.
    v.dragFromTo(QPointF(202, 250), QPointF(202, 400), 6);
    QCOMPARE(control->blockRect(control->blocks().at(0)), QRectF(0, 30, 200, 270));
    QCOMPARE(control->blockRect(control->blocks().at(1)), QRectF(0, 300, 200, -30));
}

// A handle needs a block on either side, so a Case control with its single block has none, and
// that block takes all the height the strips leave.
void tst_sceneControls::oneBlockNoHandle()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlCase);
    QCOMPARE(control->blocks().count(), 1);
    QVERIFY(control->handles().isEmpty());
    const double strips = control->header()->rect().height() + control->footer()->rect().height();
    QCOMPARE(control->blocks().first()->rect().height(), 300 - strips);
}

void tst_sceneControls::blockByTitle()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    for (moxComposerSceneNodeComposite *block : control->blocks())
        block->setTitle(QStringLiteral("same"));
    // With equal titles the first block in order wins, and an unknown title gives null.
    QCOMPARE(control->block(QStringLiteral("same")), control->blocks().first());
    QVERIFY(!control->block(QStringLiteral("other")));
}

// blockAt() takes scene coordinates: with the control at (100, 100), the point (150, 140) is (50,
// 40) inside it and falls in the first block, which spans 30 to 150.
void tst_sceneControls::blockAt()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    control->setPos(100, 100);
    QCOMPARE(control->blockAt(QPointF(150, 140)), control->blocks().at(0));
    QCOMPARE(control->blockAt(QPointF(150, 300)), control->blocks().at(1));
    QVERIFY(!control->blockAt(QPointF(150, 110))); // the header
    QVERIFY(!control->blockAt(QPointF(50, 200)));
}

void tst_sceneControls::pressesThatStartNoResize_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPointF>("moved");
    QTest::newRow("right button in the grip") << QPointF(297, 397) << int(Qt::RightButton) << QPointF(100, 100);
    // The press is 18 units from the right edge, which is outside the grip, so the drag moves the
    // control by (30, 40) without resizing it.
    QTest::newRow("left button just outside") << QPointF(282, 397) << int(Qt::LeftButton) << QPointF(130, 140);
}

void tst_sceneControls::pressesThatStartNoResize()
{
    QFETCH(QPointF, press);
    QFETCH(int, button);
    QFETCH(QPointF, moved);
    tstSceneView v;
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    control->setPos(100, 100);
    v.scene.addItem(control);
    const Qt::MouseButton b = Qt::MouseButton(button);
    v.press(press, b);
    // The move goes in four equal steps, (7.5, 10) up to (30, 40), with the same button held
    // throughout.
    for (int i = 1; i <= 4; ++i)
        v.drag(press + QPointF(30, 40) * (i / 4.0), b);
    v.release(press + QPointF(30, 40), b);
    QCOMPARE(control->rect(), QRectF(0, 0, 200, 300));
    QCOMPARE(control->pos(), moved);
}

// Content at two depths must follow the control by exactly (50, 20): a direct child, a flattened
// group, and a node inside that group, which must not be shifted a second time along with it.
void tst_sceneControls::movingCarriesTheContent()
{
    tstSceneView v;
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    control->setPos(100, 100);
    v.scene.addItem(control);
    moxComposerSceneNodeComposite *then = control->block(QStringLiteral("Then"));
    moxComposerSceneNodeComposite *group = c.composite(QStringLiteral("group"), then);
    moxComposerSceneNodeLeaf *inner = c.leaf(QStringLiteral("inner"), group);
    moxComposerSceneNodeLeaf *direct = c.leaf(QStringLiteral("direct"), then);
    group->flatten();
    group->setPos(120, 150);
    inner->setPos(130, 160);
    direct->setPos(200, 180);
    // The press is 5 units below the control's top, on the header, clear of the handle and the
    // grip.
    v.dragFromTo(QPointF(200, 105), QPointF(250, 125));
    QCOMPARE(control->pos(), QPointF(150, 120));
    QCOMPARE(group->pos(), QPointF(170, 170));
    QCOMPARE(inner->pos(), QPointF(180, 180));
    QCOMPARE(direct->pos(), QPointF(250, 200));
}

void tst_sceneControls::removeBlock()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlFor);
    // This copy of the list still holds the middle block after its removal, which the later checks
    // and the final delete rely on.
    const QList<moxComposerSceneNodeComposite *> blocks = control->blocks();
    QCOMPARE(blocks.count(), 3);
    QCOMPARE(control->handles().count(), 2);
    control->removeBlock(blocks.at(1));
    QCOMPARE(control->blocks(), QList<moxComposerSceneNodeComposite *>({blocks.at(0), blocks.at(2)}));
    QCOMPARE(control->handles().count(), 1);
    for (moxComposerSceneNodeHandle *handle : control->handles()) {
        // The two handles that touched the removed block give way to a single one joining its
        // former neighbours.
        QVERIFY(handle->topBlock() != blocks.at(1) && handle->botBlock() != blocks.at(1));
        QCOMPARE(handle->topBlock(), blocks.at(0));
        QCOMPARE(handle->botBlock(), blocks.at(2));
    }
    QCOMPARE(control->blockRect(blocks.at(1)), QRectF());
    // The two left share the frame again.
    QCOMPARE(control->blockRect(blocks.at(0)), QRectF(0, 30, 200, 120));
    QCOMPARE(control->blockRect(blocks.at(2)), QRectF(0, 150, 200, 120));
    control->removeBlock(blocks.at(1)); // no longer there: nothing
    QCOMPARE(control->handles().count(), 1);
    // Removing a block does not destroy it, so the caller has to delete it.
    delete blocks.at(1);
}

void tst_sceneControls::blockSizes()
{
    tstComposition c;
    moxComposerSceneNodeControl *control = c.control(new moxComposerNodeControlIf);
    moxComposerSceneNodeComposite *then = control->blocks().at(0);
    moxComposerSceneNodeComposite *otherwise = control->blocks().at(1);
    // setBlockSize() records the rectangle without touching the item, which keeps its height of
    // 120 until something lays it out.
    control->setBlockSize(then, 0, 30, 200, 50);
    QCOMPARE(control->blockRect(then), QRectF(0, 30, 200, 50));
    QCOMPARE(then->rect(), QRectF(0, 0, 200, 120)); // no layout
    // resizeBlock() takes differences and applies them to the item at once: 200 by 50 grows to 210
    // by 70.
    control->resizeBlock(then, 10, 20);
    QCOMPARE(control->blockRect(then), QRectF(0, 30, 210, 70));
    QCOMPARE(then->rect(), QRectF(0, 0, 210, 70));
    // Moving a block's top down by 10 also takes 10 off its height, so the bottom edge stays at
    // 270.
    control->moveBlock(otherwise, 0, 10);
    QCOMPARE(control->blockRect(otherwise), QRectF(0, 160, 200, 110));
    // A composite that is not among the control's blocks is ignored by the three setters and has
    // an empty rectangle.
    moxComposerSceneNodeComposite foreign;
    control->setBlockSize(&foreign, 1, 2, 3, 4);
    control->resizeBlock(&foreign, 1, 1);
    control->moveBlock(&foreign, 1, 1);
    QCOMPARE(control->blockRect(&foreign), QRectF());
}

QTEST_MAIN(tst_sceneControls)
#include "tst_sceneControls.moc"
