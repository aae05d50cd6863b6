// The controller against peers of this process on 127.0.0.1 that answer with raw protocol bytes,
// and its deploy through the fake ssh.

#include "../moxDistributedFakeTools.h"
#include "../moxDistributedPeer.h"
#include "../moxDistributedServerFixture.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedController>
#include <moxDistributed/moxDistributedController_p.h>
#include <moxDistributed/moxDistributedCore>
#include <moxDistributed/moxDistributedCpu>
#include <moxDistributed/moxDistributedGpu>
#include <moxDistributed/moxDistributedJob>
#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedNode>
#include <moxDistributed/moxDistributedSocket>
#include <moxJson/moxJson>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSettings>
#include <QThread>
#include <QtTest>

namespace {

// One message as the server daemon writes it.
QByteArray wire(moxDistributedMessage::Method method, const QString &jobid, int rank = -2,
                const QByteArray &content = QByteArray())
{
    // Built through the message class so that the request line is the one the real protocol gives
    // for this method, job id and rank. The headers are added here by hand, as a server would send
    // them.
    const moxDistributedMessage message(method, jobid, qint16(rank), content.size(), "json", content, {});
    // The text of req() is followed directly by the first header, so it has to bring its own line
    // end. The size is sent for an empty content too, as "content-size: 0".
    QByteArray bytes =
        message.req().toLatin1() + "content-size: " + QByteArray::number(content.size()) + "\n";
    // An answer without content has no type header. The blank line added by the return ends the
    // headers in both cases, and the reader then takes exactly content-size bytes.
    if (!content.isEmpty())
        bytes += "content-type: json\n";
    return bytes + "\n" + content;
}

// What the controller sends right after connecting, on refresh and when a job starts. It is 29
// bytes long; tests read exactly that many, so that the next read begins at the next request.
const QByteArray statusRequest = "GET /status\ncontent-size: 0\n\n";

// Stores one key of the group "distributed"; the keys have the form host_server_forward,
// host_server_path and host_server_type. An invalid QVariant removes the key, which lets a data
// row stand for a setting that is absent.
void setKey(const QString &key, const QVariant &value)
{
    // The organisation and application names must be the same pair that cleanup() clears, or a key
    // set by one test would still be there for the next.
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    settings.beginGroup(QStringLiteral("distributed"));
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
}

// Records the controller's signals by name, in order, with what the model says at that moment.
class Recorder : public QObject
{
public:
    Recorder(moxDistributedController *controller, const QString &job = QString())
        : m_controller(controller), m_job(job)
    {
        auto *c = controller;
        // The recorder is the context object of each connection, so the connections end with it.
        // It lives in the controller's thread, hence the lambdas run inside the emit, before the
        // controller goes on.
        QObject::connect(c, &moxDistributedController::connected, this,
                         [this](const QUrl &u) { add("connected " + u.toString()); });
        QObject::connect(c, &moxDistributedController::disconnected, this,
                         [this](const QUrl &u) { add("disconnected " + u.toString()); });
        QObject::connect(c, QOverload<>::of(&moxDistributedController::updated), this,
                         [this] { add("updated"); });
        QObject::connect(c, QOverload<const QUrl &>::of(&moxDistributedController::updated), this,
                         [this](const QUrl &u) { add("updated " + u.toString()); });
        QObject::connect(c, &moxDistributedController::status, this,
                         [this](const QUrl &u) { add("status " + u.toString()); });
        QObject::connect(c, &moxDistributedController::dataPosted, this,
                         [this](const QByteArray &d) { add("data " + QString::fromUtf8(d)); });
        // Asks for the socket while the signal is being emitted: a listener of jobQueued must
        // already be able to send to the job, even if the job ends in the same read.
        QObject::connect(c, &moxDistributedController::jobQueued, this, [this](const QString &id) {
            add("queued " + id + (m_controller->socket(id) ? " socket" : " nosocket"));
        });
        // The same check for the start: the job has to be among the running ones before jobStarted
        // is emitted, not after.
        QObject::connect(c, &moxDistributedController::jobStarted, this, [this](const QString &id) {
            add("started " + id + (m_controller->is_running(id) ? " running" : " notrunning"));
        });
        QObject::connect(
            c, &moxDistributedController::submitFailed, this,
            [this](const QUrl &u, const QString &w) { add("failed " + u.toString() + " " + w); });
        // The pair is stored before the event text, so a test that waits for the text also finds
        // the request number.
        QObject::connect(c, &moxDistributedController::submissionAnswered, this,
                         [this](quint64 r, const QString &id, bool ok) {
                             answers << qMakePair(r, id);
                             add(QStringLiteral("answered %1 %2").arg(id, ok ? "true" : "false"));
                         });
    }
    // One text per signal in order of emission. Tests compare the whole list, so an additional or
    // a swapped signal fails them as well as a lacking one.
    QStringList events;
    // Request number and answered id of each submission, for the tests that check which answer
    // went to which request.
    QList<QPair<quint64, QString>> answers;

private:
    void add(const QString &event) { events << event; }
    moxDistributedController *m_controller;
    QString m_job;
};

// A controller connected to a peer, the first status request read.
struct Connected
{
    // The steps depend on each other and stop at the first failure. Taking the status request off
    // the connection here means that what a test reads later was caused by the test itself. A
    // constructor cannot use QVERIFY, so each test checks ok first.
    Connected()
    {
        ok = controller.connect(QUrl(peer.url())) && peer.accept() &&
             peer.read(statusRequest.size()) == statusRequest;
    }
    QUrl url() const { return QUrl(peer.url()); }
    // Declared before the controller and so destroyed after it: the controller goes down while its
    // peer is still there.
    moxDistributedPeer peer;
    moxDistributedController controller;
    // The initializer runs before the constructor body, so it does not overwrite the result set
    // there.
    bool ok = false;
};

// The smallest status document with one free node of one CPU and one core, and no jobs. The name
// goes in unescaped, so it must not hold quotes or backslashes.
QByteArray nodeDocument(const QString &name)
{
    return "{\"version\":\"1.0\",\"nodes\":[{\"name\":\"" + name.toUtf8() +
           "\",\"state\":\"free\",\"cpus\":\"1\",\"cores\":[{\"id\":\"0\"}],\"gpus\":\"0\",\"properties\":{}}"
           "],"
           "\"jobs\":[]}";
}

// A login name of the letters whose CRC-16 satisfies the test; empty when none of up to four letters does.
QByteArray nameWithChecksum(bool (*test)(quint16))
{
    // Tries all names of one letter, then of two, up to four: 26 + 676 + 17576 + 456976 = 475254
    // candidates at most. The shortest match is returned.
    QByteArray name(4, 'a');
    for (int length = 1; length <= 4; ++length) {
        // From the second round on this grows the array by a byte of no defined value; the digit
        // loop below writes each position before the checksum reads it.
        name.resize(length);
        const int total = int(std::pow(26, length));
        for (int n = 0; n < total; ++n) {
            // Writes n in base 26 with the lowest digit first. For length 2, n = 26 gives the
            // digits 0 and 1 and so "ab", and n = 27 gives "bb". Each n below 26^length yields a
            // different name.
            int v = n;
            for (int i = 0; i < length; ++i, v /= 26)
                name[i] = char('a' + v % 26);
            if (test(qChecksum(name.constData(), uint(length))))
                return name;
        }
    }
    return QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row; initTestCase() runs once
// before all of them and cleanup() after each test and each row.
class tst_moxDistributedController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void instanceFirstMadeOnWorker();
    void defaultPort_data();
    void defaultPort();
    void secondConnect();
    void forward_data();
    void forward();
    void connectRefused();
    void submitNeverConnected();
    void queuedAndEndedInOneRead();
    void setRank();
    void refreshDiscardsEveryServer();
    void statusDocument();
    void statusNotJson();
    void killjobAnswers();
    void failureAnswers_data();
    void failureAnswers();
    void submissionsPairedInOrder();
    void reconnectAfterServerRestart();
    void highPort();
    void sendToJobs();
    void unknownServer();
    void errorTexts_data();
    void errorTexts();
    void deployRefused_data();
    void deployRefused();
    void deployDefaults();
    void deployArguments_data();
    void deployArguments();
    void deployRefusedLogin();
    void deployOnce();
    void largeStatus();
    void countsBeyondTheBound();
    void documentBeyondItsTotalBound();

private:
    // A member and not a local, so that cleanup() takes the fake tools away even when a failed
    // check has left the test function early. Null in the tests that do not deploy.
    std::unique_ptr<moxDistributedFakeTools> m_tools;
};

void tst_moxDistributedController::initTestCase()
{
    // Queued signals and the QVariant copies made by QSignalSpy need the type to be registered
    // under its name; errorTexts() passes such a value by name too.
    qRegisterMetaType<QAbstractSocket::SocketError>();
}

// Runs after each row too, so the keys and fake tools of one row cannot decide the result of the
// next.
void tst_moxDistributedController::cleanup()
{
    m_tools.reset();
    QSettings(QStringLiteral("orvane"), QStringLiteral("mox")).clear();
}

// Two threads ask for the instance at about the same time and must get the same object. The test
// is declared first and the others build controllers of their own, so in a full run the instance
// is really made here.
void tst_moxDistributedController::instanceFirstMadeOnWorker()
{
    moxDistributedController *first = nullptr;
    moxDistributedController *second = nullptr;
    QThread *a = QThread::create([&first] { first = moxDistributedController::instance(); });
    QThread *b = QThread::create([&second] { second = moxDistributedController::instance(); });
    a->start();
    b->start();
    // wait() blocks this thread without running its event loop. An instance() that needed the main
    // loop to answer would therefore hang, and the limit of 10 seconds turns that into a failure.
    // The thread must have ended before it is deleted and before its result is read.
    QVERIFY(a->wait(10000));
    QVERIFY(b->wait(10000));
    delete a;
    delete b;
    QVERIFY(first);
    QCOMPARE(first, second);
    QCOMPARE(first, moxDistributedController::instance());
    // The instance belongs to the main thread although a worker asked for it first; otherwise its
    // slots would depend on the event loop of a thread that has ended.
    QCOMPARE(first->thread(), QCoreApplication::instance()->thread());
    // Qt does not move an object with a parent to another thread, so the instance has to be
    // without one.
    QVERIFY(!first->parent());
}

void tst_moxDistributedController::defaultPort_data()
{
    // A null name means that the variable is unset, an empty one that it is set to nothing. Both
    // count as no name and lead to 9999.
    QTest::addColumn<QByteArray>("username");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<int>("port");
    QTest::newRow("no name") << QByteArray() << QByteArray() << 9999;
    QTest::newRow("empty names") << QByteArray("") << QByteArray("") << 9999;
    // The port is the CRC-16 of the login name, and values up to 1023 are raised by 1024 to leave
    // the privileged ports. The same rule is worked out here, so the rows hold whatever the
    // checksum of the name is.
    const quint16 alice = qChecksum("alice", 5);
    QTest::newRow("USER") << QByteArray() << QByteArray("alice") << int(alice <= 1023 ? alice + 1024 : alice);
    // Both variables are set to different names, which shows that USERNAME wins over USER.
    QTest::newRow("USERNAME first") << QByteArray("alice") << QByteArray("bob")
                                    << int(alice <= 1023 ? alice + 1024 : alice);
    // Names are searched for and not written down, as the rows need checksums on given sides of
    // the limit. The lambdas capture nothing, which lets them convert to the plain function
    // pointer.
    const QByteArray low = nameWithChecksum([](quint16 c) { return c <= 1023; });
    QTest::newRow("checksum below 1024")
        << QByteArray() << low << int(qChecksum(low.constData(), uint(low.size())) + 1024);
    // The first value that is kept as it is: 1024 stays 1024. Should no name have this checksum,
    // the search gives a null name, and the row then expects 9999 like the one without a name.
    const QByteArray exact = nameWithChecksum([](quint16 c) { return c == 1024; });
    QTest::newRow("checksum 1024") << QByteArray() << exact << (exact.isEmpty() ? 9999 : 1024);
    // The last value that is raised: 1023 + 1024 = 2047.
    const QByteArray edge = nameWithChecksum([](quint16 c) { return c == 1023; });
    QTest::newRow("checksum 1023") << QByteArray() << edge << (edge.isEmpty() ? 9999 : 2047);
}

void tst_moxDistributedController::defaultPort()
{
    QFETCH(QByteArray, username);
    QFETCH(QByteArray, user);
    QFETCH(int, port);
    // The environment belongs to the whole process. It is put back before the first comparison,
    // because a failing QCOMPARE returns from the function at once.
    const QByteArray formerUser = qgetenv("USER");
    const QByteArray formerUsername = qgetenv("USERNAME");
    username.isNull() ? qunsetenv("USERNAME") : qputenv("USERNAME", username);
    user.isNull() ? qunsetenv("USER") : qputenv("USER", user);
    moxCoreLogCapture log(moxLog::Info);
    const quint16 result = moxDistributedController::defaultPort();
    qputenv("USER", formerUser);
    formerUsername.isEmpty() ? qunsetenv("USERNAME") : qputenv("USERNAME", formerUsername);
    QCOMPARE(int(result), port);
    // The port is logged only when it was derived from a name, not for the fixed 9999. contains()
    // on a string list compares whole entries, so the blank at the end of the text is needed.
    QCOMPARE(log.messages().contains(QStringLiteral("INFO  - default port is %1 ").arg(port)),
             !username.isEmpty() || !user.isEmpty());
}

void tst_moxDistributedController::secondConnect()
{
    Connected c;
    QVERIFY(c.ok);
    QSignalSpy connected(&c.controller, &moxDistributedController::connected);
    moxCoreLogCapture log;
    // A second connect to the same URL reports success but changes nothing: no further connected
    // signal, and no second status request reaches the peer.
    QVERIFY(c.controller.connect(c.url()));
    QVERIFY(log.messages().contains("INFO  - Already connected to server \"" + c.peer.url() + "\" "));
    QCOMPARE(connected.count(), 0);
    QVERIFY(c.peer.readAll().isEmpty());
    QVERIFY(c.controller.isConnected(c.url()));
    QVERIFY(!c.controller.isDisconnected(c.url()));
}

void tst_moxDistributedController::forward_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("peerName");
    // Only the exact text "true" turns forwarding on. With "True" or without the key the
    // controller connects to the host of the URL.
    QTest::newRow("true") << QVariant("true") << "localhost";
    QTest::newRow("True") << QVariant("True") << "127.0.0.1";
    QTest::newRow("absent") << QVariant() << "127.0.0.1";
}

