// Port items: label font, elision and placement, tool tips, outlines, loop fill, owner.

#include "sceneItemFixtures.h"

#include <moxComposer/moxComposerNodeControlIf>

#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

// Checks port items as children of a node: how they look, where their label goes and which node
// counts as their owner. A port leaves its drawing to the child that face() returns, so geometry,
// tool tip and painting are read from that child, while label, fill and loop are asked of the
// port. Expected label widths and heights are computed from labelFont() at run time, so they hold
// for whatever font the platform puts in its place. The data slots feed the test of the same name,
// one row per kind of port or place.
class tst_scenePorts : public QObject
{
    Q_OBJECT

private slots:
    void look();
    void oneChildAndNoTextDocument();
    void label_data();
    void label();
    void paintsCircleAndLabel_data();
    void paintsCircleAndLabel();
    void outlines();
    void loopStaysWhite();
    void owner_data();
    void owner();
};

void tst_scenePorts::look()
{
    moxComposerSceneNodeLeaf leaf;
    // The port is declared after the leaf on purpose: locals are destroyed in reverse order, so
    // the port leaves its parent item first. The other way round the leaf would delete a child
    // that lives on the stack.
    moxComposerScenePort port(moxComposerScenePort::Input, &leaf);
    QCOMPARE(port.parentItem(), &leaf);
    QCOMPARE(port.node(), &leaf);
    QCOMPARE(port.boundingRect(), QRectF(0, 0, 10, 10));
    QCOMPARE(port.zValue(), 1.0);
    QVERIFY(port.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!(port.flags() & QGraphicsItem::ItemIsMovable));
    QCOMPARE(port.loop(), 0);
    QCOMPARE(port.label(), QString());
    QCOMPARE(port.shownLabel(), QString());
    QCOMPARE(port.fill(), QColor(Qt::lightGray));
    QCOMPARE(port.face()->parentItem(), &port);
    // The circle with its pen's half width.
    QCOMPARE(port.face()->boundingRect(), QRectF(-0.5, -0.5, 11, 11));
    const QFont font = moxComposerScenePort::labelFont();
    // QFont returns the family that was asked for, not the one found, so this holds on machines
    // without the font.
    QCOMPARE(font.family(), QStringLiteral("Lucida Grande"));
    QCOMPARE(font.pointSize(), 9);
    QVERIFY(!font.bold() && !font.italic());
    QCOMPARE(moxComposerScenePort::labelColour(), QColor(Qt::white));
}

// A port is its own item and one child that draws it: no text item, no document per label.
void tst_scenePorts::oneChildAndNoTextDocument()
{
    moxComposerSceneNodeLeaf leaf;
    moxComposerScenePort port(moxComposerScenePort::Output, QStringLiteral("value"), &leaf);
    QCOMPARE(port.childItems().count(), 1);
    QCOMPARE(port.childItems().first(), port.face());
    QVERIFY(!dynamic_cast<QGraphicsTextItem *>(port.face()));
}

void tst_scenePorts::label_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("elision");
    // Elision is the side that is cut: an input loses the end of its label, an output the
    // beginning. Both enums travel as int and label() casts them back.
    QTest::newRow("short input") << int(moxComposerScenePort::Input) << "x" << int(Qt::ElideRight);
    QTest::newRow("long input keeps the beginning")
        << int(moxComposerScenePort::Input) << "beginning of a very long input label" << int(Qt::ElideRight);
    QTest::newRow("short output") << int(moxComposerScenePort::Output) << "y" << int(Qt::ElideLeft);
    QTest::newRow("long output keeps the end")
        << int(moxComposerScenePort::Output) << "a very long output label with its end" << int(Qt::ElideLeft);
}

void tst_scenePorts::label()
{
    QFETCH(int, type);
    QFETCH(QString, label);
    QFETCH(int, elision);
    moxComposerSceneNodeLeaf leaf;
    moxComposerScenePort port(moxComposerScenePort::Type(type), &leaf);
    port.setLabel(label);
    const QFontMetricsF metrics(moxComposerScenePort::labelFont());
    // The label is cut to 50 px of text, the margins of its box not counted.
    const QString shown = metrics.elidedText(label, Qt::TextElideMode(elision), 50);
    QCOMPARE(port.label(), label);
    QCOMPARE(port.shownLabel(), shown);
    QVERIFY(metrics.horizontalAdvance(shown) <= 50);
    if (metrics.horizontalAdvance(label) > 50) {
        QVERIFY(shown != label);
        const QString kept = shown;
        // Three characters at the kept end are enough, as the ellipsis stands at the other end.
        QVERIFY(type == moxComposerScenePort::Input ? label.startsWith(kept.left(3)) : label.endsWith(kept.right(3)));
    }
    // The text box (4 px around the text) right of the circle and its pen, or ending 7 px left of it.
    const double h = metrics.height();
    // The position is the box's top left corner, and the text starts 4 px inside it. For an output
    // label 30 px wide the box starts at x -37 and the text runs from -33 to -3, just left of the
    // circle. Vertically the box is h + 8 high from -h / 2, so its middle is at y 4 for any font.
    const QPointF expected = type == moxComposerScenePort::Input
        ? QPointF(11, -h / 2)
        : QPointF(-7 - metrics.horizontalAdvance(shown), -h / 2);
    QCOMPARE(port.labelPosition(), expected);
    const QRectF box = port.face()->boundingRect();
    // The face's rectangle must take in the whole box, since the scene repaints only what an
    // item's bounding rectangle covers.
    QVERIFY(box.contains(QRectF(expected, QSizeF(metrics.horizontalAdvance(shown) + 8, h + 8))));
    // The tool tip carries the full label, also when the shown one is cut.
    QCOMPARE(port.face()->toolTip(), label);
}

