#include "../moxDistributedFakeTools.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedBatchOutput_p.h>
#include <moxDistributed/moxDistributedServerManagerTorque>
#include <moxJson/moxJson>

#include <QtTest>

namespace {

const QStringList torqueTools{"qsub", "qdel", "pbsnodes", "qstat"};

QVariantMap item(const QVariantList &list, const QString &key, const QString &value)
{
    for (const QVariant &entry : list)
        if (entry.toMap().value(key).toString() == value)
            return entry.toMap();
    return QVariantMap();
}

QStringList field(const QVariantList &list, const QString &key)
{
    QStringList result;
    for (const QVariant &entry : list)
        result << (entry.toMap().contains(key) ? entry.toMap().value(key).toString() : QStringLiteral("-"));
    return result;
}

QVariantMap status(const moxDistributedFakeTools &fakes)
{
    fakes.setOutputFrom("pbsnodes", FIXTURES "/pbsnodes.xml");
    fakes.setOutputFrom("qstat", FIXTURES "/qstat.xml");
    moxDistributedServerManagerTorque manager;
    return moxJson::parse(QString::fromUtf8(manager.status())).toMap();
}

} // namespace

class tst_moxDistributedServerManagerTorque : public QObject
{
    Q_OBJECT

private slots:
    void submitCommand_data();
    void submitCommand();
    void submitJobId_data();
    void submitJobId();
    void deleteJob_data();
    void deleteJob();

    void statusNodes_data();
    void statusNodes();
    void coreNumbering();
    void coreCountBeyondTheBound_data();
    void coreCountBeyondTheBound();
    void statusJobs_data();
    void statusJobs();
    void statusRunsTheToolsWithTheirWords();
    void statusWithoutNodes();
    void getXmlOfNoXml();
};

void tst_moxDistributedServerManagerTorque::submitCommand_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("resources, model, walltime, queue")
        << R"({"resources":{"nodes":2,"cores":8},"properties":{"cpu_model":"xeon"},"walltime":"01:00:00",)"
           R"("queue":"batch","script":"run.sh"})"
        << QStringList{"-l", "nodes=2:xeon:ppn=8,walltime=01:00:00", "run.sh", "-q", "batch"};
    QTest::newRow("counts as digit strings")
        << R"({"resources":{"nodes":"2","cores":"8"},"properties":{"cpu_model":"xeon"},"walltime":"01:00:00",)"
           R"("queue":"batch","script":"run.sh"})"
        << QStringList{"-l", "nodes=2:xeon:ppn=8,walltime=01:00:00", "run.sh", "-q", "batch"};
    QTest::newRow("no cores: walltime word begins with a comma")
        << R"({"resources":{"nodes":2,"cores":0},"walltime":"01:00:00","script":"run.sh"})"
        << QStringList{",walltime=01:00:00", "run.sh"};
    QTest::newRow("no resources: no suffix")
        << R"({"properties":{"cpu_model":"xeon"},"script":"run.sh"})" << QStringList{"run.sh"};
    QTest::newRow("C2070 before T10")
        << R"({"resources":{"nodes":1,"cores":2},"properties":{"nvidia-T10":"","nvidia-C2070":""},"script":"run.sh"})"
        << QStringList{"-l", "nodes=1:C2070:ppn=2", "run.sh"};
    QTest::newRow("C2050 first")
        << R"({"resources":{"nodes":1,"cores":2},"properties":{"nvidia-C2070":1,"nvidia-C2050":0},"script":"run.sh"})"
        << QStringList{"-l", "nodes=1:C2050:ppn=2", "run.sh"};
    QTest::newRow("T10 alone")
        << R"({"resources":{"nodes":1,"cores":2},"properties":{"nvidia-T10":{}},"script":"run.sh"})"
        << QStringList{"-l", "nodes=1:T10:ppn=2", "run.sh"};
    QTest::newRow("cpu model wins")
        << R"({"resources":{"nodes":1,"cores":2},"properties":{"nvidia-C2050":"","cpu_model":"opteron"},"script":"run.sh"})"
        << QStringList{"-l", "nodes=1:opteron:ppn=2", "run.sh"};
    QTest::newRow("options") << R"({"script":"run.sh a","options":"-V -N \"my job\""})"
                             << QStringList{"run.sh", "a", "-V", "-N", "my job"};
    QTest::newRow("script beats application")
        << R"({"script":"run.sh","application":"moxComposerEvaluatorSlave mox://h:9999"})"
        << QStringList{"run.sh"};
    QTest::newRow("application") << R"({"resources":{"nodes":1,"cores":1},"application":"slave mox://h:1"})"
                                 << QStringList{"-l", "nodes=1:ppn=1", "<script>"};
}

