/*
 * Tests the manager that runs jobs on this host by starting mpirun itself, without a queue system.
 * Most tests put a fake mpirun in place, submit a description and compare what the fake recorded
 * about its pid, arguments and job id. The job id is the pid of the mpirun process, which ties the
 * returned text to the records and to the processes that have to end. Fakes, settings and
 * environment variables have to be set before the submission that depends on them, and the
 * settings are cleared before each test.
 */
#include "../moxDistributedFakeTools.h"

#include <moxCore/moxCpuid>
#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedServerManagerSsh>
#include <moxDistributed/moxDistributedServerManagerSsh_p.h>
#include <moxJson/moxJson>

#include <QCoreApplication>
#include <QHostInfo>
#include <QSettings>
#include <QThread>
#include <QtTest>

namespace {

// The manager is expected to look for the application of a job in the directory of the running
// program, here that of the test.
QString programDirectory()
{
    return QCoreApplication::applicationDirPath();
}

// The key contains the host name, so a setting applies to one machine: on a host named n1 the
// suffix "_server_mpirun_args" gives "distributed/n1_server_mpirun_args". The local QSettings
// object is destroyed on return, which writes the value out.
void setSetting(const QString &suffix, const QString &value)
{
    QSettings settings("orvane", "mox");
    settings.setValue("distributed/" + QHostInfo::localHostName() + suffix, value);
}

QVariantMap parseStatus(moxDistributedServerManagerSsh &manager)
{
    return moxJson::parse(QString::fromUtf8(manager.status())).toMap();
}

// Reads the ids from a fresh status, so the list shows the manager's jobs at the time of the call.
QStringList jobIds(moxDistributedServerManagerSsh &manager)
{
    QStringList ids;
    for (const QVariant &job : parseStatus(manager).value("jobs").toList())
        ids << job.toMap().value("id").toString();
    return ids;
}

// Resident memory of this process, in kB.
qint64 residentKilobytes()
{
    // Uses the proc file system of Linux. From a line such as "VmRSS:   12345 kB", mid(6) removes
    // the label, trimming leaves "12345 kB" and the first word is the number. Without such a line
    // the result is -1.
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

class tst_moxDistributedServerManagerSsh : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void submitArguments_data();
    void submitArguments();
    void mpirunPathFromSettings();
    void mpirunNotFound();
    void scriptRefused();
    void noApplication();

    void jobStaysRunningUntilDeleted();
    void submitTwiceDeleteFirst();
    void deleteTwice();
    void deleteKillsForkedRanks();
    void managerTerminatesItsJobs();
    void jobOutputIsNotKept();
    void realMpirunRanksSeeJobId();

    void vendorProperties_data();
    void vendorProperties();
    void statusOfThisHost();
};

// QtTest calls this before each test function and each data row, so a path or argument set by one
// row does not reach the next.
void tst_moxDistributedServerManagerSsh::init()
{
    QSettings("orvane", "mox").clear();
}

// Each row pairs a job description with the exact words that mpirun has to receive, in order.
void tst_moxDistributedServerManagerSsh::submitArguments_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("settingsArguments"); // null: no setting
    QTest::addColumn<QStringList>("words");         // "<dir>" stands for the program directory

