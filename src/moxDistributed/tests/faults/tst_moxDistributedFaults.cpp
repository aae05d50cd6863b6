/*
 * Runs the cluster managers inside the test process against fake command line tools and compares
 * the returned answer and the captured log with a table. The first table breaks one tool at a time
 * while the others answer well, and expects an error word, a reduced status or an unharmed result.
 * The second hands over job descriptions and ids that have to be refused before any tool is
 * started. In both, the fakes are set up first, then the log capture, then the manager, so that
 * the manager finds the fakes and its messages are recorded.
 */
#include "../moxDistributedFakeTools.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedServerManagerOar>
#include <moxDistributed/moxDistributedServerManagerSsh>
#include <moxDistributed/moxDistributedServerManagerTorque>
#include <moxJson/moxJson>

#include <QtTest>

#include <memory>

namespace {

// The ways in which a tool can go wrong. The switch in toolFault() turns each value into settings
// of the fake, and toolFault_data() has one row per value for each tool.
enum Fault
{
    NotOnPath,
    Hangs,
    ExitsWithMessage,
    Garbage,
    Nothing
};

// refusedValue() walks through this list to prove that nothing ran, so a tool that a manager
// starts has to be listed here to be noticed.
const QStringList allTools{"oarsub", "oardel",   "oarstat", "oarnodes", "qsub",
                           "qdel",   "pbsnodes", "qstat",   "mpirun"};

// Any kind other than "oar" and "torque" yields the ssh manager, so a misspelt kind in a row does
// not fail here. The caller owns the result.
std::unique_ptr<moxDistributedServerManager> makeManager(const QString &kind)
{
    if (kind == "oar")
        return std::make_unique<moxDistributedServerManagerOar>();
    if (kind == "torque")
        return std::make_unique<moxDistributedServerManagerTorque>();
    return std::make_unique<moxDistributedServerManagerSsh>();
}

// "jobs=8 nodes=7 version": each member with the length of its array; empty for an empty text.
QString summary(const QByteArray &status)
{
    if (status.isEmpty())
        return QString();
    const QVariantMap document = moxJson::parse(QString::fromUtf8(status)).toMap();
    QStringList parts;
    // A QVariantMap iterates in key order, so the summary does not depend on the order in the
    // document: {"version":"1.0","nodes":[1,2]} gives "nodes=2 version".
    for (auto it = document.constBegin(); it != document.constEnd(); ++it)
        parts << (it.value().type() == QVariant::List
                      ? QString("%1=%2").arg(it.key()).arg(it.value().toList().size())
                      : it.key());
    return parts.join(' ');
}

// Gives the submitting and status tools healthy output. It has to run before a fault is set, since
// it would overwrite a garbage or empty output set earlier.
void answerWell(const moxDistributedFakeTools &fakes)
{
    fakes.setOutput("oarsub", "OAR_JOB_ID=812\n");
    fakes.setOutputFrom("oarstat", FIXTURES "/oar/oarstat.json");
    fakes.setOutputFrom("oarnodes", FIXTURES "/oar/oarnodes.json");
    fakes.setOutput("qsub", "812.master\n");
    fakes.setOutputFrom("pbsnodes", FIXTURES "/torque/pbsnodes.xml");
    fakes.setOutputFrom("qstat", FIXTURES "/torque/qstat.xml");
}

} // namespace

// Needed to store a Fault in a QVariant, as the test table does. The macro has to stand at global
// scope, hence its place after the anonymous namespace.
Q_DECLARE_METATYPE(Fault)

class tst_moxDistributedFaults : public QObject
{
    Q_OBJECT

private slots:
    void toolFault_data();
    void toolFault();
    void refusedValue_data();
    void refusedValue();
};