void tst_moxDistributedServerManagerTorque::submitCommand()
{
    QFETCH(QString, job);
    QFETCH(QStringList, words);
    moxDistributedFakeTools fakes(torqueTools);
    fakes.setOutput("qsub", "812.master\n");
    moxDistributedServerManagerTorque manager;
    QCOMPARE(manager.submit(job), QStringLiteral("812"));
    // A generated script is gone once qsub has answered; qsub was given its path.
    QCOMPARE(QDir(fakes.scriptDirectory()).entryList(QDir::Files), QStringList());
    QCOMPARE(fakes.calls("qsub").size(), 1);
    QStringList call = fakes.calls("qsub").first();
    const int script = words.indexOf("<script>");
    if (script >= 0) {
        QVERIFY2(call.value(script).startsWith(fakes.scriptDirectory() + "/moxDistributedServerScript-"),
                 qPrintable(call.join(' ')));
        call[script] = "<script>";
    }
    QCOMPARE(call, words);
}

void tst_moxDistributedServerManagerTorque::submitJobId_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("result");
    QTest::newRow("server suffix") << QByteArray("812.master.example\n") << 0 << "812";
    QTest::newRow("no dot") << QByteArray("812") << 0 << "812";
    QTest::newRow("empty") << QByteArray() << 0 << "";
    QTest::newRow("exit code above 0") << QByteArray("812.master") << 1 << "ERROR";
    QTest::newRow("warning lines before the id")
        << QByteArray("qsub: warning: walltime capped\nsee the queue policy\n812.master\n") << 0 << "812";
    QTest::newRow("blank lines after the id") << QByteArray("812.master\n\n  \n") << 0 << "812";
    QTest::newRow("blank in the id") << QByteArray("812 queued.master\n") << 0 << "ERROR";
    QTest::newRow("carriage return in the id") << QByteArray("81\r2.master\n") << 0 << "ERROR";
}

void tst_moxDistributedServerManagerTorque::submitJobId()
{
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QString, result);
    moxDistributedFakeTools fakes(torqueTools);
    fakes.setOutput("qsub", output);
    fakes.setExitCode("qsub", exitCode);
    moxDistributedServerManagerTorque manager;
    QCOMPARE(manager.submit(R"({"script":"run.sh"})"), result);
}

void tst_moxDistributedServerManagerTorque::deleteJob_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("result");
    QTest::newRow("deleted") << 0 << "OK";
    QTest::newRow("tool fails") << 153 << "ERROR";
}

void tst_moxDistributedServerManagerTorque::deleteJob()
{
    QFETCH(int, exitCode);
    QFETCH(QString, result);
    moxDistributedFakeTools fakes(torqueTools);
    fakes.setError("qdel", "qdel: Unknown Job Id 815[]");
    fakes.setExitCode("qdel", exitCode);
    moxCoreLogCapture log;
    moxDistributedServerManagerTorque manager;
    QCOMPARE(manager.deljob("815[]"), result);
    QCOMPARE(fakes.calls("qdel"), QList<QStringList>{QStringList{"815[]"}});
    QCOMPARE(
        moxDistributedLogged(log.messages(), "ERROR - Error running qdel : \"qdel: Unknown Job Id 815[]\""),
        exitCode > 0);
}

