// The remote node against the server program on 127.0.0.1 and its local manager: raw sockets of the
// test registered as a job's rank 0 (or as the remote side, -3) record and answer what the node
// sends. The controller is the process-wide one, in the test's thread.

#include "../transmitterFixtures.h"
#include "remoteFixtures.h"

#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/remote/moxComposerNodeRemote_p.h>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterVariant>
#include <moxDistributed/moxDistributedCommunicator>
#include <moxDistributed/moxDistributedCommunicatorTcp>
#include <moxDistributed/moxDistributedController>
#include <moxDistributed/moxDistributedSlave>
#include <moxDistributed/moxDistributedWaits_p.h>
#include <moxDistributed/tests/moxDistributedFakeTools.h>
#include <moxDistributed/tests/moxDistributedServerFixture.h>

#include <QCryptographicHash>
#include <QFuture>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QtTest>

#include <memory>

namespace {

// Concrete slave for slaveSide(), which needs an object to connect and to hand to the node. exec()
// returns at once with 0; no test here calls it.
class tstSlave : public moxDistributedSlave
{
public:
    int exec() override { return 0; }
};

// A world of one process, rank 0 of size 1. slaveSide() sets it as the node's communicator, while
// the records themselves travel over the slave's own TCP communicator, so the two roles can be
// told apart.
class tstSingleRank : public moxDistributedCommunicator
{
public:
    int rank() override { return 0; }
    int size() override { return 1; }
};

// The record of one value as a variant port writes it.
template <typename T> QByteArray recordOf(T value)
{
    moxComposerTransmitterVariant port;
    port.setData<T>(&value);
    return port.dataToByteArray();
}

// A server program with its local manager; jobs run the idle stand-in until deleted.
struct tstServer
{
    // The steps depend on each other: the port in the URL is known once the process has been
    // started, and the controller can connect only to that URL. A test must check ok before it
    // uses the server.
    tstServer()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FAKE_PROGRAM_DIR"), QStringLiteral(TEST_IDLE_DIR));
        ok = process.start({QStringLiteral("--ssh")}, true, environment);
        url = QUrl(QStringLiteral("mox://127.0.0.1:%1").arg(process.port()));
        // The short circuit leaves the controller alone when the program did not start; ok is true
        // only if both steps worked.
        ok = ok && moxDistributedController::instance()->connect(url);
    }
    // The body runs before the members are destroyed, so the controller lets go of the URL while
    // the server process object still exists.
    ~tstServer() { moxDistributedController::instance()->disconnect(url); }
    // A queued job, its socket known to the controller.
    QString submit()
    {
        moxDistributedController *controller = moxDistributedController::instance();
        // The spy is in place before submit(), so an id that is announced early is recorded and
        // not lost.
        QSignalSpy queued(controller, &moxDistributedController::jobQueued);
        QByteArray job =
            "{\"resources\":{\"nodes\":1,\"cores\":1},\"application\":\"moxComposerEvaluatorSlave " +
            url.toString().toUtf8() + "\"}";
        // An empty string is the one sign of failure, both here and after the time-out below.
        if (!controller->submit(url, job))
            return QString();
        // wait() reports only signals that arrive while it runs. If jobQueued came during
        // submit(), wait() would return false after 20 s although the spy holds the id, hence the
        // second test on the spy itself.
        if (!queued.wait(20000) && queued.isEmpty())
            return QString();
        // Takes the first id the process-wide controller announced since the spy was made. That is
        // this job as long as submissions are made one after the other, as the tests of this class
        // do.
        return queued.first().first().toString();
    }
    moxDistributedServerProcess process;
    QUrl url;
    bool ok = false;
};

// A raw socket registered with the server under a job and a rank.
struct tstPeer
{
    // Opens the connection and registers it in one go: after that, the server passes to this
    // socket what is addressed to the given job and rank. ok needs both steps, so a refused
    // registration shows in the same flag as a failed connection.
    tstPeer(const tstServer &server, const QString &job, int rank) : client(server.process.port())
    {
        ok = client.connected() && moxDistributedRegister(client, job.toLatin1(), rank);
        reader.setSocket(&client.socket);
    }
    // A message without content has no type line.
    void send(const QString &job, int rank, const QByteArray &content, const QByteArray &type = "qvariant")
    {
        // An empty content takes a path of its own and ignores the type argument. For job 12 and
        // rank -3 the bytes are "POST /data/12/-3", a line feed, "content-size: 0" and two line
        // feeds. The node takes such a record as "no value" for a port.
        if (content.isEmpty())
            client.send("POST /data/" + job.toLatin1() + "/" + QByteArray::number(rank) +
                        "\ncontent-size: 0\n\n");
        else
            client.send(moxDistributedData(job.toLatin1(), rank, content, type));
    }
    moxDistributedClient client;
    tstWireReader reader;
    bool ok = false;
};

