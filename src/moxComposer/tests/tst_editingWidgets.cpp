// The search dialog, the scene tree model and view, the composer view's wheel and Find node, the
// compass's painting and dragging; pictures of the dialog, the tree and the view with its compass.

#include "sceneFixtures.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposerCompass>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerSceneModel>
#include <moxComposer/moxComposerSceneView>
#include <moxComposer/moxComposerSearchDialog>
#include <moxComposer/moxComposerView>
#include <moxDistributed/moxDistributedMimeData>

#include <QGraphicsSceneDragDropEvent>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Relies on the order of the dialog's children: index 0 is the title box and index 1 the type box.
// An index out of range gives null.
QComboBox *box(moxComposerSearchDialog *dialog, int i)
{
    return dialog->findChildren<QComboBox *>().value(i);
}

// Finds a button by its exact text, without mnemonic or translation. The result is null when there
// is none, and callers dereference it at once.
QPushButton *button(moxComposerSearchDialog *dialog, const QString &text)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Works while the report is hidden too, as findChild() does not look at visibility.
QString reportOf(moxComposerSearchDialog *dialog)
{
    return dialog->findChild<QTextEdit *>()->toPlainText();
}

// Selected items that are not nodes are skipped. Qt promises no order for selectedItems(), so the
// tests compare lists of at most one node.
QList<moxComposerSceneNode *> selectedNodes(moxComposerScene &scene)
{
    QList<moxComposerSceneNode *> result;
    for (QGraphicsItem *item : scene.selectedItems())
        if (auto *node = dynamic_cast<moxComposerSceneNode *>(item))
            result << node;
    return result;
}

// Delivers the event synchronously, so its effect can be checked on return. Only the angle delta
// is set; 120 is one notch of an ordinary wheel, positive away from the user.
void wheel(QWidget *target, int delta, Qt::KeyboardModifiers modifiers, const QPoint &at = QPoint(50, 50))
{
    QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Three integers titled a, b, a; a For loop with an integer titled a in its body.
struct tstSearchScene
{
    tstSearchScene() : view(nullptr)
    {
        first = s.create("integer", nullptr, QPointF(0, 0), "a");
        second = s.create("integer", nullptr, QPointF(200, 0), "b");
        // This one has the type real, so a search for title a and type integer matches only first
        // and inner, while title a alone matches three nodes.
        third = s.create("real", nullptr, QPointF(400, 0), "a");
        loop = static_cast<moxComposerSceneNodeControl *>(s.create("for", nullptr, QPointF(0, 200), "loop"));
        // Lies in the body of the loop and not in the root composite, which is why a search can
        // count it without selecting it.
        inner = s.create("integer", loop->block("Body"), QPointF(10, 10), "a");
        view.setScene(&s.scene);
        view.resize(400, 300);
    }
    // The scene is declared before the view, so the view is destroyed first, while the scene it
    // shows still exists.
    tstScene s;
    moxComposerView view;
    moxComposerSceneNode *first, *second, *third, *inner;
    moxComposerSceneNodeControl *loop;
};

} // namespace