void tst_moxDistributedController::forward()
{
    QFETCH(QVariant, value);
    QFETCH(QString, peerName);
    setKey("127.0.0.1_server_forward", value);
    moxDistributedPeer peer;
    moxDistributedController controller;
    QVERIFY(controller.connect(QUrl(peer.url())));
    const QList<moxDistributedSocket *> sockets = controller.findChildren<moxDistributedSocket *>();
    QCOMPARE(sockets.size(), 1);
    QCOMPARE(sockets.first()->peerName(), peerName);
    QCOMPARE(sockets.first()->peerPort(), peer.port());
}

void tst_moxDistributedController::connectRefused()
{
    moxDistributedController controller;
    // A port with no listener, so that the connection is refused at once and the test need not
    // wait for a timeout.
    const QUrl url(QStringLiteral("mox://127.0.0.1:%1").arg(moxDistributedFreePort()));
    QSignalSpy connected(&controller, &moxDistributedController::connected);
    moxCoreLogCapture log;
    QVERIFY(!controller.connect(url));
    QVERIFY(log.messages().contains("ERROR - Unable to connect to \"" + url.toString() + "\" "));
    QCOMPARE(connected.count(), 0);
    QVERIFY(controller.isDisconnected(url));
    // A failed connect leaves no socket behind as a child of the controller, so repeated attempts
    // do not pile up.
    QVERIFY(controller.findChildren<moxDistributedSocket *>().isEmpty());
}