// A remote node with added variant ports, its job id fed into input 0.
struct tstRemote
{
    // Builds the node with the given number of added input and output ports, without a job:
    // connectJob() or the node's own setters supply that later. The defaults, two inputs and one
    // output, give an integer, a string and one answer.
    explicit tstRemote(int inputs = 2, int outputs = 1)
    {
        for (int i = 0; i < inputs; ++i) {
            ins.emplace_back(new moxComposerTransmitterVariant(&node));
            ins.back()->setRequired(false);
            node.appendReceiver(ins.back().get());
        }
        for (int i = 0; i < outputs; ++i) {
            outs.emplace_back(new moxComposerTransmitterVariant(&node));
            outs.back()->setRequired(false);
            node.appendEmitter(outs.back().get());
        }
        // Only the first two inputs get a value, of two different types, so that a mix-up of their
        // order on the wire shows at once. The guards allow a node with no input or a single one.
        if (inputs > 0)
            ins.at(0)->setData<long long>(&integer);
        if (inputs > 1)
            ins.at(1)->setData<QString>(&text);
        jobPort.setData(&job);
        QDomDocument document;
        document.setContent(
            QStringLiteral("<!DOCTYPE mox><mox><node id=\"0\" type=\"remote\" title=\"R\"/></mox>"));
        // The same document goes to the node and, as UTF-8 text, into composition. Tests compare
        // that text byte for byte with what rank 0 receives.
        node.setComposition(document);
        composition = moxComposerDocumentText(document).toUtf8();
    }
    // The link is cut while node and port both exist. The hook is static and would outlive the
    // test that set it; clearing it here also covers a test that a failed QVERIFY left early.
    ~tstRemote()
    {
        disconnectJob();
        moxComposerNodeRemotePrivate::beforeStartCheck() = nullptr;
    }
    // The id is stored first and the link is made once. A second call, as in twoRunsThenANewJob(),
    // just changes the string: jobPort was given its address in the constructor, so the node finds
    // the new id at its next begin().
    void connectJob(const QString &id)
    {
        job = id;
        if (!connected) {
            moxComposerTransmitterLinkList valid, invalid;
            moxComposerTransmitter::onTransmittersConnected(&jobPort, node.moxComposerNode::receivers().at(0),
                                                            valid, invalid);
            connected = true;
        }
    }
    // May be called at any time, also twice or without a former connectJob(): the flag makes it a
    // no-op then.
    void disconnectJob()
    {
        if (!connected)
            return;
        moxComposerTransmitterLinkList links;
        moxComposerTransmitter::onTransmittersDisconnected(&jobPort, node.moxComposerNode::receivers().at(0),
                                                           links);
        connected = false;
    }
    // begin() can block until the job starts. On a pool thread it leaves the test's thread, where
    // the controller lives, free to process the events that end the wait. The object must stay
    // alive until the future has finished, since the lambda holds a bare pointer to the node.
    QFuture<void> beginOnWorker()
    {
        moxComposerNodeRemote *n = &node;
        return QtConcurrent::run([n] { n->begin(); });
    }
    // Null when the port holds no value. Tests therefore check the pointer before they read
    // through it, or check for null where a value should have been cleared.
    double *output(int i) { return outs.at(i)->data<double>(); }

    // Declared first and so destroyed last: the ports below were constructed with this node and go
    // before it.
    moxComposerNodeRemote node;
    std::vector<std::unique_ptr<moxComposerTransmitterVariant>> ins;
    std::vector<std::unique_ptr<moxComposerTransmitterVariant>> outs;
    moxComposerTransmitterEmitter<QString> jobPort;
    QString job;
    long long integer = 7;
    QString text = QStringLiteral("seven");
    QByteArray composition;
    bool connected = false;
};

