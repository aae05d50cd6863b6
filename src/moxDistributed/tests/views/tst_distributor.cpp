// The whole panel offscreen: its own Connect deploys an OAR server (localhost) and a Torque server
// (127.0.0.1) through the fake ssh, and the views follow the server the user selects.

#include "moxDistributedClusterFixture.h"

#include <moxDistributed/moxDistributedControllerFilterView>
#include <moxDistributed/moxDistributedControllerHeaderView>
#include <moxDistributed/moxDistributedControllerJobView>
#include <moxDistributed/moxDistributedControllerStatusModel>
#include <moxDistributed/moxDistributedControllerStatusModelFilter>
#include <moxDistributed/moxDistributedControllerStatusView>
#include <moxDistributed/moxDistributedControllerSubmitView>
#include <moxDistributed/moxDistributedControllerTargetView>
#include <moxDistributed/moxDistributedControllerTargetViewEditor>
#include <moxDistributed/moxDistributor>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Drives one panel and one pair of fake servers through a whole session: idle, OAR connected,
// Torque connected, switching, filtering, submitting, stopping. Qt Test runs the private slots in
// the order they are declared, and each stage builds on what earlier ones left behind: the rows in
// the target list, the server on show and the fakes' call log. A slot moved or run on its own can
// therefore fail. Helpers click and type as a user would, then the tests compare the views, the
// controller's signals and the logged tool calls.
class tst_moxDistributor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void entriesWithoutUser();
    void layoutAndNames();
    void hintStartsNothing();
    void enterConnects();
    void buttonConnects();
    void alreadyConnectedSetsCluster();
    void failedConnectsKeepCluster();
    void selectingShowsEachServer();
    void filterHidesAndShows();
    void submitSendsTheFormsJob();
    void stopOneLeavesTheOther();

private:
    void select(const QUrl &server);
    void connectTo(const QString &text);
    QStringList shownNodes() const;
    void shot(const char *name);

    // Declared before the panel: members are destroyed in reverse order, so the panel goes first
    // even when cleanupTestCase has not reset them.
    std::unique_ptr<moxDistributedClusterFixture> cluster;
    std::unique_ptr<moxDistributor> panel;
};

// The fixture comes first because its constructor writes the settings that name each host's server
// program and type, and these must be in place before a deploy. Waiting for the window matters
// because select() takes its click position from the laid out list.
void tst_moxDistributor::initTestCase()
{
    cluster.reset(new moxDistributedClusterFixture);
    panel.reset(new moxDistributor);
    panel->resize(760, 1100);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
}

// The reverse of initTestCase: the fixture's destructor stops both servers and processes events,
// and by then no view is left to react.
void tst_moxDistributor::cleanupTestCase()
{
    panel.reset();
    cluster.reset();
}

// Finds the row by its exact URL text and clicks it, so the panel reacts as it does to a user.
void tst_moxDistributor::select(const QUrl &server)
{
    moxDistributedControllerTargetView *list = panel->targetView();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() != server.toString())
            continue;
        // The rectangle is in viewport coordinates, hence the click on the viewport and not on the
        // list. A row at (0, 20) with height 40 is clicked at (10, 40): near the left edge,
        // halfway down.
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rect.topLeft() + QPoint(10, rect.height() / 2));
        return;
    }
    // Reached only when no row matched. QFAIL records the failure but returns from this helper
    // alone, so the calling test still runs on.
    QFAIL("no row for the server");
}

// The click is handled before this returns, which lets callers count the ssh calls right after it.
// A status from the server still has to be waited for.
void tst_moxDistributor::connectTo(const QString &text)
{
    panel->combo()->setEditText(text);
    panel->connectButton()->click();
}

// Reads the model the view shows, which is the filter, so hidden nodes are missing from the
// result. Sorting makes comparisons independent of the row order.
QStringList tst_moxDistributor::shownNodes() const
{
    QAbstractItemModel *model = panel->statusView()->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    names.sort();
    return names;
}

