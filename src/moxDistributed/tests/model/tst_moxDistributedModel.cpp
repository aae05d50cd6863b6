/*
 * Checks the plain data objects of the cluster model: the numbers behind their enumerations, their
 * state right after construction, the setters and getters, and who frees whom. The test class has
 * no fields, so a slot that needs objects builds its own and none depends on an earlier one. Two
 * checks of job setters are table-driven, with a data slot supplying the rows. The last two slots
 * delete a parent object and watch through guarded pointers which objects go with it.
 */
#include <moxDistributed/moxDistributedCore>
#include <moxDistributed/moxDistributedCpu>
#include <moxDistributed/moxDistributedGpu>
#include <moxDistributed/moxDistributedJob>
#include <moxDistributed/moxDistributedNode>

#include <QPointer>
#include <QtTest>

class tst_moxDistributedModel : public QObject
{
    Q_OBJECT

private slots:
    void enumerationValues();
    void newObjectsStartEmpty();
    // QtTest pairs the two slots by name: it calls jobState_data() once and then jobState() once
    // per row. Renaming one without the other breaks the pairing.
    void jobState_data();
    void jobState();
    void jobTimes_data();
    void jobTimes();
    void stateFlagSet();
    void destroyedCpuLeavesJobs();
    void destroyedNodeFreesEverything();
};

void tst_moxDistributedModel::enumerationValues()
{
    using N = moxDistributedNode;
    // The extra parentheses around each list are needed because the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces. Comparing literal numbers means
    // that inserting or reordering an enumerator fails here. The network values are single bits,
    // so they can be combined in one integer.
    QCOMPARE((QList<int>{N::Ethernet1G, N::Ethernet10G, N::Myrinet2G, N::Myrinet10G, N::Infiniband10G,
                         N::Infiniband20G, N::Infiniband40G}),
             (QList<int>{1, 2, 4, 8, 16, 32, 64}));
    QCOMPARE((QList<int>{N::Free, N::Busy, N::Down, N::StandBy, N::Absent}), (QList<int>{1, 2, 4, 8, 16}));
    QCOMPARE((QList<int>{N::Hp, N::Ibm, N::Dell, N::Carri}), (QList<int>{1, 2, 4, 8}));
    QCOMPARE((QList<int>{moxDistributedCpu::x86, moxDistributedCpu::x86_64}), (QList<int>{1, 2}));
    QCOMPARE((QList<int>{moxDistributedCpu::Xeon, moxDistributedCpu::Opteron}), (QList<int>{1, 2}));
    QCOMPARE((QList<int>{moxDistributedGpu::T10, moxDistributedGpu::C2050, moxDistributedGpu::C2070}),
             (QList<int>{1, 2, 4}));
    QCOMPARE((QList<int>{moxDistributedGpu::Nvidia_1_0, moxDistributedGpu::Nvidia_1_3,
                         moxDistributedGpu::Nvidia_2_0, moxDistributedGpu::Amd}),
             (QList<int>{1, 2, 4, 8}));
    using J = moxDistributedJob;
    // Unlike the node states, the later values here are not single bits: 22 is 16 + 4 + 2, so it
    // shares bits with Queued (2) and Suspended (4). A job state therefore has to be compared as a
    // whole, not tested with a bit mask.
    QCOMPARE((QList<int>{J::Running, J::Queued, J::Suspended, J::Blocked, J::Ending, J::Scheduled, J::EndedOK,
                         J::EndedError}),
             (QList<int>{1, 2, 4, 8, 22, 50, 100, 296}));
}