void tst_moxDistributedServerManagerTorque::statusNodes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("cpus");
    QTest::addColumn<QStringList>("jobs"); // per core, "-" for none
    QTest::addColumn<int>("busy");
    QTest::addColumn<QString>("gpus");
    QTest::addColumn<QVariantMap>("properties");

    const QVariantMap network{{"infiniband", "QDR"}, {"ethernet", "1G"}};
    QVariantMap n1 = network;
    n1.insert("cpu_model", "xeon");
    n1.insert("cpu_arch", "x86_64");
    QVariantMap n2 = network;
    n2.insert("cpu_model", "opteron");
    n2.insert("cpu_arch", "x86_64");
    n2.insert("gpu_model", "C2050");
    n2.insert("gpu_arch", "nvidia-2.0");
    QVariantMap n4 = network;
    n4.insert("gpu_model", "C2070");
    n4.insert("gpu_arch", "nvidia-2.0");

    QTest::newRow("jobs text, dellr815")
        << "n1"
        << "free"
        << "4" << QStringList{"812", "-", "-", "815[]", "-", "-", "-", "-"} << 2 << "0" << n1;
    QTest::newRow("job-exclusive, core past np ignored")
        << "n2"
        << "busy"
        << "2" << QStringList{"900", "-", "-", "-"} << 2 << "2" << n2;
    QTest::newRow("no properties, down") << "n3"
                                         << "down"
                                         << "2" << QStringList{"-", "-"} << 0 << "1" << network;
    QTest::newRow("later property wins, unmatched job part") << "n4"
                                                             << "free"
                                                             << "2" << QStringList{""} << 1 << "1" << n4;
    QTest::newRow("np not a number, nested") << "n5"
                                             << "down"
                                             << "2" << QStringList() << 1 << "" << network;
}

void tst_moxDistributedServerManagerTorque::statusNodes()
{
    QFETCH(QString, name);
    QFETCH(QString, state);
    QFETCH(QString, cpus);
    QFETCH(QStringList, jobs);
    QFETCH(int, busy);
    QFETCH(QString, gpus);
    QFETCH(QVariantMap, properties);
    moxDistributedFakeTools fakes(torqueTools);
    const QVariantMap document = status(fakes);
    QCOMPARE(document.value("version").toString(), QStringLiteral("1.0"));
    const QVariantList nodes = document.value("nodes").toList();
    QCOMPARE(field(nodes, "name"), (QStringList{"n1", "n2", "n3", "n4", "n5"}));
    const QVariantMap node = item(nodes, "name", name);
    QCOMPARE(node.keys(), (QStringList{"cores", "cores_busy", "cpus", "gpus", "gpus_busy", "name",
                                       "properties", "state"}));
    QCOMPARE(node.value("state").toString(), state);
    QCOMPARE(node.value("cpus").toString(), cpus);
    QCOMPARE(field(node.value("cores").toList(), "job"), jobs);
    QCOMPARE(node.value("cores_busy").toInt(), busy);
    QCOMPARE(node.value("gpus").toString(), gpus);
    QCOMPARE(node.value("gpus_busy").toString(), QStringLiteral("0"));
    QCOMPARE(node.value("properties").toMap(), properties);
}

void tst_moxDistributedServerManagerTorque::coreNumbering()
{
    moxDistributedFakeTools fakes(torqueTools);
    const QVariantList nodes = status(fakes).value("nodes").toList();
    QStringList ids;
    for (const QVariant &node : nodes)
        ids << field(node.toMap().value("cores").toList(), "id").join(",");
    // Counted across the nodes: np 4 after np 8 gives 8 to 11.
    QCOMPARE(ids, (QStringList{"0,1,2,3,4,5,6,7", "8,9,10,11", "12,13", "14", ""}));
}

void tst_moxDistributedServerManagerTorque::coreCountBeyondTheBound_data()
{
    QTest::addColumn<QString>("np");
    QTest::addColumn<int>("cores");
    QTest::newRow("at the bound") << "65536" << 65536;
    QTest::newRow("one beyond") << "65537" << 0;
    QTest::newRow("no node has that many") << "2147483647" << 0;
}

// An "np" is at most 65536, the controller's bound of a node: one beyond gives no cores (Warn), so
// that a count in pbsnodes' output never becomes an allocation of that size.
void tst_moxDistributedServerManagerTorque::coreCountBeyondTheBound()
{
    QFETCH(QString, np);
    QFETCH(int, cores);
    moxCoreLogCapture log(moxLog::Warn);
    const QDomDocument nodes = moxDistributedTorqueXml(
        "<Data><Node><name>big</name><np>" + np + "</np><state>free</state></Node>"
        "<Node><name>small</name><np>2</np><state>free</state></Node></Data>");
    const QVariantList read =
        moxJson::parse(QString::fromUtf8(moxDistributedTorqueStatus("1.0", nodes, QDomDocument())))
            .toMap()
            .value("nodes")
            .toList();
    QCOMPARE(field(read, "name"), (QStringList{"big", "small"}));
    QCOMPARE(read.at(0).toMap().value("cores").toList().size(), cores);
    QCOMPARE(field(read.at(1).toMap().value("cores").toList(), "id"), (QStringList{QString::number(cores),
                                                                                  QString::number(cores + 1)}));
    QCOMPARE(moxDistributedLogged(log.messages(), "WARN  - node \"big\" : np " + np + " , more than 65536 : "
                                                  "no cores read"),
             cores == 0);
}