    // The number of processes is nodes times cores, 2 * 4 = 8. Only the first word of the
    // application gets the directory in front, the rest are its arguments.
    QTest::newRow("nodes times cores")
        << R"({"resources":{"nodes":2,"cores":4},"application":"slave mox://h:1"})" << QString()
        << QStringList{"-np", "8", "<dir>/slave", "mox://h:1"};
    QTest::newRow("digit strings")
        << R"({"resources":{"nodes":"2","cores":"4"},"application":"slave mox://h:1"})" << QString()
        << QStringList{"-np", "8", "<dir>/slave", "mox://h:1"};
    // A product of 1 needs no -np, so mpirun gets the program alone.
    QTest::newRow("one by one") << R"({"resources":{"nodes":1,"cores":1},"application":"slave mox://h:1"})"
                                << QString() << QStringList{"<dir>/slave", "mox://h:1"};
    // 0 * 8 = 0 also leaves out -np instead of asking for zero processes.
    QTest::newRow("no nodes") << R"({"resources":{"nodes":0,"cores":8},"application":"slave"})" << QString()
                              << QStringList{"<dir>/slave"};
    QTest::newRow("no resources") << R"({"application":"slave"})" << QString() << QStringList{"<dir>/slave"};
    // Arguments from the settings stand between -np and the program. The blank at their end must
    // not produce an empty word.
    QTest::newRow("settings arguments")
        << R"({"resources":{"nodes":1,"cores":3},"application":"slave u"})"
        << "--oversubscribe -x A "
        << QStringList{"-np", "3", "--oversubscribe", "-x", "A", "<dir>/slave", "u"};
    // Without a blank at the end, the last argument must still not run together with the program
    // path.
    QTest::newRow("settings arguments without blank")
        << R"({"application":"slave u"})"
        << "--oversubscribe" << QStringList{"--oversubscribe", "<dir>/slave", "u"};
    // Settings are split like a command line: quotes hold "A B" together, and the two blanks after
    // it count as one separator.
    QTest::newRow("settings arguments as command words")
        << R"({"application":"slave u"})"
        << "-x \"A B\"  --mca x y" << QStringList{"-x", "A B", "--mca", "x", "y", "<dir>/slave", "u"};
    // The application, in contrast, is split at each single blank, so two blanks enclose an empty
    // argument that is passed on.
    QTest::newRow("two blanks give an empty argument")
        << R"({"application":"slave  u"})" << QString() << QStringList{"<dir>/slave", "", "u"};
    // No shell is involved. The substitution, the semicolon and the quotes arrive as plain
    // characters, split only at the blanks.
    QTest::newRow("shell words unchanged") << R"({"application":"slave $(touch x);y 'q' \"d\""})" << QString()
                                           << QStringList{"<dir>/slave", "$(touch", "x);y", "'q'", "\"d\""};
}

void tst_moxDistributedServerManagerSsh::submitArguments()
{
    QFETCH(QString, job);
    QFETCH(QString, settingsArguments);
    QFETCH(QStringList, words);
    moxDistributedFakeTools fakes({"mpirun"});
    // A null text means that the setting is absent, which differs from a setting with an empty
    // value.
    if (!settingsArguments.isNull())
        setSetting("_server_mpirun_args", settingsArguments);
    words.replaceInStrings("<dir>", programDirectory());

    moxDistributedServerManagerSsh manager;
    const QString id = manager.submit(job);
    // toLongLong() gives 0 for a text that is not a number, so an answer of "ERROR" fails here.
    QVERIFY(id.toLongLong() > 0);
    // The fake writes its record some time after submit() has returned, hence the polling. The
    // equality also establishes that the id is the pid of mpirun.
    QTRY_COMPARE(fakes.pids("mpirun"), QList<qint64>{id.toLongLong()});
    QCOMPARE(fakes.calls("mpirun").first(), words);
    QCOMPARE(fakes.jobId("mpirun", id.toLongLong()), id);
    QCOMPARE(manager.deljob(id), QStringLiteral("OK"));
}

// A fake mpirun exists as well, so the test shows that the configured program is preferred and not
// merely found for lack of another.
void tst_moxDistributedServerManagerSsh::mpirunPathFromSettings()
{
    moxDistributedFakeTools fakes({"mpirun"});
    QTemporaryDir other;
    fakes.link("my-mpirun", other.path());
    setSetting("_server_mpirun_path", other.filePath("my-mpirun"));
    moxCoreLogCapture log;
    moxDistributedServerManagerSsh manager;
    const QString id = manager.submit(R"({"application":"slave"})");
    QTRY_COMPARE(fakes.calls("my-mpirun").size(), 1);
    QVERIFY(fakes.calls("mpirun").isEmpty());
    QVERIFY(moxDistributedLogged(log.messages(), "DEBUG - found specific command for this server: \"" +
                                                     other.filePath("my-mpirun") + "\""));
    QVERIFY(moxDistributedLogged(
        log.messages(), "DEBUG - virtual QString moxDistributedServerManagerSsh::submit(QString) \"" +
                            other.filePath("my-mpirun") + "\" (\"" + programDirectory() + "/slave\")"));
    QCOMPARE(manager.deljob(id), QStringLiteral("OK"));
}

// Covers two ways to have no mpirun: a configured path where nothing exists, and no setting with
// nothing in the search path.
void tst_moxDistributedServerManagerSsh::mpirunNotFound()
{
    moxDistributedFakeTools fakes({});
    setSetting("_server_mpirun_path", fakes.path("nothing-here"));
    moxDistributedServerManagerSsh manager;
    QCOMPARE(manager.submit(R"({"application":"slave"})"), QStringLiteral("ERROR"));
    // The wrong path has to be removed first, or the second submission would fail for the same
    // reason as the first.
    QSettings("orvane", "mox").clear();
    fakes.unlink("mpirun");
    // Narrows the search to the directory of the fakes, so that an mpirun installed on the machine
    // is not found.
    qputenv("PATH", fakes.bin().toLocal8Bit()); // restored by the fixture
    QCOMPARE(manager.submit(R"({"application":"slave"})"), QStringLiteral("ERROR"));
    QCOMPARE(jobIds(manager), QStringList());
}

