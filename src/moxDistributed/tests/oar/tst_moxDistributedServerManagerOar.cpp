/*
 * Runs the OAR server manager against fake command line tools and checks both directions: the
 * words it hands to them, and what it makes of their output and exit codes. A test first creates
 * the fakes and sets what they print or return, then creates a manager, calls one of its methods
 * and compares the result with the expected value or the recorded calls. Tests that look at log
 * lines also start a capture before that call. The _data methods hold the tables, and Qt Test runs
 * the matching method once for each row. Status answers are JSON, which the helpers below turn
 * into maps and text lists.
 */
#include "../moxDistributedFakeTools.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedServerManagerOar>
#include <moxJson/moxJson>

#include <QtTest>

namespace {

// Each fakes object is built from this list, and the names given later to setOutput, setExitCode
// and calls are taken from it.
const QStringList oarTools{"oarsub", "oardel", "oarstat", "oarnodes"};

// A text that does not parse only adds a warning to the test output. The map is then whatever
// toMap() makes of the result, and the comparisons in the caller decide about failure.
QVariantMap parseStatus(const QByteArray &text)
{
    bool ok = false;
    const QVariantMap map = moxJson::parse(QString::fromUtf8(text), ok).toMap();
    if (!ok)
        qWarning() << "status is no JSON:" << text;
    return map;
}

// Gives the first item whose value matches as text, so a numeric id 10 is found by "10". With no
// match the map is empty, and the callers' comparison of keys fails.
QVariantMap byName(const QVariantList &list, const QString &key, const QString &value)
{
    for (const QVariant &item : list)
        if (item.toMap().value(key).toString() == value)
            return item.toMap();
    return QVariantMap();
}

// Keeps one entry for each item, in list order, so that two field lists of the same items can be
// read side by side. "-" marks an item without the key, which differs from an item whose value is
// empty text.
QStringList field(const QVariantList &list, const QString &key)
{
    QStringList result;
    for (const QVariant &item : list)
        result << (item.toMap().contains(key) ? item.toMap().value(key).toString() : QStringLiteral("-"));
    return result;
}

} // namespace

class tst_moxDistributedServerManagerOar : public QObject
{
    Q_OBJECT

private slots:
    void protocolAndType();

    void submitCommand_data();
    void submitCommand();
    void submitJobId_data();
    void submitJobId();
    void submitWithoutScriptOrApplication_data();
    void submitWithoutScriptOrApplication();

    void deleteJob_data();
    void deleteJob();

    void statusNodes_data();
    void statusNodes();
    void statusJobs_data();
    void statusJobs();
    void statusRunsTheToolsWithTheirWords();
    void statusWithoutJobs_data();
    void statusWithoutJobs();
    void walltime_data();
    void walltime();
};

// Pins the numbers behind the enumerators. Reordering them would still compile, but would fail
// here.
void tst_moxDistributedServerManagerOar::protocolAndType()
{
    QCOMPARE(moxDistributedServerManager::protocol(), QStringLiteral("1.0"));
    QCOMPARE(int(moxDistributedServerManager::Oar), 0);
    QCOMPARE(int(moxDistributedServerManager::Torque), 1);
    QCOMPARE(int(moxDistributedServerManager::Ssh), 2);
}

