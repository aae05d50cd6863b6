// The TCP communicator and the slave base class, against a peer of this process on 127.0.0.1 and
// against the server program.

#include "../moxDistributedFakeTools.h"
#include "../moxDistributedPeer.h"
#include "../moxDistributedServerFixture.h"

#include <moxCore/moxAbstractData>
#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedCommunicatorTcp>
#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedSlave>
#include <moxDistributed/moxDistributedSocket>
#include <moxDistributed/moxDistributedWaits_p.h>

#include <QtTest>

namespace {

// Its work writes a marker between the start and the end.
class Worker : public moxDistributedSlave
{
    Q_OBJECT

public:
    using moxDistributedSlave::moxDistributedSlave;
    // Writes to the socket directly, without a message header, so that the peer can see where the
    // work falls between the STARTED and ENDED messages.
    int exec() override
    {
        ++runs;
        communicator()->socket()->write("work\n");
        return 0;
    }
    // Lets a test prove that run did not get as far as exec.
    int runs = 0;
};

// Leaves exec alone.
class Idle : public moxDistributedSlave
{
    Q_OBJECT

public:
    int exec() override { return moxDistributedSlave::exec(); }
};

// Connects a communicator to the peer and accepts its connection.
bool join(moxDistributedCommunicatorTcp &communicator, moxDistributedPeer &peer)
{
    // The port parameter is a qint16, so a port above 32767 is passed as a negative number, for
    // example 40000 as -25536.
    communicator.connectToHost(QStringLiteral("127.0.0.1"), qint16(peer.port()));
    // Connecting before accepting works in one thread, because the system completes the TCP
    // handshake for a listening socket before accept is called.
    return communicator.socket()->waitForConnected(10000) && peer.accept();
}

// Builds a DATA message by hand, so that the tests do not depend on the code they check. Job 5,
// rank 1 and four bytes give the path /data/5/1 and content-size 4; the size counts bytes, and the
// empty line ends the headers.
QByteArray dataMessage(const QByteArray &job, int rank, const QByteArray &payload, const QByteArray &type)
{
    return "POST /data/" + job + "/" + QByteArray::number(rank) +
           "\ncontent-size: " + QByteArray::number(payload.size()) + "\ncontent-type: " + type + "\n\n" +
           payload;
}

} // namespace

// Most tests play the far end themselves through a moxDistributedPeer and compare the exact bytes
// on the wire; the last one runs the real server program. All of it happens in one thread, so the
// order of writes, flushes and blocking reads matters.
class tst_moxDistributedSlave : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void jobId_data();
    void jobId();
    void rankAndSize();
    void secondConnectToHostChangesNothing();
    void stringRoundTrip();
    void byteArraySend();
    void byteArrayReceive_data();
    void byteArrayReceive();
    void receiveTimesOut();
    void rawSendsAndBarrier();
    void collectivesWarn();
    void beforeConnectToHost();
    void dataObjectWithoutBytes();
    void dataOfUnknownType();
    void slaveWithoutConnection();
    void slaveUrlWithoutPort();
    void slaveUnreachable();
    void slaveOwnsItsDefaultCommunicator();
    void slaveRunAnnouncesWithJobId();
    void slaveHighPort();
    void errorTexts_data();
    void errorTexts();
    void slaveThroughServerProgram();
};

// Qt Test runs this after every test function and data row, even a failed one, so a job id or a
// shortened wait cannot leak into the next.
void tst_moxDistributedSlave::cleanup()
{
    for (const char *name : {"MOX_JOBID", "PBS_JOBID", "OAR_JOBID"})
        qunsetenv(name);
    moxDistributedWaits::setTestScale(1.0);
}

// A null byte array leaves the variable unset, while an empty one sets it to an empty value. The
// rows fix the order MOX_JOBID, PBS_JOBID, OAR_JOBID and then the process id.
void tst_moxDistributedSlave::jobId_data()
{
    QTest::addColumn<QByteArray>("mox");
    QTest::addColumn<QByteArray>("pbs");
    QTest::addColumn<QByteArray>("oar");
    QTest::addColumn<QString>("expected");
    QTest::newRow("local manager first")
        << QByteArray("77") << QByteArray("4711.frontend") << QByteArray("88") << "77";
    // The PBS id is cut at the first dot, so 4711.frontend gives 4711, and it wins over the OAR
    // id.
    QTest::newRow("pbs with dot") << QByteArray() << QByteArray("4711.frontend") << QByteArray("88")
                                  << "4711";
    QTest::newRow("pbs without dot") << QByteArray() << QByteArray("4711") << QByteArray() << "4711";
    // A variable that is set but empty counts as missing, so the search goes on to OAR_JOBID.
    QTest::newRow("pbs empty, oar") << QByteArray() << QByteArray("") << QByteArray("88") << "88";
    QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray()
                          << QString::number(QCoreApplication::applicationPid());
}