void tst_moxDistributedModel::newObjectsStartEmpty()
{
    moxDistributedNode node;
    QCOMPARE(node.name(), QString());
    // The enumerators start at 1, so 0 means that nothing has been set. No enumerator carries that
    // value, hence the comparison as int.
    QCOMPARE(int(node.network()), 0);
    QCOMPARE(int(node.state()), 0);
    QCOMPARE(int(node.brand()), 0);
    QVERIFY(node.cpus().isEmpty() && node.gpus().isEmpty() && node.networks().isEmpty());
    QVERIFY(!node.parent());

    auto *cpu = new moxDistributedCpu(&node);
    QCOMPARE(int(cpu->architecture()), 0);
    QCOMPARE(int(cpu->model()), 0);
    QCOMPARE(cpu->cardinality(), 0);
    QVERIFY(node.cpus().isEmpty()); // a CPU does not add itself
    node << cpu;
    QCOMPARE(node.cpus(), QList<moxDistributedCpu *>{cpu});

    // Locals are destroyed in reverse order, so this core and the gpu below are gone before node,
    // which was declared first. Passing cpu to the constructor does not enter the core in cores();
    // that takes a separate <<, as with a CPU and its node.
    moxDistributedCore core(cpu, 42);
    QCOMPARE(core.id(), qint64(42));
    QVERIFY(!core.job());
    QVERIFY(cpu->cores().isEmpty());

    moxDistributedGpu gpu(&node);
    QCOMPARE(int(gpu.model()), 0);
    QCOMPARE(int(gpu.architecture()), 0);
    gpu.setModel(moxDistributedGpu::C2070);
    gpu.setArchitecture(moxDistributedGpu::Nvidia_2_0);
    QCOMPARE(gpu.model(), moxDistributedGpu::C2070);
    QCOMPARE(gpu.architecture(), moxDistributedGpu::Nvidia_2_0);

    moxDistributedJob job;
    QVERIFY(job.Id().isEmpty() && job.Name().isEmpty() && job.Queue().isEmpty() && job.Username().isEmpty());
    QVERIFY(job.Script().isEmpty() && job.Resources().isEmpty() && job.Walltime().isEmpty());
    QVERIFY(!job.Qtime().isValid() && !job.Stime().isValid());
    QCOMPARE(int(job.state()), 0);
    job.setId("812");
    job.setName("n");
    job.setQueue("batch");
    job.setUsername("alice");
    job.setScript("s");
    job.setResources("2/8");
    job.setWalltime("12:0:0");
    // The seven values all differ, so a setter that wrote into a neighbouring field would show up
    // in this one comparison.
    QCOMPARE((QStringList{job.Id(), job.Name(), job.Queue(), job.Username(), job.Script(), job.Resources(),
                          job.Walltime()}),
             (QStringList{"812", "n", "batch", "alice", "s", "2/8", "12:0:0"}));
}

void tst_moxDistributedModel::jobState_data()
{
    QTest::addColumn<QString>("word");
    // The column is an int rather than the enumeration so that a row can expect 0, the state of a
    // job whose word was not recognised.
    QTest::addColumn<int>("state");
    QTest::newRow("running") << "running" << 1;
    QTest::newRow("Running") << "Running" << 1;
    // Matching is by exact spelling: lower case and a leading capital are accepted for this word,
    // other capitalisation is not.
    QTest::newRow("RUNNING") << "RUNNING" << 0;
    QTest::newRow("queued") << "queued" << 2;
    QTest::newRow("Queued") << "Queued" << 2;
    QTest::newRow("suspended") << "suspended" << 4;
    QTest::newRow("Suspended") << "Suspended" << 4;
    QTest::newRow("blocked") << "blocked" << 8;
    QTest::newRow("Blocked") << "Blocked" << 8;
    QTest::newRow("scheduled") << "scheduled" << 50;
    QTest::newRow("Scheduled") << "Scheduled" << 50;
    QTest::newRow("EndedOK") << "EndedOK" << 100;
    QTest::newRow("EndedOk is only the display text") << "EndedOk" << 0;
    QTest::newRow("EndedError") << "EndedError" << 296;
    QTest::newRow("endedok") << "endedok" << 0;
    QTest::newRow("exiting") << "exiting" << 0;
    QTest::newRow("unknown") << "unknown" << 0;
    // Ending exists as an enumerator with the value 22, yet the word is expected to set nothing.
    QTest::newRow("Ending") << "Ending" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_moxDistributedModel::jobState()
{
    QFETCH(QString, word);
    QFETCH(int, state);
    moxDistributedJob job;
    job.setState(word);
    QCOMPARE(int(job.state()), state);

    // A word that matches no row leaves an earlier state.
    moxDistributedJob queued;
    queued.setState("queued");
    queued.setState(word);
    // With "exiting" the row expects 0, so the job must still be Queued (2); with "running" it
    // must have moved from 2 to 1.
    QCOMPARE(int(queued.state()), state == 0 ? int(moxDistributedJob::Queued) : state);
}

void tst_moxDistributedModel::jobTimes_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QDateTime>("time");
    QTest::newRow("zero keeps invalid") << qint64(0) << QDateTime();
    QTest::newRow("one second") << qint64(1000) << QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1), Qt::UTC);
    // The cast comes before the multiplication because 1300000000 * 1000 does not fit in a 32-bit
    // int.
    QTest::newRow("status seconds") << qint64(1300000000) * 1000
                                    << QDateTime(QDate(2011, 3, 13), QTime(7, 6, 40), Qt::UTC);
    QTest::newRow("before the epoch")
        << qint64(-1000) << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::UTC);
}

void tst_moxDistributedModel::jobTimes()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QDateTime, time);
    moxDistributedJob job;
    job.setQtime(milliseconds);
    job.setStime(milliseconds);
    QCOMPARE(job.Qtime(), time);
    QCOMPARE(job.Stime(), time);
    QCOMPARE(job.Stime().isValid(), milliseconds != 0);

    // 0 changes a set time neither.
    job.setStime(5000);
    job.setStime(0);
    QCOMPARE(job.Stime().toMSecsSinceEpoch(), qint64(5000));
}

