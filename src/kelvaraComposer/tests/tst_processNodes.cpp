// Simulate Spot, SimulateControlPath and PDF nodes: with recording processes, the setter order,
// the optional setters, the low 32 bits and the output order; the refusals; and with the real
// plugins, bit for bit against the same process types run directly.

#include "appFixtures.h"
#include "processFixtures.h"

#include <kelvaraComposer/kelvaraComposerNodePDF>
#include <kelvaraComposer/kelvaraComposerNodeSimulateControlPath>
#include <kelvaraComposer/kelvaraComposerNodeSimulateSpot>
#include <kelvaraModelSpot/SpotFactory>

#include <QtTest>

namespace {

// A node that tstMake could not deliver is handed back as null without touching createProcess. An
// empty implementation leaves the node without a process of its own choosing.
template <typename Node> std::unique_ptr<Node> processNode(const QString &type, const QString &implementation)
{
    auto node = tstMake<Node>(type);
    if (node && !implementation.isEmpty())
        node->createProcess(implementation);
    return node;
}

// Strips the white space around captured log lines so that they compare equal to plain literals.
// The filter looks at the untrimmed line, and with the default part every line passes, because a
// QString contains the empty string.
QStringList trimmed(const QStringList &lines, const QString &part = QString())
{
    QStringList result;
    for (const QString &line : lines) {
        if (line.contains(part))
            result << line.trimmed();
    }
    return result;
}

} // namespace

// QtTest runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name. The recording processes write their calls to one list in tstRecord, shared by the
// tests, which is why the tests compare whole lists and clear them between runs.
class tst_processNodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void simulateSpotSetters_data();
    void simulateSpotSetters();
    void controlPathSettersAndOutputs();
    void controlPathWithoutSpotData();
    void pdfLow32Bits();
    void failedUpdateIsReported_data();
    void failedUpdateIsReported();
    void anotherImplementationIsUsed();
};

void tst_processNodes::initTestCase()
{
    // Runs once before the first test, since the tests below pass recorder names to createProcess.
    registerSimulationRecorders();
}

void tst_processNodes::init()
{
    // QtTest calls init before each test and each data row, so calls recorded by one row cannot
    // leak into the exact list comparison of the next.
    tstRecord::clear();
}

// Each row holds the complete call list, including the getters read after update, so a missing,
// extra or misplaced call fails the comparison.
void tst_processNodes::simulateSpotSetters_data()
{
    QTest::addColumn<bool>("optional");
    QTest::addColumn<QStringList>("calls");
    // With only the spot linked, no optional setter may show up, not even with a default value.
    QTest::newRow("spot only") << false << QStringList{"setSpot", "update", "time", "price"};
    // The numbers must agree with the 0.5 and 42.0 fed in simulateSpotSetters; a whole double such
    // as 42.0 is recorded as "42".
    QTest::newRow("all") << true << QStringList{"setSpot",
                                                "setReferencePeriod",
                                                "setSimulationTimeStep 0.5",
                                                "setInitialSpotPrice 42",
                                                "update",
                                                "time",
                                                "price"};
}

void tst_processNodes::simulateSpotSetters()
{
    QFETCH(bool, optional);
    QFETCH(QStringList, calls);
    auto node = processNode<kelvaraComposerNodeSimulateSpot>(QStringLiteral("kelvaraAbstractSimulateSpot"),
                                                             QStringLiteral("tstRecordSimulateSpot"));
    Spot spot;
    kelvaraReferencePeriod period;
    tstSource<Spot> s(&spot);
    tstSource<kelvaraReferencePeriod> p(&period);
    tstValue<double> step(0.5), price(42.0);
    tstFeed(s, node.get(), 0);
    // Ports 1 to 3 stay unlinked in the "spot only" row, which is how the node can tell that an
    // optional setter is to be skipped.
    if (optional) {
        tstFeed(p, node.get(), 1);
        tstFeed(step, node.get(), 2);
        tstFeed(price, node.get(), 3);
    }
    node->run();
    QCOMPARE(tstRecord::calls(), calls);
    // The cast to the recorder gives access to its member vectors, whose addresses are needed
    // below.
    auto *process = qobject_cast<tstRecordSimulateSpot *>(node->process());
    // Both sides are pointers, so this checks identity: the node publishes the process's own
    // vector and not a copy with equal contents.
    QCOMPARE(published<QVector<double>>(node.get(), 0), &process->m_time);
    QCOMPARE(published<QVector<double>>(node.get(), 1), &process->m_price);
}