void tst_moxDistributedSlave::jobId()
{
    QFETCH(QByteArray, mox);
    QFETCH(QByteArray, pbs);
    QFETCH(QByteArray, oar);
    QFETCH(QString, expected);
    // The check is isNull and not isEmpty, since isEmpty would skip the row that needs an empty
    // PBS_JOBID.
    if (!mox.isNull())
        qputenv("MOX_JOBID", mox);
    if (!pbs.isNull())
        qputenv("PBS_JOBID", pbs);
    if (!oar.isNull())
        qputenv("OAR_JOBID", oar);
    QCOMPARE(moxDistributedSlave::jobId(), expected);
}

// A TCP communicator knows neither rank nor size: both stay -1, connected or not. The initialized
// state comes from initialize and does not follow the connection.
void tst_moxDistributedSlave::rankAndSize()
{
    moxDistributedCommunicatorTcp communicator;
    QCOMPARE(communicator.rank(), -1);
    QCOMPARE(communicator.size(), -1);
    QVERIFY(!communicator.initialized());
    communicator.initialize();
    QVERIFY(communicator.initialized());
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    QCOMPARE(communicator.rank(), -1);
    QCOMPARE(communicator.size(), -1);
    communicator.uninitialize();
    // After uninitialize the connection is closed, yet initialized still answers true.
    QVERIFY(communicator.initialized());
    QCOMPARE(communicator.socket()->state(), QAbstractSocket::UnconnectedState);
    // A copy takes over neither the socket nor the initialized state, so two communicators never
    // share one connection.
    moxDistributedCommunicatorTcp copy(communicator);
    QVERIFY(!copy.socket());
    QVERIFY(!copy.initialized());
}

void tst_moxDistributedSlave::secondConnectToHostChangesNothing()
{
    moxDistributedCommunicatorTcp communicator;
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    moxDistributedSocket *first = communicator.socket();
    // Host and port both differ from the first call; the same socket, still connected to the
    // peer's port, shows that the call was ignored.
    communicator.connectToHost(QStringLiteral("localhost"), qint16(1));
    QCOMPARE(communicator.socket(), first);
    QCOMPARE(first->peerPort(), peer.port());
    QCOMPARE(first->state(), QAbstractSocket::ConnectedState);
}

void tst_moxDistributedSlave::stringRoundTrip()
{
    moxDistributedCommunicatorTcp communicator;
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    // Three characters but four bytes, as the accented letter takes two in UTF-8; the content-size
    // of 4 below therefore counts bytes.
    const QString text = QString::fromUtf8("a\xc3\xa9z");
    communicator.send(text, 3, 9);
    // In the path the tag stands where the job id would, followed by the target rank: tag 9 and
    // rank 3 give /data/9/3.
    const QByteArray expected = "POST /data/9/3\ncontent-size: 4\ncontent-type: text\n\na\xc3\xa9z";
    const QByteArray written = peer.read(expected.size());
    QCOMPARE(written, expected);
    // The peer returns the very bytes it was sent, so receive has to understand what send wrote.
    peer.write(written);
    QString received;
    communicator.receive(received, 3, 9);
    QCOMPARE(received, text);
}

void tst_moxDistributedSlave::byteArraySend()
{
    moxDistributedCommunicatorTcp communicator;
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end: two control bytes and five letters make 7.
    QByteArray bytes("\x00\x01value", 7);
    communicator.send(bytes, 0, 5);
    const QByteArray expected = "POST /data/5/0\ncontent-size: 7\ncontent-type: qvariant\nTag: 5\n\n" +
                                QByteArray("\x00\x01value", 7);
    QCOMPARE(peer.read(expected.size()), expected);
    // Nothing is left in the socket's own buffer, so send has handed over the whole message
    // without an event loop.
    QCOMPARE(communicator.socket()->bytesToWrite(), qint64(0));
}

void tst_moxDistributedSlave::byteArrayReceive_data()
{
    QTest::addColumn<QByteArray>("incoming");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("warned");
    QTest::newRow("payload") << dataMessage("5", 1, QByteArray("\x00\x02zz", 4), "qvariant")
                             << QByteArray("\x00\x02zz", 4) << false;
    // A message without content empties the caller's array and logs a warning, unlike a timeout,
    // which leaves the caller's text as it was.
    QTest::newRow("no content") << QByteArray("POST /data/5/1\ncontent-size: 0\n\n") << QByteArray() << true;
}

