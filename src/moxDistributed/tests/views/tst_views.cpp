// The filter, header and job views and the job drag data, over an OAR server on loopback whose
// fake tools are given a new cluster before each refresh.

#include "moxDistributedClusterFixture.h"

#include <moxDistributed/moxDistributedControllerFilterView>
#include <moxDistributed/moxDistributedControllerHeaderView>
#include <moxDistributed/moxDistributedControllerJobView>
#include <moxDistributed/moxDistributedMimeData>
#include <moxGui/moxPieChart>

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using N = moxDistributedNode;

// Qt Test runs the private slots in the order of their declaration, and they share one fixture and
// one controller. The cluster last written to the fakes therefore stays for the next test, so the
// header and job tests set their own through show, or through resetClusters and a refresh;
// callerErrorsBeforeController is the exception. The header and job views fill themselves from a
// controller and a cluster URL, while the filter view is tested alone, without server data.
class tst_moxDistributedViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void freshFilterView();
    void toggleTwice();
    void groupsIndependent();
    void headerSixNodes();
    void headerOneFreeAmongTwoHundred();
    void headerEqualCountsKeptApart();
    void headerNodesWithoutCores();
    void disconnectedBlanksViews();
    void callerErrorsBeforeController();
    void jobRows();
    void dragData();

private:
    static QRadioButton *toggle(moxDistributedControllerFilterView &view, const QString &text);
    void show(const QStringList &states, int cores);

    // Lives from initTestCase to cleanupTestCase, so the OAR server is brought up once for the
    // whole run.
    std::unique_ptr<moxDistributedClusterFixture> cluster;
    moxDistributedController *controller = nullptr;
};

void tst_moxDistributedViews::initTestCase()
{
    cluster.reset(new moxDistributedClusterFixture);
    controller = moxDistributedController::instance();
    QVERIFY(cluster->bringUp(cluster->oar));
}

void tst_moxDistributedViews::cleanupTestCase()
{
    cluster.reset();
}

// Gives the fakes one node for each entry of states, each with the given number of cores: six
// states and 4 make 24 cores. The refresh must follow the write, as the views show the
// controller's data and not the fakes' output.
void tst_moxDistributedViews::show(const QStringList &states, int cores)
{
    moxDistributedWriteOarCluster(cluster->fakes, states, cores);
    QVERIFY(cluster->refresh(cluster->oar));
}