// Each row pairs a job's JSON with the exact argument list for oarsub. The order is part of the
// check: -p with a property, -l with the resources, the command, then -q and the free options.
void tst_moxDistributedServerManagerOar::submitCommand_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("words"); // "<dir>" stands for the server's directory

    // Counts are joined by slashes and the walltime by a comma, all in the single word after -l.
    QTest::newRow("nodes and cores")
        << R"({"resources":{"nodes":2,"cores":4},"walltime":"01:00:00","script":"run.sh"})"
        << QStringList{"-l", "/nodes=2/core=4,walltime=01:00:00", "run.sh"};
    QTest::newRow("counts as digit strings")
        << R"({"resources":{"nodes":"2","cores":"4"},"walltime":"01:00:00","script":"run.sh"})"
        << QStringList{"-l", "/nodes=2/core=4,walltime=01:00:00", "run.sh"};
    // A count of 0 leaves its part out: nodes 0 and cores 8 give "/core=8", not "/nodes=0/core=8".
    QTest::newRow("no nodes") << R"({"resources":{"nodes":0,"cores":8},"script":"run.sh"})"
                              << QStringList{"-l", "/core=8", "run.sh"};
    QTest::newRow("no cores") << R"({"resources":{"nodes":3},"script":"run.sh"})"
                              << QStringList{"-l", "/nodes=3", "run.sh"};
    QTest::newRow("no resources") << R"({"script":"run.sh"})" << QStringList{"-l", "/core=", "run.sh"};
    QTest::newRow("walltime without resources") << R"({"walltime":"01:00:00","script":"run.sh"})"
                                                << QStringList{"-l", "/core=,walltime=01:00:00", "run.sh"};
    // The single quotes are part of the argument itself, because the fake records the word as it
    // receives it.
    QTest::newRow("cpu model") << R"({"properties":{"cpu_model":"xeon"},"script":"run.sh"})"
                               << QStringList{"-p", "cputype='xeon'", "-l", "/core=", "run.sh"};
    QTest::newRow("cluster") << R"({"properties":{"cluster":"grid-5000.a"},"script":"run.sh"})"
                             << QStringList{"-p", "cluster='grid-5000.a'", "-l", "/core=", "run.sh"};
    // With both properties given, the cpu model alone reaches -p and the cluster is dropped,
    // whatever their order in the JSON.
    QTest::newRow("cpu model before cluster")
        << R"({"properties":{"cluster":"c1","cpu_model":"opteron"},"script":"run.sh"})"
        << QStringList{"-p", "cputype='opteron'", "-l", "/core=", "run.sh"};
    // Options are split like a command line. After JSON unescaping the text is -t besteffort
    // --name "a b", which gives four words; the double quotes hold "a b" together and then vanish.
    QTest::newRow("queue and options")
        << R"({"script":"run.sh","queue":"batch@server","options":"-t besteffort --name \"a b\""})"
        << QStringList{"-l", "/core=", "run.sh", "-q", "batch@server", "-t", "besteffort", "--name", "a b"};
    // The script text is split by the same quoting rule: the first word is the script and the
    // others are its arguments.
    QTest::newRow("script with arguments") << R"({"script":"run.sh \"two words\" x"})"
                                           << QStringList{"-l", "/core=", "run.sh", "two words", "x"};
    QTest::newRow("script beats application")
        << R"({"script":"run.sh","application":"moxComposerEvaluatorSlave mox://h:9999"})"
        << QStringList{"-l", "/core=", "run.sh"};
    // An application becomes one single argument that contains blanks: the whole mpirun line, with
    // the program and its argument each in single quotes.
    QTest::newRow("application") << R"({"resources":{"nodes":1,"cores":2},"application":"slave mox://h:1"})"
                                 << QStringList{"-l", "/nodes=1/core=2", "mpirun '<dir>/slave' 'mox://h:1'"};
}

// Checks the three effects of one submit: the returned job number, a single oarsub call with the
// expected words, and no file left in the script directory.
void tst_moxDistributedServerManagerOar::submitCommand()
{
    QFETCH(QString, job);
    QFETCH(QStringList, words);
    moxDistributedFakeTools fakes(oarTools);
    // The line before the job number makes sure the number is searched for in the output and not
    // expected at its start.
    fakes.setOutput("oarsub", "[ADMISSION RULE] Set default walltime\nOAR_JOB_ID=812\n");

    moxDistributedServerManagerOar manager;
    QCOMPARE(manager.submit(job), QStringLiteral("812"));
    const QList<QStringList> calls = fakes.calls("oarsub");
    QCOMPARE(calls.size(), 1);

    // No file: the job's command line itself, with the program from the server's directory.
    QCOMPARE(QDir(fakes.scriptDirectory()).entryList(QDir::Files), QStringList());
    // The directory is known only once the fakes exist, so the table cannot contain it. QFETCH
    // made words a local copy, which may be changed here.
    words.replaceInStrings("<dir>", fakes.scriptDirectory());
    QCOMPARE(calls.first(), words);
}