void tst_moxDistributedModel::stateFlagSet()
{
    moxDistributedNode busy, down, absent;
    busy.setState(moxDistributedNode::Busy);
    down.setState(moxDistributedNode::Down);
    absent.setState(moxDistributedNode::Absent);
    int flags = busy.state() | down.state();
    const int before = flags;
    flags |= absent.state();
    // Busy | Down is 2 | 4 = 6, and adding Absent gives 22. The difference equals the new flag
    // only because that bit was not set before.
    QCOMPARE(flags - before, 16);
    QVERIFY(flags & moxDistributedNode::Busy);
    QVERIFY(flags & moxDistributedNode::Down);
    QVERIFY(flags & moxDistributedNode::Absent);
    QVERIFY(!(flags & moxDistributedNode::Free));
    QVERIFY(!(flags & moxDistributedNode::StandBy));

    moxDistributedNode node;
    node.setName("n1");
    node.setNetwork(moxDistributedNode::Infiniband40G);
    node.setBrand(moxDistributedNode::Dell);
    node.setState(moxDistributedNode::StandBy);
    QCOMPARE(node.name(), QStringLiteral("n1"));
    QCOMPARE(int(node.network()), 64);
    QCOMPARE(int(node.brand()), 4);
    QCOMPARE(int(node.state()), 8);
}

void tst_moxDistributedModel::destroyedCpuLeavesJobs()
{
    // The job lives on the stack and is declared before the CPU is created, so it must outlive the
    // CPU and its cores, which only refer to it.
    moxDistributedJob job;
    QPointer<moxDistributedJob> jobAlive(&job);
    // Without a parent nothing else frees this CPU, so the test deletes it itself further down.
    auto *cpu = new moxDistributedCpu(nullptr);
    cpu->setArchitecture(moxDistributedCpu::x86_64);
    cpu->setModel(moxDistributedCpu::Xeon);
    cpu->setCardinality(4);
    QCOMPARE(cpu->architecture(), moxDistributedCpu::x86_64);
    QCOMPARE(cpu->model(), moxDistributedCpu::Xeon);
    QCOMPARE(cpu->cardinality(), 4);

    auto *busy = new moxDistributedCore(cpu, 0);
    auto *idle = new moxDistributedCore(cpu, 1);
    *cpu << busy << idle;
    busy->setJob(&job);
    QCOMPARE(busy->job(), &job);
    QVERIFY(!idle->job());
    busy->delJob();
    QVERIFY(!busy->job());
    busy->setJob(&job);
    // The list keeps the order of insertion, and setting or removing a job does not change it.
    QCOMPARE(cpu->cores(), (QList<moxDistributedCore *>{busy, idle}));

    QPointer<moxDistributedCore> busyAlive(busy), idleAlive(idle);
    delete cpu; // under AddressSanitizer a core deleted twice, or the job deleted, would show
    // A QPointer turns null when its object is destroyed, so it can be checked after the delete
    // where a raw pointer would dangle.
    QVERIFY(!busyAlive && !idleAlive);
    QVERIFY(jobAlive);
    job.setState("running");
    QCOMPARE(job.state(), moxDistributedJob::Running);
}

void tst_moxDistributedModel::destroyedNodeFreesEverything()
{
    auto *node = new moxDistributedNode;
    QList<QPointer<QObject>> children;
    for (int c = 0; c < 2; ++c) {
        auto *cpu = new moxDistributedCpu(node);
        for (int i = 0; i < 3; ++i) {
            // The ids run on across the CPUs: the last core, with c = 1 and i = 2, gets 5.
            auto *core = new moxDistributedCore(cpu, c * 3 + i);
            *cpu << core;
            children << core;
        }
        *node << cpu;
        children << cpu;
    }
    auto *gpu = new moxDistributedGpu(node);
    *node << gpu;
    children << gpu;
    // The sizes are checked before the delete, so the loop at the end covers objects that really
    // were attached: six cores, two CPUs and one GPU.
    QCOMPARE(node->cpus().size(), 2);
    QCOMPARE(node->gpus(), QList<moxDistributedGpu *>{gpu});
    QCOMPARE(node->cpus().first()->cores().size(), 3);

    delete node; // LeakSanitizer reports whatever the node left behind
    for (const QPointer<QObject> &child : children)
        QVERIFY(!child);
}

// This main creates no application object, so the slots above must not rely on an event loop. The
// .moc include after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(tst_moxDistributedModel)
#include "tst_moxDistributedModel.moc"