void tst_scenePorts::paintsCircleAndLabel_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("input") << int(moxComposerScenePort::Input);
    QTest::newRow("output") << int(moxComposerScenePort::Output);
}

// The circle in its fill, the label in white inside its text box, nothing outside the face's rectangle.
void tst_scenePorts::paintsCircleAndLabel()
{
    QFETCH(int, type);
    moxComposerSceneNodeLeaf leaf;
    moxComposerScenePort port(moxComposerScenePort::Type(type), QStringLiteral("value"), &leaf);
    // The face is painted without a scene, so the origin is shifted to leave room for negative
    // coordinates: an output label of the full 50 px starts at x -57, which is 43 in the image.
    const QPoint origin(100, 20);
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.translate(origin);
        QStyleOptionGraphicsItem option;
        port.face()->paint(&painter, &option, nullptr);
    }
    QCOMPARE(QColor(image.pixel(origin + QPoint(5, 5))), port.fill());
    const QRect text = QRectF(port.labelPosition() + QPointF(4, 4),
                              QSizeF(QFontMetricsF(moxComposerScenePort::labelFont()).horizontalAdvance(port.shownLabel()),
                                     QFontMetricsF(moxComposerScenePort::labelFont()).height()))
                           .toAlignedRect()
                           .translated(origin);
    const QRect face = port.face()->boundingRect().toAlignedRect().translated(origin);
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Every pixel that is not pure black counts as painted, so even faint antialiasing
            // outside the face's rectangle fails the test.
            if (image.pixel(x, y) == QColor(Qt::black).rgb())
                continue;
            QVERIFY2(face.contains(x, y), qPrintable(QStringLiteral("painted at %1, %2").arg(x).arg(y)));
            // The limit of 200 lies above the circle's light gray (192), so only the label's white
            // can be counted.
            if (text.contains(x, y) && qGray(image.pixel(x, y)) > 200)
                ++white;
        }
    }
    // A low count is asked for because the number of fully white pixels depends on the font and
    // its antialiasing.
    QVERIFY(white > 10);
}

void tst_scenePorts::outlines()
{
    moxComposerSceneNodeLeaf leaf;
    moxComposerScenePort plain(moxComposerScenePort::Input, &leaf);
    moxComposerScenePort labelled(moxComposerScenePort::Output, QStringLiteral("out"), &leaf);
    // Each darker(200) halves the brightness, so dark gray goes from 128 to 64 to 32.
    QCOMPARE(plain.outline(), QColor(Qt::darkGray).darker(200).darker(200));
    QCOMPARE(labelled.outline(), QColor(Qt::darkGray));
    QCOMPARE(labelled.label(), QStringLiteral("out"));
    QCOMPARE(labelled.type(), moxComposerScenePort::Output);
    QCOMPARE(labelled.zValue(), 1.0);
}

void tst_scenePorts::loopStaysWhite()
{
    moxComposerSceneNodeLeaf leaf;
    moxComposerScenePort port(moxComposerScenePort::Input, &leaf);
    port.setLoop(0);
    QCOMPARE(port.fill(), QColor(Qt::lightGray));
    port.setLoop(2);
    QCOMPARE(port.loop(), 2);
    QCOMPARE(port.fill(), QColor(Qt::white));
    port.setLoop(0);
    QCOMPARE(port.loop(), 0);
    // Going back to loop 0 does not restore light gray: the fill keeps the last colour set and
    // cannot be worked out from loop(). A port that never had a loop stays light gray, as the
    // first call shows.
    QCOMPARE(port.fill(), QColor(Qt::white));
}

void tst_scenePorts::owner_data()
{
    // The control column tells whether owner() is the whole control item or just the port's own
    // node. A node inside a block is its own owner, although the control encloses it.
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("control");
    QTest::newRow("header") << "header" << true;
    QTest::newRow("footer") << "footer" << true;
    QTest::newRow("block") << "block" << true;
    QTest::newRow("node inside a block") << "inside" << false;
    QTest::newRow("free leaf") << "leaf" << false;
}

void tst_scenePorts::owner()
{
    QFETCH(QString, where);
    QFETCH(bool, control);
    tstComposition c;
    moxComposerSceneNodeControl *item = c.control(new moxComposerNodeControlIf);
    moxComposerSceneNodeComposite *then = item->block(QStringLiteral("Then"));
    moxComposerSceneNodeLeaf *inside = c.leaf(tstPortLeaf(c, "inside", 1, 0), then);
    moxComposerSceneNodeLeaf *free = c.leaf(tstPortLeaf(c, "free", 1, 0));
    // The port belongs to the block as its child item, which deletes it, so the test does not.
    auto *block = new moxComposerScenePort(moxComposerScenePort::Input, then);
    // The casts give the branches one common pointer type, which the conditional operator needs.
    moxComposerSceneNode *node = where == "header" ? static_cast<moxComposerSceneNode *>(item->header())
        : where == "footer"                        ? item->footer()
        : where == "block"                         ? static_cast<moxComposerSceneNode *>(then)
        : where == "inside"                        ? inside
                                                   : free;
    // The footer's first output is taken, or its first input if it has no output; with neither the
    // result is null and the check below stops the test. The header and the leaves must have an
    // input, as first() may not be called on an empty list.
    moxComposerScenePort *port = where == "block" ? block
        : where == "footer"                       ? node->outputPorts().value(0, node->inputPorts().value(0))
                                                  : node->inputPorts().first();
    QVERIFY(port);
    QCOMPARE(port->node(), node);
    QCOMPARE(port->owner(), control ? static_cast<moxComposerSceneNode *>(item) : node);
}

QTEST_MAIN(tst_scenePorts)
#include "tst_scenePorts.moc"