// Three outcomes are told apart: the number, empty text when the tool succeeds without naming one,
// and "error" when the tool fails.
void tst_moxDistributedServerManagerOar::submitJobId_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("result");

    QTest::newRow("job number") << QByteArray("OAR_JOB_ID=812\n") << 0 << "812";
    // The first match wins, and it need not stand at the start of a line.
    QTest::newRow("first of two") << QByteArray("x OAR_JOB_ID=7 OAR_JOB_ID=8") << 0 << "7";
    QTest::newRow("no job number") << QByteArray("Admission rule refused\n") << 0 << "";
    // The bytes after the equals sign are not ASCII digits, so the result is the same as with no
    // number at all.
    QTest::newRow("digits of another script are no number")
        << QByteArray("OAR_JOB_ID=\xd9\xa3\xd9\xa4\n") << 0 << "";
    // The exit code outranks the output: 812 is printed but not returned.
    QTest::newRow("exit code above 0") << QByteArray("OAR_JOB_ID=812\n") << 1 << "error";
}

void tst_moxDistributedServerManagerOar::submitJobId()
{
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QString, result);
    moxDistributedFakeTools fakes(oarTools);
    fakes.setOutput("oarsub", output);
    fakes.setExitCode("oarsub", exitCode);
    moxDistributedServerManagerOar manager;
    QCOMPARE(manager.submit(R"({"script":"run.sh"})"), result);
}

// Broken JSON and empty text must end in the same way as a valid object that names nothing to run.
void tst_moxDistributedServerManagerOar::submitWithoutScriptOrApplication_data()
{
    QTest::addColumn<QString>("job");
    QTest::newRow("empty object") << "{}";
    QTest::newRow("not json") << "{\"script\": ";
    QTest::newRow("empty text") << "";
}

void tst_moxDistributedServerManagerOar::submitWithoutScriptOrApplication()
{
    QFETCH(QString, job);
    moxDistributedFakeTools fakes(oarTools);
    moxCoreLogCapture log;
    moxDistributedServerManagerOar manager;
    // This refusal is "ERROR" in capitals and happens before any tool is started, unlike the
    // "error" in submitJobId, which follows a failed oarsub.
    QCOMPARE(manager.submit(job), QStringLiteral("ERROR"));
    QVERIFY(fakes.calls("oarsub").isEmpty());
    QVERIFY(moxDistributedLogged(log.messages(), "ERROR - no script and no application"));
}

void tst_moxDistributedServerManagerOar::deleteJob_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("result");
    QTest::newRow("deleted") << 0 << "OK";
    QTest::newRow("tool fails") << 2 << "ERROR";
}

// Both rows use the same output and error text, so the exit code alone can make the difference.
// The row with code 0 also shows that text on the error stream does not count as a failure.
void tst_moxDistributedServerManagerOar::deleteJob()
{
    QFETCH(int, exitCode);
    QFETCH(QString, result);
    moxDistributedFakeTools fakes(oarTools);
    fakes.setOutput("oardel", "Deleting the job = 812 ...REGISTERED.\n");
    fakes.setError("oardel", "no such job");
    fakes.setExitCode("oardel", exitCode);
    moxCoreLogCapture log;
    moxDistributedServerManagerOar manager;
    QCOMPARE(manager.deljob("812"), result);
    QCOMPARE(fakes.calls("oardel"), QList<QStringList>{QStringList{"812"}});
    // The tool's error text is expected in the log inside double quotes, and only in the failing
    // case.
    if (exitCode > 0)
        QVERIFY(moxDistributedLogged(log.messages(), "ERROR - Error running oardel : \"no such job\""));
}

