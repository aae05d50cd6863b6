// The display texts, the cluster status model and its filter, over the documents of two real
// servers (OAR on localhost, Torque on 127.0.0.1).

#include "moxDistributedClusterFixture.h"

#include <moxDistributed/moxDistributedControllerJobView>
#include <moxDistributed/moxDistributedControllerStatusModel>
#include <moxDistributed/moxDistributedControllerStatusModelFilter>
#include <moxDistributed/moxDistributedJob>

#include <QColor>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using N = moxDistributedNode;
using C = moxDistributedCpu;

// Checks the enum display texts, the tree the status model builds from the controller's server
// documents, and the rows a filter proxy lets through. initTestCase brings both servers up once,
// and the slots share that fixture and the controller singleton, so they count on all eight nodes
// staying connected. Each tree test builds its own model, gives it the controller and mostly a
// cluster URL, then reads it through nodeRow, shown or plain indexes. Slots with a _data partner
// run once per row of its table. The update and disconnect slots of the model are called directly,
// so no server really goes away here.
class tst_moxDistributedStatusModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void texts_data();
    void texts();
    void emptyModel();
    void everyServerWithoutCluster();
    void coresUnderTheirNode();
    void colours_data();
    void colours();
    void filter_data();
    void filter();
    void filterCellsNoServerWrites();
    void disconnectedThenSetCluster();
    void indexLimits();
    void refreshWithoutController();

private:
    // The node names of the filter's top rows, and the core rows under each.
    static QStringList shown(const QAbstractItemModel &model);
    // Gives the column 0 index of the first top-level row with exactly this text, or an invalid
    // index when there is none. The index is stale after the next model reset, so fetch it again
    // after setCluster.
    static QModelIndex nodeRow(const QAbstractItemModel &model, const QString &name);

    // Lives from initTestCase to cleanupTestCase, so all slots use the same two running servers.
    std::unique_ptr<moxDistributedClusterFixture> cluster;
    // Borrowed from moxDistributedController::instance() and not deleted here.
    moxDistributedController *controller = nullptr;
};

void tst_moxDistributedStatusModel::initTestCase()
{
    cluster.reset(new moxDistributedClusterFixture);
    controller = moxDistributedController::instance();
    // A failed check in initTestCase makes Qt Test skip the test functions, so no slot runs with
    // only one server up.
    QVERIFY(cluster->bringUp(cluster->oar));
    QVERIFY(cluster->bringUp(cluster->torque));
}

void tst_moxDistributedStatusModel::cleanupTestCase()
{
    cluster.reset();
}

void tst_moxDistributedStatusModel::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Taking a QVariant accepts any toString result that converts to a text. An invalid variant
    // becomes a null string, which texts() then rejects. The job rows below stream their result
    // directly, which needs toString to return a QString, because QTest checks the column type.
    auto row = [](const char *name, const QVariant &text, const char *expected) {
        QTest::newRow(name) << text.toString() << QString::fromLatin1(expected);
    };
    row("Ethernet1G", toString(N::Ethernet1G), "Ethernet1G");
    row("Ethernet10G", toString(N::Ethernet10G), "Ethernet10G");
    row("Myrinet2G", toString(N::Myrinet2G), "Myrinet2G");
    row("Myrinet10G", toString(N::Myrinet10G), "Myrinet10G");
    row("Infiniband10G", toString(N::Infiniband10G), "Infiniband10G");
    row("Infiniband20G", toString(N::Infiniband20G), "Infiniband20G");
    row("Infiniband40G", toString(N::Infiniband40G), "Infiniband40G");
    // Values that match no enumerator must give an empty text, not a neighbouring name. Zero has
    // no bit set and 3 has two.
    row("network 0", toString(N::Network(0)), "");
    row("network 3", toString(N::Network(3)), "");
    row("Free", toString(N::Free), "Free");
    row("Busy", toString(N::Busy), "Busy");
    row("Down", toString(N::Down), "Down");
    row("StandBy", toString(N::StandBy), "StandBy");
    row("Absent", toString(N::Absent), "Absent");
    row("state 0", toString(N::State(0)), "");
    // 32 is a single bit, yet it belongs to none of the five states above, so it has no text
    // either.
    row("state 32", toString(N::State(32)), "");
    row("Hp", toString(N::Hp), "Hp");
    row("Ibm", toString(N::Ibm), "Ibm");
    row("Dell", toString(N::Dell), "Dell");
    row("Carri", toString(N::Carri), "Carri");
    row("brand 0", toString(N::Brand(0)), "");
    row("brand 16", toString(N::Brand(16)), "");
    row("x86", toString(C::x86), "x86");
    row("x86_64", toString(C::x86_64), "x86_64");
    row("architecture 0", toString(C::Architecture(0)), "");
    row("architecture 4", toString(C::Architecture(4)), "");
    row("Xeon", toString(C::Xeon), "Xeon");
    row("Opteron", toString(C::Opteron), "Opteron");
    row("model 0", toString(C::Model(0)), "");
    row("model 3", toString(C::Model(3)), "");
    using J = moxDistributedJob;
    QTest::newRow("Running") << toString(J::Running) << "Running";
    QTest::newRow("Queued") << toString(J::Queued) << "Queued";
    QTest::newRow("Suspended") << toString(J::Suspended) << "Suspended";
    QTest::newRow("Blocked") << toString(J::Blocked) << "Blocked";
    QTest::newRow("Ending") << toString(J::Ending) << "Ending";
    QTest::newRow("Scheduled") << toString(J::Scheduled) << "Scheduled";
    // The display text ends in a lower-case k, unlike the enumerator, so code that compares texts
    // must use "EndedOk".
    QTest::newRow("EndedOK") << toString(J::EndedOK) << "EndedOk";
    QTest::newRow("EndedError") << toString(J::EndedError) << "EndedError";
    QTest::newRow("job 0") << toString(J::State(0)) << "";
    QTest::newRow("job 3") << toString(J::State(3)) << "";
}