void tst_moxDistributedController::submitNeverConnected()
{
    moxDistributedController controller;
    moxDistributedPeer peer;
    QByteArray job("{}");
    moxCoreLogCapture log;
    QVERIFY(!controller.submit(QUrl(peer.url()), job));
    QVERIFY(log.messages().contains("DEBUG - Can't submit job: unknown server  \"" + peer.url() + "\" "));
    // The peer listens, yet no connection may arrive: submit() does not connect by itself, it
    // needs an earlier connect() to the same URL.
    QVERIFY(!peer.accept(100));
}

void tst_moxDistributedController::queuedAndEndedInOneRead()
{
    Connected c;
    QVERIFY(c.ok);
    QByteArray job("{\"resources\":{}}");
    QVERIFY(c.controller.submit(c.url(), job));
    // Takes the submission off the connection and checks its request line alone, the first 9
    // bytes; the headers and the job are not compared here.
    QCOMPARE(c.peer.read(int(job.size()) + 48).left(9), QByteArray("PUT /job\n"));
    // Made after the submission, so the list holds just what the answers cause.
    Recorder recorder(&c.controller);
    // Both messages go out in one write and can be waiting together when the controller reads. If
    // it took one message per readyRead, the second could lie there until more bytes came.
    c.peer.write(wire(moxDistributedMessage::OKJOB, "31") + wire(moxDistributedMessage::ENDJOB, "31"));
    QTRY_COMPARE(recorder.events.size(), 3);
    // At the moment of "queued" the job still has its socket, although its end may already be in
    // the buffer. Once the end is handled, the job is neither queued nor running.
    QCOMPARE(recorder.events, (QStringList{"queued 31 socket", "answered 31 true", "updated"}));
    QVERIFY(!c.controller.socket("31"));
    QVERIFY(!c.controller.is_running("31"));
}

void tst_moxDistributedController::setRank()
{
    Connected c;
    QVERIFY(c.ok);
    Recorder recorder(&c.controller);
    // A rank other than 0 is no start of the job: no signal, no running job and no new status
    // request.
    c.peer.write(wire(moxDistributedMessage::SETRANK, "8", 3));
    // Nothing is expected to happen, so there is no condition to wait for; the event loop just
    // gets time to deliver the message.
    QTest::qWait(100);
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(!c.controller.is_running("8"));
    QVERIFY(c.peer.readAll(0).isEmpty());
    // Rank 0 marks the job as running, even though this controller did not submit it, and makes
    // the controller ask for a new status.
    c.peer.write(wire(moxDistributedMessage::SETRANK, "8", 0));
    QTRY_COMPARE(recorder.events.size(), 2);
    QCOMPARE(recorder.events, (QStringList{"started 8 running", "updated " + c.peer.url()}));
    QCOMPARE(c.peer.read(statusRequest.size()), statusRequest);
    // An end removes the running job; an unknown id ("unknown" too) removes nothing.
    c.peer.write(wire(moxDistributedMessage::ENDJOB, "unknown"));
    // The end of an unknown job still emits one signal, which is what the count of 3 waits for;
    // job 8 must have survived it.
    QTRY_COMPARE(recorder.events.size(), 3);
    QVERIFY(c.controller.is_running("8"));
    c.peer.write(wire(moxDistributedMessage::ENDJOB, "8"));
    QTRY_COMPARE(recorder.events.size(), 4);
    QVERIFY(!c.controller.is_running("8"));
}

void tst_moxDistributedController::refreshDiscardsEveryServer()
{
    moxDistributedPeer a;
    moxDistributedPeer b;
    moxDistributedController controller;
    QVERIFY(controller.connect(QUrl(a.url())) && a.accept());
    QVERIFY(controller.connect(QUrl(b.url())));
    // Taken here to keep the connection of the first peer at hand for the answer below.
    QTcpSocket *sa = a.last();
    QVERIFY(b.accept());
    QSignalSpy status(&controller, &moxDistributedController::status);
    const QByteArray docA = nodeDocument("a1");
    // The peers answer in the reverse order of connecting, so the nodes have to be filed by the
    // connection they came from and not by order.
    b.write(wire(moxDistributedMessage::OKSTATUS, QString(), -2, nodeDocument("b1")));
    sa->write(wire(moxDistributedMessage::OKSTATUS, QString(), -2, docA));
    QTRY_COMPARE(status.count(), 2);
    QCOMPARE(controller.nodes().size(), 2);
    QCOMPARE(controller.nodes(b.url()).first()->name(), QStringLiteral("b1"));
    QSignalSpy updated(&controller, QOverload<const QUrl &>::of(&moxDistributedController::updated));
    // Refreshing b empties the model of a as well. The signal comes within the call, so it is
    // counted without waiting.
    controller.refresh(QUrl(b.url()));
    QCOMPARE(updated.count(), 1);
    // The first status request of b was not read before, so two of them are waiting: 58 bytes, of
    // which the last 29 are the one from refresh().
    QCOMPARE(b.read(int(statusRequest.size()) * 2).right(statusRequest.size()), statusRequest);
    b.write(wire(moxDistributedMessage::OKSTATUS, QString(), -2, nodeDocument("b2")));
    QTRY_COMPARE(status.count(), 3);
    // Only b has answered since the refresh. The nodes of a stay away until a sends a status
    // again.
    QCOMPARE(controller.nodes().size(), 1);
    QCOMPARE(controller.nodes().first()->name(), QStringLiteral("b2"));
    QVERIFY(controller.nodes(a.url()).isEmpty());
}