// Waits in slices of 5 ms and runs the event loop in each. QFuture::waitForFinished() would block
// the thread the controller needs, and a begin() that waits for a signal would hang. Returns false
// if the deadline passes first.
bool finished(QFuture<void> &future, int milliseconds = 30000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!future.isFinished() && !deadline.hasExpired())
        QTest::qWait(5);
    return future.isFinished();
}

// True for a whole message to rank 0 of the job, of the given type, that the server marked as
// coming from -3. The last condition shows that the node had registered itself as the remote side
// before it sent.
bool fromRemote(const tstWireMessage &m, const QString &job, const QByteArray &type)
{
    return m.complete && m.request == "POST /data/" + job.toLatin1() + "/0" && m.type() == type &&
           m.headers.value("x-forwarded-for") == "-3";
}

} // namespace

// Qt Test runs the slots in the order of their declaration, on one shared server; each test
// submits its own jobs, so ids do not collide. serverGoneEndsTheWait() and jobOnASecondServer()
// start further servers of their own. aboutToQuitEndsTheWait() has to remain the last slot.
class tst_remoteExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void twoRunsThenANewJob();
    void noAddedPorts();
    void endDropsWhatIsNotForIt();
    void emptyRecordClearsItsPortOnly();
    void emptyRecordOfAnotherRankIsDropped();
    void timeOutClearsTheOutputs();
    void jobOnASecondServer();
    void unknownJobOrNoValue_data();
    void unknownJobOrNoValue();
    void waitsForItsOwnJob();
    void noWaitWithoutJobInput();
    void startBetweenConnectionAndCheck();
    void stopEndsTheWait();
    void serverGoneEndsTheWait();
    void slaveSide();
    void aboutToQuitEndsTheWait();

private:
    std::unique_ptr<moxDistributedFakeTools> m_tools;
    std::unique_ptr<tstServer> m_server;
};

void tst_remoteExchange::initTestCase()
{
    m_tools.reset(new moxDistributedFakeTools({QStringLiteral("mpirun")}, 1.0));
    m_server.reset(new tstServer);
    // A failure here makes Qt Test skip the test functions, so they need not check the shared
    // server again.
    QVERIFY(m_server->ok);
}

// Runs after each test, also a failed one. timeOutClearsTheOutputs() shortens the waits and relies
// on this to restore them for the tests that follow.
void tst_remoteExchange::cleanup()
{
    moxDistributedWaits::setTestScale(1.0);
}

// Follows what the node remembers between runs: the whole composition goes out once per job, then
// its digest stands in for it as long as job and text are unchanged. A new job has not seen the
// text and gets it in full.
void tst_remoteExchange::twoRunsThenANewJob()
{
    const QString job = m_server->submit();
    QVERIFY(!job.isEmpty());
    tstPeer rank0(*m_server, job, 0);
    QVERIFY(rank0.ok);
    // Spins the event loop until the controller has learned of the start. begin() is called in
    // this same thread below, and with a running job it goes straight on instead of waiting.
    QTRY_VERIFY(moxDistributedController::instance()->is_running(job));
    tstRemote r;
    r.connectJob(job);

    for (int run = 0; run < 2; ++run) {
        r.node.begin();
        const tstWireMessage composition = rank0.reader.next();
        if (run == 0) {
            QVERIFY(fromRemote(composition, job, "xml"));
            QCOMPARE(composition.content, r.composition);
        } else {
            // The second run has the same job and composition, so the content is the raw 16-byte
            // MD5 digest, not its hexadecimal form of 32 characters.
            QVERIFY(fromRemote(composition, job, "not-modified"));
            QCOMPARE(composition.content, r.node.compositionHash());
            QCOMPARE(composition.content.size(), 16);
        }
        // The records follow the composition in the order of the ports: integer first, then text.
        // Nothing on the wire names the port, so the order is what assigns a record to its input.
        const tstWireMessage first = rank0.reader.next();
        const tstWireMessage second = rank0.reader.next();
        QVERIFY(fromRemote(first, job, "qvariant"));
        QVERIFY(fromRemote(second, job, "qvariant"));
        QCOMPARE(first.content, recordOf<long long>(7));
        QCOMPARE(second.content, recordOf<QString>(QStringLiteral("seven")));
        QVERIFY(rank0.reader.all().isEmpty());
        // The answer goes to -3 of this job: the node's registration routes it.
        rank0.send(job, -3, recordOf<double>(2.5 + run));
        r.node.end();
        QVERIFY(r.output(0));
        // The answers are 2.5 and then 3.5. As they differ, a value left over from the first run
        // cannot pass for the answer of the second.
        QCOMPARE(*r.output(0), 2.5 + run);
    }

    // A new job: registration and the whole composition again.
    const QString next = m_server->submit();
    tstPeer other(*m_server, next, 0);
    QVERIFY(other.ok);
    QTRY_VERIFY(moxDistributedController::instance()->is_running(next));
    r.connectJob(next);
    tstLogCapture log(moxLog::Debug);
    r.node.begin();
    const tstWireMessage composition = other.reader.next();
    QVERIFY(fromRemote(composition, next, "xml"));
    QCOMPARE(composition.content, r.composition);
    // The composition has been read already; what remains are the two input records. The old job's
    // socket, checked next, must stay silent.
    QCOMPARE(other.reader.all().size(), 2);
    QVERIFY(rank0.reader.all().isEmpty());
    other.send(next, -3, recordOf<double>(9.0));
    r.node.end();
    QCOMPARE(*r.output(0), 9.0);
    QVERIFY(log.contains(QStringLiteral("DEBUG -  Job already running, go  ") + next));
    QVERIFY(log.contains(QStringLiteral("DEBUG - running node remote begin statement on controller, send "
                                        "composition of size  ") +
                         QString::number(r.composition.size())));
    QVERIFY(log.contains(QStringLiteral("DEBUG - sending transmitter 2 of size 16")));
}