void tst_moxDistributedStatusModel::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // In Qt a null QString equals an empty one, so this comparison would pass for both; only the
    // isNull check below tells them apart.
    QCOMPARE(text, expected);
    // An empty text is a string, never a null one, so that filters compare it as a text.
    QVERIFY(!text.isNull());
}

void tst_moxDistributedStatusModel::emptyModel()
{
    moxDistributedControllerStatusModel model;
    // The six columns and their titles exist before any controller is set, so a view can show its
    // header over an empty tree.
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(model.rowCount(), 0);
    const QStringList titles{"Node", "Network", "State", "Brand", "Architecture", "Model"};
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(model.headerData(column, Qt::Horizontal).toString(), titles.at(column));
        // Only the horizontal display role carries a title; vertical headers and other roles must
        // give an invalid QVariant.
        QVERIFY(!model.headerData(column, Qt::Vertical).isValid());
        QVERIFY(!model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).isValid());
    }
    QVERIFY(!model.index(0, 0).isValid());
}

void tst_moxDistributedStatusModel::everyServerWithoutCluster()
{
    moxDistributedControllerStatusModel model;
    model.setController(controller);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    // Sorted because the check is about which nodes appear, five from OAR and three from Torque,
    // not about their order.
    names.sort();
    QCOMPARE(names, QStringList({"oar-absent", "oar-busy", "oar-down", "oar-free", "oar-standby", "tq-dell",
                                 "tq-down", "tq-gpu"}));

    // Without a chosen cluster, a per-server update leaves the tree as it is (the same items).
    void *first = model.index(0, 0).internalPointer();
    // Created after setController, so the resets of the initial fill are not counted.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.onUpdated(cluster->oar);
    // The model announces a reset even though it keeps its items, so views attached to it still
    // reread everything.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.index(0, 0).internalPointer(), first);
    model.onUpdated();
    // The call without a URL refreshes the whole tree. Eight rows again (5 + 3) show that the
    // refresh replaces nodes and does not append them a second time.
    QCOMPARE(model.rowCount(), 8);
}

