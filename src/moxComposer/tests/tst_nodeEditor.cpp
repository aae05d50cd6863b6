// The node inspector on the scene's items: editors per node kind, value and title edits, port,
// block and loop-port commands through the stack's round trip; a picture of the inspector.

#include "sceneFixtures.h"

#include <moxComposer/moxComposerNodeBoolean>
#include <moxComposer/moxComposerNodeControl>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerSceneNodeEditor>
#include <moxComposer/moxComposerSceneNodeEditorList>
#include <moxComposer/moxComposerSceneNodeEditorListItem>
#include <moxComposer/moxComposerStackCommand>
#include <moxComposer/moxComposerStackCommandEnterGroup>
#include <moxComposer/moxComposerStackCommandFlattenGroup>
#include <moxComposer/moxComposerTransmitterVariant>

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>

namespace {

// The inspector's children by kind, in the order the constructor makes them.
template <class W> QList<W *> children(QWidget *w)
{
    return w->findChildren<W *>();
}

// Joins a scene fixture with an inspector and finds the inspector's widgets by object name or by
// creation order. Adding or moving a widget in the inspector's constructor can shift the positions
// used here.
struct tstEditor
{
    // Scene, stack and graph are set before a node is shown, because the inspector's edits go
    // through them.
    tstEditor()
    {
        editor.setScene(&s.scene);
        editor.setStack(s.stack);
        editor.setGraph(&s.graph);
        editor.resize(520, 360);
    }
    QFrame *titleBar()
    {
        return editor.findChild<QFrame *>(QStringLiteral("moxComposerSceneNodeEditorTitle"));
    }
    QLineEdit *title() { return titleBar()->findChild<QLineEdit *>(); }
    QLineEdit *text()
    {
        // A search by type also finds nested line edits, such as the title's and the one inside
        // the spin box. Only the value editor sits directly in the inspector, so the parent check
        // singles it out.
        for (QLineEdit *edit : children<QLineEdit>(&editor))
            if (edit->parentWidget() == &editor)
                return edit;
        return nullptr;
    }
    QSpinBox *integer() { return children<QSpinBox>(&editor).value(0); }
    // The title bar holds two combo boxes: the block chooser comes first, the implementation
    // chooser second.
    QComboBox *blocks() { return children<QComboBox>(titleBar()).value(0); }
    QComboBox *implementations() { return children<QComboBox>(titleBar()).value(1); }
    QRadioButton *trueButton() { return children<QRadioButton>(&editor).value(0); }
    QRadioButton *falseButton() { return children<QRadioButton>(&editor).value(1); }
    // loop +, -, block +, -, input +, -, output +, -
    QPushButton *button(int i)
    {
        // The buttons sit in four bars of two, so i / 2 picks the bar and i % 2 picks "+" or "-".
        // Button 5 is in bar 2 at position 1: the "-" of the inputs.
        const QList<QFrame *> bars =
            editor.findChildren<QFrame *>(QStringLiteral("moxComposerSceneNodeEditorButtons"));
        return bars.value(i / 2)->findChildren<QPushButton *>().value(i % 2);
    }
    // loop, input, output, spare
    moxComposerSceneNodeEditorList *list(int i)
    {
        return children<moxComposerSceneNodeEditorList>(&editor).value(i);
    }
    QStringList texts(int i)
    {
        QStringList result;
        for (int r = 0; r < list(i)->count(); ++r)
            result << list(i)->item(r)->text();
        return result;
    }
    // Gives one digit per button in the order of button(). "11001111" means that the loop, input
    // and output buttons are enabled and the two block buttons are not.
    QString enabledButtons()
    {
        QString result;
        for (int i = 0; i < 8; ++i)
            result += button(i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    }

    // Members are destroyed in reverse order, so the inspector goes first, while the scene, stack
    // and graph it was given still exist. Keep this member above the editor.
    tstScene s;
    moxComposerSceneNodeEditor editor;
};

// Collects the ports that carry one loop number, block by block in the control's order, with
// inputs before outputs. The expected strings of loopPorts_data() depend on this order.
QList<moxComposerScenePort *> portsOfLoop(moxComposerSceneNodeControl *control, int loop)
{
    QList<moxComposerScenePort *> result;
    for (moxComposerSceneNodeComposite *block : control->blocks()) {
        for (moxComposerScenePort *p : block->inputPorts())
            if (p->loop() == loop)
                result << p;
        for (moxComposerScenePort *p : block->outputPorts())
            if (p->loop() == loop)
                result << p;
    }
    return result;
}

QString portsOf(moxComposerSceneNodeControl *control, int loop)
{
    QStringList result;
    for (moxComposerScenePort *p : portsOfLoop(control, loop))
        result << QStringLiteral("%1 %2")
                      .arg(p->node()->title())
                      .arg(p->type() == moxComposerScenePort::Input ? "in" : "out");
    return result.join(QLatin1String(", "));
}

} // namespace

class tst_nodeEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. Test mode sends the QStandardPaths locations
    // to separate test folders, and the reader is made headless before any document is read.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        moxComposerReader::setHeadless(true);
    }

    // Which editors and buttons each kind of node gets; showing a node writes nothing to it.
    void kinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("shown");
        // buttons: loop +- block +- input +- output +-
        QTest::newRow("composite") << "composite"
                                   << "00001111"
                                   << "";
        QTest::newRow("if") << "if"
                            << "00001111"
                            << "blocks";
        QTest::newRow("case") << "case"
                              << "00111111"
                              << "blocks";
        QTest::newRow("for") << "for"
                             << "11001111"
                             << "blocks";
        QTest::newRow("while") << "while"
                               << "11001111"
                               << "blocks";
        QTest::newRow("foreach") << "foreach"
                                 << "11001111"
                                 << "blocks";
        QTest::newRow("boolean") << "boolean"
                                 << "00000000"
                                 << "boolean";
        QTest::newRow("integer") << "integer"
                                 << "00000000"
                                 << "integer";
        QTest::newRow("real") << "real"
                              << "00000000"
                              << "text";
        QTest::newRow("string") << "string"
                                << "00000000"
                                << "text";
        QTest::newRow("file") << "file"
                              << "00000000"
                              << "text browse";
        QTest::newRow("data") << "data"
                              << "00000000"
                              << "implementations";
        QTest::newRow("process") << "process"
                                 << "00000000"
                                 << "implementations";
        QTest::newRow("other leaf") << "incr"
                                    << "00000000"
                                    << "";
    }
    // Compares the enabled buttons, the visible editors and the saved text for one node kind. The
    // names in visible are added in a fixed order, which the shown column has to follow, as in
    // "text browse".
    void kinds()
    {
        QFETCH(QString, type);
        QFETCH(QString, buttons);
        QFETCH(QString, shown);
        tstEditor e;
        moxComposerSceneNode *node = e.s.create(type);
        QVERIFY(node);
        const QString before = e.s.text();
        e.editor.setNode(node);
        QCOMPARE(e.enabledButtons(), buttons);
        QStringList visible;
        // isHidden() is asked because the inspector itself is never shown here: isVisible() would
        // be false for all of its children, whatever the node kind.
        if (!e.blocks()->isHidden())
            visible << "blocks";
        // The two radio buttons are shown and hidden through their common parent, so the parent is
        // asked.
        if (!e.trueButton()->parentWidget()->isHidden())
            visible << "boolean";
        if (!e.integer()->isHidden())
            visible << "integer";
        if (!e.text()->isHidden())
            visible << "text";
        if (!e.editor.findChild<QToolButton *>()->isHidden())
            visible << "browse";
        if (!e.implementations()->isHidden())
            visible << "implementations";
        QCOMPARE(visible.join(' '), shown);
        QCOMPARE(e.title()->text(), node->title());
        QVERIFY(e.title()->isEnabled());
        // The saved text is the same as before setNode(), so filling the editors wrote nothing
        // back into the node.
        QCOMPARE(e.s.text(), before);
        if (shown == QLatin1String("blocks")) {
            auto *control = static_cast<moxComposerSceneNodeControl *>(node);
            QCOMPARE(e.blocks()->count(), control->blocks().size());
            QCOMPARE(e.blocks()->itemText(0), control->blocks().first()->title());
        }
        if (shown == QLatin1String("implementations"))
            QCOMPARE(e.implementations()->itemText(0), QStringLiteral("Choose implementation"));
    }

    // A real shows in the shortest form that reads back to it; typing a digit and taking it
    // back leaves the value as it was, bit for bit.
    void realValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ten digits") << 0.1234567891 << "0.1234567891";
        QTest::newRow("small") << 0.0123456789 << "0.0123456789";
        // The sum of 0.1 and 0.2 is not the double nearest to 0.3, and it takes 17 significant
        // digits to read back to the same value.
        QTest::newRow("sum") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("tiny") << 1e-300 << "1e-300";
        QTest::newRow("large") << 123456789012.5 << "123456789012.5";
        QTest::newRow("negative zero") << -0.0 << "-0";
    }
    void realValue()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        tstEditor e;
        moxComposerSceneNode *node = e.s.create("real");
        auto *real = static_cast<moxComposerNodeReal *>(node->wrapee());
        real->setValue(value);
        e.editor.setNode(node);
        QCOMPARE(e.text()->text(), shown);
        QCOMPARE(real->value(), value);
        // Puts the cursor at the end with nothing selected, so the 7 is appended instead of
        // replacing the text. For the row "tiny" the text in between is "1e-3007", which no double
        // can represent, and the backspace still has to restore the value.
        e.text()->end(false);
        QTest::keyClick(e.text(), Qt::Key_7);
        QTest::keyClick(e.text(), Qt::Key_Backspace);
        QCOMPARE(e.text()->text(), shown);
        // QCOMPARE on two doubles allows a small difference. Seventeen significant digits tell any
        // two different doubles apart, so the comparison is made on text.
        QCOMPARE(QByteArray::number(real->value(), 'g', 17), QByteArray::number(value, 'g', 17));
        // Negative zero compares equal to zero, so the sign is checked separately.
        QCOMPARE(std::signbit(real->value()), std::signbit(value));
    }

    void realTyped()
    {
        tstEditor e;
        moxComposerSceneNode *node = e.s.create("real");
        auto *real = static_cast<moxComposerNodeReal *>(node->wrapee());
        e.editor.setNode(node);
        e.text()->clear();
        QTest::keyClicks(e.text(), "2.5");
        QCOMPARE(real->value(), 2.5);
        e.text()->clear();
        QTest::keyClicks(e.text(), "abc");
        // Text that is not a number leaves 0.0 in the node, not the 2.5 entered before.
        QCOMPARE(real->value(), 0.0);
    }

    void integerValue()
    {
        tstEditor e;
        moxComposerSceneNode *node = e.s.create("integer");
        auto *integer = static_cast<moxComposerNodeInteger *>(node->wrapee());
        integer->setValue(12345678);
        e.editor.setNode(node);
        // The spin box stops at 9999999, so it shows less than the node holds. Showing the node
        // must not write that capped number back.
        QCOMPARE(e.integer()->value(), 9999999);
        QCOMPARE(integer->value(), 12345678LL);
        // A real edit starts from the number shown: 9999999 minus one gives 9999998, and this does
        // replace the node's larger value.
        e.integer()->stepDown();
        QCOMPARE(integer->value(), 9999998LL);
    }

    void booleanValue()
    {
        tstEditor e;
        moxComposerSceneNode *node = e.s.create("boolean");
        auto *boolean = static_cast<moxComposerNodeBoolean *>(node->wrapee());
        boolean->setValue(false);
        e.editor.setNode(node);
        QVERIFY(e.falseButton()->isChecked());
        QVERIFY(!boolean->value());
        // The mouse click below needs a window on screen, so the inspector is shown and its
        // exposure awaited first.
        e.editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.editor));
        // Clicks close to the left edge, on the indicator. A radio button reacts only over its
        // indicator and label, so the middle of a wide button could miss.
        QTest::mouseClick(e.trueButton(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, e.trueButton()->height() / 2));
        QVERIFY(boolean->value());
    }

    void titleEditsAndClear()
    {
        tstEditor e;
        moxComposerSceneNode *node = e.s.create("integer");
        e.editor.setNode(node);
        e.title()->clear();
        QTest::keyClicks(e.title(), "Count");
        QCOMPARE(node->title(), QStringLiteral("Count"));
        // clear() empties the title field but must not pass the empty text on as an edit: the node
        // keeps the title "Count".
        e.editor.clear();
        QVERIFY(e.title()->text().isEmpty());
        QCOMPARE(node->title(), QStringLiteral("Count"));
        QVERIFY(!e.editor.node());
    }

    // The display commands change the selection with the scene's signals blocked; File > Open
    // (the reader's clear, which deletes the items) still leaves the inspector showing nothing,
    // and typing in it touches no freed node.
    void clearLetsGoOfTheShownNode_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("group shown, then entered") << "enter";
        QTest::newRow("inner node shown, enter undone") << "undo enter";
        QTest::newRow("group shown, then flattened") << "flatten";
    }
    // Brings the inspector to a shown node along one of three paths, then reads an empty document,
    // which deletes the items. Afterwards the inspector must hold no node and must ignore keys and
    // clicks.
    void clearLetsGoOfTheShownNode()
    {
        QFETCH(QString, path);
        tstEditor e;
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(
            e.s.create("composite", nullptr, QPointF(300, 300), QStringLiteral("G")));
        moxComposerSceneNode *inner = e.s.create("real", group, QPointF(320, 320), QStringLiteral("inner"));
        QVERIFY(group && inner);
        // In the "undo enter" row the group is not selected; the inner node is selected later,
        // once the group has been entered.
        if (path != QLatin1String("undo enter"))
            group->setSelected(true);
        QCoreApplication::processEvents();
        if (path == QLatin1String("flatten")) {
            auto *c = e.s.command(new moxComposerStackCommandFlattenGroup);
            c->setNode(group);
            e.s.stack->push(c);
        } else {
            auto *c = e.s.command(new moxComposerStackCommandEnterGroup);
            c->setNode(group);
            // The level shown now is handed over as the former one before the push, since entering
            // the group replaces it.
            c->setFormer(e.s.scene.current());
            e.s.stack->push(c);
        }
        QCoreApplication::processEvents();
        if (path == QLatin1String("undo enter")) {
            inner->setSelected(true);
            QCoreApplication::processEvents();
            QCOMPARE(e.editor.node(), inner);
            e.s.stack->undo();
            QCoreApplication::processEvents();
        }
        // Something has to be shown at this point, otherwise the check after the read would pass
        // without the inspector having let go of anything.
        QVERIFY(e.editor.node());
        QVERIFY(e.s.readDocument(QStringLiteral("<!DOCTYPE mox>\n<mox>\n</mox>\n")));
        QCOMPARE(e.editor.node(), static_cast<moxComposerSceneNode *>(nullptr));
        QVERIFY(!e.title()->isEnabled());
        // Keys and all eight buttons are tried, because a pointer kept to a deleted node would be
        // used by one of these paths.
        QTest::keyClicks(e.title(), "x");
        for (int i = 0; i < 8; ++i)
            e.button(i)->click();
        QCoreApplication::processEvents();
        QCOMPARE(e.editor.node(), static_cast<moxComposerSceneNode *>(nullptr));
    }

    // The ports a control gives its blocks (For's "i" and "i_next", a Case block's case value)
    // stay: "-" pushes nothing and the saved text is unchanged.
    void controlBlockPortsStay_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("button");
        // Button 5 is the "-" of the inputs and 7 the "-" of the outputs. The block column is the
        // position in the block chooser.
        QTest::newRow("for body i") << "for" << 1 << 5;
        QTest::newRow("for conditional i") << "for" << 0 << 5;
        QTest::newRow("for conditional cond") << "for" << 0 << 7;
        QTest::newRow("for increment i_next") << "for" << 2 << 7;
        QTest::newRow("case block value") << "case" << 1 << 5;
    }
    void controlBlockPortsStay()
    {
        QFETCH(QString, type);
        QFETCH(int, block);
        QFETCH(int, button);
        tstEditor e;
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(e.s.create(type));
        QVERIFY(control);
        e.editor.setNode(control);
        // Adds blocks with the block "+" until the wanted index exists, for controls that start
        // with fewer blocks than the row needs.
        while (control->blocks().count() <= block)
            e.button(2)->click();
        e.blocks()->setCurrentIndex(block);
        moxComposerSceneNodeEditorList *list = e.list(button == 5 ? 1 : 2);
        QVERIFY(list->count() > 0);
        // Row 0 is a port that the control itself gave the block, the kind that has to stay.
        list->setCurrentRow(0);
        // Counted after the blocks were added, so those commands do not disturb the comparison.
        const int count = e.s.stack->count();
        const QString before = e.s.text();
        e.button(button)->click();
        QCOMPARE(e.s.stack->count(), count);
        QCOMPARE(e.s.text(), before);
        // A port made for the block still goes.
        e.button(button - 1)->click();
        QCOMPARE(e.s.stack->count(), count + 1);
        // A new port is listed last, so the last row is the one just added.
        list->setCurrentRow(list->count() - 1);
        e.button(button)->click();
        // Removing the port is a command of its own and not an undo, so the count grows once more
        // although the saved text is back to where it began.
        QCOMPARE(e.s.stack->count(), count + 2);
        QCOMPARE(e.s.text(), before);
    }

    void implementationChooserPlaceholder()
    {
        tstEditor e;
        moxComposerSceneNode *node = e.s.create("data");
        e.editor.setNode(node);
        auto *chooser = e.implementations();
        QCOMPARE(chooser->currentIndex(), 0);
        const QString before = e.s.text();
        // Row 0 is the placeholder and names no implementation, so setting it leaves the node as
        // it was.
        chooser->setCurrentIndex(0);
        QCOMPARE(e.s.text(), before);
    }

    // Each port button pushes one command that passes the stack's round trip.
    void portButtons_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("button");
        QTest::newRow("composite input") << "composite" << 0 << 4;
        QTest::newRow("composite output") << "composite" << 0 << 6;
        QTest::newRow("for body input") << "for" << 1 << 4;
        QTest::newRow("if else output") << "if" << 1 << 6;
    }
    void portButtons()
    {
        QFETCH(QString, type);
        QFETCH(int, block);
        QFETCH(int, button);
        tstEditor e;
        moxComposerSceneNode *node = e.s.create(type);
        e.editor.setNode(node);
        // The composite row has no blocks to choose from; block 0 stands for the node itself
        // there.
        if (block > 0)
            e.blocks()->setCurrentIndex(block);
        const int count = e.s.stack->count();
        const tstSnapshot before = e.s.snapshot();
        e.button(button)->click();
        QCOMPARE(e.s.stack->count(), count + 1);
        const tstSnapshot after = e.s.snapshot();
        QVERIFY(!(after == before));
        // The inspector fills its lists again after the command, and this refresh must not send
        // the user back to the first block.
        if (block > 0)
            QCOMPARE(e.blocks()->currentIndex(), block);
        // The second round undoes a state that was built by redo, not by the first click, so
        // anything that redo fails to restore shows up here.
        for (int i = 0; i < 2; ++i) {
            e.s.stack->undo();
            tstScene::same(e.s.snapshot(), before);
            e.s.stack->redo();
            tstScene::same(e.s.snapshot(), after);
        }
        // The new port is listed; removing it again is one more command.
        moxComposerSceneNodeEditorList *list = e.list(button == 4 ? 1 : 2);
        QVERIFY(list->count() > 0);
        list->setCurrentRow(list->count() - 1);
        // The "-" follows its "+" directly in the button order, so button + 1 removes from the
        // same list.
        e.button(button + 1)->click();
        QCOMPARE(e.s.stack->count(), count + 2);
        tstScene::same(e.s.snapshot(), before);
    }

    // New ports of a remote composite are variants, of a plain one proxies; the remote
    // composite's job, communicator and first output stay.
    void remoteCompositePorts()
    {
        tstEditor e;
        moxComposerSceneNode *plain = e.s.create("composite");
        e.editor.setNode(plain);
        e.button(4)->click();
        QCOMPARE(plain->wrapee()->receivers().last()->kind(), moxComposerTransmitter::Proxy);
        moxComposerSceneNode *remote = e.s.create("remote");
        QVERIFY(remote);
        // Counted before the additions, because a new remote composite already has ports, and
        // those are the ones that must stay.
        const int inputs = remote->inputPorts().size();
        const int outputs = remote->outputPorts().size();
        e.editor.setNode(remote);
        e.button(4)->click();
        e.button(6)->click();
        QCOMPARE(remote->inputPorts().size(), inputs + 1);
        QCOMPARE(remote->wrapee()->receivers().last()->kind(), moxComposerTransmitter::Variant);
        QCOMPARE(remote->wrapee()->emitters().last()->kind(), moxComposerTransmitter::Variant);
        const int count = e.s.stack->count();
        // Input rows 0 and 1 are the ports the remote composite came with. The row for the added
        // input is left alone, so none of these clicks may push a command.
        for (int row : {0, 1}) {
            e.list(1)->setCurrentRow(row);
            e.button(5)->click();
        }
        e.list(2)->setCurrentRow(0);
        e.button(7)->click();
        QCOMPARE(e.s.stack->count(), count);
        // One more than at the start on each side: only the two added ports came on top, and the
        // ports made with the node are still there.
        QCOMPARE(remote->inputPorts().size(), inputs + 1);
        QCOMPARE(remote->outputPorts().size(), outputs + 1);
    }

    void caseBlocks()
    {
        tstEditor e;
        auto *control = static_cast<moxComposerSceneNodeControl *>(e.s.create("case"));
        e.editor.setNode(control);
        const int first = control->blocks().size();
        e.button(2)->click();
        e.button(2)->click();
        QCOMPARE(control->blocks().size(), first + 2);
        // The first block is never removed.
        e.blocks()->setCurrentIndex(0);
        e.button(3)->click();
        QCOMPARE(control->blocks().size(), first + 2);
        // Index 2 exists because two blocks were added. After its removal the chooser falls back
        // to index 1, a block that still exists.
        e.blocks()->setCurrentIndex(2);
        e.button(3)->click();
        QCOMPARE(control->blocks().size(), first + 1);
        QCOMPARE(e.blocks()->currentIndex(), 1);
        // Undone, the block is the scene's again (a removed block item is not freed by the scene).
        e.s.stack->undo();
        QCOMPARE(control->blocks().size(), first + 2);
    }

    // This inspector gets a scene but no stack. Its port methods are called directly and must
    // return without a change, and the scene's own stack shows that no command was pushed.
    void nothingWithoutStack()
    {
        tstScene s;
        moxComposerSceneNodeEditor editor;
        editor.setScene(&s.scene);
        moxComposerSceneNode *node = s.create("for");
        const int count = s.stack->count();
        editor.setNode(node);
        editor.addInputPort();
        editor.addOutputPort();
        editor.addLoopPort();
        editor.removeLoopPort();
        editor.removeInputPort();
        QCOMPARE(s.stack->count(), count);
    }

    void browseWritesSetting()
    {
        tstEditor e;
        moxComposerSceneNode *node = e.s.create("file");
        e.editor.setNode(node);
        QTemporaryDir dir;
        // Only a path is made up here; no file is created. onBrowse() is given it directly, so no
        // file dialog opens.
        const QString path = dir.filePath("prices.csv");
        e.editor.onBrowse(path);
        QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
        // The setting keeps the folder of the chosen file, while the editor and the node get the
        // full path.
        QCOMPARE(settings.value(QStringLiteral("composer/last_open_file_node")).toString(),
                 QDir(dir.path()).absolutePath());
        QCOMPARE(e.text()->text(), path);
        QVERIFY(e.s.text().contains(path));
    }

    // Loop ports per loop control: blocks, kinds, links, one history entry, undo and numbers.
    void loopPorts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("ports");
        QTest::newRow("for") << "for"
                             << "Conditional in, Body in, Body out, Increment in";
        QTest::newRow("while") << "while"
                               << "Conditional in, Body in, Body out";
        // In "do while" the body comes before the condition, so its ports are listed in that
        // order, unlike in "while".
        QTest::newRow("do while") << "do while"
                                  << "Body in, Body out, Conditional in";
        QTest::newRow("foreach") << "foreach"
                                 << "Body in, Body out";
        QTest::newRow("map") << "map"
                             << "Body in, Body out";
    }
    // Follows one set of loop ports through adding, undo, redo and removal, and compares the
    // scene's snapshot, the twin lists and the loop numbers along the way.
    void loopPorts()
    {
        QFETCH(QString, type);
        QFETCH(QString, ports);
        tstEditor e;
        auto *control = static_cast<moxComposerSceneNodeControl *>(e.s.create(type));
        QVERIFY(control);
        auto *node = static_cast<moxComposerNodeControl *>(control->wrapee());
        // Counted before the first click, because a control may already have twins of its own. The
        // first new set is numbered one above this count: with one twin present it gets 2.
        const int twins = node->inputTwins().size();
        e.editor.setNode(control);
        const int count = e.s.stack->count();
        const tstSnapshot before = e.s.snapshot();
        e.button(0)->click();
        // All the ports of a set and their links arrive as a single command, so one undo takes the
        // whole set away.
        QCOMPARE(e.s.stack->count(), count + 1);
        QCOMPARE(e.s.stack->command(count)->text(), QStringLiteral("Add loop port"));
        const int first = twins + 1;
        QCOMPARE(moxComposerSceneNodeEditor::lastLoopNumber(control), first);
        QCOMPARE(portsOf(control, first), ports);
        QCOMPARE(e.list(0)->count(), 1);
        // Body twins: variants, paired, in the control's twin lists.
        moxComposerSceneNodeComposite *body = control->block("Body");
        auto *in = dynamic_cast<moxComposerTransmitterVariant *>(body->wrapee()->receivers().last());
        auto *out = dynamic_cast<moxComposerTransmitterVariant *>(body->wrapee()->emitters().last());
        QVERIFY(in && out);
        QCOMPARE(out->twin(), in);
        QVERIFY(node->inputTwins().contains(in) && node->outputTwins().contains(out));
        // "foreach" and "map" have no such block, so the link is checked only where one exists. It
        // has to be recorded at both ends, in next() of the body input and previous() of the
        // conditional's input.
        if (auto *conditional = control->block("Conditional")) {
            moxComposerTransmitter *c = conditional->wrapee()->receivers().last();
            QVERIFY(in->next().contains(c) && c->previous().contains(in));
        }
        const tstSnapshot after = e.s.snapshot();
        for (int i = 0; i < 2; ++i) {
            e.s.stack->undo();
            tstScene::same(e.s.snapshot(), before);
            // The pointers from before the undo are still used here, so undo has to detach the two
            // transmitters and keep them alive.
            QVERIFY(!node->inputTwins().contains(in) && !node->outputTwins().contains(out));
            QVERIFY(!out->twin());
            e.s.stack->redo();
            tstScene::same(e.s.snapshot(), after);
            // Redo has to bring back the same two transmitters: newly made ones would not match
            // the pointers in and out.
            QVERIFY(node->inputTwins().contains(in) && node->outputTwins().contains(out));
        }
        // The second set gets the next number; the port lists of a block show no loop port.
        e.button(0)->click();
        QCOMPARE(moxComposerSceneNodeEditor::lastLoopNumber(control), first + 1);
        QCOMPARE(e.list(0)->count(), 2);
        // Each block is chosen in turn and its input and output lists are scanned. Loop number 0
        // marks an ordinary port; the loop ports belong to list 0.
        for (int b = 0; b < e.blocks()->count(); ++b) {
            e.blocks()->setCurrentIndex(b);
            for (int l : {1, 2})
                for (int r = 0; r < e.list(l)->count(); ++r)
                    QCOMPARE(
                        static_cast<moxComposerSceneNodeEditorListItem *>(e.list(l)->item(r))->port()->loop(),
                        0);
        }
        // Remove the first set: one entry, twins and links gone; undo brings them back.
        e.list(0)->setCurrentRow(0);
        // Taken with two sets present, so the undo of the removal is compared with this state and
        // not with the earlier one.
        const tstSnapshot two = e.s.snapshot();
        e.button(1)->click();
        QCOMPARE(e.s.stack->command(e.s.stack->count() - 1)->text(), QStringLiteral("Remove loop port"));
        QVERIFY(portsOfLoop(control, first).isEmpty());
        QVERIFY(!node->inputTwins().contains(in) && !node->outputTwins().contains(out));
        e.s.stack->undo();
        tstScene::same(e.s.snapshot(), two);
        QVERIFY(node->inputTwins().contains(in));
        // Leaves the first set removed, so that its number is free when the next set is added.
        e.s.stack->redo();
        // Numbers are never reused.
        e.button(0)->click();
        // Only the set numbered first + 1 is left, yet the new one gets first + 2. Filling the gap
        // or counting the sets would give a lower number.
        QCOMPARE(moxComposerSceneNodeEditor::lastLoopNumber(control), first + 2);
        QVERIFY(!portsOfLoop(control, first + 2).isEmpty());
    }

    // A read composition keeps its loop numbers: a new set after File > Open takes one above them,
    // so that the saved text links the same ports as the edited composition.
    void loopNumbersAfterOpenStayAboveTheRead()
    {
        tstEditor e;
        auto *control = static_cast<moxComposerSceneNodeControl *>(e.s.create("for", nullptr, QPointF(), "L"));
        e.editor.setNode(control);
        e.button(0)->click();
        e.button(0)->click();
        // The higher of the two numbers. The lower set is removed next, so the saved text has a
        // gap and the number of sets no longer tells the highest number.
        const int kept = moxComposerSceneNodeEditor::lastLoopNumber(control);
        e.list(0)->setCurrentRow(0);
        e.button(1)->click();
        // Reads the scene's own saved text back. This replaces the items, so control must not be
        // used from here on and the new item is fetched from the root.
        QVERIFY(e.s.readDocument(e.s.text()));
        auto *read = dynamic_cast<moxComposerSceneNodeControl *>(e.s.scene.root()->nodes().value(0));
        QVERIFY(read);
        QVERIFY(!portsOfLoop(read, kept).isEmpty());
        e.editor.setNode(read);
        e.button(0)->click();
        QVERIFY(moxComposerSceneNodeEditor::lastLoopNumber(read) > kept);
        // Four ports make up one set of a "for": conditional input, body input, body output and
        // increment input. If the new set had taken the same number, there would be eight.
        QCOMPARE(portsOfLoop(read, kept).count(), 4);
        // A second scene reads the saved text of the edited one. Equal links show that the numbers
        // in the text still pair the right ports.
        tstScene g;
        QVERIFY(g.readDocument(e.s.text()));
        QCOMPARE(e.s.snapshot().links, g.snapshot().links);
    }

    void loopItemRelabelsAndHidesTwins()
    {
        tstEditor e;
        auto *control = static_cast<moxComposerSceneNodeControl *>(e.s.create("for"));
        e.editor.setNode(control);
        e.button(0)->click();
        const int loop = moxComposerSceneNodeEditor::lastLoopNumber(control);
        QListWidgetItem *item = e.list(0)->item(0);
        // Changing the text of the list item renames each port of the set, across all the blocks
        // of the control.
        item->setText(QStringLiteral("sum"));
        for (moxComposerScenePort *p : portsOfLoop(control, loop))
            QCOMPARE(p->label(), QStringLiteral("sum"));
        item->setCheckState(Qt::Unchecked);
        // Setting the check state from code does not count as a click, so the click handler is
        // called by hand to apply it.
        e.list(0)->onItemClicked(item);
        for (moxComposerScenePort *p : portsOfLoop(control, loop))
            QVERIFY(!p->isVisible());
    }

    void picture_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("real") << "real"
                              << "inspector-real.png";
        QTest::newRow("case") << "case"
                              << "inspector-case.png";
        QTest::newRow("composite") << "composite"
                                   << "inspector-composite.png";
        QTest::newRow("for") << "for"
                             << "inspector-for.png";
    }
    // Saves one picture per row. Nothing is compared with a reference image: the checks cover only
    // that the window appears and the file is written.
    void picture()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        tstEditor e;
        moxComposerSceneNode *node = e.s.create(type);
        if (type == QLatin1String("real"))
            static_cast<moxComposerNodeReal *>(node->wrapee())->setValue(2.718281828);
        e.editor.setNode(node);
        // Adds an input and an output so that the port lists in the picture are not empty; the
        // "for" row gets a loop port below for the same reason.
        if (type == QLatin1String("composite")) {
            e.button(4)->click();
            e.button(6)->click();
        }
        if (type == QLatin1String("for"))
            e.button(0)->click();
        e.editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.editor));
        // Saving an image does not create missing folders, so the target folder is made first. Its
        // path is a macro that has to be defined at build time.
        QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR));
        QVERIFY(e.editor.grab().save(QStringLiteral(KELVARA_SHOTS_DIR "/") + file));
    }
};

QTEST_MAIN(tst_nodeEditor)
#include "tst_nodeEditor.moc"
