// End to end: the composer widget runs a composition whose Remote Submit node submits a job to the
// server program (deployed through the fake ssh, on 127.0.0.1); its local manager starts the test
// slave evaluator through the fake mpirun, and the remote node's content runs there.

#include "../transmitterFixtures.h"
#include "remoteFixtures.h"

#include <moxComposer/moxComposer>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerNodeRemoteSubmit>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxDistributed/moxDistributedController>
#include <moxDistributed/tests/moxDistributedFakeTools.h>
#include <moxDistributed/tests/moxDistributedServerFixture.h>

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <signal.h>

namespace {

// The key lands in the "distributed" group: "localhost_server_path" is stored as
// "distributed/localhost_server_path". The settings object ends with the function, which writes
// the change out.
void setKey(const QString &key, const QVariant &value)
{
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    settings.beginGroup(QStringLiteral("distributed"));
    settings.setValue(key, value);
}

// A file that does not exist yet gives an empty text, so the checks can poll the log before the
// slave has created it.
QString slaveLog(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool alive(qint64 pid)
{
    // Signal 0 only tests whether the process exists. ESRCH alone means it is gone; a failure for
    // lack of permission still counts as alive. errno is read only after kill() has failed.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

// Only direct items of the root are searched, so the Real inside the remote node is not found.
// With an empty title the first node of type T is returned, and null when there is none.
template <typename T> T *wrapped(moxComposer &composer, const QString &title = QString())
{
    for (moxComposerSceneNode *item : composer.scene()->root()->nodes())
        if (auto *node = dynamic_cast<T *>(item->wrapee()))
            if (title.isEmpty() || item->title() == title)
                return node;
    return nullptr;
}

} // namespace

class tst_remoteEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function, even when a check has failed and returned
    // early, so the settings and the log variable do not leak into a later test.
    void cleanup();
    void twoRunsThroughTheComposer();
};

void tst_remoteEndToEnd::cleanup()
{
    QSettings(QStringLiteral("orvane"), QStringLiteral("mox")).clear();
    qunsetenv("MOX_COMPOSER_SLAVE_LOG");
}

void tst_remoteEndToEnd::twoRunsThroughTheComposer()
{
    moxDistributedFakeTools tools({QStringLiteral("mpirun")}, 1.0);
    // The fake ssh goes into the same directory as the fake mpirun.
    QFile::link(QStringLiteral(MOXDISTRIBUTED_FAKE_SSH), tools.bin() + "/ssh");
    qputenv("FAKE_PROGRAM_DIR", TEST_SLAVE_DIR);
    QTemporaryDir logs;
    // Child processes inherit the environment, so this must be set before the run starts them. The
    // slave adds "." and the job id to this path.
    qputenv("MOX_COMPOSER_SLAVE_LOG", logs.filePath(QStringLiteral("slave")).toLocal8Bit());
    // The two keys begin with the host name used in the url below.
    setKey(QStringLiteral("localhost_server_path"), moxDistributedServerProcess::program());
    setKey(QStringLiteral("localhost_server_type"), QStringLiteral("ssh"));
    const QUrl url(QStringLiteral("mox://localhost:%1").arg(moxDistributedFreePort()));

    // String (cluster) -> Remote Submit -> Remote (jobid); Integer -> Remote; inside, a Real.
    const QString text = tstComposition(
        QStringLiteral(" <node x=\"0\" y=\"0\" id=\"1\" type=\"string\"><value>%1</value></node>\n"
                       " <node x=\"0\" y=\"100\" id=\"2\" type=\"remoteSubmit\"/>\n"
                       " <node x=\"0\" y=\"200\" id=\"3\" type=\"integer\"><value>42</value></node>\n"
                       " <node x=\"300\" y=\"0\" id=\"4\" title=\"Remote\" type=\"remote\">\n"
                       "  <port id=\"0\" type=\"input\" label=\"number\" kind=\"variant\"/>\n"
                       "  <port id=\"0\" type=\"output\" label=\"result\" kind=\"variant\"/>\n"
                       "  <node x=\"10\" y=\"10\" id=\"5\" type=\"real\"/>\n"
                       "  ")
            .arg(url.toString()) +
        tstEdge(4, 2, "input", 5, 0, "input") + QStringLiteral("  ") +
        tstEdge(5, 0, "output", 4, 1, "output") + QStringLiteral(" </node>\n") +
        tstEdge(1, 0, "output", 2, 0, "input") + tstEdge(2, 0, "output", 4, 0, "input") +
        tstEdge(3, 0, "output", 4, 2, "input"));
    moxComposer composer;
    moxComposerReader reader;
    // The reader fills the composer's own scene and graph, so composer.run() evaluates what was
    // read.
    reader.setFactory(composer.factory());
    reader.setScene(composer.scene());
    reader.setGraph(composer.graph());
    QVERIFY(reader.readString(text, false, false));
    auto *remote = wrapped<moxComposerNodeRemote>(composer);
    auto *submit = wrapped<moxComposerNodeRemoteSubmit>(composer);
    QVERIFY(remote && submit);
    // Edges count the node's built-in ports as well: the declared output 0 is emitter 1 and the
    // declared input 0 is receiver 2, as in the edges above, while receiver 0 takes the job id.
    auto *result =
        dynamic_cast<moxComposerTransmitterVariant *>(remote->moxComposerNode::emitters().value(1));
    QVERIFY(result);

    moxDistributedController *controller = moxDistributedController::instance();
    tstLogCapture capture(moxLog::Debug);
    // Created before the run so that the signal cannot be missed. The spy is kept for both runs,
    // so its count goes from 1 to 2.
    QSignalSpy stopped(composer.evaluator(), &moxComposerEvaluator::evaluationStopped);
    composer.run();
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 120000);
    const QString job = submit->jobId();
    QVERIFY(!job.isEmpty());
    // The job id must have travelled over the edge from the submit node to the remote node.
    QCOMPARE(remote->job(), job);
    // The integer came back as a double: the Real ran on the slave.
    QVERIFY(result->data<double>());
    QCOMPARE(result->dataType(), int(QMetaType::Double));
    QCOMPARE(*result->data<double>(), 42.0);
    const QString log = logs.filePath(QStringLiteral("slave.") + job);
    // The slave writes this line in its own process, possibly after the result has arrived here,
    // so the log is polled.
    QTRY_VERIFY(slaveLog(log).contains(QStringLiteral("slave: run done")));
    QCOMPARE(slaveLog(log).count(QStringLiteral("slave: composition read")), 1);