// A description with a script is refused even though it also names an application. The manager
// must not quietly run the application instead.
void tst_moxDistributedServerManagerSsh::scriptRefused()
{
    moxDistributedFakeTools fakes({"mpirun", "run.sh"});
    moxCoreLogCapture log(moxLog::Error);
    moxDistributedServerManagerSsh manager;
    QCOMPARE(manager.submit(R"({"script":"run.sh","application":"slave"})"), QStringLiteral("ERROR"));
    // Gives a process started by mistake the time to record its call.
    QTest::qWait(100);
    QVERIFY(fakes.calls("mpirun").isEmpty());
    QVERIFY(fakes.calls("run.sh").isEmpty());
    QVERIFY(moxDistributedLogged(log.messages(),
                                 "ERROR - virtual QString moxDistributedServerManagerSsh::submit"));
    QCOMPARE(jobIds(manager), QStringList());
}

void tst_moxDistributedServerManagerSsh::noApplication()
{
    moxDistributedFakeTools fakes({"mpirun"});
    moxCoreLogCapture log;
    moxDistributedServerManagerSsh manager;
    QCOMPARE(manager.submit("{}"), QStringLiteral("ERROR"));
    QVERIFY(moxDistributedLogged(log.messages(), "ERROR - no script and no application"));
}

// The entry of a job does not follow its process. After mpirun has ended, the job is still listed
// as running and can still be deleted, and only deljob() takes it off the list.
void tst_moxDistributedServerManagerSsh::jobStaysRunningUntilDeleted()
{
    moxDistributedFakeTools fakes({"mpirun"});
    moxDistributedServerManagerSsh manager;
    const QString id = manager.submit(R"({"application":"slave"})"); // the fake finds no slave and ends
    QTRY_VERIFY(!moxDistributedFakeTools::alive(id.toLongLong()));
    const QVariantList jobs = parseStatus(manager).value("jobs").toList();
    QCOMPARE(jobs.size(), 1);
    // The whole map is compared, so an additional or missing member fails too.
    const QVariantMap expected{{"id", id},          {"username", "me"}, {"queue", "default"},
                               {"queue_time", ""},  {"start_time", ""}, {"walltime", "12:0:0"},
                               {"state", "running"}};
    QCOMPARE(jobs.first().toMap(), expected);
    QCOMPARE(manager.deljob(id), QStringLiteral("OK"));
    QCOMPARE(jobIds(manager), QStringList());
}

void tst_moxDistributedServerManagerSsh::submitTwiceDeleteFirst()
{
    moxDistributedFakeTools fakes({"mpirun"});
    moxDistributedServerManagerSsh manager;
    const QString first = manager.submit(R"({"application":"slave"})");
    const QString second = manager.submit(R"({"application":"slave"})");
    QVERIFY(first != second);
    QCOMPARE(manager.deljob(first), QStringLiteral("OK"));
    QCOMPARE(jobIds(manager), QStringList{second});
}

void tst_moxDistributedServerManagerSsh::deleteTwice()
{
    moxDistributedFakeTools fakes({"mpirun"});
    moxDistributedServerManagerSsh manager;
    const QString id = manager.submit(R"({"application":"slave"})");
    QCOMPARE(manager.deljob(id), QStringLiteral("OK"));
    // Capturing starts after the first deletion, so the expected message can only come from the
    // second one.
    moxCoreLogCapture log;
    QCOMPARE(manager.deljob(id), QStringLiteral("ERROR"));
    QVERIFY(moxDistributedLogged(log.messages(), "ERROR - Unknown job to delete \"" + id + "\""));
}