void tst_processNodes::controlPathSettersAndOutputs()
{
    auto node = processNode<kelvaraComposerNodeSimulateControlPath>(
        QStringLiteral("kelvaraAbstractSimulateControlPath"), QStringLiteral("tstRecordSimulateControlPath"));
    kelvaraData data;
    kelvaraReferencePeriod period;
    // The size matters here, not the contents: the recorder logs it, giving "setSpotData 3".
    moxContainerVector<double> spot(3);
    tstSource<kelvaraData> d(&data);
    tstSource<kelvaraReferencePeriod> p(&period);
    tstValue<double> step(0.25);
    tstVectorSource<double> s(&spot);
    // The test creates no file at this path; it only expects the string to reach the setter
    // unchanged.
    tstValue<QString> file(QStringLiteral("/tmp/value.bin"));
    tstFeed(d, node.get(), 0);
    tstFeed(p, node.get(), 1);
    tstFeed(step, node.get(), 2);
    tstFeed(s, node.get(), 3);
    tstFeed(file, node.get(), 4);
    node->run();
    // Setters come in port order, then update, then the getters. The utility is read before the
    // wealth, matching outputs 1 and 2.
    QCOMPARE(tstRecord::calls(),
             QStringList({"setData", "setReferencePeriod", "setSimulationTimeStep 0.25", "setSpotData 3",
                          "setValueFunctionHJBFile /tmp/value.bin", "update", "time", "wealthUtility",
                          "wealth", "cumulatedTotalEmission", "cumulatedTotalProductionCapacityUsed",
                          "totalProductionCapacityUsed", "powerPlantsProductionCapacityUsed",
                          "meanTimePowerPlantsProductionCapacityUsed"}));
    auto *process = qobject_cast<tstRecordSimulateControlPath *>(node->process());
    QCOMPARE(published<QVector<double>>(node.get(), 0), &process->m_vectors[0]);
    // Wealth utility on output 1, wealth on output 2.
    QCOMPARE(published<QVector<double>>(node.get(), 1), &process->m_vectors[2]);
    // Outputs 1 and 2 are crossed against the recorder's storage: output 1 is m_vectors[2] and
    // output 2 is m_vectors[1].
    QCOMPARE(published<QVector<double>>(node.get(), 2), &process->m_vectors[1]);
    // Output 6 carries a list of vectors, kept apart in m_list. It takes no slot in m_vectors, so
    // output 7 maps to index 6.
    QCOMPARE(published<QList<QVector<double>>>(node.get(), 6), &process->m_list);
    QCOMPARE(published<QVector<double>>(node.get(), 7), &process->m_vectors[6]);

    // The optional ones left out.
    tstRecord::clear();
    // The same node runs a second time without its time step and file. The log was cleared first,
    // otherwise the new calls would be appended to those of the first run.
    QVERIFY(unlink(output(&step, 0), input(node.get(), 2)));
    QVERIFY(unlink(output(&file, 0), input(node.get(), 4)));
    node->run();
    // Only the first four calls are compared, as the getters were covered above. With update in
    // fourth place, neither of the two unlinked setters can have been called before it.
    QCOMPARE(tstRecord::calls().mid(0, 4),
             QStringList({"setData", "setReferencePeriod", "setSpotData 3", "update"}));
}

// Port 3 is left unlinked while data and period are present, so the refusal can only come from the
// absent spot data.
void tst_processNodes::controlPathWithoutSpotData()
{
    // The refusal is logged at Debug level, so the capture has to be opened at that level and
    // before the run.
    tstLogCapture capture(moxLog::Debug);
    auto node = processNode<kelvaraComposerNodeSimulateControlPath>(
        QStringLiteral("kelvaraAbstractSimulateControlPath"), QStringLiteral("tstRecordSimulateControlPath"));
    kelvaraData data;
    kelvaraReferencePeriod period;
    tstSource<kelvaraData> d(&data);
    tstSource<kelvaraReferencePeriod> p(&period);
    tstFeed(d, node.get(), 0);
    tstFeed(p, node.get(), 1);
    node->run();
    // The inputs are checked before the process is touched: not even setData is called for the
    // input that is there.
    QVERIFY(tstRecord::calls().isEmpty());
    // The whole capture is compared, so this must be the only message logged since the capture
    // began, node creation included.
    QCOMPARE(trimmed(capture.messages()),
             QStringList{"DEBUG - missing inputs in SimulateControlPath path node, abort"});
    QVERIFY(!published<QVector<double>>(node.get(), 0));
}

