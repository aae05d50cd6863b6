// The controller end to end: deploy through the fake ssh starts the server program on 127.0.0.1, whose
// local manager runs the fake mpirun, which runs the test slave.

#include "../moxDistributedFakeTools.h"
#include "../moxDistributedServerFixture.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedController>
#include <moxDistributed/moxDistributedNode>
#include <moxDistributed/moxDistributedSocket>

#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drives a controller through deploy, connect, submit and stop against server processes on the
// loopback host, with fake ssh and mpirun on PATH. prepare() sets up the fakes and the localhost
// settings and returns the URL, so it has to run before deploy(); wrongSecret() and
// reconnectAfterRestart() start the server process themselves. A Recorder turns the controller's
// signals into an ordered list of strings. The tests poll that list or the controller with
// timeouts, because answers arrive while the event loop runs. Settings and secret file sit in the
// configuration directory and would carry over from test to test, so init() and cleanup() wipe
// them.
void setKey(const QString &key, const QVariant &value)
{
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    settings.beginGroup(QStringLiteral("distributed"));
    settings.setValue(key, value);
}

QString configDirectory()
{
    // XDG_CONFIG_HOME has to be set before the program starts: unset, it gives an empty string
    // here, and the paths built from it would begin at the root.
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

// The ssh processes of the controller that still run.
int running(moxDistributedController &controller)
{
    int count = 0;
    // Starting counts as well as Running, so a result of 0 means that no process is left in either
    // state. The search finds a process as long as the controller is its QObject ancestor.
    for (QProcess *process : controller.findChildren<QProcess *>())
        count += process->state() != QProcess::NotRunning ? 1 : 0;
    return count;
}

// Records the controller's signals in order, with what the model says at that moment.
class Recorder : public QObject
{
public:
    // Build it before deploy() or connect(), since signals emitted earlier are not recorded.
    // Controller and recorder live in one thread, so the lambdas run inside the emit and the model
    // is asked at that very moment.
    explicit Recorder(moxDistributedController *controller) : m_controller(controller)
    {
        auto *c = controller;
        QObject::connect(c, &moxDistributedController::connected, this,
                         [this](const QUrl &) { events << "connected"; });
        // Appends the queued jobs that have neither a socket nor a running state. With jobs 7 and
        // 9 queued and 7 ended the event reads "updated gone:7"; an ended job is named again in
        // later updates.
        QObject::connect(c, QOverload<>::of(&moxDistributedController::updated), this, [this] {
            QString state;
            for (const QString &id : qAsConst(queued))
                if (!m_controller->socket(id) && !m_controller->is_running(id))
                    state += " gone:" + id;
            events << "updated" + state;
        });
        QObject::connect(c, QOverload<const QUrl &>::of(&moxDistributedController::updated), this,
                         [this](const QUrl &) { events << "updated(url)"; });
        QObject::connect(c, &moxDistributedController::status, this,
                         [this](const QUrl &) { events << "status"; });
        QObject::connect(c, &moxDistributedController::dataPosted, this, [this](const QByteArray &d) {
            events << "data " + QString::fromUtf8(d);
            ++data;
        });
        // The id is stored before the event is written, so that an update following at once
        // already looks at this job.
        QObject::connect(c, &moxDistributedController::jobQueued, this, [this](const QString &id) {
            queued << id;
            events << "queued" + QString(m_controller->socket(id) ? " socket" : " nosocket");
        });
        QObject::connect(c, &moxDistributedController::jobStarted, this, [this](const QString &id) {
            started << id;
            events << "started" + QString(m_controller->is_running(id) ? " running" : " notrunning");
        });
        QObject::connect(c, &moxDistributedController::submitFailed, this,
                         [this](const QUrl &, const QString &w) { events << "failed " + w; });
    }
    // Matches by prefix, so "data" finds "data text" and "updated" would also find "updated(url)".
    // The search includes position from, which must not be negative; -1 means not found.
    int index(const QString &event, int from = 0) const
    {
        for (int i = from; i < events.size(); ++i)
            if (events.at(i).startsWith(event))
                return i;
        return -1;
    }
    // True when every queued job has ended.
    bool allEnded() const
    {
        for (const QString &id : queued)
            if (m_controller->socket(id) || m_controller->is_running(id))
                return false;
        return true;
    }

    QStringList events;
    QStringList queued;
    QStringList started;
    int data = 0;

private:
    moxDistributedController *m_controller;
};

} // namespace

class tst_moxDistributedEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneJob_data();
    void oneJob();
    void twentyJobs();
    void pathWithBlank();
    void wrongSecret();
    void reconnectAfterRestart();
    void cleanupEndsServers();

private:
    // Fake ssh and mpirun on PATH, the settings of localhost, and the URL of a free port.
    QUrl prepare(const QString &type = QStringLiteral("ssh"));
    // Set by prepare() and released in cleanup(), so the fakes outlive the controller, which is a
    // local of the test. Null in tests that do not call prepare().
    std::unique_ptr<moxDistributedFakeTools> m_tools;
};

void tst_moxDistributedEndToEnd::init()
{
    QFile::remove(configDirectory() + "/orvane/mox-secret.ini");
}

