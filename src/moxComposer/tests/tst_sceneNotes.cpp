// Note items: text, size, painting, and the grip that resizes while the rest of the note moves it.

#include "sceneItemFixtures.h"

#include <moxComposer/moxComposerSceneNote>

#include <QGraphicsTextItem>

// Checks a note item through its getters, through simulated mouse drags in the fixture view and
// through pixels of a rendered scene. The note's rectangle is in its own coordinates and starts at
// (-100, -100), so a note placed at (300, 300) covers 200 to 400 in the scene, and the drag points
// are chosen from that. A move changes pos() and a resize changes the rectangle's bottom right
// corner, which is how the tests tell them apart. Each test builds its own note, so none depends
// on another having run.
class tst_sceneNotes : public QObject
{
    Q_OBJECT

private slots:
    void initial();
    void setSize();
    void dragOutsideTheGripMoves();
    void dragInTheGripResizes();
    void gripPastTheCorner();
    void rightButtonInTheGripMoves();
    void paint();
};

void tst_sceneNotes::initial()
{
    moxComposerSceneNote note;
    QCOMPARE(note.boundingRect(), QRectF(-100, -100, 200, 200));
    QCOMPARE(note.text(), QStringLiteral("Note"));
    QCOMPARE(note.zValue(), -4000.0);
    QVERIFY(note.flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(note.flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(note.textItem()->parentItem(), &note);
    QCOMPARE(note.textItem()->pos(), QPointF(-100, -100));
    QCOMPARE(note.textItem()->textWidth(), 200.0);
    QCOMPARE(note.textItem()->textInteractionFlags(), Qt::TextEditorInteraction);
    QVERIFY(!note.parent());
    // The tags must come back as typed: a note that took its text as HTML and returned the plain
    // text would lose them.
    note.setText(QStringLiteral("a <b>remark</b>"));
    QCOMPARE(note.text(), QStringLiteral("a <b>remark</b>"));
    moxComposerSceneNodeComposite owner;
    note.setParent(&owner);
    QCOMPARE(note.parent(), &owner);
}

void tst_sceneNotes::setSize()
{
    QGraphicsScene scene;
    moxComposerSceneNote note;
    scene.addItem(&note);
    note.setSize(QSizeF(300, 120));
    QCOMPARE(note.boundingRect(), QRectF(-100, -100, 300, 120));
    QCOMPARE(note.textItem()->textWidth(), 300.0);
    // The scene's index follows the new rectangle.
    QVERIFY(scene.items(QPointF(150, 0)).contains(&note));
    // The height of 120 ends the note at y 20, so this point, inside the old rectangle, must now
    // miss.
    QVERIFY(!scene.items(QPointF(0, 50)).contains(&note));
    scene.removeItem(&note);
}

void tst_sceneNotes::dragOutsideTheGripMoves()
{
    tstSceneView v;
    moxComposerSceneNote note;
    note.setPos(300, 300);
    v.scene.addItem(&note);
    // The press lands at (0, 80) in the note, clear of the grip and below the single line of text,
    // whose editable item would otherwise take the mouse.
    v.dragFromTo(QPointF(300, 380), QPointF(350, 420));
    QCOMPARE(note.pos(), QPointF(350, 340));
    QCOMPARE(note.boundingRect(), QRectF(-100, -100, 200, 200));
    QVERIFY(note.isSelected());
}

void tst_sceneNotes::dragInTheGripResizes()
{
    tstSceneView v;
    moxComposerSceneNote note;
    note.setPos(300, 300);
    v.scene.addItem(&note);
    // The press is at (95, 95) in the note, inside the grip; the drag of (60, 30) turns 200 x 200
    // into 260 x 230.
    v.dragFromTo(QPointF(395, 395), QPointF(455, 425));
    QCOMPARE(note.pos(), QPointF(300, 300));
    QCOMPARE(note.boundingRect(), QRectF(-100, -100, 260, 230));
    QCOMPARE(note.textItem()->textWidth(), 260.0);
    QVERIFY(v.scene.items(QPointF(450, 420)).contains(&note));
    // After the release a drag moves again.
    v.dragFromTo(QPointF(300, 380), QPointF(310, 380));
    QCOMPARE(note.pos(), QPointF(310, 300));
    QCOMPARE(note.boundingRect(), QRectF(-100, -100, 260, 230));
}

void tst_sceneNotes::gripPastTheCorner()
{
    tstSceneView v;
    moxComposerSceneNote note;
    note.setPos(300, 300);
    v.scene.addItem(&note);
    // The drag of (-250, -220) gives a size of -50 x -20. It is kept without a minimum, so the
    // corner ends up left of and above the fixed top left one.
    v.dragFromTo(QPointF(395, 395), QPointF(145, 175));
    QCOMPARE(note.pos(), QPointF(300, 300));
    QCOMPARE(note.boundingRect().bottomRight(), QPointF(-150, -120));
}

void tst_sceneNotes::rightButtonInTheGripMoves()
{
    tstSceneView v;
    moxComposerSceneNote note;
    note.setPos(300, 300);
    v.scene.addItem(&note);
    v.press(QPointF(395, 395), Qt::RightButton);
    v.drag(QPointF(420, 420), Qt::RightButton);
    v.release(QPointF(420, 420), Qt::RightButton);
    QCOMPARE(note.boundingRect(), QRectF(-100, -100, 200, 200));
}

void tst_sceneNotes::paint()
{
    QGraphicsScene scene;
    moxComposerSceneNote note;
    note.setPos(100, 100);
    scene.addItem(&note);
    QImage image = tstRender(scene, QRectF(0, 0, 200, 200));
    QCOMPARE(QColor(image.pixel(100, 150)).name(), QColor(Qt::yellow).darker(200).name());
    QCOMPARE(QColor(image.pixel(150, 5)).name(), QColor(Qt::yellow).name()); // behind the text
    // This pixel is 3 px from the corner and shows the grip; the one 20 px away already has the
    // body's colour.
    QCOMPARE(QColor(image.pixel(197, 197)).name(), QColor(QStringLiteral("#ffff88")).name()); // grip
    QCOMPARE(QColor(image.pixel(180, 180)).name(), QColor(Qt::yellow).darker(200).name());
    note.setSelected(true);
    image = tstRender(scene, QRectF(0, 0, 200, 200));
    QCOMPARE(QColor(image.pixel(100, 0)).name(), QColor(Qt::magenta).name());
    scene.removeItem(&note);
}

QTEST_MAIN(tst_sceneNotes)
#include "tst_sceneNotes.moc"