// The job's process is mpirun, but the work is done by its children. Deleting the job has to end
// these as well, not only the process whose pid is the id.
void tst_moxDistributedServerManagerSsh::deleteKillsForkedRanks()
{
    moxDistributedFakeTools fakes({"mpirun"});
    fakes.link("slave", fakes.bin());
    fakes.setSleep("slave", 60);
    // The fake mpirun inherits these variables from the test process, so they have to be set
    // before submit().
    qputenv("FAKE_PROGRAM_DIR", fakes.bin().toLocal8Bit());
    // Makes the slave a process of its own. Without this variable it runs under the pid of mpirun,
    // which jobOutputIsNotKept() relies on.
    qputenv("FAKE_FORK", "1");
    moxDistributedServerManagerSsh manager;
    const QString id =
        manager.submit(R"({"resources":{"nodes":1,"cores":2},"application":"slave mox://h:1"})");
    QTRY_COMPARE(fakes.pids("slave").size(), 1);
    const qint64 slave = fakes.pids("slave").first();
    QVERIFY(slave != id.toLongLong()); // a child of mpirun, as a real rank is
    QCOMPARE(fakes.arguments("slave", slave), QStringList{"mox://h:1"});
    // The rank sees the id of the job, not its own pid.
    QCOMPARE(fakes.jobId("slave", slave), id);
    // The job is deleted only once this file exists, so that the deletion does not come before the
    // process tree has been built up.
    QTRY_VERIFY(QFile::exists(fakes.path(QString("log/slave.%1.child").arg(slave))));
    QVERIFY(fakes.anyAlive("slave"));
    QCOMPARE(manager.deljob(id), QStringLiteral("OK"));
    QTRY_VERIFY(!fakes.anyAlive("slave"));
}

// Nothing is deleted explicitly here. The destructor of the manager alone has to end both jobs.
void tst_moxDistributedServerManagerSsh::managerTerminatesItsJobs()
{
    moxDistributedFakeTools fakes({"mpirun"});
    fakes.link("slave", fakes.bin());
    fakes.setSleep("slave", 60);
    qputenv("FAKE_PROGRAM_DIR", fakes.bin().toLocal8Bit());
    {
        // The inner block ends the manager's life while the fakes still exist to be asked about
        // their processes.
        moxDistributedServerManagerSsh manager;
        manager.submit(R"({"application":"slave"})");
        manager.submit(R"({"application":"slave"})");
        QTRY_COMPARE(fakes.pids("slave").size(), 2);
        QVERIFY(fakes.anyAlive("slave"));
    }
    QTRY_VERIFY(!fakes.anyAlive("slave"));
}

// The slave writes 50 MiB of output and 1 MiB of error text. The job has to get through all of it
// without the manager storing it.
void tst_moxDistributedServerManagerSsh::jobOutputIsNotKept()
{
    moxDistributedFakeTools fakes({"mpirun"});
    fakes.link("slave", fakes.bin());
    const qint64 size = 50 * 1024 * 1024;
    fakes.setBytes("slave", size);
    fakes.setError("slave", QByteArray(1024 * 1024, 'e'));
    qputenv("FAKE_PROGRAM_DIR", fakes.bin().toLocal8Bit());
    moxDistributedServerManagerSsh manager;
    // The manager lives in the test process, so its buffers would show up in the memory of this
    // process.
    const qint64 before = residentKilobytes();
    const QString id = manager.submit(R"({"application":"slave"})");
    // A pipe nobody reads would stop the job at its first 64 kB.
    QVERIFY(QTest::qWaitFor([&] { return fakes.done("slave", id.toLongLong()); }, 60000));
    // The limit of 20 MiB lies well below the 50 MiB written, so keeping the output would exceed
    // it.
    const qint64 growth = residentKilobytes() - before;
    QVERIFY2(growth < 20 * 1024, qPrintable(QString("memory grew by %1 kB").arg(growth)));
    QCOMPARE(manager.deljob(id), QStringLiteral("OK"));
}

// Checks with an installed mpirun what the other tests assume of the fake one: two ranks start,
// and both see the id that submit() returned.
void tst_moxDistributedServerManagerSsh::realMpirunRanksSeeJobId()
{
    const QString mpirun = QStandardPaths::findExecutable("mpirun", {"/usr/bin"});
    if (mpirun.isEmpty())
        QSKIP("no mpirun installed (scripts/install-deps.sh installs openmpi-bin)");
    moxDistributedFakeTools fakes({});
    // The pid in the name keeps test programs running at the same time from using each other's
    // link. The link goes into the program directory because applications are looked up there.
    const QString slaveName = QString("moxDistributedTestSlave-%1").arg(QCoreApplication::applicationPid());
    fakes.link(slaveName, programDirectory());
    // Removes the link when the function is left. A failing QVERIFY or QCOMPARE returns at once,
    // so a plain removal at the end could be skipped.
    struct Remove
    {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{programDirectory() + "/" + slaveName};

    setSetting("_server_mpirun_path", mpirun);
    // Root needs the first option; the others keep Open MPI on this host and off the network.
    setSetting("_server_mpirun_args", "--allow-run-as-root --oversubscribe --mca oob_tcp_if_include lo "
                                      "--mca btl self,vader ");
    moxDistributedServerManagerSsh manager;
    const QString id = manager.submit(R"({"resources":{"nodes":1,"cores":2},"application":")" + slaveName +
                                      R"( mox://127.0.0.1:9999"})");
    QVERIFY(id.toLongLong() > 0);
    // A rank's record is complete once it has written its arguments, after its pid and job id.
    const auto recorded = [&] {
        // Both ranks have to be there before their records are looked at. An empty list would
        // otherwise pass the loop below and count as complete.
        const auto ranks = fakes.pids(slaveName);
        if (ranks.size() != 2)
            return false;
        for (qint64 rank : ranks)
            if (fakes.jobId(slaveName, rank).isEmpty() || fakes.arguments(slaveName, rank).isEmpty())
                return false;
        return true;
    };
    QVERIFY(QTest::qWaitFor(recorded, 60000));
    for (qint64 rank : fakes.pids(slaveName)) {
        QCOMPARE(fakes.jobId(slaveName, rank), id);
        QCOMPARE(fakes.arguments(slaveName, rank), QStringList{"mox://127.0.0.1:9999"});
    }
    QCOMPARE(manager.deljob(id), QStringLiteral("OK"));
}