void tst_moxDistributedEndToEnd::cleanup()
{
    m_tools.reset();
    QSettings(QStringLiteral("orvane"), QStringLiteral("mox")).clear();
    QFile::remove(configDirectory() + "/orvane/mox-secret.ini");
}

QUrl tst_moxDistributedEndToEnd::prepare(const QString &type)
{
    // Comes first because the ssh link is placed in the bin directory of these tools.
    m_tools.reset(new moxDistributedFakeTools({"mpirun"}, 1.0));
    QFile::link(MOXDISTRIBUTED_FAKE_SSH, m_tools->bin() + "/ssh");
    qputenv("FAKE_PROGRAM_DIR", TEST_SLAVE_DIR);
    // The keys start with the host name of the returned URL; a URL with another host would not
    // match them.
    setKey("localhost_server_path", moxDistributedServerProcess::program());
    setKey("localhost_server_type", type);
    return QUrl(QStringLiteral("mox://localhost:%1").arg(moxDistributedFreePort()));
}

void tst_moxDistributedEndToEnd::oneJob_data()
{
    QTest::addColumn<bool>("fork");
    QTest::addColumn<bool>("secret");
    QTest::newRow("exec, no secret") << false << false;
    QTest::newRow("fork, secret") << true << true;
}

void tst_moxDistributedEndToEnd::oneJob()
{
    QFETCH(bool, fork);
    QFETCH(bool, secret);
    const QUrl url = prepare();
    if (fork)
        qputenv("FAKE_FORK", "1");
    // Written before deploy(), so that the server finds it when it starts; it shares the
    // configuration directory with this process.
    if (secret)
        moxDistributedWriteSecret(configDirectory(), "both sides know this");

    moxDistributedController controller;
    Recorder recorder(&controller);
    QVERIFY(controller.deploy(url));
    QCOMPARE(m_tools->calls("ssh").size(), 1);
    QVERIFY(controller.connect(url));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains("status"), 20000);
    // The wait above ends as soon as "status" is recorded, so this also demands that "updated"
    // follows before control returns to the test.
    QCOMPARE(recorder.events.mid(0, 3), (QStringList{"connected", "status", "updated"}));
    QCOMPARE(controller.nodes(url.toString()).size(), 1);

    QByteArray job = "{\"resources\":{\"nodes\":\"1\",\"cores\":\"1\"},\"application\":"
                     "\"moxDistributedTestSlave mox://127.0.0.1:" +
                     QByteArray::number(url.port()) + "\"}";
    QVERIFY(controller.submit(url, job));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.index("updated gone:") >= 0, 60000);
    const QString id = recorder.queued.value(0);
    QVERIFY(!id.isEmpty());
    QCOMPARE(recorder.started, QStringList{id});
    const int queued = recorder.index("queued");
    const int started = recorder.index("started");
    // Searched from the start event on, because an earlier updated(url) would say nothing about
    // the started job.
    const int refreshed = recorder.index("updated(url)", started);
    const int data = recorder.index("data");
    const int ended = recorder.index("updated gone:");
    QCOMPARE(recorder.events.at(queued), QStringLiteral("queued socket"));
    QCOMPARE(recorder.events.at(started), QStringLiteral("started running"));
    QCOMPARE(recorder.events.at(data), QStringLiteral("data text"));
    // The refresh and the data both have to follow the start, but no order is demanded between the
    // two.
    QVERIFY2(queued < started && started < refreshed && started < data && data < ended,
             qPrintable(recorder.events.join(", ")));
    QVERIFY(!controller.socket(id));
    QVERIFY(!controller.is_running(id));

    // stop: the server exits; a later deploy starts a new one.
    controller.stop(url);
    // The server ends asynchronously, and the next deploy uses the same port, so the old process
    // has to be gone first.
    QTRY_COMPARE_WITH_TIMEOUT(running(controller), 0, 20000);
    QVERIFY(!controller.isConnected(url));
    QVERIFY(controller.deploy(url));
    // The calls add up over the life of m_tools: one from the first deploy and one from this.
    QCOMPARE(m_tools->calls("ssh").size(), 2);
    QVERIFY(controller.connect(url));
    controller.stop(url);
    QTRY_COMPARE_WITH_TIMEOUT(running(controller), 0, 20000);
}

void tst_moxDistributedEndToEnd::twentyJobs()
{
    const QUrl url = prepare();
    moxDistributedController controller;
    Recorder recorder(&controller);
    QVERIFY(controller.deploy(url));
    QVERIFY(controller.connect(url));
    QByteArray job = "{\"resources\":{\"nodes\":\"1\",\"cores\":\"1\"},\"application\":"
                     "\"moxDistributedTestSlave mox://127.0.0.1:" +
                     QByteArray::number(url.port()) + "\"}";
    for (int i = 0; i < 20; ++i)
        QVERIFY(controller.submit(url, job));
    // The count of queued jobs is needed beside allEnded(), which would be true before the first
    // job arrives.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.queued.size() == 20 && recorder.data == 20 && recorder.allEnded(),
                             180000);
    // A set drops duplicates, so 20 entries prove that no id was given twice.
    QCOMPARE(QSet<QString>(recorder.queued.begin(), recorder.queued.end()).size(), 20);
    QCOMPARE(QSet<QString>(recorder.started.begin(), recorder.started.end()),
             QSet<QString>(recorder.queued.begin(), recorder.queued.end()));
    // The set comparison above would hide a job started twice; the length of the list does not.
    QCOMPARE(recorder.started.size(), 20);
    QCOMPARE(recorder.events.filter("failed").size(), 0);
    controller.stop(url);
    QTRY_COMPARE_WITH_TIMEOUT(running(controller), 0, 20000);
}