void tst_moxDistributedController::statusDocument()
{
    Connected c;
    QVERIFY(c.ok);
    // Each node covers several cases: n0 has no CPU but a core, and two brands; n1 has cores that
    // do not divide evenly; n2 lacks a cpu_arch. The jobs cover times that are zero or empty and
    // resources given as an object or as text.
    const QByteArray document = R"({"version":"1.0","nodes":[
      {"name":"n0","state":"busy","cpus":"0","gpus":"2","cores":[{"id":"0"}],
       "properties":{"dell":"","hp":"","infiniband":"DDR","gpu_model":"C2050","gpu_arch":"nvidia-2.0"}},
      {"name":"n1","state":"Free","cpus":"2","gpus":"0",
       "cores":[{"id":"0","job":"j1"},{"id":"1"},{"id":"2","job":"j1"},{"id":"3","job":"nojob"},{"id":"4","job":"j1"}],
       "properties":{"cpu_arch":"x86","cpu_model":"opteron 2400","gpu_arch":"some amd"}},
      {"name":"n2","state":"down","cpus":"1","gpus":"1","cores":[{"id":"7"}],
       "properties":{"ethernet":"10G","cpu_model":"xeon","gpu_arch":"AMD"}}],
     "jobs":[
      {"id":"j1","state":"running","username":"u","name":"work","walltime":"01:00:00","queue":"default",
       "queue_time":"100","start_time":"0","resources":{"nodes":"1"}},
      {"id":"j2","state":"Waiting","username":"v","queue":"q","queue_time":"0","start_time":"","resources":"2 nodes"}]})";
    // Both spies must exist before the answer is written, as one document emits both signals.
    QSignalSpy status(&c.controller, &moxDistributedController::status);
    QSignalSpy updated(&c.controller, QOverload<>::of(&moxDistributedController::updated));
    c.peer.write(wire(moxDistributedMessage::OKSTATUS, QString(), -2, document));
    QVERIFY(status.wait(10000));
    QCOMPARE(status.first().first().toUrl(), c.url());
    QCOMPARE(updated.count(), 1);

    const QList<moxDistributedNode *> nodes = c.controller.nodes(c.peer.url());
    QCOMPARE(nodes.size(), 3);
    moxDistributedNode *n0 = nodes.at(0);
    QCOMPARE(n0->state(), moxDistributedNode::Busy);
    // Both "dell" and "hp" are among the properties, with empty values: the presence of the key
    // counts, and hp wins.
    QCOMPARE(n0->brand(), moxDistributedNode::Hp);
    QCOMPARE(n0->network(), moxDistributedNode::Infiniband20G);
    // With a CPU count of 0 the listed core has no CPU to go to and is dropped; there must be no
    // division by that count.
    QVERIFY(n0->cpus().isEmpty());
    QCOMPARE(n0->gpus().size(), 2);
    QCOMPARE(n0->gpus().at(1)->model(), moxDistributedGpu::C2050);
    QCOMPARE(n0->gpus().at(1)->architecture(), moxDistributedGpu::Nvidia_2_0);

    moxDistributedNode *n1 = nodes.at(1);
    // "Free" with a capital letter is read as 0, and so is the brand of a node whose properties
    // name none.
    QCOMPARE(int(n1->state()), 0);
    QCOMPARE(int(n1->brand()), 0);
    // No network is named in the properties, which is read as 1G Ethernet.
    QCOMPARE(n1->network(), moxDistributedNode::Ethernet1G);
    QCOMPARE(n1->cpus().size(), 2);
    // 5 cores on 2 CPUs give 5 / 2 = 2 cores each in integer division. Cores 0 and 1 go to the
    // first CPU, 2 and 3 to the second, and core 4 is left out.
    for (moxDistributedCpu *cpu : n1->cpus()) {
        QCOMPARE(cpu->cardinality(), 2);
        QCOMPARE(cpu->cores().size(), 2);
        QCOMPARE(cpu->architecture(), moxDistributedCpu::x86);
        QCOMPARE(cpu->model(), moxDistributedCpu::Opteron);
    }
    QCOMPARE(n1->cpus().at(1)->cores().at(1)->id(), qint64(3));

    moxDistributedNode *n2 = nodes.at(2);
    QCOMPARE(n2->network(), moxDistributedNode::Ethernet10G);
    // Without a cpu_arch the architecture is x86_64.
    QCOMPARE(n2->cpus().first()->architecture(), moxDistributedCpu::x86_64);
    QCOMPARE(n2->cpus().first()->model(), moxDistributedCpu::Xeon);
    // The GPU architecture "AMD" is read as 0.
    QCOMPARE(int(n2->gpus().first()->architecture()), 0);

    const QList<moxDistributedJob *> jobs = c.controller.jobs(c.peer.url());
    QCOMPARE(jobs.size(), 2);
    moxDistributedJob *j1 = jobs.at(0);
    QCOMPARE(j1->Id(), QStringLiteral("j1"));
    QCOMPARE(j1->Name(), QStringLiteral("work"));
    QCOMPARE(j1->Walltime(), QStringLiteral("01:00:00"));
    // Times in the document are seconds since the epoch: "100" becomes 100000 milliseconds. A
    // start time of "0" or "" gives an invalid date, the mark of a job that has not started.
    QCOMPARE(j1->Qtime().toMSecsSinceEpoch(), qint64(100000));
    QVERIFY(!j1->Stime().isValid());
    // Resources given as an object become an empty string; only plain text is kept, as the second
    // job shows.
    QVERIFY(j1->Resources().isEmpty());
    QCOMPARE(jobs.at(1)->Resources(), QStringLiteral("2 nodes"));
    QVERIFY(!jobs.at(1)->Stime().isValid());
    // The cores of j1 in the used part of the list; the core of an unknown job keeps none.
    const QList<moxDistributedCore *> c0 = n1->cpus().at(0)->cores();
    // Core 3 names "nojob", which is not among the jobs of the document, so its pointer has to be
    // null and not point to some other job.
    const QList<moxDistributedCore *> c1 = n1->cpus().at(1)->cores();
    QCOMPARE(c0.at(0)->job(), j1);
    QVERIFY(!c0.at(1)->job());
    QCOMPARE(c1.at(0)->job(), j1);
    QVERIFY(!c1.at(1)->job());
    QCOMPARE(c.controller.nodes().size(), 3);
    QCOMPARE(c.controller.jobs().size(), 2);

    // Any disconnect deletes the model.
    QSignalSpy disconnected(&c.controller, &moxDistributedController::disconnected);
    // Empties the model within the call, so the node and job pointers taken above must not be used
    // after this line.
    c.controller.disconnect(c.url());
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(c.controller.nodes().isEmpty());
    QVERIFY(c.controller.jobs().isEmpty());
}