// Builds 40 rows, five faults for each of eight tools, from one line of facts per tool.
void tst_moxDistributedFaults::toolFault_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("result"); // a word, or the status summary
    QTest::addColumn<QString>("line");   // start of the expected log line; empty: no Error line at all

    // The launch and complete texts are what is logged when the tool cannot be started or does not
    // finish. The error member is the answer in those two cases, and for submissions and deletions
    // also the answer after exit code 2.
    struct Tool
    {
        const char *kind, *operation, *tool, *launch, *complete, *error, *okGarbage, *okNothing;
    };
    // For a status tool the two last columns are the summaries of a garbage and of an empty output.
    // A qsub output holding a blank is no job id.
    const Tool tools[] = {
        {"oar", "submit", "oarsub", "Unable to launch oarsub command", "Unable to completed oarsub command",
         "error", "", ""},
        {"oar", "deljob", "oardel", "Unable to launch oardel command", "Unable to complete oardel command",
         "ERROR", "OK", "OK"},
        {"oar", "status", "oarstat", "Unable to launch oarstat command",
         "Unable to completed oarstat command", "", "nodes=7", "nodes=7"},
        {"oar", "status", "oarnodes", "Unable to launch oarnodes command",
         "Unable to completed oarnodes command", "", "jobs=8 nodes=0", "jobs=8 nodes=0"},
        {"torque", "submit", "qsub", "Unable to launch stat command", "Unable to completed stat command",
         "ERROR", "ERROR", ""},
        {"torque", "deljob", "qdel", "Unable to launch qdel command", "Unable to complete qdel command",
         "ERROR", "OK", "OK"},
        {"torque", "status", "pbsnodes", "Unable to launch stat command", "Unable to completed stat command",
         "jobs=8 version", "jobs=8 version", "jobs=8 version"},
        {"torque", "status", "qstat", "Unable to launch stat command", "Unable to completed stat command",
         "nodes=5 version", "nodes=5 version", "nodes=5 version"},
    };
    // Summaries with all tools healthy, OAR first and Torque second. The OAR document has no
    // version member.
    const QString full[] = {"jobs=8 nodes=7", "jobs=8 nodes=5 version"};
    for (const Tool &t : tools) {
        const QString kind = t.kind, operation = t.operation, tool = t.tool;
        const bool status = operation == "status";
        // Expected where a status tool exits with 2 but still prints its healthy output.
        const QString fullStatus = full[kind == "torque" ? 1 : 0];
        // Failure word of a submission or deletion; the document of a status that lost a tool.
        const QString failed = t.error;
        // Unreadable status output is expected as a Debug line, not as an Error line.
        const QString parseLine = kind == "oar" ? "DEBUG - Error retrieving JSON output out of oar"
                                                : "DEBUG - Error retrieving xml output out of torque ";
        const QString signature =
            kind == "oar" ? "moxDistributedServerManagerOar::" : "moxDistributedServerManagerTorque::";
        // Ends with the opening quote of the logged text, so a row can append what should follow.
        // A further quote stands for an empty text, and garbage from qdel gives
        // ...::deljob(QString) "garbage.
        const QString doneLine = "DEBUG - virtual QString " + signature + operation + "(QString) \"";
        // Returns the row by reference so that the values can be streamed into it at the call.
        auto row = [&](const char *fault) -> QTestData & {
            return QTest::newRow(qPrintable(tool + " " + fault));
        };

        // A lost OAR tool empties the whole status, while Torque still reports the half that the
        // other tool delivered: without pbsnodes the result is "jobs=8 version".
        row("not on path") << kind << operation << tool << NotOnPath << failed
                           << "ERROR - " + QString(t.launch);
        row("hangs") << kind << operation << tool << Hangs << failed << "ERROR - " + QString(t.complete);
        // The exit code of a status tool does not count as long as its output can be read, so the
        // full document and no Error line are expected. For a submission or deletion the same exit
        // code is a failure, and the tool's message appears in the log.
        if (status)
            row("exits 2 with a message")
                << kind << operation << tool << ExitsWithMessage << fullStatus << QString();
        else
            row("exits 2 with a message") << kind << operation << tool << ExitsWithMessage << failed
                                          << "ERROR - Error running " + tool + " : \"fake failure\"";
        // The Debug line of the id or of the deletion's output; an OAR id of garbage is empty.
        const QString garbageLine = doneLine + (tool == "oarsub" ? "\"" : "garbage");
        row("prints garbage") << kind << operation << tool << Garbage << QString(t.okGarbage)
                              << (status ? parseLine : garbageLine);
        row("prints nothing") << kind << operation << tool << Nothing << QString(t.okNothing)
                              << (status ? parseLine : doneLine + "\"");
    }
}