// The names are compared exactly. A vendor other than the two known ones, including one in lower
// case, leaves only the ethernet property.
void tst_moxDistributedServerManagerSsh::vendorProperties_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QVariantMap>("properties");
    QTest::newRow("intel") << "GenuineIntel"
                           << QVariantMap{{"cpu_model", "xeon"}, {"cpu_arch", "x86_64"}, {"ethernet", "1G"}};
    QTest::newRow("amd") << "AuthenticAMD"
                         << QVariantMap{{"cpu_model", "opteron"}, {"cpu_arch", "x86_64"}, {"ethernet", "1G"}};
    QTest::newRow("another") << "CentaurHauls" << QVariantMap{{"ethernet", "1G"}};
    // Twelve null characters, as long as the vendor names above but without any readable text.
    QTest::newRow("no cpuid") << QString(12, QChar(0)) << QVariantMap{{"ethernet", "1G"}};
    QTest::newRow("case matters") << "genuineintel" << QVariantMap{{"ethernet", "1G"}};
}

void tst_moxDistributedServerManagerSsh::vendorProperties()
{
    QFETCH(QString, vendor);
    QFETCH(QVariantMap, properties);
    QCOMPARE(moxDistributedLocalProperties(vendor), properties);
}

// Checks the document of a manager without jobs, first as parsed values and then as raw text.
void tst_moxDistributedServerManagerSsh::statusOfThisHost()
{
    moxDistributedServerManagerSsh manager;
    const QVariantMap document = parseStatus(manager);
    // The keys of a QVariantMap come sorted, so this compares the full set of members and not
    // their order in the text.
    QCOMPARE(document.keys(), (QStringList{"jobs", "nodes", "version"}));
    QCOMPARE(document.value("version").toString(), QStringLiteral("1.0"));
    QCOMPARE(document.value("jobs").toList(), QVariantList());
    const QVariantList nodes = document.value("nodes").toList();
    QCOMPARE(nodes.size(), 1);
    // The cores are taken out of the node and checked separately, which leaves a map that can be
    // compared as a whole.
    QVariantMap node = nodes.first().toMap();
    const QVariantList cores = node.take("cores").toList();
    // A negative thread count is treated as zero cores.
    QCOMPARE(cores.size(), qMax(0, QThread::idealThreadCount()));
    for (int i = 0; i < cores.size(); ++i)
        QCOMPARE(cores.at(i).toMap(), (QVariantMap{{"id", QString::number(i)}}));
    // The parsed comparison accepts the text "0" for gpus_busy, although the document holds a
    // number there. It therefore cannot tell the two apart, and the raw text is examined below.
    const QVariantMap expected{{"name", "localhost"},
                               {"state", "free"},
                               {"cpus", "1"},
                               {"cores_busy", "0"},
                               {"gpus", "0"},
                               {"gpus_busy", "0"},
                               {"properties", moxDistributedLocalProperties(moxCpuid().vendor())}};
    QCOMPARE(node, expected);
    // Numbers where the document has numbers, texts where it has texts.
    const QByteArray text = manager.status();
    QVERIFY(text.contains(R"("cpus":"1")"));
    QVERIFY(text.contains(R"("gpus_busy":0)"));
    QVERIFY(text.contains(R"({"id":0})"));
}

// Provides a QCoreApplication without a graphical interface, which applicationDirPath() needs.
QTEST_GUILESS_MAIN(tst_moxDistributedServerManagerSsh)
#include "tst_moxDistributedServerManagerSsh.moc"