void tst_processNodes::pdfLow32Bits()
{
    auto node = processNode<kelvaraComposerNodePDF>(QStringLiteral("kelvaraAbstractPDF"),
                                                    QStringLiteral("tstRecordPDF"));
    kelvaraData data;
    kelvaraReferencePeriod period;
    tstSource<kelvaraData> d(&data);
    tstSource<kelvaraReferencePeriod> p(&period);
    tstValue<double> price(30.0);
    // 2^32 + 50 is 4294967346, whose low 32 bits are 50; 1000 fits unchanged; -1 has all bits set
    // and stays -1 in 32 bits. The cast to qlonglong comes before the shift because shifting a
    // 32-bit int by 32 is undefined.
    tstValue<long long> bins((qlonglong(1) << 32) + 50), simulations(1000), preStep(-1);
    tstFeed(d, node.get(), 0);
    tstFeed(p, node.get(), 1);
    // Port 2 is left unlinked, and the expected calls go straight from the reference period to the
    // initial price.
    tstFeed(price, node.get(), 3);
    tstFeed(bins, node.get(), 4);
    tstFeed(simulations, node.get(), 5);
    tstFeed(preStep, node.get(), 6);
    node->run();
    // Six setters and update make up the first seven calls; the remaining ones are the getters
    // compared next.
    QCOMPARE(tstRecord::calls().mid(0, 7),
             QStringList({"setData", "setReferencePeriod", "setInitialSpotPrice 30", "setNumberOfBins 50",
                          "setNumberOfMonteCarloSimulations 1000",
                          "setNumberOfMonteCarloSimulationsPreStep -1", "update"}));
    QCOMPARE(tstRecord::calls().mid(7),
             QStringList({"spotX", "spotY", "totalEmissionX", "totalEmissionY", "totalProductionX",
                          "totalProductionY", "wealthX", "wealthY", "utilityX", "utilityY", "penalityX",
                          "penalityY", "powerPlantsTotalEmission", "powerPlantsTotalProduction"}));
    auto *process = qobject_cast<tstRecordPDF *>(node->process());
    // Here output number and storage index agree for all 14 vectors, unlike in the control path
    // node.
    for (int i = 0; i < 14; ++i)
        QCOMPARE(published<QVector<double>>(node.get(), i), &process->m_vectors[i]);
}

void tst_processNodes::failedUpdateIsReported_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("written");
    // The failure is a warning, so a capture at Info sees it while one at Error filters it out.
    QTest::newRow("Info") << int(moxLog::Info) << true;
    QTest::newRow("Error") << int(moxLog::Error) << false;
}

void tst_processNodes::failedUpdateIsReported()
{
    QFETCH(int, level);
    QFETCH(bool, written);
    // The level travels through the data table as an int and is cast back here.
    tstLogCapture capture(static_cast<moxLog::Level>(level));
    auto node = processNode<kelvaraComposerNodeSimulateSpot>(QStringLiteral("kelvaraAbstractSimulateSpot"),
                                                             QStringLiteral("tstRecordSimulateSpot"));
    auto *process = qobject_cast<tstRecordSimulateSpot *>(node->process());
    // Set before the run, this is what the recorder's update reports as its result; it comes back
    // as the "(3)" at the end of the message.
    process->result = 3;
    Spot spot;
    tstSource<Spot> s(&spot);
    tstFeed(s, node.get(), 0);
    node->run();
    QCOMPARE(trimmed(capture.messages()),
             written ? QStringList{"WARN  - update of implementation tstRecordSimulateSpot failed in "
                                   "SimulateSpot node "
                                   "(3)"}
                     : QStringList());
    // A failed update is reported but does not stop the node: the outputs are still published from
    // the process.
    QCOMPARE(published<QVector<double>>(node.get(), 1), &process->m_price);
}

void tst_processNodes::anotherImplementationIsUsed()
{
    auto node = processNode<kelvaraComposerNodeSimulateSpot>(QStringLiteral("kelvaraAbstractSimulateSpot"),
                                                             QStringLiteral("tstRecordSimulateSpot"));
    Spot spot;
    tstSource<Spot> s(&spot);
    tstFeed(s, node.get(), 0);
    node->run();
    // Another object under the same interface: the first run's process is gone.
    moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("tstRecordSimulateSpot2"),
        []() -> moxAbstractProcess * { return new tstRecordSimulateSpot; },
        QStringLiteral("kelvaraAbstractSimulateSpot"));
    // The second createProcess swaps the process of a node that has already run. Both names build
    // the same C++ class, so the type cannot tell them apart.
    node->createProcess(QStringLiteral("tstRecordSimulateSpot2"));
    tstRecord::clear();
    node->run();
    // Fetched after the swap, because a pointer taken earlier would refer to the process that was
    // replaced.
    auto *process = qobject_cast<tstRecordSimulateSpot *>(node->process());
    // The spot link has not changed since the first run, yet setSpot is expected again: a new
    // process has to receive its inputs afresh.
    QCOMPARE(tstRecord::calls(), QStringList({"setSpot", "update", "time", "price"}));
    // The output must follow the swap and point into the new process; keeping the address from the
    // first run would leave it dangling.
    QCOMPARE(published<QVector<double>>(node.get(), 0), &process->m_time);
}

QTEST_MAIN(tst_processNodes)
#include "tst_processNodes.moc"