void tst_moxDistributedController::statusNotJson()
{
    Connected c;
    QVERIFY(c.ok);
    QSignalSpy status(&c.controller, &moxDistributedController::status);
    // The status signal comes even for content that cannot be parsed, so a listener waiting for
    // the answer is not left hanging; it then finds an empty model.
    c.peer.write(wire(moxDistributedMessage::OKSTATUS, QString(), -2, "[not json"));
    QVERIFY(status.wait(10000));
    QVERIFY(c.controller.nodes().isEmpty());
    QVERIFY(c.controller.jobs().isEmpty());
}

void tst_moxDistributedController::killjobAnswers()
{
    Connected c;
    QVERIFY(c.ok);
    moxCoreLogCapture log;
    c.controller.killjob(c.url(), "7");
    // The request is 14 + 16 + 1 = 31 bytes long. The first 29 are compared, up to the 0 of the
    // size and without the two line ends after it.
    QCOMPARE(c.peer.read(29), QByteArray("DELETE /job/7\ncontent-size: 0\n\n").left(29));
    c.peer.write(wire(moxDistributedMessage::OKDEL, "7") + wire(moxDistributedMessage::ERRORDEL, "7"));
    // Success and failure of a deletion are treated alike: each is logged as an unknown response,
    // hence two equal lines. The entry ends in two blanks, and count() compares it whole.
    QTRY_COMPARE(log.messages().count("WARN  - unknown response from server  "), 2);
}

void tst_moxDistributedController::failureAnswers_data()
{
    QTest::addColumn<QString>("answer");
    // A refusal comes as an OKJOB message whose job id is the word ERROR in either case, or
    // nothing at all.
    QTest::newRow("ERROR") << "ERROR";
    QTest::newRow("error") << "error";
    QTest::newRow("empty") << "";
}

void tst_moxDistributedController::failureAnswers()
{
    QFETCH(QString, answer);
    Connected c;
    QVERIFY(c.ok);
    QByteArray job("{}");
    // Starts at 0 so that the check below shows that submit() has filled it in; a valid number is
    // above 0.
    quint64 request = 0;
    QVERIFY(c.controller.submit(c.url(), job, &request));
    QVERIFY(request > 0);
    Recorder recorder(&c.controller);
    moxCoreLogCapture log;
    c.peer.write(wire(moxDistributedMessage::OKJOB, answer));
    QTRY_COMPARE(recorder.events.size(), 2);
    // submitFailed comes before submissionAnswered, and both carry the answer unchanged. For the
    // empty answer the texts are therefore "failed", the URL and a blank, and "answered", two
    // blanks and "false".
    QCOMPARE(recorder.events,
             (QStringList{"failed " + c.peer.url() + " " + answer, "answered " + answer + " false"}));
    QCOMPARE(recorder.answers.first().first, request);
    // A refused submission must not be entered as a job under the text of the refusal.
    QVERIFY(!c.controller.socket(answer));
    QVERIFY(moxDistributedLogged(log.messages(),
                                 "ERROR - void moxDistributedController::read() submission refused"));
}

void tst_moxDistributedController::submissionsPairedInOrder()
{
    Connected c;
    QVERIFY(c.ok);
    // Three submissions are open at once on one connection. The answers carry no request number,
    // so the order of sending is the one thing that can pair them.
    QList<quint64> requests;
    for (int i = 0; i < 3; ++i) {
        QByteArray job("{}");
        quint64 request = 0;
        QVERIFY(c.controller.submit(c.url(), job, &request));
        requests << request;
    }
    QVERIFY(requests.at(0) < requests.at(1) && requests.at(1) < requests.at(2));
    Recorder recorder(&c.controller);
    c.peer.write(wire(moxDistributedMessage::OKJOB, "11") + wire(moxDistributedMessage::OKJOB, "ERROR") +
                 wire(moxDistributedMessage::OKJOB, "13"));
    QTRY_COMPARE(recorder.answers.size(), 3);
    // The refused second submission uses up its place: "13" belongs to the third request. If a
    // refusal did not take its entry off the queue, "13" would be given to the second.
    QCOMPARE(recorder.answers,
             (QList<QPair<quint64, QString>>{
                 {requests.at(0), "11"}, {requests.at(1), "ERROR"}, {requests.at(2), "13"}}));
    QVERIFY(c.controller.socket("11"));
    QVERIFY(c.controller.socket("13"));
}

void tst_moxDistributedController::reconnectAfterServerRestart()
{
    Connected c;
    QVERIFY(c.ok);
    c.peer.last()->close();
    // The loss must be noticed before connecting again; until then connect() would take the server
    // as already connected and do nothing.
    QTRY_VERIFY(!c.controller.isConnected(c.url()));
    Recorder recorder(&c.controller);
    QVERIFY(c.controller.connect(c.url()));
    // The recorder was made after the loss, so both signals stem from connect(): it first clears
    // away the dead connection, then reports the new one. A listener thus sees the pair in its
    // right order.
    QCOMPARE(recorder.events, (QStringList{"disconnected " + c.peer.url(), "connected " + c.peer.url()}));
    // The new connection is a full one with a status request of its own, as the model of the old
    // one is gone.
    QVERIFY(c.peer.accept());
    QCOMPARE(c.peer.read(statusRequest.size()), statusRequest);
    QVERIFY(c.controller.isConnected(c.url()));
}

void tst_moxDistributedController::highPort()
{
    moxDistributedPeer peer(40000);
    // Ports above 32767 do not fit a signed 16-bit number: 40000 would become 40000 - 65536 =
    // -25536. The check makes sure that the peer really got such a port.
    QVERIFY(peer.port() > 32767);
    moxDistributedController controller;
    QVERIFY(controller.connect(QUrl(peer.url())));
    QVERIFY(peer.accept());
    QCOMPARE(peer.read(statusRequest.size()), statusRequest);
}