void tst_moxDistributor::shot(const char *name)
{
    if (!qEnvironmentVariableIsSet("KELVARA_SCREENSHOT_DIR"))
        return;
    // Lets pending layout and paint events run before the grab.
    QTest::qWait(50);
    QVERIFY(panel->grab().save(qEnvironmentVariable("KELVARA_SCREENSHOT_DIR") + QLatin1Char('/') + name));
}

// The variables are removed only while a separate panel is constructed, and put back before the
// first check, since a failing check returns at once and would leave them unset for later tests.
void tst_moxDistributor::entriesWithoutUser()
{
    const QByteArray username = qgetenv("USERNAME");
    const QByteArray user = qgetenv("USER");
    qunsetenv("USERNAME");
    qunsetenv("USER");
    moxDistributor lone;
    // A null array means the variable was not set; it must then stay unset and not come back as an
    // empty one.
    if (!username.isNull())
        qputenv("USERNAME", username);
    if (!user.isNull())
        qputenv("USER", user);
    QComboBox *combo = lone.combo();
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    QCOMPARE(entries, QStringList({"mox://<host>[:port]", "mox://frontend.cluster-a.example:9999",
                                   "mox://frontend.cluster-b.example:9999",
                                   "mox://frontend.cluster-c.example:9999", "mox://localhost:9999"}));
    QVERIFY(combo->isEditable());
    QVERIFY(!combo->testAttribute(Qt::WA_MacShowFocusRect));
    QCOMPARE(lone.connectButton()->text(), QStringLiteral("Connect"));
}