    // The second run: the same job, dropped on the node as the scene does; nothing is submitted.
    moxComposerTransmitterLinkList links;
    // Without this edge the remote node no longer gets its job from the submit node and depends on
    // the values set by hand below.
    moxComposerTransmitter::onTransmittersDisconnected(submit->moxComposerNode::emitters().at(0),
                                                       remote->moxComposerNode::receivers().at(0), links);
    // The lookup by the base type matches any node, so it relies on the String being the first
    // item of the root.
    moxComposerTransmitter::onTransmittersDisconnected(wrapped<moxComposerNode>(composer)->emitters().at(0),
                                                       submit->moxComposerNode::receivers().at(0), links);
    remote->setJob(job);
    remote->setController(controller);
    // The first run left 42 here; without clearing it the checks after the second run would pass
    // even if no new result came.
    result->clearData();
    QVERIFY(!result->data<double>());
    // The worker of the first run returns after its stop signal; the composer refuses a run till then.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
    composer.run();
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 2, 120000);
    // A failed QVERIFY prints only its expression, so the captured log is shown first.
    if (!result->data<double>())
        qDebug() << capture.messages();
    QVERIFY(result->data<double>());
    QCOMPARE(*result->data<double>(), 42.0);
    // The log covers both runs: two done, one composition read and one reused, which means that
    // the second run sent "not-modified" instead of the text. Waiting for the second "run done" is
    // enough, since the slave logs the other lines before it.
    QTRY_COMPARE(slaveLog(log).count(QStringLiteral("slave: run done")), 2);
    QCOMPARE(slaveLog(log).count(QStringLiteral("slave: composition read")), 1);
    QCOMPARE(slaveLog(log).count(QStringLiteral("slave: composition reused")), 1);

    // Deleting the job ends the slave (its pid is the job id); stopping ends the server.
    const qint64 pid = job.toLongLong();
    // The slave must be alive at this point, or its absence after killjob() would prove nothing.
    QVERIFY(alive(pid));
    controller->killjob(url, job);
    // The process ends on its own time after the request, so its end is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), 20000);
    controller->stop(url);
    QTRY_VERIFY_WITH_TIMEOUT(!controller->isConnected(url), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(controller->findChildren<QProcess *>().isEmpty() ||
                                 std::all_of(controller->findChildren<QProcess *>().begin(),
                                             controller->findChildren<QProcess *>().end(),
                                             [](QProcess *p) { return p->state() == QProcess::NotRunning; }),
                             20000);
}

// The composer is a widget, so the test needs a QApplication, which this macro creates. The
// include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_remoteEndToEnd)
#include "tst_remoteEndToEnd.moc"