void tst_moxDistributedSlave::byteArrayReceive()
{
    QFETCH(QByteArray, incoming);
    QFETCH(QByteArray, expected);
    QFETCH(bool, warned);
    moxDistributedCommunicatorTcp communicator;
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    peer.write(incoming);
    moxCoreLogCapture log;
    // A value that no row expects, so an array that receive left untouched is noticed.
    QByteArray bytes("former");
    communicator.receive(bytes, 1, 5);
    QCOMPARE(bytes, expected);
    QCOMPARE(moxDistributedLogged(log.messages(), "WARN  - warning: no content in receive"), warned);
}

void tst_moxDistributedSlave::receiveTimesOut()
{
    moxDistributedCommunicatorTcp communicator;
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    // Turns the 30000 ms message wait into 30 ms. It is set after the join, whose own wait of
    // 10000 ms is not scaled.
    moxDistributedWaits::setTestScale(0.001);
    QSignalSpy readyRead(communicator.socket(), &QIODevice::readyRead);
    moxCoreLogCapture log;
    QString text("unchanged");
    communicator.receive(text, 4, 0);
    // When nothing arrives the caller's text is kept, so the warning is the sole sign of the
    // timeout.
    QCOMPARE(text, QStringLiteral("unchanged"));
    QVERIFY(log.messages().contains("WARN  - Data not ready in receive for rank  4 "));
    // The socket's signals are released again.
    QVERIFY(!communicator.socket()->signalsBlocked());
}

// The untyped send puts the array on the wire as it lies in memory, with no header, size or tag,
// so the receiver must know the type and count beforehand.
void tst_moxDistributedSlave::rawSendsAndBarrier()
{
    moxDistributedCommunicatorTcp communicator;
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    int values[3] = {1, 2, 3};
    communicator.send(values, 3, 0, 0);
    QCOMPARE(peer.read(int(sizeof(values))),
             QByteArray(reinterpret_cast<const char *>(values), sizeof(values)));
    communicator.barrier();
    communicator.flush();
    // A barrier is a single zero byte, and flush adds nothing to it.
    QCOMPARE(peer.readAll(), QByteArray(1, '\0'));
}

// A broadcast on a socket logs one warning and sends nothing; the peer's empty read confirms the
// latter.
void tst_moxDistributedSlave::collectivesWarn()
{
    moxDistributedCommunicatorTcp communicator;
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    moxCoreLogCapture log;
    double values[10] = {};
    communicator.broadcast(values, 10, 0);
    QCOMPARE(log.messages(), QStringList{"WARN  - Collective operations are not supported on sockets "});
    QVERIFY(peer.readAll().isEmpty());
}

// Each call made without a socket must return without harm. The two receive forms differ here: the
// text keeps its value, the byte array is emptied.
void tst_moxDistributedSlave::beforeConnectToHost()
{
    moxDistributedCommunicatorTcp communicator;
    moxCoreLogCapture log;
    QByteArray bytes("b");
    communicator.send(bytes, 0, 1);
    communicator.send(QStringLiteral("text"), 0, 1);
    QString text("t");
    communicator.receive(text, 0, 1);
    communicator.receive(bytes, 0, 1);
    communicator.barrier();
    communicator.flush();
    communicator.disconnectFromHost();
    QCOMPARE(text, QStringLiteral("t"));
    QVERIFY(bytes.isEmpty());
    QVERIFY(moxDistributedLogged(log.messages(), "WARN  - send called before connectToHost"));
    QVERIFY(moxDistributedLogged(log.messages(), "WARN  - receive called before connectToHost"));
}

// The missing bytes are noticed before anything is written, so the peer does not get a header
// without its payload.
void tst_moxDistributedSlave::dataObjectWithoutBytes()
{
    moxDistributedCommunicatorTcp communicator;
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    moxCoreLogCapture log;
    moxAbstractData data;
    communicator.send(&data, 1, 0);
    QVERIFY(log.messages().contains("ERROR - Empty array serialized, can't send anything "));
    QVERIFY(peer.readAll().isEmpty());
}

void tst_moxDistributedSlave::dataOfUnknownType()
{
    moxDistributedCommunicatorTcp communicator;
    moxDistributedPeer peer;
    QVERIFY(join(communicator, peer));
    // The content type names the data class to create. With no such class registered, receive logs
    // the name and leaves the pointer null.
    peer.write(dataMessage("unknown", 1, "abc", "noSuchDataType"));
    moxCoreLogCapture log;
    moxAbstractData *data = nullptr;
    communicator.receive(data, 1, 0);
    QVERIFY(!data);
    QVERIFY(moxDistributedLogged(log.messages(), "WARN  - no data type \"noSuchDataType\""));
}

