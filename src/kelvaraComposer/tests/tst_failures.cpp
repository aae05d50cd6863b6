// Every node's required inputs left unconnected, or connected to sources that carry nothing, a
// process node without or with a wrong-kind implementation: one line at its level, nothing
// emitted. Written at the logger's default level only for Warn lines.

#include "appFixtures.h"
#include "processFixtures.h"

#include <moxComposer/moxComposerNodeLeafProcess>

#include <QtTest>

// A single table drives the test. Each row names a node type, an optional process implementation
// and the exact line that run() must log when it refuses to work.
class tst_failures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusal_data();
    void refusal();
};

void tst_failures::initTestCase()
{
    // The implementation column holds names of these recorders, so they must be registered before
    // createProcess looks them up in refusal().
    registerSimulationRecorders();
}

void tst_failures::refusal_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("implementation");
    QTest::addColumn<QString>("line");

    // Plain string literals keep the table readable; QtTest turns them into QString when they are
    // streamed into the columns.
    struct Case
    {
        // Becomes the QtTest row tag, so it names the case in the output.
        const char *name;
        const char *type;
        // An empty string means createProcess is not called and the node runs without a process.
        const char *implementation;
        // The full expected text, level prefix included. refusal() reads the level from this
        // prefix and compares the rest letter for letter, so the two blanks after WARN count.
        const char *line;
    };
    // The rows follow the order in which a process node checks things. "no process" and "wrong
    // kind" must give the same solver line: a PDF node holding tstRecordSimulateSpot logs what it
    // logs with nothing. "inputs" rows hold the matching recorder, so the node passes the solver
    // check and stops at its missing inputs.
    const Case cases[] = {
        {"PowerArray", "kelvaraPowerArray", "", "DEBUG - no power plants in PowerArray node, abort"},
        {"Wealth", "kelvaraWealth", "", "DEBUG - no power plants in Wealth node, abort"},
        {"Emission", "kelvaraEmission", "", "DEBUG - no power array in Emission node, abort"},
        {"Control", "kelvaraControl", "", "DEBUG - no power plants in Control node, abort"},
        {"Spot", "kelvaraSpot", "", "WARN  - spot type is not defined in Spot node"},
        {"SpotDayNight", "kelvaraSpotDayNight", "", "WARN  - no spot day specified in spot day night node!"},
        {"SimulateSpot no process", "kelvaraAbstractSimulateSpot", "",
         "DEBUG - no solver in Simulate Spot node, abort"},
        {"SimulateSpot wrong kind", "kelvaraAbstractSimulateSpot", "tstRecordProcess",
         "DEBUG - no solver in Simulate Spot node, abort"},
        {"SimulateSpot inputs", "kelvaraAbstractSimulateSpot", "tstRecordSimulateSpot",
         "DEBUG - no spot in Simulate Spot node, abort"},
        {"ControlPath no process", "kelvaraAbstractSimulateControlPath", "",
         "DEBUG - no solver in SimulateControlPath path node, abort"},
        {"ControlPath wrong kind", "kelvaraAbstractSimulateControlPath", "tstRecordPDF",
         "DEBUG - no solver in SimulateControlPath path node, abort"},
        {"ControlPath inputs", "kelvaraAbstractSimulateControlPath", "tstRecordSimulateControlPath",
         "DEBUG - missing inputs in SimulateControlPath path node, abort"},
        {"PDF no process", "kelvaraAbstractPDF", "", "DEBUG - no solver in PDF node, abort"},
        {"PDF wrong kind", "kelvaraAbstractPDF", "tstRecordSimulateSpot",
         "DEBUG - no solver in PDF node, abort"},
        {"PDF inputs", "kelvaraAbstractPDF", "tstRecordPDF",
         "DEBUG - missing inputs in PDF path node, abort"},
        {"StructuredGridIndexes", "kelvaraStructuredGridIndexes", "", "WARN  - no grid specified in structured grid indexes node"},
        {"SparseMatrixBuilder", "kelvaraSparseMatrixBuilder", "", "DEBUG - no structured grid specified in SparseMatrixBuilder node"},
        {"SparseSystemSolver no process", "kelvaraAbstractSparseSystemSolver", "",
         "DEBUG - No solver implementation found in HJB Sparse System Solver node!"},
        {"SparseSystemSolver wrong kind", "kelvaraAbstractSparseSystemSolver", "tstRecordPDF",
         "DEBUG - No solver implementation found in HJB Sparse System Solver node!"},
        {"AllMult", "kelvaraSparseMatrixAllMult", "", "WARN  - Inputs not specified. Nothing is done"},
        {"AllDivide", "kelvaraSparseMatrixAllDivide", "", "WARN  - Inputs not specified. Nothing is done"},
        {"AllAdd", "kelvaraSparseMatrixAllAdd", "", "WARN  - Inputs not specified. Nothing is done"},
        {"AllSubstract", "kelvaraSparseMatrixAllSubstract", "", "WARN  - Inputs not specified. Nothing is done"},
        {"AddToDiagonal", "kelvaraSparseMatrixAddToDiagonal", "", "WARN  - Inputs not specified. Nothing is done"},
        {"SubstractToDiagonal", "kelvaraSparseMatrixSubstractToDiagonal", "", "WARN  - Inputs not specified. Nothing is done"},
        {"HJBBoundaryConditions no process", "kelvaraHJBAbstractBoundaryConditions", "",
         "DEBUG - no solver in HJBBoundaryConditions node, abort"},
        {"HJBInitialConditions wrong kind", "kelvaraHJBAbstractInitialConditions", "tstRecordPDF",
         "DEBUG - no solver in HJBInitialConditions node, abort"},
        {"HJBTimeStepCalculation no process", "kelvaraHJBAbstractTimeStepCalculation", "",
         "DEBUG - no solver in HJBTimeStepCalculation node, abort"},
        {"HJBIndifferencePrice no process", "kelvaraHJBAbstractIndifferencePrice", "",
         "DEBUG - no solver in HJBIndifferencePrice node, abort"},
        {"HJBSparseMatrixBuilderSolver", "kelvaraHJBSparseMatrixBuilderSolver", "",
         "DEBUG - no matrix specified in HJB Sparse Matrix Builder Solver node"},
        {"HJBPolicyIterationStopCriterium", "kelvaraHJBPolicyIterationStopCriterium", "",
         "DEBUG - No input specified. Nothing is done."},
        {"HJBWriteValueFunction", "kelvaraHJBWriteValueFunction", "", "DEBUG - No input specified. Nothing is done."},
        {"Plot3DIsolines", "kelvaraPlot3DIsolines", "", "WARN  - no view specified in Surface Plot Isolines node!"},
        {"PlotTimeCondition", "kelvaraPlotTimeCondition", "", "DEBUG - no time in PlotTimeCondition node, abort"},
        {"PlotCurves", "kelvaraPlotCurves", "", "WARN  - no vector x speficied in Curves node!"},
        {"PlotView", "kelvaraPlotView", "", "WARN  - no curve or histogram specified in PlotView node!"},
        {"Plot3DView", "kelvaraPlot3DView", "", "WARN  - no implementation specified in SurfacePlotView node!"},
        {"ChartView", "kelvaraChartView", "", "WARN  - no values of file specified in ChartView node!"},
        {"MultipleViews", "kelvaraMultipleViews", "", "WARN  - no views specified in MultipleViews node!"},
        {"Optimizer", "kelvaraOptimizer", "", "DEBUG - no type in Optimizer node, abort"},
        {"CalibrationSpotParameters", "kelvaraCalibrationSpotParameters", "",
         "DEBUG - no spot type in calibration spot parameters node, abort"},
        {"Calibration no process", "kelvaraAbstractCalibration", "", "DEBUG - no solver in calibration node, abort"},
        {"Calibration wrong kind", "kelvaraAbstractCalibration", "tstRecordPDF", "DEBUG - no solver in calibration node, abort"},
    };
    for (const Case &c : cases)
        QTest::newRow(c.name) << c.type << c.implementation << c.line;
}