void tst_moxDistributedController::sendToJobs()
{
    Connected c;
    QVERIFY(c.ok);
    moxCoreLogCapture log;
    moxDistributedMessage message(moxDistributedMessage::DATA, "99", 1, 0, "json", QByteArray(), {});
    // With no connection known for job 99 the message is dropped with a warning and not sent to
    // the connected server.
    c.controller.send(&message);
    QVERIFY(log.messages().contains("WARN  - unknown job, can't send message \"99\" "));
    // The answer comes without a submission before it, yet it ties job 5 to this connection, which
    // is all that sending needs.
    c.peer.write(wire(moxDistributedMessage::OKJOB, "5"));
    QTRY_VERIFY(c.controller.socket("5"));
    moxDistributedMessage data(moxDistributedMessage::DATA, "5", 1, 2, "json", "ab", {});
    c.controller.send(&data);
    // Job id and rank are both part of the path. The bytes are compared whole, as the content must
    // follow directly after the blank line.
    const QByteArray expected = "POST /data/5/1\ncontent-size: 2\ncontent-type: json\n\nab";
    QCOMPARE(c.peer.read(expected.size()), expected);
    // The job has no socket of its own: it shares the one of its server, so closing that
    // connection cuts off all jobs of the server.
    QCOMPARE(c.controller.socket("5"), c.controller.findChildren<moxDistributedSocket *>().first());
}

void tst_moxDistributedController::unknownServer()
{
    moxDistributedController controller;
    const QUrl url("mox://127.0.0.1:1");
    moxCoreLogCapture log;
    // The three calls must cope with a URL that has no entry. None of them may make one, and so
    // the server still counts as disconnected afterwards.
    controller.stop(url);
    controller.killjob(url, "1");
    controller.refresh(url);
    QVERIFY(log.messages().contains("DEBUG - disconnect: unknown server QUrl(\"mox://127.0.0.1:1\") "));
    QVERIFY(controller.isDisconnected(url));
    QVERIFY(!controller.isConnected(url));
}

void tst_moxDistributedController::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("-1") << -1 << "An unidentified error occurred.";
    QTest::newRow("7")
        << 7 << "An error occurred with the network (e.g., the network cable was accidentally plugged out).";
    QTest::newRow("17") << 17
                        << "The proxy address set with setProxy() (or the application proxy) was not found.";
    // A null text stands for a code that the controller has no text for; nothing is logged then.
    QTest::newRow("19") << 19 << QString();
}

void tst_moxDistributedController::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    moxDistributedController controller;
    moxCoreLogCapture log;
    // Called by name through the meta-object, so no real socket has to fail with each code. The
    // argument type has to be written exactly as in the slot's signature.
    QVERIFY(QMetaObject::invokeMethod(
        &controller, "error", Q_ARG(QAbstractSocket::SocketError, QAbstractSocket::SocketError(code))));
    // The test is for null, not for empty. In the other rows the whole list is compared, so
    // exactly one line may be logged.
    if (text.isNull())
        QVERIFY(log.messages().isEmpty());
    else
        QCOMPARE(log.messages(),
                 QStringList{"ERROR - void moxDistributedController::error(QAbstractSocket::SocketError) " +
                             text + " "});
}

void tst_moxDistributedController::deployRefused_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("type");
    // ssh takes an argument that begins with a minus as an option, so such a host must not reach
    // its command line.
    QTest::newRow("option host") << "mox://-oProxyCommand=x:4000"
                                 << "ssh";
    // A host with a blank, an empty host and a missing port leave no usable target for ssh or for
    // the server's -p option.
    QTest::newRow("blank in host") << "mox://a b:4000"
                                   << "ssh";
    QTest::newRow("empty host") << "mox://:4000"
                                << "ssh";
    QTest::newRow("no port") << "mox://localhost"
                             << "ssh";
    // The type ends up as an option of the server, such as --torque, --oar or --ssh. Other words
    // are refused, and so is a known word with something after it.
    QTest::newRow("unknown type") << "mox://localhost:4000"
                                  << "bash";
    QTest::newRow("type with option") << "mox://localhost:4000"
                                      << "ssh -oX=y";
}

void tst_moxDistributedController::deployRefused()
{
    QFETCH(QString, url);
    QFETCH(QString, type);
    m_tools.reset(new moxDistributedFakeTools({}));
    // The fake ssh is put in place although it must not run: its log can then show that it was not
    // called.
    QFile::link(MOXDISTRIBUTED_FAKE_SSH, m_tools->bin() + "/ssh");
    QUrl server;
    server.setScheme("mox");
    const QUrl parsed(url, QUrl::TolerantMode);
    server = parsed.isValid() ? parsed : server;
    if (!parsed.isValid()) {
        server.setHost(url.mid(6, url.lastIndexOf(':') - 6), QUrl::TolerantMode);
        server.setPort(4000);
    }
    setKey(server.host() + "_server_type", type);
    // QUrl turns a host to lower case, so the type is stored under the spelling of the row as
    // well. The refusal should come from the host and not from a missing key.
    setKey("-oProxyCommand=x_server_type", type);
    moxDistributedController controller;
    moxCoreLogCapture log;
    QVERIFY(!controller.deploy(server));
    QVERIFY(moxDistributedLogged(log.messages(),
                                 "ERROR - bool moxDistributedController::deploy(const QUrl&) refused"));
    // Refused means refused before anything is started: no call of ssh and no process object left
    // in the controller.
    QVERIFY(m_tools->calls("ssh").isEmpty());
    QVERIFY(controller.findChildren<QProcess *>().isEmpty());
}

void tst_moxDistributedController::deployDefaults()
{
    m_tools.reset(new moxDistributedFakeTools({}));
    QFile::link(MOXDISTRIBUTED_FAKE_SSH, m_tools->bin() + "/ssh");
    moxDistributedController controller;
    moxCoreLogCapture log;
    // "./moxDistributedServer" does not exist here: the remote shell fails and ssh ends.
    QVERIFY(!controller.deploy(QUrl("mox://localhost:4567")));
    // Without settings the type is torque, the path is relative to the login directory and there
    // is no -L option. The port of the URL is handed on to the server.
    QCOMPARE(m_tools->calls("ssh"),
             (QList<QStringList>{
                 {"-t", "-t", "-x", "localhost", "./moxDistributedServer", "-p", "4567", "--torque"}}));
    QVERIFY(log.messages().contains(
        "DEBUG - Filling in empty path in settings with default path: \"./moxDistributedServer\" "));
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    // The defaults are used but not written back, so a later change of the defaults still reaches
    // users who have set nothing.
    QVERIFY(settings.allKeys().isEmpty());
}