// All rows read the same two fixtures and each picks one node. Entries in cores and jobs belong
// together by position: on node-a, cores 1 and 3 run job 10, while 4 and 5 are idle.
void tst_moxDistributedServerManagerOar::statusNodes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("cpus");
    QTest::addColumn<QStringList>("cores");
    QTest::addColumn<QStringList>("jobs"); // "-" for a core without job
    QTest::addColumn<QVariantMap>("properties");

    // The two maps differ in the cpu model alone, so properties taken from the wrong resource of a
    // host show up in the comparison.
    const QVariantMap xeon{{"cpu_model", "xeon"}, {"cpu_arch", "x86_64"}};
    const QVariantMap opteron{{"cpu_model", "opteron"}, {"cpu_arch", "x86_64"}};
    // The first resource of a host decides; node-a's second resource is a dead opteron.
    QTest::newRow("busy, four cores of two")
        << "node-a"
        << "busy" << 2 << QStringList{"1", "3", "4", "5"} << QStringList{"10", "10", "-", "-"} << xeon;
    // Core ids come in text order, which puts "11" before "6".
    QTest::newRow("standby, five cores of two") << "node-b"
                                                << "standby" << 2 << QStringList{"11", "6", "7", "8", "9"}
                                                << QStringList{"-", "-", "-", "-", "-"} << opteron;
    // In text order "10" comes before "2", so resource 10 is the one that decides for this host.
    // Its job is still listed although the node is down.
    QTest::newRow("down, resource 10 first, cpucore 0")
        << "node-c"
        << "down" << 2 << QStringList{"10", "2"} << QStringList{"11", "-"} << QVariantMap();
    QTest::newRow("absent without upto, no cpucore")
        << "node-d"
        << "absent" << 1 << QStringList{"12"} << QStringList{"-"} << QVariantMap();
    // A suspected node is reported with the same word as an absent one.
    QTest::newRow("suspected, cpucore no number")
        << "node-e"
        << "absent" << 1 << QStringList{"13"} << QStringList{"-"} << QVariantMap();
    // Jobs given as an array are not taken over: the core counts as idle and the node as free.
    QTest::newRow("alive, jobs an array")
        << "node-f"
        << "free" << 1 << QStringList{"14"} << QStringList{"-"} << QVariantMap();
    // A state the manager does not know becomes empty text, but the node stays in the list.
    QTest::newRow("unknown state") << "node-g"
                                   << "" << 1 << QStringList{"15"} << QStringList{"-"} << QVariantMap();
}

void tst_moxDistributedServerManagerOar::statusNodes()
{
    QFETCH(QString, name);
    QFETCH(QString, state);
    QFETCH(int, cpus);
    QFETCH(QStringList, cores);
    QFETCH(QStringList, jobs);
    QFETCH(QVariantMap, properties);
    moxDistributedFakeTools fakes(oarTools);
    fakes.setOutputFrom("oarstat", FIXTURES "/oarstat.json");
    fakes.setOutputFrom("oarnodes", FIXTURES "/oarnodes.json");
    moxDistributedServerManagerOar manager;
    const QVariantMap status = parseStatus(manager.status());

    QVERIFY(!status.contains("version"));
    const QVariantList nodes = status.value("nodes").toList();
    // The complete list is compared for every row, so a lost, doubled or misplaced node fails
    // whichever node the row is about.
    QCOMPARE(field(nodes, "name"),
             (QStringList{"node-a", "node-b", "node-c", "node-d", "node-e", "node-f", "node-g"}));
    const QVariantMap node = byName(nodes, "name", name);
    // QVariantMap returns its keys sorted, hence the alphabetical order here. All five keys must
    // be present, even when properties is empty.
    QCOMPARE(node.keys(), (QStringList{"cores", "cpus", "name", "properties", "state"}));
    QCOMPARE(node.value("state").toString(), state);
    QCOMPARE(node.value("cpus").toInt(), cpus);
    QCOMPARE(field(node.value("cores").toList(), "id"), cores);
    QCOMPARE(field(node.value("cores").toList(), "job"), jobs);
    QCOMPARE(node.value("properties").toMap(), properties);
}