void tst_remoteExchange::noAddedPorts()
{
    const QString job = m_server->submit();
    tstPeer rank0(*m_server, job, 0);
    QVERIFY(rank0.ok);
    QTRY_VERIFY(moxDistributedController::instance()->is_running(job));
    tstRemote r(0, 0);
    r.connectJob(job);
    tstLogCapture log(moxLog::Debug);
    r.node.begin();
    QVERIFY(fromRemote(rank0.reader.next(), job, "xml"));
    QVERIFY(rank0.reader.all().isEmpty());
    // Nobody answers in this test. With no added output there is nothing to wait for, so end() has
    // to return without reading; a wait would finish in a time-out and leave an ERROR line.
    r.node.end();
    QVERIFY(!log.contains(QStringLiteral("data received")));
    QVERIFY(!log.contains(QStringLiteral("ERROR")));
}

// Four messages reach the node and one fits. Rank 5 is the wrong sender, "text" the wrong type and
// otherJob the wrong job; each costs one warning and none uses up the port's turn. The values 5, 7
// and 8 tell which message was taken.
void tst_remoteExchange::endDropsWhatIsNotForIt()
{
    const QString job = m_server->submit();
    const QString otherJob = m_server->submit();
    tstPeer rank0(*m_server, job, 0);
    tstPeer rank5(*m_server, job, 5);
    QVERIFY(rank0.ok && rank5.ok);
    QTRY_VERIFY(moxDistributedController::instance()->is_running(job));
    tstRemote r;
    r.connectJob(job);
    r.node.begin();
    // The composition and the two inputs. Once they have arrived, begin() has done its sending and
    // the answers can be queued for end().
    QCOMPARE(rank0.reader.all().size(), 3);
    rank5.send(job, -3, recordOf<double>(5.0));
    rank0.send(job, -3, "text", "text");
    rank0.send(otherJob, -3, recordOf<double>(7.0));
    rank0.send(job, -3, recordOf<double>(8.0));
    tstLogCapture log(moxLog::Warn);
    r.node.end();
    QVERIFY(r.output(0));
    QCOMPARE(*r.output(0), 8.0);
    QCOMPARE(log.messages().filter(QStringLiteral("Message dropped by remote node")).size(), 3);
}