void tst_moxDistributedStatusModel::coresUnderTheirNode()
{
    moxDistributedControllerStatusModel model;
    model.setController(controller);
    model.setCluster(cluster->oar.toString());
    // Choosing a cluster narrows the tree from the eight nodes of both servers to the five of OAR.
    QCOMPARE(model.rowCount(), 5);
    // Two CPUs of four cores: eight core rows right beneath the node.
    const QModelIndex node = nodeRow(model, QStringLiteral("oar-free"));
    QVERIFY(node.isValid());
    QCOMPARE(model.rowCount(node), 8);
    for (int row = 0; row < 8; ++row) {
        const QModelIndex core = model.index(row, 0, node);
        // Column 0 of a core row holds "Free" when the core is idle, otherwise the job number and
        // its user, as in "900 alice" below.
        QCOMPARE(core.data().toString(), QStringLiteral("Free"));
        QCOMPARE(model.index(row, 4, node).data().toString(), QStringLiteral("x86_64"));
        QCOMPARE(model.index(row, 5, node).data().toString(), QStringLiteral("Xeon"));
        // Node and core rows fill different columns: a core has architecture and model but an
        // empty network, while the node has a network but an empty architecture.
        QCOMPARE(model.index(row, 1, node).data(), QVariant(QString("")));
        QCOMPARE(model.rowCount(core), 0);
        // Index equality covers row, column, internal pointer and model, so parent() must return
        // the node's column 0 index with the same item behind it.
        QCOMPARE(model.parent(core), node);
    }
    // Starts at the network cell of row 0 and moves to the node's row, which checks that sibling()
    // reaches the same cell as a direct index() call.
    QCOMPARE(model.index(0, 1, QModelIndex()).sibling(node.row(), 1).data().toString(),
             QStringLiteral("Ethernet1G"));
    QCOMPARE(model.index(node.row(), 4).data(), QVariant(QString("")));

    // Torque: the dellr815 node has four CPUs of two cores.
    model.setCluster(cluster->torque.toString());
    // Changing the cluster on a live model drops the OAR rows. The old node index must not be used
    // from here on.
    QCOMPARE(model.rowCount(), 3);
    const QModelIndex dell = nodeRow(model, QStringLiteral("tq-dell"));
    // The CPU level is flattened: 4 CPUs of 2 cores give 8 rows directly beneath the node.
    QCOMPARE(model.rowCount(dell), 8);
    QCOMPARE(model.index(0, 0, dell).data().toString(), QStringLiteral("900 alice"));
    // A node can be partly occupied: core row 0 runs a job while row 2 is idle. The filter table
    // still lists tq-dell under the Free state.
    QCOMPARE(model.index(2, 0, dell).data().toString(), QStringLiteral("Free"));
    QCOMPARE(model.index(dell.row(), 1).data().toString(), QStringLiteral("Infiniband40G"));
}

void tst_moxDistributedStatusModel::colours_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("core"); // -1: the node row itself
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("busy core") << "oar"
                               << "oar-busy" << 0 << "42 u1" << QColor(Qt::darkRed);
    QTest::newRow("free core") << "oar"
                               << "oar-free" << 3 << "Free" << QColor(Qt::darkGreen);
    // A busy node has another colour than a busy core, so the colour depends on the kind of row as
    // well as on its state.
    QTest::newRow("busy node") << "oar"
                               << "oar-busy" << -1 << "Busy" << QColor("#FF7722");
    QTest::newRow("down node") << "oar"
                               << "oar-down" << -1 << "Down" << QColor(Qt::red);
    QTest::newRow("standby node") << "oar"
                                  << "oar-standby" << -1 << "StandBy" << QColor(Qt::blue);
    QTest::newRow("free node") << "oar"
                               << "oar-free" << -1 << "Free" << QColor(Qt::darkGreen);
    QTest::newRow("absent node") << "oar"
                                 << "oar-absent" << -1 << "Absent" << QColor(Qt::black);
    // Row 3 is the last of the four cores of tq-gpu, so the job text has to reach the end of the
    // node's core list.
    QTest::newRow("torque busy core") << "torque"
                                      << "tq-gpu" << 3 << "901 bob" << QColor(Qt::darkRed);
}