void tst_moxDistributedEndToEnd::pathWithBlank()
{
    const QUrl url = prepare();
    QTemporaryDir directory;
    const QString folder = directory.filePath("server with blank");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(moxDistributedServerProcess::program(), folder + "/moxDistributedServer"));
    // Replaces the path that prepare() stored, so it has to come after it and before deploy().
    setKey("localhost_server_path", folder + "/moxDistributedServer");
    moxDistributedController controller;
    QVERIFY(controller.deploy(url));
    // The single quotes keep the path one word for a shell on the other side, which would
    // otherwise split it at the blanks.
    QCOMPARE(m_tools->calls("ssh").first().at(4), "'" + folder + "/moxDistributedServer'");
    QVERIFY(controller.connect(url));
    controller.stop(url);
    QTRY_COMPARE_WITH_TIMEOUT(running(controller), 0, 20000);
}

void tst_moxDistributedEndToEnd::wrongSecret()
{
    QTemporaryDir serverConfig;
    moxDistributedWriteSecret(serverConfig.path(), "the server's secret");
    moxDistributedWriteSecret(configDirectory(), "another secret");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The server process gets its own configuration directory while the controller keeps that of
    // this process, so the two read different secrets.
    environment.insert("XDG_CONFIG_HOME", serverConfig.path());
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, environment));
    const QUrl url(QStringLiteral("mox://127.0.0.1:%1").arg(server.port()));
    moxDistributedController controller;
    QSignalSpy connected(&controller, &moxDistributedController::connected);
    moxCoreLogCapture log;
    QVERIFY(!controller.connect(url));
    QCOMPARE(connected.count(), 0);
    QVERIFY(controller.isDisconnected(url));
    QVERIFY(log.messages().contains("ERROR - Unable to connect to \"" + url.toString() +
                                    "\" : authentication failed "));
    // With the server's secret the same server accepts the controller.
    moxDistributedWriteSecret(configDirectory(), "the server's secret");
    QVERIFY(controller.connect(url));
    QTRY_VERIFY_WITH_TIMEOUT(!controller.nodes(url.toString()).isEmpty(), 20000);
}

void tst_moxDistributedEndToEnd::reconnectAfterRestart()
{
    moxDistributedServerProcess first;
    QVERIFY(first.start({"--ssh"}));
    const quint16 port = first.port();
    const QUrl url(QStringLiteral("mox://127.0.0.1:%1").arg(port));
    moxDistributedController controller;
    QSignalSpy status(&controller, &moxDistributedController::status);
    QVERIFY(controller.connect(url));
    // wait() sees only emissions that come after it is called, so the status must not have been
    // delivered during connect().
    QVERIFY(status.wait(20000));
    first.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isConnected(url), 20000);
    moxDistributedServerProcess second;
    QVERIFY(second.start({"--ssh"}, true, QProcessEnvironment::systemEnvironment(), port));
    // Created after the loss was noticed and the second server is up, so the one signal counted
    // below comes from the second connect().
    QSignalSpy disconnected(&controller, &moxDistributedController::disconnected);
    QVERIFY(controller.connect(url));
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(controller.isConnected(url));
    QVERIFY(status.wait(20000));
    QCOMPARE(controller.nodes(url.toString()).size(), 1);
}

void tst_moxDistributedEndToEnd::cleanupEndsServers()
{
    const QUrl url = prepare("torque");
    moxDistributedController controller;
    QVERIFY(controller.deploy(url));
    QVERIFY(controller.connect(url));
    const QList<QProcess *> processes = controller.findChildren<QProcess *>();
    QCOMPARE(processes.size(), 1);
    // Read while the process runs, because processId() gives 0 once it has ended.
    const qint64 pid = processes.first()->processId();
    QVERIFY(moxDistributedFakeTools::alive(pid));
    // Called by name through the meta-object and, in the same thread, directly: the servers are
    // ended when it returns, and the checks below need no wait. The QProcess objects must still
    // exist then.
    QVERIFY(QMetaObject::invokeMethod(&controller, "cleanup"));
    QCOMPARE(processes.first()->state(), QProcess::NotRunning);
    QVERIFY(!moxDistributedFakeTools::alive(pid));
    // The pid above is that of the controller's child process; a refused connection shows that
    // nothing listens on the server's port any more either.
    moxDistributedSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
    QVERIFY(!probe.waitForConnected(2000));
}

QTEST_GUILESS_MAIN(tst_moxDistributedEndToEnd)
#include "tst_moxDistributedEndToEnd.moc"