// The state column shows the translation from OAR's words. A waiting job is "queued", but
// "scheduled" once it has a reservation; both terminated and error end as "unknown".
void tst_moxDistributedServerManagerOar::statusJobs_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("walltime");
    QTest::addColumn<QString>("nodes");
    QTest::addColumn<QString>("cores");

    QTest::newRow("running") << "10"
                             << "running"
                             << "12:00:00"
                             << "2"
                             << "4";
    // The node count is compared as text because it can be a word such as BEST or ALL.
    QTest::newRow("waiting") << "11"
                             << "queued"
                             << "01:30:00"
                             << "BEST"
                             << "2";
    // The walltime is a bare number here, the form that also appears in the fallback rows of
    // walltime_data.
    QTest::newRow("waiting with reservation") << "12"
                                              << "scheduled"
                                              << "3600"
                                              << "ALL"
                                              << "";
    QTest::newRow("suspended") << "13"
                               << "suspended"
                               << "1:0:0"
                               << "1"
                               << "";
    QTest::newRow("hold") << "14"
                          << "blocked"
                          << "1:0:0"
                          << "1"
                          << "";
    QTest::newRow("finishing") << "15"
                               << "exiting"
                               << "1:0:0"
                               << "1"
                               << "";
    QTest::newRow("terminated") << "16"
                                << "unknown"
                                << "1:0:0"
                                << "1"
                                << "";
    QTest::newRow("error") << "9"
                           << "unknown"
                           << "1:0:0"
                           << "1"
                           << "";
}

void tst_moxDistributedServerManagerOar::statusJobs()
{
    QFETCH(QString, id);
    QFETCH(QString, state);
    QFETCH(QString, walltime);
    QFETCH(QString, nodes);
    QFETCH(QString, cores);
    moxDistributedFakeTools fakes(oarTools);
    fakes.setOutputFrom("oarstat", FIXTURES "/oarstat.json");
    fakes.setOutputFrom("oarnodes", FIXTURES "/oarnodes.json");
    moxDistributedServerManagerOar manager;
    const QVariantList jobs = parseStatus(manager.status()).value("jobs").toList();

    // Members in ascending text order of their names: 10 before 9.
    QCOMPARE(field(jobs, "id"), (QStringList{"10", "11", "12", "13", "14", "15", "16", "9"}));
    const QVariantMap job = byName(jobs, "id", id);
    QCOMPARE(job.value("state").toString(), state);
    QCOMPARE(job.value("walltime").toString(), walltime);
    // Comparing whole maps requires exactly these two keys; a count that was not asked for is
    // present as empty text.
    QCOMPARE(job.value("resources").toMap(), (QVariantMap{{"nodes", nodes}, {"cores", cores}}));
    QCOMPARE(job.keys(), (QStringList{"id", "queue", "queue_time", "resources", "start_time", "state",
                                      "username", "walltime"}));
    // The table has no columns for these values, so they are checked for one job only.
    if (id == "10") {
        QCOMPARE(job.value("username").toString(), QStringLiteral("alice"));
        QCOMPARE(job.value("queue").toString(), QStringLiteral("default"));
        QCOMPARE(job.value("queue_time").toString(), QStringLiteral("1300000000"));
        QCOMPARE(job.value("start_time").toString(), QStringLiteral("1300000100"));
    }
}

// No output is set for the tools and the answer of status() is ignored; only the recorded
// arguments matter.
void tst_moxDistributedServerManagerOar::statusRunsTheToolsWithTheirWords()
{
    moxDistributedFakeTools fakes(oarTools);
    moxDistributedServerManagerOar manager;
    manager.status();
    QCOMPARE(fakes.calls("oarstat"), QList<QStringList>{QStringList{"-fJ"}});
    // The two single quotes after != reach oarnodes as part of one argument. The outer parentheses
    // are needed because the preprocessor would otherwise split the macro's arguments at the
    // commas inside the braces.
    QCOMPARE(fakes.calls("oarnodes"), (QList<QStringList>{QStringList{"-J", "--sql", "host!=''"}}));
}

void tst_moxDistributedServerManagerOar::statusWithoutJobs_data()
{
    QTest::addColumn<QByteArray>("jobs");
    QTest::addColumn<QByteArray>("resources");
    QTest::newRow("empty objects") << QByteArray("{}") << QByteArray("{}");
    // Numbers, texts and arrays in place of objects are skipped one by one and do not spoil the
    // answer.
    QTest::newRow("members that are no objects")
        << QByteArray(R"({"1": 5, "2": "x"})") << QByteArray(R"({"1": []})");
}