class tst_editingWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. Registering the pointer type lets a QSignalSpy store it as a
    // signal argument.
    void initTestCase()
    {
        moxComposerReader::setHeadless(true);
        qRegisterMetaType<moxComposerSceneNode *>("moxComposerSceneNode*");
    }

    void searchFindNextMore()
    {
        tstSearchScene t;
        moxComposerSearchDialog dialog(&t.view);
        dialog.setScene(&t.s.scene);
        // One entry per visited node, root first ("Root" title, "composite" type), "*" in front.
        QCOMPARE(box(&dialog, 0)->itemText(0), QStringLiteral("*"));
        // Index 0 belongs to "*", so a title found in the list has to come later; findText() gives
        // -1 when it is missing.
        QVERIFY(box(&dialog, 0)->findText(QStringLiteral("b")) > 0);
        // Titles are not merged: first, third and inner each add an entry of their own.
        int shared = 0;
        for (int i = 0; i < box(&dialog, 0)->count(); ++i)
            shared += box(&dialog, 0)->itemText(i) == QLatin1String("a");
        QCOMPARE(shared, 3); // the For body's integer too
        box(&dialog, 0)->setEditText(QStringLiteral("a"));
        box(&dialog, 1)->setEditText(QStringLiteral("integer"));
        dialog.find();
        QVERIFY(!button(&dialog, "Find")->isEnabled());
        // After a search Next takes over as the default button, so the Return key steps through
        // the matches.
        QVERIFY(button(&dialog, "Next")->isEnabled() && button(&dialog, "Next")->isDefault());
        // The whole text is compared, so a change to the dialog's wording, line breaks or counts
        // fails here.
        QCOMPARE(reportOf(&dialog),
                 QStringLiteral("Found 2 nodes satisfyng the following criteria:\n- title: a\n- type: "
                                "integer\n\nCurrently highlighting node 1 over 2"));
        QCOMPARE(selectedNodes(t.s.scene), QList<moxComposerSceneNode *>{t.first});
        // The second match lies in a block, not the current composite: counted, not selected.
        dialog.next();
        QVERIFY(reportOf(&dialog).endsWith(QStringLiteral("node 2 over 2")));
        QVERIFY(selectedNodes(t.s.scene).isEmpty());
        // Stepping past the last match wraps round: node 2 over 2 is followed by node 1 over 2,
        // with first selected again.
        dialog.next();
        QVERIFY(reportOf(&dialog).endsWith(QStringLiteral("node 1 over 2")));
        QCOMPARE(selectedNodes(t.s.scene), QList<moxComposerSceneNode *>{t.first});
        // More shows and hides the report.
        QVERIFY(dialog.findChild<QTextEdit *>()->isHidden());
        dialog.more();
        QVERIFY(!dialog.findChild<QTextEdit *>()->isHidden());
        dialog.more();
        QVERIFY(dialog.findChild<QTextEdit *>()->isHidden());
    }

    void searchWithoutMatch()
    {
        tstSearchScene t;
        moxComposerSearchDialog dialog(&t.view);
        dialog.setScene(&t.s.scene);
        box(&dialog, 0)->setEditText(QStringLiteral("nothing"));
        dialog.find();
        QVERIFY(reportOf(&dialog).startsWith(QStringLiteral("Found 0 nodes")));
        // The position still reads 1 when nothing matched, and next() leaves it there instead of
        // counting on through an empty list.
        QVERIFY(reportOf(&dialog).endsWith(QStringLiteral("node 1 over 0")));
        QVERIFY(selectedNodes(t.s.scene).isEmpty());
        dialog.next();
        QVERIFY(reportOf(&dialog).endsWith(QStringLiteral("node 1 over 0")));
    }

    void typingTitleReenablesFind()
    {
        tstSearchScene t;
        moxComposerSearchDialog dialog(&t.view);
        dialog.setScene(&t.s.scene);
        // Searches with the boxes untouched, just to bring the buttons into the state after a
        // search.
        dialog.find();
        QVERIFY(!button(&dialog, "Find")->isEnabled());
        // Typing in the type box leaves Find disabled; only a change of the title enables it again
        // and takes Next away.
        QTest::keyClicks(box(&dialog, 1)->lineEdit(), "x");
        QVERIFY(!button(&dialog, "Find")->isEnabled());
        QTest::keyClicks(box(&dialog, 0)->lineEdit(), "a");
        QVERIFY(button(&dialog, "Find")->isEnabled() && button(&dialog, "Find")->isDefault());
        QVERIFY(!button(&dialog, "Next")->isEnabled());
    }

    // File > Open (the reader's clear deletes the items) empties the results: Next reads no freed
    // node, and Find reads the opened composition.
    void clearEmptiesTheResults()
    {
        tstSearchScene t;
        // Opens the dialog through the view, so that it is the view's own dialog which has to
        // notice the scene being cleared.
        t.view.search();
        moxComposerSearchDialog *dialog = t.view.searchDialog();
        box(dialog, 0)->setEditText(QStringLiteral("a"));
        dialog->find();
        QVERIFY(reportOf(dialog).startsWith(QStringLiteral("Found 3 nodes")));
        // The order of the replacements matters: b becomes c first, then a becomes b. The other
        // way round all four nodes would end up as c. The document read back has three nodes
        // titled b, one c and no a.
        QVERIFY(t.s.readDocument(t.s.text().replace(QStringLiteral("title=\"b\""), QStringLiteral("title=\"c\""))
                                     .replace(QStringLiteral("title=\"a\""), QStringLiteral("title=\"b\""))));
        QVERIFY(!button(dialog, "Next")->isEnabled());
        QVERIFY(button(dialog, "Find")->isEnabled());
        // Called directly, since the button is disabled: even then the emptied results must select
        // nothing.
        dialog->next();
        QVERIFY(selectedNodes(t.s.scene).isEmpty());
        dialog->find();
        // The box still holds a, a title the new document no longer has. Any match here would come
        // from the old nodes.
        QVERIFY2(reportOf(dialog).startsWith(QStringLiteral("Found 0 nodes")), qPrintable(reportOf(dialog)));
        box(dialog, 0)->setEditText(QStringLiteral("b"));
        dialog->find();
        QVERIFY2(reportOf(dialog).startsWith(QStringLiteral("Found 3 nodes")), qPrintable(reportOf(dialog)));
        const QList<moxComposerSceneNode *> selected = selectedNodes(t.s.scene);
        // Three nodes match but only the current match is highlighted, and it is one of the newly
        // read nodes.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first()->title(), QStringLiteral("b"));
    }

    void textsKeptOverSetScene()
    {
        tstSearchScene t;
        moxComposerSearchDialog dialog(&t.view);
        dialog.setScene(&t.s.scene);
        box(&dialog, 0)->setEditText(QStringLiteral("b"));
        box(&dialog, 1)->setEditText(QStringLiteral("integer"));
        // Setting the scene again, even the same one, must not lose what the user has typed in
        // either box.
        dialog.setScene(&t.s.scene);
        QCOMPARE(box(&dialog, 0)->currentText(), QStringLiteral("b"));
        QCOMPARE(box(&dialog, 1)->currentText(), QStringLiteral("integer"));
    }

    // Every node has a title: "*" and "*" finds them all, in the order the dialog visited them.
    void oneMatchOrder()
    {
        QStringList orders;
        // Each run builds a new scene with nodes at other addresses, so an order that depended on
        // pointer values could differ between the runs.
        for (int run = 0; run < 2; ++run) {
            tstSearchScene t;
            moxComposerSearchDialog dialog(&t.view);
            dialog.setScene(&t.s.scene);
            dialog.find();
            QStringList order;
            // The report starts with "Found N nodes", so the section after the first space is N.
            const int count = reportOf(&dialog).section(QLatin1Char(' '), 1, 1).toInt();
            for (int i = 0; i < count; ++i) {
                const QList<moxComposerSceneNode *> selected = selectedNodes(t.s.scene);
                // A dash stands for a match that is counted but not selected, such as the root or
                // a node inside a block.
                order << (selected.isEmpty() ? QStringLiteral("-") : selected.first()->title());
                dialog.next();
            }
            orders << order.join(QLatin1Char(','));
        }
        QCOMPARE(orders.at(0), orders.at(1));
        // The root comes first and gives the dash, then the nodes of the root composite in the
        // order they were created. What follows loop is pinned only by the comparison of the two
        // runs.
        QVERIFY(orders.at(0).startsWith(QStringLiteral("-,a,b,a,loop")));
    }

    void searchPicture()
    {
        tstSearchScene t;
        t.view.search();
        moxComposerSearchDialog *dialog = t.view.searchDialog();
        QVERIFY(dialog);
        box(dialog, 0)->setEditText(QStringLiteral("a"));
        box(dialog, 1)->setEditText(QStringLiteral("integer"));
        dialog->find();
        // Shows the report, which starts out hidden, so that it appears in the picture.
        dialog->more();
        dialog->resize(420, 300);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Saving does not create directories, so the path is made first; mkpath() also succeeds
        // when it exists. The macro has to be a string literal, as it is joined with the file name
        // at compile time.
        QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR));
        QVERIFY(dialog->grab().save(QStringLiteral(KELVARA_SHOTS_DIR "/search.png")));
    }

    void findNodeKeepsOneDialog()
    {
        tstSearchScene t;
        QVERIFY(t.view.actions().contains(t.view.searchAction()));
        QCOMPARE(t.view.searchAction()->text(), QStringLiteral("Find node"));
        t.view.searchAction()->trigger();
        moxComposerSearchDialog *dialog = t.view.searchDialog();
        QVERIFY(dialog && dialog->isVisible());
        // A second trigger has to bring back the same dialog, not add another child to the view.
        t.view.searchAction()->trigger();
        QCOMPARE(t.view.searchDialog(), dialog);
        QCOMPARE(t.view.findChildren<moxComposerSearchDialog *>().size(), 1);
        // Hidden first, so that its being visible at the end can only come from the shortcut.
        dialog->hide();
        // Ctrl+F on the view.
        t.view.show();
        // Not every platform gives a test window the focus, so an exposed window is accepted when
        // activation does not come.
        QVERIFY(QTest::qWaitForWindowActive(&t.view) || QTest::qWaitForWindowExposed(&t.view));
        t.view.setFocus();
        QTest::keyClick(&t.view, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(dialog->isVisible());
    }

    void wheelZoom()
    {
        tstSearchScene t;
        QCOMPARE(t.view.transform().m11(), 1.0);
        // The scale starts at its upper limit of 1, so zooming in changes nothing.
        wheel(t.view.viewport(), 120, Qt::ControlModifier);
        QCOMPARE(t.view.transform().m11(), 1.0);
        wheel(t.view.viewport(), -120, Qt::ControlModifier);
        // One notch of -120 multiplies the scale by 2 to the power -0.24, about 0.847.
        QVERIFY(qAbs(t.view.transform().m11() - std::pow(2.0, -0.24)) < 1e-9);
        // Far more notches than needed to reach the lower limit. Thirteen in all give 2 to the
        // power -3.12, about 0.115; one more would give about 0.097, below 0.1.
        for (int i = 0; i < 40; ++i)
            wheel(t.view.viewport(), -120, Qt::ControlModifier);
        const double smallest = t.view.transform().m11();
        // Checks both sides of the limit: the scale has not dropped under 0.1, and one more step
        // would take it there.
        QVERIFY(smallest >= 0.1 && smallest * std::pow(2.0, -0.24) < 0.1);
    }

    void plainWheelScrolls()
    {
        tstSearchScene t;
        // Much larger than the 400 by 300 view, so the scroll bar has a range to move in.
        t.s.scene.setSceneRect(0, 0, 3000, 3000);
        t.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.view));
        QSignalSpy scrolled(&t.view, &moxComposerView::scrolled);
        const int before = t.view.verticalScrollBar()->value();
        // A negative delta scrolls down, which raises the scroll bar's value; without Ctrl the
        // scale has to stay as it was.
        wheel(t.view.viewport(), -120, Qt::NoModifier);
        QVERIFY(t.view.verticalScrollBar()->value() > before);
        QVERIFY(scrolled.count() > 0);
        QCOMPARE(t.view.transform().m11(), 1.0);
    }

    void compassPaintsAndDrags()
    {
        tstSearchScene t;
        // The view shows only part of this scene, so the compass has both a marked and a shaded
        // area to check.
        t.s.scene.setSceneRect(0, 0, 2000, 1500);
        moxComposerCompass compass;
        compass.setScene(&t.s.scene);
        compass.setView(&t.view);
        compass.resize(200, 150);
        t.view.resize(400, 300);
        t.view.show();
        compass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&compass));
        const QImage image = compass.grab().toImage();
        const QRect marked = compass.visibleRect();
        QVERIFY(!marked.isEmpty());
        // The marked area must not cover the whole compass, or there would be no outside to sample
        // or to press on.
        QVERIFY(!marked.contains(compass.viewport()->rect()));
        // Shaded outside the marked area, a corner mark at its top left.
        const QColor outside =
            image.pixelColor(compass.viewport()->width() - 5, compass.viewport()->height() - 5);
        QVERIFY(outside != QColor(197, 197, 197));
        // Five pixels along the top edge from the corner still lie on the mark, which is drawn in
        // this lighter grey.
        QCOMPARE(image.pixelColor(marked.topLeft() + QPoint(5, 0)), QColor(238, 238, 238));
        QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR));
        QVERIFY(image.save(QStringLiteral(KELVARA_SHOTS_DIR "/compass.png")));

        // A drag inside scrolls by the matching scene distance; one outside does not.
        const QPointF centre = t.view.mapToScene(t.view.viewport()->rect().center());
        const QPoint start = marked.center();
        QTest::mousePress(compass.viewport(), Qt::LeftButton, Qt::NoModifier, start);
        // The move is built by hand so that it states the left button as held, which makes it a
        // drag.
        QMouseEvent move(QEvent::MouseMove, start + QPoint(10, 0), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(compass.viewport(), &move);
        QTest::mouseRelease(compass.viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(10, 0));
        const QPointF moved = t.view.mapToScene(t.view.viewport()->rect().center());
        // Both ends are rounded to whole scene units before they are subtracted, so the view's
        // movement may differ from this by up to one unit.
        const double expected =
            (compass.mapToScene(start + QPoint(10, 0)).toPoint() - compass.mapToScene(start).toPoint()).x();
        QVERIFY(expected > 0);
        QVERIFY(qAbs(moved.x() - centre.x() - expected) <= 1.0);

        // Repaints the compass after the first drag, before the next press position is checked
        // against the marked area.
        compass.update();
        QApplication::processEvents();
        compass.grab();
        const QPoint away(compass.viewport()->width() - 3, compass.viewport()->height() - 3);
        QVERIFY(!compass.visibleRect().contains(away));
        QTest::mousePress(compass.viewport(), Qt::LeftButton, Qt::NoModifier, away);
        QMouseEvent moveAway(QEvent::MouseMove, away - QPoint(10, 10), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(compass.viewport(), &moveAway);
        QTest::mouseRelease(compass.viewport(), Qt::LeftButton, Qt::NoModifier, away - QPoint(10, 10));
        // The view's centre must be exactly where the first drag left it, with no tolerance this
        // time.
        QCOMPARE(t.view.mapToScene(t.view.viewport()->rect().center()), moved);
    }

    void compassWholeSceneAndTinyPaint()
    {
        tstSearchScene t;
        // Small enough to fit the view entirely, so nothing lies outside the marked area and no
        // corner mark is expected.
        t.s.scene.setSceneRect(0, 0, 100, 80);
        t.view.resize(400, 300);
        moxComposerCompass compass;
        compass.setScene(&t.s.scene);
        compass.setView(&t.view);
        compass.resize(200, 150);
        t.view.show();
        compass.show();
        QVERIFY(QTest::qWaitForWindowExposed(&compass));
        const QImage whole = compass.grab().toImage();
        // Samples every seventh pixel of a row near the bottom and expects none of them in the
        // colour of the corner mark.
        for (int x = 0; x < whole.width(); x += 7)
            QVERIFY(whole.pixelColor(x, whole.height() - 2) != QColor(238, 238, 238));
        // Under 20 pixels: nothing, the scene neither.
        compass.resize(15, 150);
        // Lets the resize and the repaint it causes take place before the picture is taken.
        QApplication::processEvents();
        const QImage tiny = compass.grab().toImage();
        QVERIFY(tiny.pixelColor(5, 5) != QColor(197, 197, 197));
    }

    void viewPicture()
    {
        tstSearchScene t;
        // Lays the nodes out in a grid of four columns and three rows below the loop: number 5
        // goes to x 200, y 550.
        for (int i = 0; i < 12; ++i)
            t.s.create("integer", nullptr, QPointF(200 * (i % 4), 400 + 150 * (i / 4)),
                       QStringLiteral("n%1").arg(i));
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        moxComposerCompass *compass = new moxComposerCompass(&window);
        // The layout needs the view inside the window, although the view remains a member of t and
        // is not owned by the heap.
        t.view.setParent(&window);
        layout->addWidget(&t.view, 3);
        layout->addWidget(compass, 1);
        compass->setScene(&t.s.scene);
        compass->setView(&t.view);
        window.resize(700, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR));
        QVERIFY(window.grab().save(QStringLiteral(KELVARA_SHOTS_DIR "/view-compass.png")));
        // Takes the view back before the window goes. The window is destroyed before t and deletes
        // its children, which is right for the compass but not for a view that is a member of t.
        t.view.setParent(nullptr);
    }

    // A cluster job dropped on a remote composite; refused over a plain one; other drag data.
    void remoteJobDrop()
    {
        tstScene s;
        moxComposerSceneNode *remote = s.create("remote");
        moxComposerSceneNode *plain = s.create("composite");
        QVERIFY(remote && plain);
        QVERIFY(dynamic_cast<moxComposerNodeRemote *>(remote->wrapee()));
        // Both targets are composites, so the different answers below come from the node each one
        // wraps.
        QVERIFY(dynamic_cast<moxComposerSceneNodeComposite *>(remote));
        moxDistributedMimeData job;
        job.setText(QStringLiteral("42"));
        // Sends the event straight to one item, without a real drag. Events start out accepted, so
        // ignore() is needed to make sure that a true result comes from the item's handler.
        auto send = [&s](moxComposerSceneNode *item, QEvent::Type type, const QMimeData *data) {
            QGraphicsSceneDragDropEvent event(type);
            event.setMimeData(data);
            event.setPossibleActions(Qt::CopyAction);
            event.setProposedAction(Qt::CopyAction);
            event.ignore();
            s.scene.sendEvent(item, &event);
            return event.isAccepted();
        };
        QVERIFY(send(remote, QEvent::GraphicsSceneDragEnter, &job));
        QVERIFY(send(remote, QEvent::GraphicsSceneDragMove, &job));
        QVERIFY(!send(plain, QEvent::GraphicsSceneDragEnter, &job));
        QVERIFY(!send(plain, QEvent::GraphicsSceneDragMove, &job));
        QVERIFY(!send(plain, QEvent::GraphicsSceneDrop, &job));
        // The text of the mime data becomes the job of the wrapped node and also shows up in the
        // title.
        QVERIFY(send(remote, QEvent::GraphicsSceneDrop, &job));
        QCOMPARE(static_cast<moxComposerNodeRemote *>(remote->wrapee())->job(), QStringLiteral("42"));
        QCOMPARE(remote->title(), QStringLiteral("Remote on 42"));
        // Other drag data with text: accepted over the item, refused on the drop, a Debug line.
        QMimeData other;
        other.setText(QStringLiteral("7"));
        QVERIFY(send(remote, QEvent::GraphicsSceneDragEnter, &other));
        // The capture has to exist before the drop, and at Debug level, to hold the message.
        tstLogCapture log(moxLog::Debug);
        // Hovering is decided by the presence of text, while the drop needs the distributed type.
        // A refused drop leaves the earlier job's title in place.
        QVERIFY(!send(remote, QEvent::GraphicsSceneDrop, &other));
        QVERIFY(log.contains(QStringLiteral("Unable to retrieve distributed mime data")));
        QCOMPARE(remote->title(), QStringLiteral("Remote on 42"));
        // Without any text the drag is already refused on entering the item.
        QMimeData empty;
        QVERIFY(!send(remote, QEvent::GraphicsSceneDragEnter, &empty));
    }

    // Rows of notes, nodes and edges under composites, blocks under controls.
    void treeRows()
    {
        tstScene s;
        moxComposerSceneModel model;
        model.setScene(&s.scene);
        // The model is attached to an empty scene, so every row found later shows that it follows
        // changes in the scene.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Composition"));
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QVERIFY(s.read(QStringLiteral(" <note x=\"0\" y=\"0\" width=\"50\" height=\"50\">one</note>\n"
                                      " <note x=\"0\" y=\"0\" width=\"50\" height=\"50\">two</note>\n")));
        moxComposerSceneNode *a = s.create("integer", nullptr, QPointF(0, 0), "a");
        moxComposerSceneNode *b = s.create("incr", nullptr, QPointF(100, 0), "b");
        auto *loop =
            static_cast<moxComposerSceneNodeControl *>(s.create("if", nullptr, QPointF(0, 200), "test"));
        s.connect(tstScene::out(a), tstScene::in(b));
        // Put in the second block, so that the lookup below has to pair the right block with the
        // right row.
        moxComposerSceneNode *inner = s.create("integer", loop->blocks().value(1), QPointF(10, 10), "inner");
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows << model.index(r, 0).data().toString();
        // Rows are grouped as notes, then nodes, then edges. The root composite has no row; its
        // contents form the top level.
        QCOMPARE(rows, (QStringList{"Note", "Note", "Node (a | integer)", "Node (b | incr)",
                                    "Node (test | if)", "Edge (a -> b)"}));
        // Two notes and the nodes a and b come first, which puts the control at row 4.
        const QModelIndex control = model.index(4, 0);
        QCOMPARE(model.rowCount(control), loop->blocks().size());
        QStringList blocks;
        for (int r = 0; r < model.rowCount(control); ++r)
            blocks << model.index(r, 0, control).data().toString();
        QCOMPARE(blocks.first(), QStringLiteral("Block (%1)").arg(loop->blocks().first()->title()));
        const QModelIndex block = model.index(1, 0, control);
        QCOMPARE(model.rowCount(block), 1);
        const QModelIndex innerIndex = model.index(0, 0, block);
        // The index stores a QGraphicsItem pointer. The cast to that base has to come before the
        // one to void, because the base may lie at another address within the node.
        QCOMPARE(innerIndex.internalPointer(), static_cast<void *>(static_cast<QGraphicsItem *>(inner)));
        // Climbs back up from the inner node to its block and the control, whose parent is the
        // invalid index of the top level.
        QCOMPARE(model.parent(innerIndex), block);
        QCOMPARE(model.parent(block), control);
        QVERIFY(!model.parent(control).isValid());
        QCOMPARE(model.flags(control), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
        QVERIFY(!model.data(control, Qt::DecorationRole).isValid());
        QCOMPARE(model.columnCount(), 1);
    }

    void treeSelection()
    {
        tstScene s;
        moxComposerSceneNode *a = s.create("integer", nullptr, QPointF(0, 0), "a");
        s.create("integer", nullptr, QPointF(100, 0), "b");
        moxComposerSceneModel model;
        model.setScene(&s.scene);
        moxComposerSceneView view;
        view.setScene(&s.scene);
        view.setModel(&model);
        // Connected before the selection is made, so that a signal sent during it would be
        // counted.
        QSignalSpy told(&s.scene, &moxComposerScene::selectedNode);
        view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(selectedNodes(s.scene), QList<moxComposerSceneNode *>{a});
        // Selecting in the tree selects the node in the scene without the scene announcing it
        // through selectedNode.
        QCOMPARE(told.count(), 0);
        // Emitted by hand to check the other direction: the tree drops its own selection when the
        // scene says so.
        emit s.scene.selectionCleared();
        QVERIFY(view.selectionModel()->selectedIndexes().isEmpty());
    }

    // A read resets the model once per item; the tree expands once.
    void oneExpansionPerRead()
    {
        tstScene s;
        moxComposerSceneModel model;
        model.setScene(&s.scene);
        moxComposerSceneView view;
        view.setScene(&s.scene);
        view.setModel(&model);
        // Runs what is pending from the setup, so that an expansion caused by it is not counted
        // with the read.
        QApplication::processEvents();
        const int before = view.expansions();
        QString content;
        for (int i = 0; i < 20; ++i)
            content +=
                QStringLiteral(" <node x=\"%1\" y=\"0\" id=\"%2\" type=\"integer\"/>\n").arg(i * 10).arg(i);
        QVERIFY(s.read(content));
        // The expansion is counted only after the event loop has run, so work put off until then
        // is included.
        QApplication::processEvents();
        // Twenty nodes were added, yet the count goes up by exactly one.
        QCOMPARE(view.expansions(), before + 1);
        QCOMPARE(model.rowCount(), 20);
    }

    void treePicture()
    {
        tstScene s;
        moxComposerSceneNode *a = s.create("integer", nullptr, QPointF(0, 0), "price");
        moxComposerSceneNode *b = s.create("incr", nullptr, QPointF(100, 0), "next");
        // The edge, together with the node inside the loop's body, gives the picture edge and
        // block rows beside the plain node rows.
        s.connect(tstScene::out(a), tstScene::in(b));
        auto *loop =
            static_cast<moxComposerSceneNodeControl *>(s.create("for", nullptr, QPointF(0, 200), "years"));
        s.create("real", loop->block("Body"), QPointF(10, 10), "allowance");
        moxComposerSceneModel model;
        model.setScene(&s.scene);
        moxComposerSceneView view;
        view.setScene(&s.scene);
        view.setModel(&model);
        view.resize(360, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Lets the tree finish pending work, such as expanding, before it is drawn into the
        // picture.
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR));
        QVERIFY(view.grab().save(QStringLiteral(KELVARA_SHOTS_DIR "/tree.png")));
    }
};

// These tests show widgets, so they need the full QApplication that this macro creates.
QTEST_MAIN(tst_editingWidgets)
#include "tst_editingWidgets.moc"