void tst_moxDistributor::layoutAndNames()
{
    auto *header = panel->findChild<QFrame *>(QStringLiteral("moxDistributorHeader"));
    QVERIFY(header);
    QCOMPARE(header->layout()->contentsMargins(), QMargins(5, 5, 5, 5));
    QCOMPARE(header->layout()->itemAt(0)->widget(), panel->combo());
    QCOMPARE(header->layout()->itemAt(1)->widget(), panel->connectButton());
    QLayout *main = panel->layout();
    QCOMPARE(main->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(main->spacing(), 0);
    const QList<QWidget *> order{
        header,           panel->targetView(), panel->headerView(), panel->statusView(),
        panel->jobView(), panel->filterView(), panel->submitView()};
    QCOMPARE(main->count(), order.size());
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(main->itemAt(i)->widget(), order.at(i));
    QCOMPARE(panel->statusView()->model(), panel->filter());
    QCOMPARE(panel->filter()->sourceModel(), panel->model());
    // Holds only because no server has been connected yet; enterConnects expects the opposite.
    QVERIFY(!panel->submitView()->isEnabled());
    panel->setApplication(QStringLiteral("panelSlave"));
    QCOMPARE(panel->submitView()->application(), QStringLiteral("panelSlave"));
    // The panel is shared, so the test name must not stay in the form that submitSendsTheFormsJob
    // sends.
    panel->setApplication(QStringLiteral("moxComposerEvaluatorSlave"));
}

void tst_moxDistributor::hintStartsNothing()
{
    // Qt 5 reads the hint as an invalid URL with an empty host: the connect fails at once and the
    // deploy refuses the host, so no ssh runs.
    const QUrl hint(QStringLiteral("mox://<host>[:port]"));
    QVERIFY(!hint.isValid());
    QVERIFY(hint.host().isEmpty());
    // Entry 0 is the hint, as the list in entriesWithoutUser shows.
    panel->combo()->setCurrentIndex(0);
    QTest::keyClick(panel->combo(), Qt::Key_Return);
    QVERIFY(cluster->fakes.calls("ssh").isEmpty());
    QCOMPARE(panel->targetView()->count(), 0);
    QVERIFY(!panel->submitView()->isEnabled());
}

void tst_moxDistributor::enterConnects()
{
    // Created before the connect: waitStatus also looks through signals already recorded, so an
    // early status is not missed.
    QSignalSpy status(panel->controller(), &moxDistributedController::status);
    // Typing then replaces the current text; without the selection the URL would be added to the
    // hint left by the previous test.
    panel->combo()->lineEdit()->selectAll();
    QTest::keyClicks(panel->combo()->lineEdit(), cluster->oar.toString());
    QTest::keyClick(panel->combo(), Qt::Key_Return);
    QCOMPARE(cluster->fakes.calls("ssh").size(), 1);
    QVERIFY(cluster->fakes.calls("ssh").first().contains("--oar"));
    QVERIFY(moxDistributedClusterFixture::waitStatus(status, cluster->oar));
    QCOMPARE(panel->targetView()->count(), 1);
    QVERIFY(panel->submitView()->isEnabled());
    QCOMPARE(panel->headerView()->title()->text(), QStringLiteral("localhost"));
    QCOMPARE(shownNodes().size(), 5);
}

void tst_moxDistributor::buttonConnects()
{
    QSignalSpy status(panel->controller(), &moxDistributedController::status);
    connectTo(cluster->torque.toString());
    // The log accumulates: one call from enterConnects and one from this deploy.
    QCOMPARE(cluster->fakes.calls("ssh").size(), 2);
    QVERIFY(moxDistributedClusterFixture::waitStatus(status, cluster->torque));
    QCOMPARE(panel->targetView()->count(), 2);
    QCOMPARE(panel->headerView()->title()->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(shownNodes(), QStringList({"tq-dell", "tq-down", "tq-gpu"}));
}

// Torque is on show from the previous test, so the changed header and nodes prove that the panel
// switched back.
void tst_moxDistributor::alreadyConnectedSetsCluster()
{
    connectTo(cluster->oar.toString());
    // No new ssh, no new row, and the views show that server at once.
    QCOMPARE(cluster->fakes.calls("ssh").size(), 2);
    QCOMPARE(panel->targetView()->count(), 2);
    QCOMPARE(panel->headerView()->title()->text(), QStringLiteral("localhost"));
    QCOMPARE(shownNodes().size(), 5);
}

void tst_moxDistributor::failedConnectsKeepCluster()
{
    // 127.0.0.2 is loopback; nothing listens there and its default server path does not exist.
    const QString nowhere = QStringLiteral("mox://127.0.0.2:%1").arg(moxDistributedFreePort());
    connectTo(nowhere);
    connectTo(nowhere);
    // Two earlier calls plus one for each attempt: a failed deploy does not keep the next attempt
    // from trying again.
    QCOMPARE(cluster->fakes.calls("ssh").size(), 4);
    QCOMPARE(panel->targetView()->count(), 2);
    QCOMPARE(panel->headerView()->title()->text(), QStringLiteral("localhost"));
    QCOMPARE(shownNodes().size(), 5);
    QVERIFY(panel->headerView()->info()->text().startsWith("Nodes: 5"));
}

void tst_moxDistributor::selectingShowsEachServer()
{
    // OAR is on show at this point, so taking Torque first makes both selections a real change.
    select(cluster->torque);
    QCOMPARE(shownNodes(), QStringList({"tq-dell", "tq-down", "tq-gpu"}));
    QCOMPARE(panel->headerView()->title()->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(panel->headerView()->info()->text(), QStringLiteral("Nodes: 3\nCores: 14\nJobs: 3"));
    QCOMPARE(panel->jobView()->topLevelItemCount(), 3);
    QCOMPARE(panel->jobView()->topLevelItem(0)->text(0), QStringLiteral("900"));
    panel->statusView()->expandAll();
    shot("panel-torque.png");

    select(cluster->oar);
    QCOMPARE(shownNodes(), QStringList({"oar-absent", "oar-busy", "oar-down", "oar-free", "oar-standby"}));
    QCOMPARE(panel->headerView()->title()->text(), QStringLiteral("localhost"));
    QCOMPARE(panel->headerView()->info()->text(), QStringLiteral("Nodes: 5\nCores: 14\nJobs: 2"));
    QCOMPARE(panel->jobView()->topLevelItemCount(), 2);
    QCOMPARE(panel->jobView()->topLevelItem(0)->text(2), QStringLiteral("u1"));
}

// Works on the OAR nodes that selectingShowsEachServer left on show.
void tst_moxDistributor::filterHidesAndShows()
{
    moxDistributedControllerFilterView *filters = panel->filterView();
    filters->topLevelItem(1)->setExpanded(true);
    QRadioButton *free = nullptr;
    QRadioButton *busy = nullptr;
    for (QRadioButton *button : filters->findChildren<QRadioButton *>()) {
        if (button->text() == "Free")
            free = button;
        if (button->text() == "Busy")
            busy = button;
    }
    QVERIFY(free && busy);
    // The buttons act as independent toggles whose states add up: Free gives one node, Free and
    // Busy give two, and with both clicked off again all five return.
    free->click();
    QCOMPARE(shownNodes(), QStringList({"oar-free"}));
    busy->click();
    QCOMPARE(shownNodes(), QStringList({"oar-busy", "oar-free"}));
    panel->statusView()->expandAll();
    shot("panel-oar-state-filter.png");
    // Cleared again because the filter belongs to the shared panel and would also hide Torque
    // nodes in stopOneLeavesTheOther.
    free->click();
    busy->click();
    QCOMPARE(shownNodes().size(), 5);
    panel->statusView()->collapseAll();
}

void tst_moxDistributor::submitSendsTheFormsJob()
{
    // From here the count of oarsub calls starts at zero; the running totals of ssh calls in the
    // earlier tests are no longer needed.
    cluster->fakes.clearLog();
    QSignalSpy queued(panel->controller(), &moxDistributedController::jobQueued);
    moxDistributedControllerSubmitView *form = panel->submitView();
    QVERIFY(form->isEnabled());
    form->nodes()->setValue(2);
    form->cores()->setValue(4);
    if (qEnvironmentVariableIsSet("KELVARA_SCREENSHOT_DIR"))
        QVERIFY(form->grab().save(qEnvironmentVariable("KELVARA_SCREENSHOT_DIR") + "/form.png"));
    form->submitButton()->click();
    // The answer comes from the server process, so the event loop has to run until the signal
    // arrives, for at most ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(queued.count(), 1, 10000);
    // The fixture's oarsub prints OAR_JOB_ID=812, so this id shows that the tool's answer came
    // back through the server to the controller.
    QCOMPARE(queued.at(0).at(0).toString(), QStringLiteral("812"));
    const QList<QStringList> calls = cluster->fakes.calls("oarsub");
    QCOMPARE(calls.size(), 1);
    // 2 nodes and 4 cores come from the values set above; the 15 minutes are what the form holds
    // untouched.
    QVERIFY(calls.first().contains("/nodes=2/core=4,walltime=00:15:00"));
    QVERIFY(panel->controller()->socket(QStringLiteral("812")));
}

void tst_moxDistributor::stopOneLeavesTheOther()
{
    // Puts the server that stays on show before the other one is stopped.
    select(cluster->torque);
    moxDistributedControllerTargetView *list = panel->targetView();
    // Row 0 belongs to OAR, which was connected first; the check below confirms it before the stop
    // button is pressed.
    auto *buttons = qobject_cast<moxDistributedControllerTargetViewEditor *>(list->itemWidget(list->item(0)));
    QCOMPARE(buttons->cluster(), cluster->oar);
    buttons->stopButton()->click();
    QCOMPARE(list->count(), 1);
    // Any disconnection blanks the header and the jobs until the next status.
    QVERIFY(cluster->refresh(cluster->torque));
    select(cluster->torque);
    QCOMPARE(shownNodes(), QStringList({"tq-dell", "tq-down", "tq-gpu"}));
    QCOMPARE(panel->headerView()->title()->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(panel->jobView()->topLevelItemCount(), 3);
    QVERIFY(!panel->controller()->isConnected(cluster->oar));
}

// Creates the application object the widgets need, then runs the slots.
QTEST_MAIN(tst_moxDistributor)
#include "tst_distributor.moc"