// The first run fills the ports with 1, 2 and 3; the second sends an empty record in the middle.
// Port 1 must lose its 2.0, and 3.0 must still land in port 2: an empty record counts as its
// port's turn.
void tst_remoteExchange::emptyRecordClearsItsPortOnly()
{
    const QString job = m_server->submit();
    tstPeer rank0(*m_server, job, 0);
    QVERIFY(rank0.ok);
    QTRY_VERIFY(moxDistributedController::instance()->is_running(job));
    tstRemote r(0, 3);
    r.connectJob(job);
    for (int run = 0; run < 2; ++run) {
        r.node.begin();
        QVERIFY(rank0.reader.next().complete);
        rank0.send(job, -3, recordOf<double>(1.0));
        rank0.send(job, -3, run == 0 ? recordOf<double>(2.0) : QByteArray());
        rank0.send(job, -3, recordOf<double>(3.0));
        r.node.end();
        QVERIFY(r.output(0) && r.output(2));
        QCOMPARE(*r.output(0), 1.0);
        QCOMPARE(*r.output(2), 3.0);
        if (run == 0)
            QCOMPARE(*r.output(1), 2.0);
        else
            QVERIFY(!r.output(1));
    }
}

void tst_remoteExchange::emptyRecordOfAnotherRankIsDropped()
{
    const QString job = m_server->submit();
    tstPeer rank0(*m_server, job, 0);
    tstPeer rank1(*m_server, job, 1);
    QVERIFY(rank0.ok && rank1.ok);
    QTRY_VERIFY(moxDistributedController::instance()->is_running(job));
    tstRemote r(0, 1);
    r.connectJob(job);
    for (int run = 0; run < 3; ++run) {
        r.node.begin();
        QVERIFY(rank0.reader.next().complete);
        // Another rank's empty record comes first (its echo shows the server has passed it on):
        // it clears nothing.
        rank1.send(job, -3, QByteArray());
        rank1.send(job, 1, "passed on", "text");
        QCOMPARE(rank1.client.message()->content(), QByteArray("passed on"));
        // The values are 8, 9 and 10 over the three runs, so each run proves that its own record
        // was read and not an earlier one kept.
        rank0.send(job, -3, recordOf<double>(8.0 + run));
        // A new capture for each run, which makes the expected number of warnings 1 every time and
        // not a growing sum.
        tstLogCapture log(moxLog::Warn);
        r.node.end();
        QVERIFY(r.output(0));
        QCOMPARE(*r.output(0), 8.0 + run);
        QCOMPARE(log.messages().filter(QStringLiteral("Message dropped by remote node")).size(), 1);
    }
}

// The first run gives both outputs a value, as otherwise the null checks at the end would prove
// nothing.
void tst_remoteExchange::timeOutClearsTheOutputs()
{
    const QString job = m_server->submit();
    tstPeer rank0(*m_server, job, 0);
    QVERIFY(rank0.ok);
    QTRY_VERIFY(moxDistributedController::instance()->is_running(job));
    tstRemote r(0, 2);
    r.connectJob(job);
    r.node.begin();
    QVERIFY(rank0.reader.next().complete);
    rank0.send(job, -3, recordOf<double>(1.0));
    rank0.send(job, -3, recordOf<double>(2.0));
    r.node.end();
    QVERIFY(r.output(1));

    // The next run: one value comes, the second does not.
    r.node.begin();
    QVERIFY(rank0.reader.next().complete);
    rank0.send(job, -3, recordOf<double>(4.0));
    // Set only now, so the first run and both sends keep their normal limits. The shorter scale
    // spares the test the full minute that the expected log line speaks of.
    moxDistributedWaits::setTestScale(0.01);
    tstLogCapture log(moxLog::Trace);
    r.node.end();
    QVERIFY(log.contains(QStringLiteral("ERROR - No data received from slave after 1mn, abort ")));
    // Output 0 was sent its 4.0 and is cleared all the same: after a time-out the node keeps no
    // partial set of results, neither from this run nor from the one before.
    QVERIFY(!r.output(0));
    QVERIFY(!r.output(1));
}

// One controller is connected to two servers here. The node has to find the server by the job id,
// register there and send the whole composition again, even though its text has not changed since
// the first job.
void tst_remoteExchange::jobOnASecondServer()
{
    const QString first = m_server->submit();
    tstPeer rank0(*m_server, first, 0);
    QVERIFY(rank0.ok);
    QTRY_VERIFY(moxDistributedController::instance()->is_running(first));
    tstRemote r(1, 1);
    r.connectJob(first);
    r.node.begin();
    // The composition and the single input record of this node.
    QCOMPARE(rank0.reader.all().size(), 2);
    rank0.send(first, -3, recordOf<double>(1.0));
    r.node.end();
    QCOMPARE(*r.output(0), 1.0);

    tstServer second;
    QVERIFY(second.ok);
    const QString job = second.submit();
    QVERIFY(!job.isEmpty());
    tstPeer there(second, job, 0);
    QVERIFY(there.ok);
    QTRY_VERIFY(moxDistributedController::instance()->is_running(job));
    r.connectJob(job);
    r.node.begin();
    QVERIFY(fromRemote(there.reader.next(), job, "xml"));
    QVERIFY(fromRemote(there.reader.next(), job, "qvariant"));
    QVERIFY(rank0.reader.all().isEmpty());
    there.send(job, -3, recordOf<double>(2.0));
    r.node.end();
    QCOMPARE(*r.output(0), 2.0);
}