void tst_moxDistributedController::deployArguments_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("arguments");
    // Forwarding adds -L with the same port at both ends, placed before the server path: what
    // follows the path belongs to the server and not to ssh.
    QTest::newRow("forwarded oar") << "/opt/mox/moxDistributedServer"
                                   << "true"
                                   << "oar" << QStringList{"-t",
                                                           "-t",
                                                           "-x",
                                                           "localhost",
                                                           "-L",
                                                           "4567:localhost:4567",
                                                           "/opt/mox/moxDistributedServer",
                                                           "-p",
                                                           "4567",
                                                           "--oar"};
    // "TRUE" is not "true", so there is no -L, in line with the rule that connect() follows. The
    // relative path is passed on unchanged.
    QTest::newRow("not forwarded") << "srv/moxDistributedServer"
                                   << "TRUE"
                                   << "ssh"
                                   << QStringList{
                                          "-t", "-t",   "-x",   "localhost", "srv/moxDistributedServer",
                                          "-p", "4567", "--ssh"};
    // ssh hands the command to a remote shell, which would split the path at its blank. The path
    // is put in single quotes, and its apostrophe becomes '\'' : close the quotes, an escaped
    // apostrophe, open them again. Paths without such characters stay unquoted.
    QTest::newRow("quoted path") << "/opt/it's here/server"
                                 << ""
                                 << "torque"
                                 << QStringList{
                                        "-t", "-t",   "-x",      "localhost", "'/opt/it'\\''s here/server'",
                                        "-p", "4567", "--torque"};
}

void tst_moxDistributedController::deployArguments()
{
    QFETCH(QString, path);
    QFETCH(QString, forward);
    QFETCH(QString, type);
    QFETCH(QStringList, arguments);
    m_tools.reset(new moxDistributedFakeTools({}));
    QFile::link(MOXDISTRIBUTED_FAKE_SSH, m_tools->bin() + "/ssh");
    m_tools->setOutput("ssh", "ssh: connect to host localhost port 22: Connection refused\n");
    // 255 is the status with which ssh reports an error of its own. The deploy fails, which does
    // not matter here, as only the command line is compared.
    m_tools->setExitCode("ssh", 255);
    setKey("localhost_server_path", path);
    setKey("localhost_server_forward", forward);
    setKey("localhost_server_type", type);
    moxDistributedController controller;
    QVERIFY(!controller.deploy(QUrl("mox://localhost:4567")));
    QCOMPARE(m_tools->calls("ssh"), QList<QStringList>{arguments});
}

void tst_moxDistributedController::deployRefusedLogin()
{
    m_tools.reset(new moxDistributedFakeTools({}));
    QFile::link(MOXDISTRIBUTED_FAKE_SSH, m_tools->bin() + "/ssh");
    m_tools->setOutput("ssh", "Permission denied (publickey).\n");
    m_tools->setExitCode("ssh", 255);
    setKey("localhost_server_type", "ssh");
    moxDistributedController controller;
    moxCoreLogCapture log;
    QVERIFY(!controller.deploy(QUrl("mox://localhost:4567")));
    QVERIFY(moxDistributedLogged(log.messages(), "ERROR - server not listening after 5 seconds, abort"));
    // What ssh printed has to reach the log, since the line about the server not listening does
    // not tell the cause.
    QVERIFY(moxDistributedLogged(log.messages().filter("ERROR"), "ERROR") &&
            log.messages().filter("Permission denied (publickey).").size() >= 1);
    // Nothing is remembered: the next deploy tries again.
    QVERIFY(!controller.deploy(QUrl("mox://localhost:4567")));
    // Two calls show that the failed deploy did not leave the URL marked as deployed.
    QCOMPARE(m_tools->calls("ssh").size(), 2);
}