void tst_moxDistributedServerManagerOar::statusWithoutJobs()
{
    QFETCH(QByteArray, jobs);
    QFETCH(QByteArray, resources);
    moxDistributedFakeTools fakes(oarTools);
    fakes.setOutput("oarstat", jobs);
    fakes.setOutput("oarnodes", resources);
    moxDistributedServerManagerOar manager;
    const QByteArray status = manager.status();
    // Compares raw bytes, not a parsed map: without jobs the "jobs" member is left out altogether,
    // while "nodes" stays as an empty array.
    QCOMPARE(status, QByteArray(R"({"nodes":[]})"));
}

// Each job also has a walltime member of 7200. Any other result therefore comes from the wanted
// text, and 7200 shows that the fallback was used.
void tst_moxDistributedServerManagerOar::walltime_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("walltime");
    QTest::addColumn<QString>("nodes");
    QTest::addColumn<QString>("cores");
    QTest::addColumn<bool>("fallback");

    QTest::newRow("two-digit hours") << "/host=2/core=4,walltime=12:00:00"
                                     << "12:00:00"
                                     << "2"
                                     << "4" << false;
    // The -l and the quotes around the resources are passed over, the closing quote does not end
    // up in the walltime, and the leading zero is kept.
    QTest::newRow("leading zero") << "-l \"/host=1,walltime=01:30:00\""
                                  << "01:30:00"
                                  << "1"
                                  << "" << false;
    // Hours may have three digits and the other parts one. The text is handed on unchanged, not
    // normalised to two digits.
    QTest::newRow("three-digit hours") << "/host=3/core=1,walltime=100:0:0"
                                       << "100:0:0"
                                       << "3"
                                       << "1" << false;
    QTest::newRow("no time") << "/host=4/core=2"
                             << "7200"
                             << "4"
                             << "2" << true;
    QTest::newRow("nothing wanted") << ""
                                    << "7200"
                                    << ""
                                    << "" << true;
}

void tst_moxDistributedServerManagerOar::walltime()
{
    QFETCH(QString, wanted);
    QFETCH(QString, walltime);
    QFETCH(QString, nodes);
    QFETCH(QString, cores);
    QFETCH(bool, fallback);
    moxDistributedFakeTools fakes(oarTools);
    // Built as a map and serialized, so that the double quotes in one of the wanted texts are
    // escaped correctly.
    const QVariantMap jobs{
        {"5",
         QVariantMap{{"Job_Id", 5}, {"state", "Running"}, {"walltime", 7200}, {"wanted_resources", wanted}}}};
    fakes.setOutput("oarstat", moxJson::serialize(jobs));
    fakes.setOutput("oarnodes", "{}");
    moxCoreLogCapture log;
    moxDistributedServerManagerOar manager;
    // value(0) on an empty list gives an invalid variant and so an empty map, which makes the
    // comparisons fail instead of the test crash.
    const QVariantMap job = parseStatus(manager.status()).value("jobs").toList().value(0).toMap();
    QCOMPARE(job.value("walltime").toString(), walltime);
    QCOMPARE(job.value("resources").toMap(), (QVariantMap{{"nodes", nodes}, {"cores", cores}}));
    // The expected line spells out status() with its return type, so a change to that signature
    // affects this text too.
    const QString line = "DEBUG - virtual QByteArray moxDistributedServerManagerOar::status() can't find "
                         "walltime from wanted resources!  \"7200\"";
    // Checked in both directions: the line must appear on a fallback and must not appear when a
    // time was found.
    QCOMPARE(moxDistributedLogged(log.messages(), line), fallback);
}

// A core application without a GUI is enough here. Because the Q_OBJECT class is in a .cpp file,
// its .moc file has to be included below.
QTEST_GUILESS_MAIN(tst_moxDistributedServerManagerOar)
#include "tst_moxDistributedServerManagerOar.moc"