// Two questions in four rows: whether the job input carries an id that no server knows or no value
// at all, and whether the output holds a value of its own or shows that of a linked inner node.
void tst_remoteExchange::unknownJobOrNoValue_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("inner");
    QTest::newRow("job never queued") << true << false;
    QTest::newRow("input without value") << false << false;
    // The output port is connected to a node inside the composite, as in a composition.
    QTest::newRow("job never queued, inner node's value") << true << true;
    QTest::newRow("input without value, inner node's value") << false << true;
}

void tst_remoteExchange::unknownJobOrNoValue()
{
    QFETCH(bool, value);
    QFETCH(bool, inner);
    tstRemote r(0, 1);
    // A value from before the run; begin() must remove it when it cannot reach a server, so that
    // nothing downstream takes it for a result.
    double former = 3.0;
    double innerValue = 0.5;
    moxComposerTransmitterEmitter<double> innerPort;
    innerPort.setData(&innerValue);
    if (inner) {
        // With the inner emitter linked and activated, the output reads 0.5 through it. Clearing
        // the port's own value would not be enough here, which is why these rows exist.
        QVERIFY(r.outs.at(0)->connect(&innerPort));
        r.outs.at(0)->activateEmitter(&innerPort);
        QCOMPARE(*r.output(0), 0.5);
    } else {
        r.outs.at(0)->setData<double>(&former);
    }
    QVERIFY(r.output(0));
    r.connectJob(QStringLiteral("424242"));
    if (!value)
        r.jobPort.setData(nullptr);
    tstLogCapture log(moxLog::Trace);
    // The call should return quickly, but if it did wait, finished() would report that after 30 s
    // instead of blocking the test's thread.
    QFuture<void> future = r.beginOnWorker();
    QVERIFY(finished(future));
    QVERIFY(log.contains(QStringLiteral("ERROR - Can't connect to server")));
    QVERIFY(!r.output(0));
    QVERIFY(!log.contains(QStringLiteral("Wait for job")));
}

void tst_remoteExchange::waitsForItsOwnJob()
{
    const QString job = m_server->submit();
    QVERIFY(!job.isEmpty());
    // No rank 0 has registered yet, so the job is queued but not running; the whole test depends
    // on this state.
    QVERIFY(!moxDistributedController::instance()->is_running(job));
    tstRemote r;
    r.connectJob(job);
    tstLogCapture log(moxLog::Trace);
    QFuture<void> future = r.beginOnWorker();
    QTRY_VERIFY(log.contains(QStringLiteral("DEBUG -  Wait for job to start, jobid is  ") + job));
    // Emitted by hand for an id that is not the node's. The waiting begin() must compare the id
    // and go back to waiting.
    emit moxDistributedController::instance()->jobStarted(QStringLiteral("another"));
    QTRY_VERIFY(log.contains(QStringLiteral("DEBUG - A job has started, but it's not ours, keep waiting  ") +
                             job + " another"));
    // Gives a begin() that wrongly accepted the signal time to finish before the check on the
    // future.
    QTest::qWait(200);
    QVERIFY(!future.isFinished());
    // The registration of rank 0 is what lets the real job start, and with it the wait end.
    tstPeer rank0(*m_server, job, 0);
    QVERIFY(rank0.ok);
    QVERIFY(finished(future));
    QVERIFY(log.contains(QStringLiteral("TRACE - waiting event loop ended, job has started ") + job));
    QVERIFY(fromRemote(rank0.reader.next(), job, "xml"));
}