// Before the first connect a slave is neither connected nor disconnected, so the two are not
// opposites. Without a connection run returns 1, logs an error and never reaches exec.
void tst_moxDistributedSlave::slaveWithoutConnection()
{
    Worker slave;
    QVERIFY(!slave.isConnected());
    QVERIFY(!slave.isDisconnected());
    moxCoreLogCapture log;
    QCOMPARE(slave.run(), 1);
    QCOMPARE(slave.runs, 0);
    QVERIFY(moxDistributedLogged(log.messages(), "ERROR - int moxDistributedSlave::run()"));
}

void tst_moxDistributedSlave::slaveUrlWithoutPort()
{
    Worker slave;
    QSignalSpy connected(&slave, &moxDistributedSlave::connected);
    moxCoreLogCapture log;
    slave.connect(QUrl("mox://127.0.0.1"));
    // The URL is refused before a socket is created, so the slave is left as if connect had not
    // been called.
    QVERIFY(!slave.communicator()->socket());
    QCOMPARE(connected.count(), 0);
    QVERIFY(moxDistributedLogged(log.messages(), "WARN  - no port in the server URL"));
}

// Nothing is expected to listen on the free port. The failure is already known when connect
// returns: no signal, a warning with the URL, and isDisconnected now true, in contrast to a slave
// that never tried.
void tst_moxDistributedSlave::slaveUnreachable()
{
    const quint16 port = moxDistributedFreePort();
    Worker slave;
    QSignalSpy connected(&slave, &moxDistributedSlave::connected);
    moxCoreLogCapture log;
    const QUrl url(QStringLiteral("mox://127.0.0.1:%1").arg(port));
    slave.connect(url);
    QCOMPARE(connected.count(), 0);
    QVERIFY(log.messages().contains("WARN  - Unable to connect to \"" + url.toString() + "\" "));
    QVERIFY(slave.isDisconnected());
}

// A slave creates a communicator as its own child when it gets none. One passed in keeps its
// owner, so it must outlive the slave; here it is declared outside the inner block and is still
// usable after it.
void tst_moxDistributedSlave::slaveOwnsItsDefaultCommunicator()
{
    Worker slave;
    QCOMPARE(slave.communicator()->parent(), &slave);
    moxDistributedCommunicatorTcp given;
    {
        Worker other(&given);
        QCOMPARE(other.communicator(), &given);
    }
    QVERIFY(!given.parent());
}

void tst_moxDistributedSlave::slaveRunAnnouncesWithJobId()
{
    // Set before run, which puts this id into the STARTED and ENDED messages.
    qputenv("MOX_JOBID", "4242");
    moxDistributedPeer peer;
    Worker slave;
    QSignalSpy connected(&slave, &moxDistributedSlave::connected);
    QSignalSpy started(&slave, &moxDistributedSlave::started);
    QSignalSpy ended(&slave, &moxDistributedSlave::ended);
    slave.connect(QUrl(peer.url()));
    QCOMPARE(connected.count(), 1);
    QVERIFY(peer.accept());
    QVERIFY(slave.isConnected());
    // A second connect keeps the connection and starts nothing new.
    slave.connect(QUrl(peer.url()));
    // The signal is emitted for the second call too, so its count tells how often connect
    // succeeded and not how many connections were made.
    QCOMPARE(connected.count(), 2);
    QVERIFY(slave.isConnected());
    QCOMPARE(slave.run(), 0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    // The marker from Worker::exec lies between the two messages, which proves that run announces
    // the start first and the end last.
    const QByteArray expected =
        "STARTED /job/4242\ncontent-size: 0\n\nwork\nENDED /job/4242\ncontent-size: 0\n\n";
    QCOMPARE(peer.read(expected.size()), expected);

    Idle idle;
    moxCoreLogCapture log;
    // Idle has no connection, so exec is called directly and not through run. The default returns
    // 1 and logs the class name of the object.
    QCOMPARE(idle.exec(), 1);
    QCOMPARE(log.messages(), QStringList{"DEBUG - Using default implementation of virtual int "
                                         "moxDistributedSlave::exec() for Idle "});

    QSignalSpy disconnected(&slave, &moxDistributedSlave::disconnected);
    slave.disconnect(QUrl(peer.url()));
    QCOMPARE(disconnected.count(), 1);
}

// Covers ports beyond the range of a signed 16-bit number: 40000 becomes -25536 as a qint16, and
// the socket must still reach the real port.
void tst_moxDistributedSlave::slaveHighPort()
{
    moxDistributedPeer peer(40000);
    QVERIFY(peer.port() > 32767);
    Worker slave;
    slave.connect(QUrl(peer.url()));
    QVERIFY(slave.isConnected());
    QCOMPARE(slave.communicator()->socket()->peerPort(), peer.port());
}

// The codes are values of QAbstractSocket::SocketError, from the first text at -1 to the last at
// 18. The rows 19 and -2 lie just outside and carry a null text, meaning that nothing is logged.
void tst_moxDistributedSlave::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("-1") << -1 << "An unidentified error occurred.";
    QTest::newRow("0") << 0 << "The connection was refused by the peer (or timed out).";
    QTest::newRow("1")
        << 1
        << "The remote host closed the connection. Note that the slave socket (i.e., this socket) "
           "will be closed after the remote close notification has been sent.";
    QTest::newRow("5") << 5 << "The socket operation timed out.";
    QTest::newRow("13")
        << 13 << "The SSL/TLS handshake failed, so the connection was closed (only used in QSslSocket)";
    QTest::newRow("18")
        << 18
        << "The connection negotiation with the proxy server because the response from the proxy "
           "server could not be understood.";
    QTest::newRow("19") << 19 << QString();
    QTest::newRow("-2") << -2 << QString();
}