// Runs each row four times, unconnected and connected, at Info and at Debug, with a new node and a
// new capture each time. A failed check returns at once, so the remaining combinations of that row
// are not tried.
void tst_failures::refusal()
{
    QFETCH(QString, type);
    QFETCH(QString, implementation);
    QFETCH(QString, line);
    // Decides below whether the line may appear at Info.
    const bool warn = line.startsWith(QLatin1String("WARN"));
    for (bool connected : {false, true}) {
        for (moxLog::Level level : {moxLog::Info, moxLog::Debug}) {
            // Names the combination in failure messages, since the row tag doesn't tell which of
            // the four passes failed.
            const QByteArray where = QByteArray(connected ? "sources carrying nothing" : "unconnected") +
                                     (level == moxLog::Info ? ", Info" : ", Debug");
            // Starts before the node is made, so a line written by create() or createProcess()
            // would also land in the list and fail the comparison.
            tstLogCapture capture(level);
            // The recorder's call list is shared between passes; without clearing it, calls from
            // an earlier pass would be blamed on this one.
            tstRecord::clear();
            std::unique_ptr<moxComposerNode> node(tstFactory().create(type));
            // Gives access to run() without taking ownership; the unique_ptr still deletes the
            // node. A type that is unknown or not a leaf ends in null and fails the check.
            auto *leaf = dynamic_cast<moxComposerNodeLeaf *>(node.get());
            QVERIFY(leaf);
            if (!implementation.isEmpty()) {
                auto *process = dynamic_cast<moxComposerNodeLeafProcess *>(leaf);
                QVERIFY(process);
                // Must succeed for a wrong-kind implementation as well. The kind is refused later,
                // in run(), and not when the process is created.
                QVERIFY(process->createProcess(implementation));
            }
            // Keeps the sources alive through run(). Declared after the node, they are destroyed
            // before it.
            std::vector<std::unique_ptr<moxComposerNode>> sources;
            if (connected) {
                // Every receiver gets its own source, so the node is fully linked and still finds
                // no data. It must then refuse with the same line as when unconnected.
                for (moxComposerTransmitter *port : node->receivers()) {
                    sources.push_back(tstNullSourceFor(port));
                    QVERIFY2(sources.back(), where);
                    QVERIFY2(link(output(sources.back().get(), 0), port), where);
                }
            }
            leaf->run();
            // Holds for all emitters of the node: a refusal must not hand a half-made result to
            // the nodes after it.
            QVERIFY2(tstPublishesNothing(node.get()), where);
            // No setter, no update of a process.
            QVERIFY2(tstRecord::calls().isEmpty(), qPrintable(tstRecord::calls().join(QLatin1Char(','))));
            // Trimmed because the expected text has no surrounding blanks or line end.
            QStringList lines;
            for (const QString &written : capture.messages())
                lines << written.trimmed();
            // A DEBUG line must be there at Debug and absent at Info; a WARN line must be there at
            // both.
            const bool shown = warn || level == moxLog::Debug;
            // Compares whole lists, so a repeated line or an extra message fails too. For a DEBUG
            // row at Info the expected list is empty.
            QVERIFY2(lines == (shown ? QStringList{line} : QStringList()),
                     qPrintable(where + ": " + lines.join('|')));
        }
    }
}

QTEST_MAIN(tst_failures)
#include "tst_failures.moc"
