// The server list: rows follow the controller's connections to two servers on loopback, and each
// row's buttons act on that row's server only.

#include "moxDistributedClusterFixture.h"

#include <moxDistributed/moxDistributedControllerTargetView>
#include <moxDistributed/moxDistributedControllerTargetViewDelegate>
#include <moxDistributed/moxDistributedControllerTargetViewEditor>

#include <QPushButton>
#include <QtTest>

#include <memory>

// Follows one shared list view while servers connect, refresh, disconnect and stop. The view gets
// its controller before the servers come up, so its rows result from connection events. The slots
// depend on their declared order: the list starts as OAR, Torque, disconnectFirstKeepsSecond
// leaves it as Torque, OAR, and stopRemovesRowOnceExited leaves OAR alone for the last slot. Row
// numbers in a slot are therefore valid only at its place in this sequence.
class tst_moxDistributedTargetView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void rowsInConnectionOrder();
    void clickSelectsRow();
    void refreshAsksOwnServer();
    void setModelDataWritesNothing();
    void disconnectFirstKeepsSecond();
    void stopRemovesRowOnceExited();
    void unknownDisconnectChangesNothing();

private:
    // The button widget shown on a row, or null when the row has none of that type.
    moxDistributedControllerTargetViewEditor *editor(int row) const;
    QStringList rows() const;
    // The pid of the server started for a batch type ("--oar", "--torque"); the fake ssh execs it.
    qint64 serverPid(const QString &type) const;

    std::unique_ptr<moxDistributedClusterFixture> cluster;
    std::unique_ptr<moxDistributedControllerTargetView> view;
    moxDistributedController *controller = nullptr;
    // Read once after startup and used to see the process exit; 0 means that it was not found.
    qint64 torquePid = 0;
};

void tst_moxDistributedTargetView::initTestCase()
{
    cluster.reset(new moxDistributedClusterFixture);
    controller = moxDistributedController::instance();
    view.reset(new moxDistributedControllerTargetView);
    // Set before bringUp so that the connections made below have to add the rows themselves.
    view->setController(controller);
    view->resize(600, 200);
    view->show();
    // Item geometry and mouse clicks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QVERIFY(cluster->bringUp(cluster->oar));
    QVERIFY(cluster->bringUp(cluster->torque));
    torquePid = serverPid(QStringLiteral("--torque"));
}

void tst_moxDistributedTargetView::cleanupTestCase()
{
    // The view goes first, so it no longer follows the controller while the fixture takes the
    // servers down.
    view.reset();
    cluster.reset();
}

moxDistributedControllerTargetViewEditor *tst_moxDistributedTargetView::editor(int row) const
{
    return qobject_cast<moxDistributedControllerTargetViewEditor *>(view->itemWidget(view->item(row)));
}

QStringList tst_moxDistributedTargetView::rows() const
{
    QStringList texts;
    for (int row = 0; row < view->count(); ++row)
        texts << view->item(row)->text();
    return texts;
}

qint64 tst_moxDistributedTargetView::serverPid(const QString &type) const
{
    // Returns the first ssh process whose arguments contain the batch type. Without a match the
    // result is 0, which stopRemovesRowOnceExited rejects before it uses the pid.
    for (qint64 pid : cluster->fakes.pids(QStringLiteral("ssh")))
        if (cluster->fakes.arguments(QStringLiteral("ssh"), pid).contains(type))
            return pid;
    return 0;
}

void tst_moxDistributedTargetView::rowsInConnectionOrder()
{
    QCOMPARE(rows(), QStringList({cluster->oar.toString(), cluster->torque.toString()}));
    QCOMPARE(view->sizeHint(), QSize(100, 100));
    QCOMPARE(view->frameShape(), QFrame::NoFrame);
    for (int row = 0; row < 2; ++row) {
        QListWidgetItem *item = view->item(row);
        QCOMPARE(item->flags(), Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable);
        moxDistributedControllerTargetViewEditor *buttons = editor(row);
        QVERIFY(buttons);
        QCOMPARE(buttons->cluster(), QUrl(item->text()));
        QCOMPARE(buttons->refreshButton()->text(), QStringLiteral("Refresh"));
        QCOMPARE(buttons->disconnectButton()->text(), QStringLiteral("Disconnect"));
        QCOMPARE(buttons->stopButton()->text(), QStringLiteral("Stop"));
        // The buttons may be shown and laid out only after the event loop has run, so this polls
        // before any geometry is read.
        QTRY_VERIFY(buttons->isVisible());
        // The buttons sit at the right end of the row, after the URL's text.
        const QRect rowRect = view->visualItemRect(item);
        const int textEnd = rowRect.left() + view->fontMetrics().horizontalAdvance(item->text());
        // Button geometry is relative to the editor; adding the editor's position gives the
        // coordinates that visualItemRect uses.
        const QRect stop = buttons->stopButton()->geometry().translated(buttons->pos());
        const QRect refresh = buttons->refreshButton()->geometry().translated(buttons->pos());
        // Two pixels of tolerance leave room for a small margin at the row's edge.
        QVERIFY2(qAbs(stop.right() - rowRect.right()) <= 2, qPrintable(QString::number(stop.right())));
        QVERIFY(refresh.left() > textEnd);
        QVERIFY(refresh.right() < buttons->disconnectButton()->geometry().translated(buttons->pos()).left());
    }
}