// The job is set directly on the node and no input is linked. Nothing here checks is_running()
// before begin(): on this path the node sends without asking whether the job has started.
void tst_remoteExchange::noWaitWithoutJobInput()
{
    const QString job = m_server->submit();
    tstPeer rank0(*m_server, job, 0);
    QVERIFY(rank0.ok);
    tstRemote r(0, 0);
    // As a job drop sets them: job, then controller.
    r.node.setJob(job);
    r.node.setController(moxDistributedController::instance());
    tstLogCapture log(moxLog::Trace);
    QFuture<void> future = r.beginOnWorker();
    QVERIFY(finished(future));
    QVERIFY(!log.contains(QStringLiteral("Wait for job")));
    QVERIFY(fromRemote(rank0.reader.next(), job, "xml"));
}

void tst_remoteExchange::startBetweenConnectionAndCheck()
{
    const QString job = m_server->submit();
    QVERIFY(!moxDistributedController::instance()->is_running(job));
    tstRemote r(0, 0);
    r.connectJob(job);
    // The start signal arrives after the node connected to it and before it checks the job.
    moxComposerNodeRemotePrivate::beforeStartCheck() = [job] {
        moxDistributedController *controller = moxDistributedController::instance();
        // The hook runs on the worker, and the blocking call holds it until the signal has been
        // emitted in the controller's thread. finished() processes that event. Called from the
        // controller's own thread this would deadlock, so begin() must run on the worker here.
        QMetaObject::invokeMethod(
            controller, [controller, job] { emit controller->jobStarted(job); },
            Qt::BlockingQueuedConnection);
    };
    QFuture<void> future = r.beginOnWorker();
    // No rank 0 registers, so no further start signal will come. If the node did not remember one
    // that arrives before it begins to wait, it would still be waiting after 20 s.
    QVERIFY(finished(future, 20000));
}

void tst_remoteExchange::stopEndsTheWait()
{
    const QString job = m_server->submit();
    tstFiles f;
    // A whole composition is needed because the stop goes through the evaluator: a string node
    // holds the job id and feeds input 0 of the remote node.
    QVERIFY(f.read(tstComposition(
        QStringLiteral(" <node x=\"0\" y=\"0\" id=\"1\" type=\"string\"><value>%1</value></node>\n"
                       " <node x=\"0\" y=\"0\" id=\"2\" title=\"R\" type=\"remote\"/>\n")
            .arg(job) +
        tstEdge(1, 0, "output", 2, 0, "input"))));
    moxComposerEvaluator evaluator;
    evaluator.setNotify(false);
    evaluator.setGraph(&f.graph);
    tstLogCapture log(moxLog::Trace);
    QFuture<void> future = QtConcurrent::run([&evaluator] { evaluator.run(false); });
    // Stopping earlier could end the evaluation before the remote node waits at all, and the test
    // would not cover the wait.
    QTRY_VERIFY(log.contains(QStringLiteral("Wait for job to start")));
    evaluator.stop();
    QVERIFY(finished(future, 10000));
    QVERIFY(log.contains(QStringLiteral("(evaluation stopped)")));
}

void tst_remoteExchange::serverGoneEndsTheWait()
{
    // A server of its own, since this test kills it; the shared one has to survive for the tests
    // that follow.
    tstServer server;
    QVERIFY(server.ok);
    const QString job = server.submit();
    QVERIFY(!job.isEmpty());
    tstRemote r(0, 1);
    double innerValue = 0.5;
    moxComposerTransmitterEmitter<double> innerPort;
    innerPort.setData(&innerValue);
    QVERIFY(r.outs.at(0)->connect(&innerPort));
    r.outs.at(0)->activateEmitter(&innerPort);
    r.connectJob(job);
    tstLogCapture log(moxLog::Trace);
    QFuture<void> future = r.beginOnWorker();
    QTRY_VERIFY(log.contains(QStringLiteral("DEBUG -  Wait for job to start, jobid is  ") + job));
    server.process.process().kill();
    QVERIFY(server.process.finish());
    // On failure the last 3000 characters of the log are printed, which show where the worker was
    // stuck.
    QVERIFY2(finished(future), qPrintable(log.messages().join('\n').right(3000)));
    QVERIFY(log.contains(QStringLiteral("ERROR - The wait for job ") + job +
                         " ended before it started (connection to its server lost)"));
    QVERIFY(!r.output(0));
}