void tst_moxDistributedSlave::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    Worker slave;
    moxCoreLogCapture log;
    slave.error(QAbstractSocket::SocketError(code));
    if (text.isNull())
        QVERIFY(log.messages().isEmpty());
    else
        QCOMPARE(log.messages(),
                 QStringList{"ERROR - void moxDistributedSlave::error(QAbstractSocket::SocketError) " + text +
                             " "});
}

// Three clients meet at the server program: the controller, the slave as rank 0 of job 515, and a
// second rank played by the test. Messages go from the slave to the controller, then to rank 1 and
// back.
void tst_moxDistributedSlave::slaveThroughServerProgram()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient controller(server.port());
    QVERIFY(controller.connected());
    controller.send(moxDistributedStatusRequest());
    // Waiting for this answer makes sure that the server has handled the controller's request
    // before the slave connects.
    QCOMPARE(controller.message()->method(), moxDistributedMessage::OKSTATUS);

    qputenv("MOX_JOBID", "515");
    Worker slave;
    const QUrl url(QStringLiteral("mox://127.0.0.1:%1").arg(server.port()));
    slave.connect(url);
    QVERIFY(slave.isConnected());
    // Announces the slave as rank 0 of its job by hand, since run is not called here.
    moxDistributedMessage rank(moxDistributedMessage::SETRANK, moxDistributedSlave::jobId(), 0, 0, "json",
                               QByteArray(), {});
    slave.communicator()->socket()->sendRequest(&rank);
    // Rank -1 addresses the controller, while ranks from 0 up are processes of the job.
    slave.communicator()->send(QStringLiteral("to the controller"), -1, 0);
    // The test next blocks on another socket in the same thread, so the slave's data must be on
    // its way before that.
    slave.communicator()->flush();
    // The controller receives the rank message and the text in the order in which the slave sent
    // them.
    const auto started = controller.message();
    QCOMPARE(started->method(), moxDistributedMessage::SETRANK);
    QCOMPARE(started->jobid(), QStringLiteral("515"));
    const auto data = controller.message();
    QCOMPARE(data->method(), moxDistributedMessage::DATA);
    QCOMPARE(data->content(), QByteArray("to the controller"));
    // A rank other than 0 answers with a byte array through the server.
    moxDistributedClient rank1(server.port());
    // Rank 1 must be known to the server before the slave sends to it, or there would be no
    // connection to forward to.
    QVERIFY(moxDistributedRegister(rank1, "515", 1));
    QByteArray bytes("\x01\x02\x03", 3);
    slave.communicator()->send(bytes, 1, 5);
    const auto forwarded = rank1.message();
    QCOMPARE(forwarded->content(), bytes);
    // The tag given to send reaches the other rank in this header; the forwarding keeps it.
    QCOMPARE(forwarded->header("Tag"), QStringLiteral("5"));
    rank1.send(moxDistributedData("515", 0, "answer", "qvariant"));
    QByteArray answer;
    slave.communicator()->receive(answer, 1, 5);
    QCOMPARE(answer, QByteArray("answer"));
}

QTEST_GUILESS_MAIN(tst_moxDistributedSlave)
#include "tst_moxDistributedSlave.moc"