// Prepares healthy fakes, breaks the one tool of the row, performs the operation and compares
// answer, log and remaining processes.
void tst_moxDistributedFaults::toolFault()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(QString, tool);
    QFETCH(Fault, fault);
    QFETCH(QString, result);
    QFETCH(QString, line);

    moxDistributedFakeTools fakes(allTools);
    answerWell(fakes);
    switch (fault) {
    case NotOnPath:
        fakes.unlink(tool);
        break;
    case Hangs:
        // The sleep has to outlast the 5 s poll for remaining processes below, so that a tool
        // which was not killed is still found there.
        fakes.setSleep(tool, 60);
        break;
    case ExitsWithMessage:
        fakes.setExitCode(tool, 2);
        // The healthy output from answerWell() stays in place here. Only the exit code and the
        // error text change.
        fakes.setError(tool, "fake failure");
        break;
    case Garbage:
        // Neither JSON nor XML, and with a blank inside, so that no parser and no check for a job
        // id can accept it.
        fakes.setOutput(tool, "garbage <<<{[\n");
        break;
    case Nothing:
        fakes.setOutput(tool, "");
        break;
    }

    moxCoreLogCapture log;
    const auto manager = makeManager(kind);
    QString answer;
    // Submission and deletion return their word directly, a status is reduced to its summary
    // first. That makes the result column comparable for all three.
    if (operation == "submit")
        answer = manager->submit(R"({"script":"run.sh"})");
    else if (operation == "deljob")
        answer = manager->deljob("812");
    else
        answer = summary(manager->status());
    QCOMPARE(answer, result);

    const QStringList messages = log.messages();
    if (line.isEmpty())
        QVERIFY2(!moxDistributedLogged(messages, "ERROR"), qPrintable(messages.join('\n')));
    else
        QVERIFY2(moxDistributedLogged(messages, line), qPrintable(messages.join('\n')));
    // A killed tool and its sleeper are gone once the system has reaped them, which a loaded machine
    // may take a moment to do.
    QVERIFY2(QTest::qWaitFor([&] { return !fakes.anyAlive(tool); }, 5000), "a tool process was left running");
    // oarnodes runs only after oarstat succeeded.
    if (tool == "oarstat" && (fault == NotOnPath || fault == Hangs))
        QVERIFY(fakes.calls("oarnodes").isEmpty());
}