void tst_moxDistributedStatusModel::colours()
{
    QFETCH(QString, server);
    QFETCH(QString, node);
    QFETCH(int, core);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    moxDistributedControllerStatusModel model;
    model.setController(controller);
    // Any tag other than "oar" selects Torque, so a new data row must spell the OAR tag exactly.
    model.setCluster((server == "oar" ? cluster->oar : cluster->torque).toString());
    const QModelIndex nodeIndex = nodeRow(model, node);
    QVERIFY(nodeIndex.isValid());
    // With core -1 the row under test is the node itself, at its own position below the root. With
    // core 3 it is row 3 beneath that node.
    const QModelIndex parent = core < 0 ? QModelIndex() : nodeIndex;
    const int row = core < 0 ? nodeIndex.row() : core;
    // The state text sits in column 2 for a node ("Busy") but in column 0 for a core ("42 u1").
    QCOMPARE(model.index(row, core < 0 ? 2 : 0, parent).data().toString(), text);
    // Every cell of a row has the row's colour.
    for (int column = 0; column < 6; ++column)
        QCOMPARE(model.index(row, column, parent).data(Qt::ForegroundRole).value<QColor>(), colour);
    QVERIFY(!model.index(row, 0, parent).data(Qt::ToolTipRole).isValid());
    // Cells can be selected but not edited, and no further flag may be set.
    QCOMPARE(model.flags(model.index(row, 0, parent)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void tst_moxDistributedStatusModel::filter_data()
{
    QTest::addColumn<int>("network");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("architecture");
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("expected"); // "node:cores", both servers, in name order

    // Every node with its full core count, in the order shown() sorts them. The first five are the
    // OAR nodes, which the Ethernet1G row takes with mid(0, 5).
    const QStringList all{"oar-absent:1",  "oar-busy:2", "oar-down:2", "oar-free:8",
                          "oar-standby:1", "tq-dell:8",  "tq-down:2",  "tq-gpu:4"};
    // Zero flags mean no restriction for that property, not that nothing matches.
    QTest::newRow("no flags") << 0 << 0 << 0 << 0 << all;
    QTest::newRow("state Free") << 0 << int(N::Free) << 0 << 0 << QStringList{"oar-free:8", "tq-dell:8"};
    // Flags of one property are alternatives: a node passes when its state is either of the two.
    QTest::newRow("state Busy or Down") << 0 << int(N::Busy | N::Down) << 0 << 0
                                        << QStringList{"oar-busy:2", "oar-down:2", "tq-down:2", "tq-gpu:4"};
    QTest::newRow("network Ethernet1G") << int(N::Ethernet1G) << 0 << 0 << 0 << QStringList(all.mid(0, 5));
    QTest::newRow("network Ethernet1G or Infiniband40G")
        << int(N::Ethernet1G | N::Infiniband40G) << 0 << 0 << 0 << all;
    QTest::newRow("network Myrinet10G") << int(N::Myrinet10G) << 0 << 0 << 0 << QStringList();
    // Architecture is judged on core rows. The node rows have an empty architecture cell and stay,
    // but none of their cores is x86, so every count is 0.
    QTest::newRow("architecture x86")
        << 0 << 0 << int(C::x86) << 0
        << QStringList{"oar-absent:0",  "oar-busy:0", "oar-down:0", "oar-free:0",
                       "oar-standby:0", "tq-dell:0",  "tq-down:0",  "tq-gpu:0"};
    // Nodes without a matching core remain as empty parents. Only 2 + 1 + 4 cores pass, on
    // oar-busy, oar-standby and tq-gpu.
    QTest::newRow("model Opteron") << 0 << 0 << 0 << int(C::Opteron)
                                   << QStringList{"oar-absent:0",  "oar-busy:2", "oar-down:0", "oar-free:0",
                                                  "oar-standby:1", "tq-dell:0",  "tq-down:0",  "tq-gpu:4"};
    // Different properties must all match. The state test picks the nodes and the model test their
    // cores; tq-dell keeps all eight although one of them runs a job.
    QTest::newRow("Free AND Xeon") << 0 << int(N::Free) << 0 << int(C::Xeon)
                                   << QStringList{"oar-free:8", "tq-dell:8"};
    QTest::newRow("Infiniband40G AND Busy")
        << int(N::Infiniband40G) << int(N::Busy) << 0 << 0 << QStringList{"tq-gpu:4"};
}

void tst_moxDistributedStatusModel::filter()
{
    QFETCH(int, network);
    QFETCH(int, state);
    QFETCH(int, architecture);
    QFETCH(int, model);
    QFETCH(QStringList, expected);
    moxDistributedControllerStatusModel source;
    source.setController(controller);
    moxDistributedControllerStatusModelFilter filter;
    // The proxy has to re-evaluate its rows whenever the source changes, which
    // QSortFilterProxyModel does only while this property is on.
    QVERIFY(filter.dynamicSortFilter());
    filter.setSourceModel(&source);
    // The flags are set after the source, so each setter has to refilter rows that are already
    // mapped.
    filter.setNetworkFlags(moxDistributedControllerStatusModelFilter::NetworkFlags(network));
    filter.setStateFlags(moxDistributedControllerStatusModelFilter::StateFlags(state));
    filter.setArchFlags(moxDistributedControllerStatusModelFilter::ArchFlags(architecture));
    filter.setModelFlags(moxDistributedControllerStatusModelFilter::ModelFlags(model));
    QCOMPARE(shown(filter), expected);
    // The proxy follows a reset of the source.
    source.onUpdated();
    QCOMPARE(shown(filter), expected);
}

void tst_moxDistributedStatusModel::filterCellsNoServerWrites()
{
    // No batch manager writes a Myrinet network or a node without network text: a plain table stands in.
    QStandardItemModel table;
    // Column 0 repeats the network as the row's name, and the row with an empty network is called
    // "none" so that it can be recognised in the result.
    for (const char *network : {"Myrinet10G", "Ethernet1G", ""}) {
        QList<QStandardItem *> row;
        row << new QStandardItem(QString::fromLatin1(network).isEmpty() ? "none" : network)
            << new QStandardItem(network);
        for (int column = 2; column < 6; ++column)
            row << new QStandardItem(QString());
        table.appendRow(row);
    }
    moxDistributedControllerStatusModelFilter filter;
    filter.setSourceModel(&table);
    // The first operand is wrapped in NetworkFlags so that the | yields the flags type the setter
    // takes.
    filter.setNetworkFlags(moxDistributedControllerStatusModelFilter::NetworkFlags(N::Ethernet1G) |
                           N::Infiniband40G);
    QStringList names;
    for (int row = 0; row < filter.rowCount(); ++row)
        names << filter.index(row, 0).data().toString();
    // Myrinet10G is rejected because it has a text that matches neither flag. The empty cell
    // passes, since a row without a value is not judged by that property.
    QCOMPARE(names, QStringList({"Ethernet1G", "none"}));
    filter.setBrandFlags(N::Dell);
    // The brand cells of this table are empty, so the Dell flag removes nothing and both rows
    // stay.
    QCOMPARE(filter.rowCount(), 2);
}

void tst_moxDistributedStatusModel::disconnectedThenSetCluster()
{
    moxDistributedControllerStatusModel model;
    model.setController(controller);
    model.setCluster(cluster->torque.toString());
    QCOMPARE(model.rowCount(), 3);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.onDisconnected(cluster->oar);
    // Losing a server other than the chosen one leaves the rows in place, though it still counts
    // as one of the two resets expected below.
    QCOMPARE(model.rowCount(), 3);
    model.onDisconnected(cluster->torque);
    QCOMPARE(model.rowCount(), 0);
    // The header outlives the rows.
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Node"));
    QCOMPARE(reset.count(), 2);
    model.setCluster(cluster->torque.toString());
    // The controller is still connected to Torque, so setting the same URL again refills the tree;
    // an unchanged URL must not be skipped as a no-op.
    QCOMPARE(model.rowCount(), 3);
    model.onDisconnected(cluster->torque);
    model.onUpdated();
    // Three rows, not eight: the model remembers its cluster across a disconnect, and a later
    // update shows that server alone.
    QCOMPARE(model.rowCount(), 3);
    // A server the controller does not know: an empty tree.
    model.setCluster(QStringLiteral("mox://nowhere.example:1"));
    // An unknown cluster does not fall back to the tree of all servers, unlike no cluster at all.
    QCOMPARE(model.rowCount(), 0);
}

void tst_moxDistributedStatusModel::indexLimits()
{
    moxDistributedControllerStatusModel model;
    model.setController(controller);
    model.setCluster(cluster->oar.toString());
    const QModelIndex node = nodeRow(model, QStringLiteral("oar-free"));
    // Only column 0 has children, the usual Qt tree convention; the other cells of the same node
    // row report none.
    QCOMPARE(model.rowCount(model.index(node.row(), 1)), 0);
    QCOMPARE(model.rowCount(model.index(node.row(), 5)), 0);
    QCOMPARE(model.columnCount(node), 6);
    // The valid ranges are core rows 0 to 7, top rows 0 to 4 and columns 0 to 5, so these calls
    // step just outside each of them.
    QVERIFY(!model.index(8, 0, node).isValid());
    QVERIFY(!model.index(5, 0).isValid());
    QVERIFY(!model.index(0, 6).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
    QVERIFY(!model.parent(node).isValid());
    QVERIFY(!model.parent(QModelIndex()).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
}

void tst_moxDistributedStatusModel::refreshWithoutController()
{
    // A caller error: stored, and no null controller is touched.
    moxDistributedControllerStatusModel model;
    model.setCluster(cluster->oar.toString());
    model.onUpdated();
    model.onUpdated(cluster->oar);
    model.onDisconnected(cluster->oar);
    QCOMPARE(model.rowCount(), 0);
    // The cluster stored earlier takes effect now: setController alone fills the tree with the
    // five OAR nodes, so the two setters work in either order.
    model.setController(controller);
    QCOMPARE(model.rowCount(), 5);
}

QStringList tst_moxDistributedStatusModel::shown(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex node = model.index(row, 0);
        // rowCount comes from the model passed in, so for a proxy it counts only the cores that
        // passed the filter, for example "oar-busy:2".
        rows << node.data().toString() + QLatin1Char(':') + QString::number(model.rowCount(node));
    }
    rows.sort();
    return rows;
}

QModelIndex tst_moxDistributedStatusModel::nodeRow(const QAbstractItemModel &model, const QString &name)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == name)
            return model.index(row, 0);
    return QModelIndex();
}

// The Q_OBJECT class is defined in a .cpp, so its moc code must be included after it or the
// program does not link.
QTEST_MAIN(tst_moxDistributedStatusModel)
#include "tst_statusmodel.moc"