void tst_moxDistributedTargetView::clickSelectsRow()
{
    QSignalSpy selected(view.get(), &moxDistributedControllerTargetView::selected);
    const QRect rect = view->visualItemRect(view->item(1));
    // Ten pixels from the left edge and at half height the click lands on the URL text, not on the
    // buttons at the right end.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rect.topLeft() + QPoint(10, rect.height() / 2));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), cluster->torque.toString());
}

void tst_moxDistributedTargetView::refreshAsksOwnServer()
{
    cluster->fakes.clearLog();
    // Both spies are in place before the click because updated is emitted during it: the count is
    // checked at once, with no waiting.
    QSignalSpy status(controller, &moxDistributedController::status);
    // updated is overloaded, so QOverload picks the variant that carries the server's URL.
    QSignalSpy updated(controller, QOverload<const QUrl &>::of(&moxDistributedController::updated));
    editor(1)->refreshButton()->click();
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.at(0).at(0).toUrl(), cluster->torque);
    QVERIFY(moxDistributedClusterFixture::waitStatus(status, cluster->torque));
    // Leaves time for a stray second query to show up, so that the exact counts below mean
    // something.
    QTest::qWait(300);
    QCOMPARE(cluster->fakes.calls("pbsnodes").size(), 1);
    QCOMPARE(cluster->fakes.calls("qstat").size(), 1);
    // No OAR tool may have run, which shows that the button of row 1 reached only the Torque
    // server.
    QVERIFY(cluster->fakes.calls("oarstat").isEmpty());
    QVERIFY(cluster->fakes.calls("oarnodes").isEmpty());
}

void tst_moxDistributedTargetView::setModelDataWritesNothing()
{
    auto *delegate = qobject_cast<moxDistributedControllerTargetViewDelegate *>(view->itemDelegate());
    QVERIFY(delegate);
    moxDistributedControllerTargetViewEditor *buttons = editor(0);
    // Gives the editor a URL that differs from its item, so that a write back into the model would
    // be visible.
    buttons->setCluster(QUrl(QStringLiteral("mox://changed.example:1")));
    const QModelIndex index = view->model()->index(0, 0);
    delegate->setModelData(buttons, view->model(), index);
    QCOMPARE(view->item(0)->text(), cluster->oar.toString());
    // The opposite direction does copy: the editor takes its URL from the item again, which also
    // repairs row 0 for the later slots.
    delegate->setEditorData(buttons, index);
    QCOMPARE(buttons->cluster(), cluster->oar);
    // Another widget is left alone.
    QWidget other;
    // There is nothing to compare here; the step passes if the delegate ignores a widget that is
    // not its editor.
    delegate->setEditorData(&other, index);
}

void tst_moxDistributedTargetView::disconnectFirstKeepsSecond()
{
    editor(0)->disconnectButton()->click();
    // Checked without waiting, so the row must be gone by the time click() returns.
    QCOMPARE(rows(), QStringList({cluster->torque.toString()}));
    QVERIFY(!controller->isConnected(cluster->oar));
    QVERIFY(cluster->refresh(cluster->torque));
    QSignalSpy selected(view.get(), &moxDistributedControllerTargetView::selected);
    // Torque has moved up to row 0, and a click there must report its own URL, not that of the row
    // that was removed.
    const QRect rect = view->visualItemRect(view->item(0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rect.topLeft() + QPoint(10, rect.height() / 2));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), cluster->torque.toString());
    // The server still runs: connecting again adds its row at the end.
    QVERIFY(cluster->bringUp(cluster->oar));
    // The order is now reversed, and stopRemovesRowOnceExited relies on finding Torque at row 0.
    QCOMPARE(rows(), QStringList({cluster->torque.toString(), cluster->oar.toString()}));
    QVERIFY(editor(1));
}

void tst_moxDistributedTargetView::stopRemovesRowOnceExited()
{
    const qint64 pid = torquePid;
    QVERIFY(pid > 0);
    QVERIFY(moxDistributedFakeTools::alive(pid));
    // Row 0 is Torque after the reconnection in the previous slot.
    editor(0)->stopButton()->click();
    // Stopping is asynchronous, so this polls for up to 15 seconds until the process has exited;
    // by then the row must be gone as well.
    QTRY_VERIFY_WITH_TIMEOUT(!moxDistributedFakeTools::alive(pid), 15000);
    QCOMPARE(rows(), QStringList({cluster->oar.toString()}));
    QVERIFY(!controller->isConnected(cluster->torque));
    // The other server still answers.
    QVERIFY(cluster->refresh(cluster->oar));
}

void tst_moxDistributedTargetView::unknownDisconnectChangesNothing()
{
    // Called by name through the meta-object, which works whatever the slot's access level.
    // invokeMethod returns false if no such slot exists, hence the check.
    QVERIFY(QMetaObject::invokeMethod(view.get(), "onDisconnected",
                                      Q_ARG(QUrl, QUrl(QStringLiteral("mox://nowhere.example:1")))));
    QCOMPARE(rows(), QStringList({cluster->oar.toString()}));
}

// QTEST_MAIN creates the QApplication before the test object, and the widgets built in the slots
// need it.
QTEST_MAIN(tst_moxDistributedTargetView)
#include "tst_targets.moc"