// The third column is the name that the refusal in the log has to carry, "job id" for deletions.
void tst_moxDistributedFaults::refusedValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("job"); // a description to submit, or "delete <id>"
    QTest::addColumn<QString>("key");

    // OAR and Torque share the rows of this loop. The rows after it concern what is special to one
    // manager.
    const char *managers[] = {"oar", "torque"};
    for (const char *kind : managers) {
        auto row = [kind](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QString(kind) + " " + name));
        };
        // Inside a quoted property expression the first quote would end the value, and the OR
        // would then match other nodes.
        row("cpu model with a quote")
            << kind << R"({"properties":{"cpu_model":"xeon' OR 'a'='a"},"script":"r"})"
            << "cpu_model";
        row("cpu model with a blank") << kind << R"({"properties":{"cpu_model":"a b"},"script":"r"})"
                                      << "cpu_model";
        // An object has no plain text form, so it has to be refused rather than turned into an
        // empty model.
        row("cpu model an object") << kind << R"({"properties":{"cpu_model":{}},"script":"r"})"
                                   << "cpu_model";
        row("queue with a semicolon") << kind << R"({"queue":"batch;x","script":"r"})"
                                      << "queue";
        row("queue empty") << kind << R"({"queue":"","script":"r"})"
                           << "queue";
        // Hours, minutes and seconds are all required. The next two rows show that nothing may
        // follow them and that minutes of three digits are refused.
        row("walltime without seconds") << kind << R"({"walltime":"01:00","script":"r"})"
                                        << "walltime";
        row("walltime with more") << kind << R"({"walltime":"01:00:00 -W x","script":"r"})"
                                  << "walltime";
        row("walltime three-digit minutes") << kind << R"({"walltime":"1:100:00","script":"r"})"
                                            << "walltime";
        row("nodes with a blank") << kind << R"({"resources":{"nodes":"2 3"},"script":"r"})"
                                  << "nodes";
        row("nodes negative") << kind << R"({"resources":{"nodes":-1},"script":"r"})"
                              << "nodes";
        // A number of cores has to be a whole number. QVariant by itself would convert the boolean
        // of the next row to 1, so the type has to be looked at as well as the value.
        row("cores a fraction") << kind << R"({"resources":{"cores":1.5},"script":"r"})"
                                << "cores";
        row("cores a boolean") << kind << R"({"resources":{"cores":true},"script":"r"})"
                               << "cores";
        row("application absolute") << kind << R"({"application":"/bin/sh -c x"})"
                                    << "application";
        row("application up") << kind << R"({"application":"../bin/x"})"
                              << "application";
        // Climbs out only in the middle: "a" goes down, the first ".." returns to the start and
        // the second leaves it. Looking at the beginning of the path alone would miss this.
        row("application up inside") << kind << R"({"application":"a/../../x u"})"
                                     << "application";
        row("application empty") << kind << R"({"application":""})"
                                 << "application";
        // A deletion tool would read an id with a leading dash as an option.
        row("delete an option") << kind << "delete -x"
                                << "job id";
        row("delete empty") << kind << "delete "
                            << "job id";
        row("delete two words") << kind << "delete 1 2"
                                << "job id";
        row("delete substitution") << kind << "delete 1$(x)"
                                   << "job id";
    }
    QTest::newRow("oar cluster with a quote") << "oar"
                                              << R"({"properties":{"cluster":"c' OR 1"},"script":"r"})"
                                              << "cluster";
    // In a Torque node request the colon separates the parts, so this model would add a second ppn
    // to the one derived from cores.
    QTest::newRow("torque cpu model with a colon")
        << "torque"
        << R"({"resources":{"nodes":1,"cores":1},"properties":{"cpu_model":"x:ppn=64"},"script":"r"})"
        << "cpu_model";
    // The ssh manager accepts digits in a string as a number, but not a word.
    QTest::newRow("local nodes a word") << "ssh"
                                        << R"({"resources":{"nodes":"two"},"application":"s"})"
                                        << "nodes";
    QTest::newRow("local application absolute") << "ssh"
                                                << R"({"application":"/bin/sh"})"
                                                << "application";
    QTest::newRow("local application up") << "ssh"
                                          << R"({"application":"../../bin/sh x"})"
                                          << "application";
    // Split at the blank, the first word is empty and the absolute path only comes second, so a
    // check of the first character alone would let it pass.
    QTest::newRow("local application leading blank") << "ssh"
                                                     << R"({"application":" /bin/sh"})"
                                                     << "application";
}

// Performs the submission or deletion of the row and requires the word ERROR, a log line with the
// offending name and no trace of any tool.
void tst_moxDistributedFaults::refusedValue()
{
    QFETCH(QString, kind);
    QFETCH(QString, job);
    QFETCH(QString, key);
    moxDistributedFakeTools fakes(allTools);
    answerWell(fakes);
    moxCoreLogCapture log;
    const auto manager = makeManager(kind);
    // The prefix "delete " is seven characters long, so "delete 1 2" passes on "1 2" and "delete "
    // passes on an empty id.
    const QString answer = job.startsWith("delete ") ? manager->deljob(job.mid(7)) : manager->submit(job);
    QCOMPARE(answer, QStringLiteral("ERROR"));
    QVERIFY2(moxDistributedLogged(log.messages(), "ERROR - virtual QString"),
             qPrintable(log.messages().join('\n')));
    QVERIFY(log.messages().join('\n').contains("refused job description value of \"" + key + "\""));
    // A tool started without waiting for it would record its call a little later. Checking at once
    // could miss it.
    QTest::qWait(50);
    for (const QString &tool : allTools)
        QVERIFY2(fakes.calls(tool).isEmpty(), qPrintable(tool + " ran"));
    // A refused job must not leave a script file behind either.
    QVERIFY(QDir(fakes.scriptDirectory()).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(tst_moxDistributedFaults)
#include "tst_moxDistributedFaults.moc"