void tst_moxDistributedServerManagerTorque::statusJobs_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("nodes");
    QTest::addColumn<QString>("cores");
    QTest::addColumn<QString>("walltime");

    QTest::newRow("running") << "812"
                             << "alice"
                             << "running"
                             << "1300000100"
                             << "2"
                             << "8"
                             << "01:00:00";
    QTest::newRow("queued, nodes only") << "813"
                                        << "bob"
                                        << "queued"
                                        << ""
                                        << "4"
                                        << "4"
                                        << "12:00:00";
    QTest::newRow("exiting") << "814"
                             << "carol"
                             << "exiting"
                             << "5"
                             << "1"
                             << "2"
                             << "00:10:00";
    QTest::newRow("held array job") << "815[2]"
                                    << "dave"
                                    << "blocked"
                                    << ""
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("suspended") << "816"
                               << "erin"
                               << "suspended"
                               << ""
                               << ""
                               << ""
                               << "";
    QTest::newRow("waiting") << "817"
                             << "fred"
                             << "scheduled"
                             << ""
                             << ""
                             << ""
                             << "";
    QTest::newRow("completed") << "818"
                               << "gina"
                               << "unknown"
                               << ""
                               << ""
                               << ""
                               << "";
    QTest::newRow("no state") << "819"
                              << "hank"
                              << "unknown"
                              << ""
                              << ""
                              << ""
                              << "";
}

void tst_moxDistributedServerManagerTorque::statusJobs()
{
    QFETCH(QString, id);
    QFETCH(QString, username);
    QFETCH(QString, state);
    QFETCH(QString, start);
    QFETCH(QString, nodes);
    QFETCH(QString, cores);
    QFETCH(QString, walltime);
    moxDistributedFakeTools fakes(torqueTools);
    const QVariantList jobs = status(fakes).value("jobs").toList();
    QCOMPARE(jobs.size(), 8);
    const QVariantMap job = item(jobs, "id", id);
    QCOMPARE(job.keys(), (QStringList{"id", "queue", "queue_time", "resources", "start_time", "state",
                                      "username", "walltime"}));
    QCOMPARE(job.value("username").toString(), username);
    QCOMPARE(job.value("state").toString(), state);
    QCOMPARE(job.value("start_time").toString(), start);
    QCOMPARE(job.value("resources").toMap(), (QVariantMap{{"nodes", nodes}, {"cores", cores}}));
    QCOMPARE(job.value("walltime").toString(), walltime);
    if (id == "812") {
        QCOMPARE(job.value("queue").toString(), QStringLiteral("batch"));
        QCOMPARE(job.value("queue_time").toString(), QStringLiteral("1300000000"));
    }
}

void tst_moxDistributedServerManagerTorque::statusRunsTheToolsWithTheirWords()
{
    moxDistributedFakeTools fakes(torqueTools);
    status(fakes);
    QCOMPARE(fakes.calls("pbsnodes"), QList<QStringList>{QStringList{"-x"}});
    QCOMPARE(fakes.calls("qstat"), QList<QStringList>{QStringList{"-x"}});
}

void tst_moxDistributedServerManagerTorque::statusWithoutNodes()
{
    moxDistributedFakeTools fakes(torqueTools);
    fakes.setOutput("pbsnodes", "<Data/>");
    fakes.setOutput("qstat", "<Data/>");
    moxDistributedServerManagerTorque manager;
    QCOMPARE(manager.status(), QByteArray(R"({"version":"1.0"})"));
}

void tst_moxDistributedServerManagerTorque::getXmlOfNoXml()
{
    moxDistributedFakeTools fakes(torqueTools);
    fakes.setOutput("qstat", "qstat: cannot connect to server");
    moxCoreLogCapture log;
    QVERIFY(getXML("qstat -x").isNull());
    QVERIFY(moxDistributedLogged(log.messages(), "DEBUG - Error retrieving xml output out of torque "));
    fakes.setOutput("qstat", "<Data><Job/></Data>");
    QCOMPARE(getXML("qstat -x").documentElement().tagName(), QStringLiteral("Data"));
}

QTEST_GUILESS_MAIN(tst_moxDistributedServerManagerTorque)
#include "tst_moxDistributedServerManagerTorque.moc"