// Finds a button by its exact text at any depth below the view, as the buttons sit inside item
// widgets. Callers use the result at once, so the text must be one of those listed in
// freshFilterView.
QRadioButton *tst_moxDistributedViews::toggle(moxDistributedControllerFilterView &view, const QString &text)
{
    for (QRadioButton *button : view.findChildren<QRadioButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Checks the tree before any click: five closed top items, each with one child whose item widget
// holds the toggles.
void tst_moxDistributedViews::freshFilterView()
{
    moxDistributedControllerFilterView view;
    view.resize(300, 600);
    view.show();
    QCOMPARE(view.headerItem()->text(0), QStringLiteral("Filters"));
    QCOMPARE(view.topLevelItemCount(), 5);
    const QStringList titles{"Network", "State", "Brand", "Architecture", "Model"};
    // One list for each title, in the same order. The order inside a list counts too, as the ids
    // checked below follow it.
    const QList<QStringList> toggles{{"Ethernet1G", "Ethernet10G", "Myrinet2G", "Myrinet10G", "Infiniband10G",
                                      "Infiniband20G", "Infiniband40G"},
                                     {"Free", "Busy", "Down", "StandBy", "Absent"},
                                     {"Hp", "Ibm", "Dell", "Carri"},
                                     {"x86", "x86_64"},
                                     {"Xeon", "Opteron"}};
    for (int i = 0; i < 5; ++i) {
        QTreeWidgetItem *top = view.topLevelItem(i);
        QCOMPARE(top->text(0), titles.at(i));
        QVERIFY(!top->isExpanded());
        QCOMPARE(top->childCount(), 1);
        QWidget *box = view.itemWidget(top->child(0), 0);
        QVERIFY(box);
        const QList<QRadioButton *> buttons = box->findChildren<QRadioButton *>();
        QStringList texts;
        for (QRadioButton *button : buttons) {
            texts << button->text();
            QVERIFY(!button->isChecked());
            QButtonGroup *group = button->group();
            // The groups must not be exclusive, or checking Busy would uncheck Free and a filter
            // could hold only one state.
            QVERIFY(group && !group->exclusive());
            // The text was added just above, so size() is the button's place counted from 1:
            // Ethernet1G has id 1 and Infiniband40G id 7.
            QCOMPARE(group->id(button), texts.size());
        }
        QCOMPARE(texts, toggles.at(i));
    }
    QCOMPARE(view.sizeHint(), QSize(100, 200));
    QVERIFY(!view.stateFlags() && !view.networkFlags() && !view.brandFlags() && !view.archFlags() &&
            !view.modelFlags());
}

// Follows one state toggle on, off and on again, expecting one updated signal for each of the
// first two clicks.
void tst_moxDistributedViews::toggleTwice()
{
    moxDistributedControllerFilterView view;
    view.topLevelItem(1)->setExpanded(true);
    view.show();
    QSignalSpy updated(&view, &moxDistributedControllerFilterView::updated);
    QRadioButton *busy = toggle(view, QStringLiteral("Busy"));
    busy->click();
    QCOMPARE(updated.count(), 1);
    QVERIFY(busy->isChecked());
    QCOMPARE(view.stateFlags(), moxDistributedControllerStatusModelFilter::StateFlags(N::Busy));
    // A grouped radio button of a non-exclusive group unchecks on a second click.
    busy->click();
    QCOMPARE(updated.count(), 2);
    QVERIFY(!busy->isChecked());
    QVERIFY(!view.stateFlags());
    toggle(view, QStringLiteral("Absent"))->click();
    busy->click();
    QCOMPARE(view.stateFlags(), moxDistributedControllerStatusModelFilter::StateFlags(N::Absent) | N::Busy);
    QVERIFY(toggle(view, QStringLiteral("Absent"))->isChecked() && busy->isChecked());
}

// Checks one toggle in each of the five groups, then that clearing Free leaves the network mask as
// it was. The view is never shown: click() also works on a button that is not visible.
void tst_moxDistributedViews::groupsIndependent()
{
    moxDistributedControllerFilterView view;
    toggle(view, QStringLiteral("Infiniband40G"))->click();
    toggle(view, QStringLiteral("Dell"))->click();
    toggle(view, QStringLiteral("x86"))->click();
    toggle(view, QStringLiteral("Opteron"))->click();
    toggle(view, QStringLiteral("Free"))->click();
    QCOMPARE(view.networkFlags(), moxDistributedControllerStatusModelFilter::NetworkFlags(N::Infiniband40G));
    QCOMPARE(view.brandFlags(), moxDistributedControllerStatusModelFilter::BrandFlags(N::Dell));
    QCOMPARE(view.archFlags(), moxDistributedControllerStatusModelFilter::ArchFlags(moxDistributedCpu::x86));
    QCOMPARE(view.modelFlags(),
             moxDistributedControllerStatusModelFilter::ModelFlags(moxDistributedCpu::Opteron));
    QCOMPARE(view.stateFlags(), moxDistributedControllerStatusModelFilter::StateFlags(N::Free));
    toggle(view, QStringLiteral("Free"))->click();
    QCOMPARE(view.networkFlags(), moxDistributedControllerStatusModelFilter::NetworkFlags(N::Infiniband40G));
    QVERIFY(!view.stateFlags());
}

// Six nodes of 4 cores: 3 free, 1 down and 2 busy. A piece's label is its count and its value a
// whole percentage, cut off and not rounded: 3 * 100 / 6 is 50, 1 * 100 / 6 is 16 and 2 * 100 / 6
// is 33, so the values add up to 99.
void tst_moxDistributedViews::headerSixNodes()
{
    show({"free", "busy", "free", "down", "busy", "free"}, 4);
    moxDistributedControllerHeaderView header;
    header.setController(controller);
    header.setCluster(cluster->oar.toString());
    QCOMPARE(header.title()->text(), QStringLiteral("localhost"));
    QCOMPARE(header.info()->text(), QStringLiteral("Nodes: 6\nCores: 24\nJobs: 2"));
    moxPieChart *nodes = header.nodeChart();
    QCOMPARE(nodes->names(), QStringList({"3", "1", "2"}));
    QCOMPARE(nodes->value("3"), 50);
    QCOMPARE(nodes->value("1"), 16);
    QCOMPARE(nodes->value("2"), 33);
    QCOMPARE(nodes->color("3"), QColor(Qt::darkGreen));
    QCOMPARE(nodes->color("1"), QColor(Qt::red));
    QCOMPARE(nodes->color("2"), QColor("#FF7722"));
    // Five legend rows fit: the layout does not clip the last state.
    QFont legend;
    legend.setPixelSize(9);
    QVERIFY(nodes->minimumHeight() >= 20 + QFontMetrics(legend).height() * 7);
    moxPieChart *cores = header.coreChart();
    // The core pieces come as free, busy, down (3 * 4, 2 * 4 and 1 * 4 cores), while the node
    // pieces come as free, down, busy.
    QCOMPARE(cores->names(), QStringList({"12", "8", "4"}));
    QCOMPARE(cores->value("12"), 50);
    QCOMPARE(cores->value("8"), 33);
    QCOMPARE(cores->value("4"), 16);
    QCOMPARE(cores->color("12"), QColor(Qt::darkGreen));
    QCOMPARE(cores->color("8"), QColor("#FF7722"));
    QCOMPARE(cores->color("4"), QColor(Qt::red));
}

// One node in 200 is a share below one percent, which whole-number division turns into 0. With one
// core a node, the core chart loses its free piece as well.
void tst_moxDistributedViews::headerOneFreeAmongTwoHundred()
{
    QStringList states;
    states << "free";
    for (int i = 1; i < 200; ++i)
        states << "down";
    show(states, 1);
    moxDistributedControllerHeaderView header;
    header.setController(controller);
    header.setCluster(cluster->oar.toString());
    QCOMPARE(header.info()->text(), QStringLiteral("Nodes: 200\nCores: 200\nJobs: 0"));
    // 1 * 100 / 200 is 0: the free piece is left out.
    QCOMPARE(header.nodeChart()->names(), QStringList({"199"}));
    // 199 * 100 / 200 is 99.5, cut to 99.
    QCOMPARE(header.nodeChart()->value("199"), 99);
    QCOMPARE(header.coreChart()->names(), QStringList({"199"}));
}

// value() and color() look a piece up by its label, so two states with the same count need
// different labels to be told apart.
void tst_moxDistributedViews::headerEqualCountsKeptApart()
{
    show({"free", "busy", "free", "standby", "busy", "down"}, 2);
    moxDistributedControllerHeaderView header;
    header.setController(controller);
    header.setCluster(cluster->oar.toString());
    // free 2, down 1, standby 1, busy 2: each repeat of a label gets one more trailing blank.
    moxPieChart *nodes = header.nodeChart();
    QCOMPARE(nodes->names(), QStringList({"2", "1", "1 ", "2 "}));
    QCOMPARE(nodes->value("2"), 33);
    QCOMPARE(nodes->color("2"), QColor(Qt::darkGreen));
    QCOMPARE(nodes->color("1"), QColor(Qt::red));
    QCOMPARE(nodes->color("1 "), QColor(Qt::blue));
    QCOMPARE(nodes->color("2 "), QColor("#FF7722"));
    // Cores: free 6 (the standby node's included), busy 4, down 2.
    QCOMPARE(header.coreChart()->names(), QStringList({"6", "4", "2"}));
    // A fixed size for the picture, which is taken only when the environment variable is set.
    // save() does not create a missing directory, and the check then fails.
    header.resize(480, 120);
    if (qEnvironmentVariableIsSet("KELVARA_SCREENSHOT_DIR"))
        QVERIFY(
            header.grab().save(qEnvironmentVariable("KELVARA_SCREENSHOT_DIR") + "/header-equal-counts.png"));
}

// Moves one header view from a cluster with cores to one without, so that an emptied core chart
// cannot be mistaken for one that was never filled.
void tst_moxDistributedViews::headerNodesWithoutCores()
{
    show({"free", "busy"}, 4);
    moxDistributedControllerHeaderView header;
    header.setController(controller);
    header.setCluster(cluster->oar.toString());
    QCOMPARE(header.coreChart()->names().size(), 2);
    // Nodes of no core (Torque nodes with np 0): no division by a core count of 0, an empty core chart.
    cluster->fakes.setOutput(QStringLiteral("pbsnodes"),
                             "<Data><Node><name>z1</name><state>free</state><np>0</np></Node>"
                             "<Node><name>z2</name><state>free</state><np>0</np></Node>"
                             "<Node><name>z3</name><state>down</state><np>0</np></Node></Data>");
    cluster->fakes.setOutput(QStringLiteral("qstat"), "<Data/>");
    QVERIFY(cluster->bringUp(cluster->torque));
    header.setCluster(cluster->torque.toString());
    QCOMPARE(header.info()->text(), QStringLiteral("Nodes: 3\nCores: 0\nJobs: 0"));
    QCOMPARE(header.nodeChart()->names(), QStringList({"2", "1"}));
    QVERIFY(header.coreChart()->names().isEmpty());
    // No other test here uses the Torque server, so it is stopped and the later ones work with OAR
    // alone.
    moxDistributedController::instance()->stop(cluster->torque);
}

// Fills both views, blanks them by a disconnection and fills them again by a refresh, without
// another setCluster: blanking leaves the chosen cluster of each view in place.
void tst_moxDistributedViews::disconnectedBlanksViews()
{
    cluster->resetClusters();
    QVERIFY(cluster->refresh(cluster->oar));
    moxDistributedControllerHeaderView header;
    header.setController(controller);
    moxDistributedControllerJobView jobs;
    jobs.setController(controller);
    header.setCluster(cluster->oar.toString());
    jobs.setCluster(cluster->oar.toString());
    QCOMPARE(jobs.topLevelItemCount(), 2);
    QVERIFY(!header.nodeChart()->names().isEmpty());
    // Any server's disconnection blanks both.
    const QUrl other(QStringLiteral("mox://elsewhere.example:1"));
    header.onDisconnected(other);
    // The slot is called by name, which needs no access to it from here. invokeMethod returns
    // false when no slot fits, hence the check, and within one thread the slot has run when the
    // call returns.
    QVERIFY(QMetaObject::invokeMethod(&jobs, "onDisconnected", Q_ARG(QUrl, other)));
    QVERIFY(header.title()->text().isEmpty());
    QVERIFY(header.info()->text().isEmpty());
    QVERIFY(header.nodeChart()->names().isEmpty());
    QVERIFY(header.coreChart()->names().isEmpty());
    QCOMPARE(jobs.topLevelItemCount(), 0);
    // The next status of a server shows it again.
    QVERIFY(cluster->refresh(cluster->oar));
    QCOMPARE(header.title()->text(), QStringLiteral("localhost"));
    QCOMPARE(jobs.topLevelItemCount(), 2);
}

// Sets the cluster before the controller, the reverse of the other tests, and expects views that
// stay empty until a refresh.
void tst_moxDistributedViews::callerErrorsBeforeController()
{
    moxDistributedControllerHeaderView header;
    header.setCluster(cluster->oar.toString());
    QVERIFY(header.info()->text().isEmpty());
    moxDistributedControllerJobView jobs;
    jobs.setCluster(cluster->oar.toString());
    QCOMPARE(jobs.topLevelItemCount(), 0);
    // What was stored is used once the controller is there.
    header.setController(controller);
    jobs.setController(controller);
    // Nothing is written to the fakes in this test: in a full run the five nodes come from the
    // reset in disconnectedBlanksViews, the test before.
    QVERIFY(cluster->refresh(cluster->oar));
    QVERIFY(header.info()->text().startsWith("Nodes: 5"));
}

// Reads the list cell by cell: row 0 is the running job 42, row 1 the waiting job 43.
void tst_moxDistributedViews::jobRows()
{
    cluster->resetClusters();
    QVERIFY(cluster->refresh(cluster->oar));
    moxDistributedControllerJobView jobs;
    jobs.setController(controller);
    jobs.setCluster(cluster->oar.toString());
    QCOMPARE(jobs.columnCount(), 10);
    QStringList headers;
    for (int column = 0; column < 10; ++column)
        headers << jobs.headerItem()->text(column);
    QCOMPARE(headers, QStringList({"Job", "State", "User", "Queue", "Queued", "Started", "Duration", "Name",
                                   "Script", "Resources"}));
    QCOMPARE(jobs.topLevelItemCount(), 2);
    QTreeWidgetItem *running = jobs.topLevelItem(0);
    QCOMPARE(running->text(0), QStringLiteral("42"));
    QCOMPARE(running->text(1), QStringLiteral("Running"));
    QCOMPARE(running->text(2), QStringLiteral("u1"));
    QCOMPARE(running->text(3), QStringLiteral("default"));
    // TZ=UTC: the local text date of Qt 5 ends in " GMT".
    QCOMPARE(running->text(4), QStringLiteral("Sun Mar 13 07:06:40 2011 GMT"));
    QCOMPARE(running->text(5), QStringLiteral("Sun Mar 13 07:08:20 2011 GMT"));
    QCOMPARE(running->text(6), QStringLiteral("01:00:00"));
    QCOMPARE(running->text(9), QString());
    QTreeWidgetItem *waiting = jobs.topLevelItem(1);
    QCOMPARE(waiting->text(0), QStringLiteral("43"));
    // "Waiting" reads as queued; a job without a start time has an empty cell.
    QCOMPARE(waiting->text(1), QStringLiteral("Queued"));
    QCOMPARE(waiting->text(5), QString());
    QVERIFY(!waiting->text(4).isEmpty());
    // An unknown server: an empty list.
    jobs.setCluster(QStringLiteral("mox://nowhere.example:1"));
    QCOMPARE(jobs.topLevelItemCount(), 0);
}

void tst_moxDistributedViews::dragData()
{
    cluster->resetClusters();
    QVERIFY(cluster->refresh(cluster->oar));
    moxDistributedControllerJobView jobs;
    jobs.setController(controller);
    jobs.setCluster(cluster->oar.toString());
    QVERIFY(jobs.dragEnabled());
    QCOMPARE(jobs.mimeTypes(), QStringList("text/plain"));
    // Row 1 is job 43 and column 3 its queue, yet the text expected below is the job id of column
    // 0.
    const QModelIndex second = jobs.model()->index(1, 3);
    // mimeData() returns a new object that belongs to the caller, so the unique_ptr deletes it.
    std::unique_ptr<QMimeData> data(jobs.model()->mimeData({second}));
    auto *job = qobject_cast<moxDistributedMimeData *>(data.get());
    QVERIFY(job);
    QCOMPARE(job->text(), QStringLiteral("43"));
    QVERIFY(job->hasFormat("text/plain"));
    QCOMPARE(job->controller(), controller);
}

// QTEST_MAIN makes the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_moxDistributedViews)
#include "tst_views.moc"