// The same node in the other role: inputs are received in begin() and outputs sent in end(). The
// raw socket now plays the controller side as rank -3, and the slave's socket is rank 0.
void tst_remoteExchange::slaveSide()
{
    const QString job = m_server->submit();
    tstSlave slave;
    slave.connect(m_server->url);
    QVERIFY(slave.isConnected());
    // The slave registers as rank 0 of the job over its own socket. The flush comes before any
    // data is sent, so that the server can route the inputs to it.
    moxDistributedMessage registration(moxDistributedMessage::SETRANK, job, 0, 0, QStringLiteral("json"),
                                       QByteArray(), {});
    slave.communicator()->socket()->sendRequest(&registration);
    slave.communicator()->flush();
    tstPeer controllerSide(*m_server, job, -3);
    QVERIFY(controllerSide.ok);
    // The remote node of another job on the same server: each keeps its own rank.
    tstPeer otherRemote(*m_server, m_server->submit(), -3);
    QVERIFY(otherRemote.ok);
    tstSingleRank ranks;
    tstRemote r(2, 3);
    r.node.setSlave(&slave);
    r.node.setCommunicator(&ranks);
    r.node.setJob(job);
    // Inputs: one message of another type is dropped, then one record per port.
    controllerSide.send(job, 0, "nothing", "text");
    controllerSide.send(job, 0, recordOf<long long>(41));
    controllerSide.send(job, 0, recordOf<QString>(QStringLiteral("forty-one")));
    tstLogCapture log(moxLog::Trace);
    r.node.begin();
    QVERIFY(r.ins.at(0)->data<long long>());
    QCOMPARE(*r.ins.at(0)->data<long long>(), 41LL);
    QCOMPARE(*r.ins.at(1)->data<QString>(), QStringLiteral("forty-one"));
    QVERIFY(log.contains(QStringLiteral("Message dropped by remote node")));
    auto *communicator = dynamic_cast<moxComposerTransmitterEmitter<moxDistributedCommunicator> *>(
        r.node.moxComposerNode::emitters().at(0));
    QVERIFY(communicator);
    // The emitter offers the slave's TCP communicator, not the single-rank one set on the node.
    // The cast brings both pointers to the same base type for the comparison.
    QCOMPARE(communicator->data(), static_cast<moxDistributedCommunicator *>(slave.communicator()));

    // Outputs: a value that does not serialise gives an empty record, the later ones stay in place.
    double first = 1.5;
    moxAbstractData plain;
    double third = 3.5;
    r.outs.at(0)->setData<double>(&first);
    r.outs.at(1)->setData<moxAbstractData>(&plain);
    r.outs.at(2)->setData<double>(&third);
    r.node.end();
    QVERIFY(log.contains(QStringLiteral("ERROR - serialization failed in transmitter")));
    const QList<tstWireMessage> outputs = controllerSide.reader.all(1000);
    QCOMPARE(outputs.size(), 3);
    QCOMPARE(outputs.at(0).content, recordOf<double>(1.5));
    // The middle port has nothing to send but still yields a message. Without it the receiver
    // would take 3.5 for the second port.
    QCOMPARE(outputs.at(1).headers.value("content-size"), QByteArray("0"));
    QCOMPARE(outputs.at(2).content, recordOf<double>(3.5));
    // A message without content carries no header lines.
    QCOMPARE(outputs.at(0).headers.value("x-forwarded-for"), QByteArray("0"));
    QCOMPARE(outputs.at(2).headers.value("x-forwarded-for"), QByteArray("0"));
    slave.disconnect(m_server->url);
}

// Last: the application's quit signal reaches whatever else listens to it.
void tst_remoteExchange::aboutToQuitEndsTheWait()
{
    const QString job = m_server->submit();
    tstRemote r(0, 1);
    r.connectJob(job);
    tstLogCapture log(moxLog::Trace);
    QFuture<void> future = r.beginOnWorker();
    QTRY_VERIFY(log.contains(QStringLiteral("Wait for job to start")));
    // The signal is private to QCoreApplication and cannot be emitted from here, so it is called
    // by name. The application does not really quit: the event loop goes on and finished() can
    // still wait.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    QVERIFY(finished(future, 10000));
    QVERIFY(log.contains(QStringLiteral("(application quits)")));
}

QTEST_MAIN(tst_remoteExchange)
#include "tst_remoteExchange.moc"
