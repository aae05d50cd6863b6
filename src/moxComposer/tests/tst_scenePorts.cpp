// Port items: label font, elision and placement, tool tips, outlines, loop fill, owner.

#include "sceneItemFixtures.h"

#include <moxComposer/moxComposerNodeControlIf>

#include <QGraphicsEllipseItem>
#include <QGraphicsTextItem>

class tst_scenePorts : public QObject
{
    Q_OBJECT

private slots:
    void look();
    void label_data();
    void label();
    void outlines();
    void loopStaysWhite();
    void owner_data();
    void owner();
};

void tst_scenePorts::look()
{
    moxComposerSceneNodeLeaf leaf;
    moxComposerScenePort port(moxComposerScenePort::Input, &leaf);
    QCOMPARE(port.parentItem(), &leaf);
    QCOMPARE(port.node(), &leaf);
    QCOMPARE(port.boundingRect(), QRectF(0, 0, 10, 10));
    QCOMPARE(port.zValue(), 1.0);
    QVERIFY(port.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!(port.flags() & QGraphicsItem::ItemIsMovable));
    QCOMPARE(port.loop(), 0);
    QCOMPARE(port.label(), QString());
    QCOMPARE(port.circle()->rect(), QRectF(0, 0, 10, 10));
    QCOMPARE(port.circle()->brush().color(), QColor(Qt::lightGray));
    QCOMPARE(port.circle()->parentItem(), &port);
    const QFont font = port.labelItem()->font();
    QCOMPARE(font.family(), QStringLiteral("Lucida Grande"));
    QCOMPARE(font.pointSize(), 9);
    QVERIFY(!font.bold() && !font.italic());
    QCOMPARE(port.labelItem()->defaultTextColor(), QColor(Qt::white));
}

void tst_scenePorts::label_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("elision");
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
    const QFontMetricsF metrics(port.labelItem()->font());
    const QString shown = metrics.elidedText(label, Qt::TextElideMode(elision), 50);
    QCOMPARE(port.label(), label);
    QCOMPARE(port.labelItem()->toPlainText(), shown);
    QVERIFY(metrics.horizontalAdvance(shown) <= 50);
    if (metrics.horizontalAdvance(label) > 50) {
        QVERIFY(shown != label);
        const QString kept = shown;
        QVERIFY(type == moxComposerScenePort::Input ? label.startsWith(kept.left(3)) : label.endsWith(kept.right(3)));
    }
    const double h = metrics.height();
    const QPointF expected = type == moxComposerScenePort::Input
        ? QPointF(11, -h / 2)
        : QPointF(-7 - metrics.horizontalAdvance(shown), -h / 2);
    QCOMPARE(port.labelItem()->pos(), expected);
    QCOMPARE(port.circle()->toolTip(), label);
    QCOMPARE(port.labelItem()->toolTip(), label);
}

void tst_scenePorts::outlines()
{
    moxComposerSceneNodeLeaf leaf;
    moxComposerScenePort plain(moxComposerScenePort::Input, &leaf);
    moxComposerScenePort labelled(moxComposerScenePort::Output, QStringLiteral("out"), &leaf);
    QCOMPARE(plain.circle()->pen().color(), QColor(Qt::darkGray).darker(200).darker(200));
    QCOMPARE(labelled.circle()->pen().color(), QColor(Qt::darkGray));
    QCOMPARE(plain.circle()->pen().widthF(), 1.0);
    QCOMPARE(labelled.label(), QStringLiteral("out"));
    QCOMPARE(labelled.type(), moxComposerScenePort::Output);
    QCOMPARE(labelled.zValue(), 1.0);
}

void tst_scenePorts::loopStaysWhite()
{
    moxComposerSceneNodeLeaf leaf;
    moxComposerScenePort port(moxComposerScenePort::Input, &leaf);
    port.setLoop(0);
    QCOMPARE(port.circle()->brush().color(), QColor(Qt::lightGray));
    port.setLoop(2);
    QCOMPARE(port.loop(), 2);
    QCOMPARE(port.circle()->brush().color(), QColor(Qt::white));
    port.setLoop(0);
    QCOMPARE(port.loop(), 0);
    QCOMPARE(port.circle()->brush().color(), QColor(Qt::white));
}

void tst_scenePorts::owner_data()
{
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
    auto *block = new moxComposerScenePort(moxComposerScenePort::Input, then);
    moxComposerSceneNode *node = where == "header" ? static_cast<moxComposerSceneNode *>(item->header())
        : where == "footer"                        ? item->footer()
        : where == "block"                         ? static_cast<moxComposerSceneNode *>(then)
        : where == "inside"                        ? inside
                                                   : free;
    moxComposerScenePort *port = where == "block" ? block
        : where == "footer"                       ? node->outputPorts().value(0, node->inputPorts().value(0))
                                                  : node->inputPorts().first();
    QVERIFY(port);
    QCOMPARE(port->node(), node);
    QCOMPARE(port->owner(), control ? static_cast<moxComposerSceneNode *>(item) : node);
}

QTEST_MAIN(tst_scenePorts)
#include "tst_scenePorts.moc"