void tst_moxDistributedController::deployOnce()
{
    m_tools.reset(new moxDistributedFakeTools({}));
    QFile::link(MOXDISTRIBUTED_FAKE_SSH, m_tools->bin() + "/ssh");
    // A server that says it listens and stays.
    m_tools->setOutput("ssh", "Server daemon listening on port 4567\n");
    QFile script(m_tools->path("server.sh"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // exec puts sleep in the place of the shell, so that ending the process leaves no child
    // behind. The 30 seconds keep the server alive for the length of the test.
    script.write("#!/bin/sh\necho 'Server daemon listening on port 4567'\nexec sleep 30\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Takes back the canned output set above; the line about listening then has to come from the
    // script, which is run as the server.
    QFile::remove(m_tools->path("out/ssh"));
    setKey("localhost_server_path", script.fileName());
    setKey("localhost_server_type", "ssh");
    moxDistributedController controller;
    const QUrl url("mox://localhost:4567");
    QVERIFY(controller.deploy(url));
    // The URL is known as deployed, so the second call succeeds without starting ssh again.
    QVERIFY(controller.deploy(url));
    QCOMPARE(m_tools->calls("ssh").size(), 1);
    // stop() forgets the URL but does not end the process, so the next deploy starts a second one
    // and both are found below.
    controller.stop(url);
    QVERIFY(controller.deploy(url));
    QCOMPARE(m_tools->calls("ssh").size(), 2);
    // cleanup ends every process it started.
    const QList<QProcess *> processes = controller.findChildren<QProcess *>();
    QCOMPARE(processes.size(), 2);
    // This is the slot of the controller, not the one of this test class.
    QVERIFY(QMetaObject::invokeMethod(&controller, "cleanup"));
    // The pointers are still valid here: the process objects go later, through the event loop,
    // which does not run before the QTRY_VERIFY below. The processes themselves must already have
    // ended when cleanup returns.
    for (QProcess *process : processes)
        QCOMPARE(process->state(), QProcess::NotRunning);
    // Each end forgets its process; the URL goes once none is left.
    QTRY_VERIFY(controller.findChildren<QProcess *>().isEmpty());
    // Empties the log of calls, so the count of 1 below is the new deploy alone.
    m_tools->clearLog();
    QVERIFY(controller.deploy(url));
    QCOMPARE(m_tools->calls("ssh").size(), 1);
    // Ends the last server too, or its sleep would outlive the test.
    QVERIFY(QMetaObject::invokeMethod(&controller, "cleanup"));
}

void tst_moxDistributedController::largeStatus()
{
    Connected c;
    QVERIFY(c.ok);
    QVariantList nodes;
    // 2000 nodes with 4 CPUs and 32 cores count 2000 * 36 = 72000 units, well below the document's
    // bound of 1048576, so nothing may be refused.
    for (int n = 0; n < 2000; ++n) {
        QVariantList cores;
        for (int k = 0; k < 32; ++k)
            cores << QVariantMap{{"id", QString::number(k)}, {"job", k % 2 ? "j1" : "j2"}};
        nodes << QVariantMap{{"name", QString("node%1").arg(n)},
                             {"state", "free"},
                             {"cpus", "4"},
                             {"gpus", "0"},
                             {"cores", cores},
                             {"properties", QVariantMap{}}};
    }
    const QVariantMap document{{"version", "1.0"},
                               {"nodes", nodes},
                               {"jobs", QVariantList{QVariantMap{{"id", "j1"}}, QVariantMap{{"id", "j2"}}}}};
    const QByteArray bytes = moxJson::serialize(document);
    QSignalSpy status(&c.controller, &moxDistributedController::status);
    QElapsedTimer timer;
    timer.start();
    c.peer.write(wire(moxDistributedMessage::OKSTATUS, QString(), -2, bytes));
    // The limit of 60 seconds is the sole demand on speed; the measured time is printed for the
    // reader and not compared.
    QVERIFY(status.wait(60000));
    qInfo("status document of %d bytes, 2000 nodes x 32 cores, read in %lld ms", int(bytes.size()),
          timer.elapsed());
    const QList<moxDistributedNode *> read = c.controller.nodes();
    QCOMPARE(read.size(), 2000);
    int cores = 0;
    int busy = 0;
    for (moxDistributedNode *node : read)
        for (moxDistributedCpu *cpu : node->cpus())
            for (moxDistributedCore *core : cpu->cores()) {
                ++cores;
                // Odd cores name j1 and even ones j2, and both jobs are in the document, so each
                // of the 64000 cores must have found its job.
                busy += core->job() ? 1 : 0;
            }
    QCOMPARE(cores, 64000);
    QCOMPARE(busy, 64000);
    QCOMPARE(c.controller.jobs().size(), 2);
}

// A node may give at most 65536 CPUs, GPUs and cores; more are refused with a Warn line, and at the
// bound they are read in linear time.
void tst_moxDistributedController::countsBeyondTheBound()
{
    Connected c;
    QVERIFY(c.ok);
    QVariantList wide;
    // One core more than the bound, the smallest list that is refused.
    for (int k = 0; k < 65537; ++k)
        wide << QVariantMap{{"id", QString::number(k)}};
    auto node = [](const char *name, qint64 cpus, qint64 gpus, const QVariantList &cores = {}) {
        return QVariantMap{{"name", name},
                           {"state", "free"},
                           {"cpus", QString::number(cpus)},
                           {"gpus", QString::number(gpus)},
                           {"cores", cores},
                           {"properties", QVariantMap{}}};
    };
    const QVariantMap document{
        {"version", "1.0"},
        {"nodes", QVariantList{node("cpus", 2000000, 1), node("gpus", 1, 100000), node("cores", 1, 0, wide),
                               node("bound", 65536, 65536)}},
        {"jobs", QVariantList{}}};
    QSignalSpy status(&c.controller, &moxDistributedController::status);
    moxCoreLogCapture log(moxLog::Warn);
    c.peer.write(wire(moxDistributedMessage::OKSTATUS, QString(), -2, moxJson::serialize(document)));
    QVERIFY(status.wait(60000));
    const QList<moxDistributedNode *> nodes = c.controller.nodes();
    QCOMPARE(nodes.size(), 4);
    // Each kind is judged by itself: 2000000 CPUs are refused, yet the one GPU of the same node is
    // read. A refused kind gives none at all and is not cut down to the bound.
    QVERIFY(nodes.at(0)->cpus().isEmpty());
    QCOMPARE(nodes.at(0)->gpus().size(), 1);
    QCOMPARE(nodes.at(1)->cpus().size(), 1);
    QVERIFY(nodes.at(1)->gpus().isEmpty());
    QCOMPARE(nodes.at(2)->cpus().size(), 1);
    // The CPU stays when the core list is refused; it just has no cores.
    QVERIFY(nodes.at(2)->cpus().first()->cores().isEmpty());
    // The bound itself is still allowed, for CPUs and GPUs alike.
    QCOMPARE(nodes.at(3)->cpus().size(), 65536);
    QCOMPARE(nodes.at(3)->gpus().size(), 65536);
    const QStringList messages = log.messages();
    QVERIFY2(
        moxDistributedLogged(messages, "WARN  - node \"cpus\" : 2000000 cpus , more than 65536 : none read"),
        qPrintable(messages.join('\n')));
    QVERIFY(
        moxDistributedLogged(messages, "WARN  - node \"gpus\" : 100000 gpus , more than 65536 : none read"));
    QVERIFY(
        moxDistributedLogged(messages, "WARN  - node \"cores\" : 65537 cores , more than 65536 : none read"));
    // One line for each refused kind, and none for the node that is exactly at the bound.
    QCOMPARE(messages.filter("more than 65536").size(), 3);
}

// All nodes of a document together give at most the document's bound of CPUs, GPUs and cores (2^20,
// lowered here so that the test stays small): a node beyond what is left gets none, with a Warn line
// naming it, and a later node that fits is still read.
void tst_moxDistributedController::documentBeyondItsTotalBound()
{
    // The normal bound, 1048576, is checked before the test lowers it.
    QCOMPARE(moxDistributedStatusBound(), qint64(1) << 20);
    moxDistributedSetTestStatusBound(1000);
    // The lowered bound outlasts this function, so it has to be put back for whatever runs later,
    // also when a failed check returns early. Passing 0 ends the lowering.
    const auto restore = qScopeGuard([]() { moxDistributedSetTestStatusBound(0); });
    Connected c;
    QVERIFY(c.ok);
    QVariantList cores;
    for (int k = 0; k < 400; ++k)
        cores << QVariantMap{{"id", QString::number(k)}};
    auto node = [](const char *name, int cpus, int gpus, const QVariantList &cores = {}) {
        return QVariantMap{{"name", name},          {"state", "free"}, {"cpus", QString::number(cpus)},
                           {"gpus", QString::number(gpus)}, {"cores", cores},  {"properties", QVariantMap{}}};
    };
    const QVariantMap document{{"version", "1.0"},
                               {"nodes", QVariantList{node("a", 400, 0), node("b", 0, 400), node("c", 4, 0, cores),
                                                      node("d", 100, 100)}},
                               {"jobs", QVariantList{}}};
    QSignalSpy status(&c.controller, &moxDistributedController::status);
    moxCoreLogCapture log(moxLog::Warn);
    c.peer.write(wire(moxDistributedMessage::OKSTATUS, QString(), -2, moxJson::serialize(document)));
    QVERIFY(status.wait(60000));
    const QList<moxDistributedNode *> nodes = c.controller.nodes();
    QCOMPARE(nodes.size(), 4);
    QCOMPARE(nodes.at(0)->cpus().size(), 400);
    QCOMPARE(nodes.at(1)->gpus().size(), 400);
    // Nodes a and b use 400 each, which leaves 1000 - 800 = 200. Node c asks for 4 + 0 + 400 = 404
    // and gets nothing, not even its 4 CPUs, unlike the bound per node, which judges each kind
    // apart.
    QVERIFY(nodes.at(2)->cpus().isEmpty());
    // The refused node used up nothing, so 200 are still left, and the 100 + 100 of d fit exactly.
    QCOMPARE(nodes.at(3)->cpus().size(), 100);
    QCOMPARE(nodes.at(3)->gpus().size(), 100);
    const QStringList messages = log.messages();
    QVERIFY2(moxDistributedLogged(messages, "WARN  - node \"c\" : 404 cpus, gpus and cores beyond 1000 in the "
                                            "document : none read"),
             qPrintable(messages.join('\n')));
    QCOMPARE(messages.filter("beyond 1000").size(), 1);
}

// Provides a QCoreApplication without a GUI. The sockets and processes need its event loop, and
// the test of the instance compares with its thread. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_moxDistributedController)
#include "tst_moxDistributedController.moc"
