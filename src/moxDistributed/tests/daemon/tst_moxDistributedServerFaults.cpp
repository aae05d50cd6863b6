// Bad peers against the server program: nothing of theirs is forwarded, they leave no routing
// entry, the daemon's memory stays bounded and other clients are still served.

#include "../moxDistributedServerFixture.h"

#include <QRandomGenerator>
#include <QtTest>

#include <QScopeGuard>

#include <atomic>
#include <thread>

class tst_moxDistributedServerFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void badPeer_data();
    void badPeer();
    void slowReaderHoldsItsSender();
    void heldBytesBounded_data();
    void heldBytesBounded();
    void mutualSendersThatCloseAreReleased();
    void forwardedFormReadable_data();
    void forwardedFormReadable();

private:
    std::unique_ptr<moxDistributedServerProcess> m_server;
    std::unique_ptr<moxDistributedClient> m_hub;
    qint64 m_residentAtStart = 0;
};

void tst_moxDistributedServerFaults::initTestCase()
{
    moxDistributedPrepareSecretRun();
    m_server.reset(new moxDistributedServerProcess);
    QVERIFY(m_server->start({"--ssh"}, true, moxDistributedMeasuredEnvironment()));
    QCOMPARE(m_server->errors().contains("no shared secret set"), !moxDistributedSecretRun());
    m_hub.reset(new moxDistributedClient(m_server->port()));
    QVERIFY(moxDistributedRegister(*m_hub, "F", -3));
    // Warm up the daemon's allocations before taking its memory.
    moxDistributedClient warm(m_server->port());
    warm.send(moxDistributedSetRank("F", 1) + moxDistributedData("F", -3, QByteArray(1 << 20, 'w')));
    QCOMPARE(m_hub->message()->size(), qint64(1 << 20));
    m_residentAtStart = m_server->residentKilobytes();
}

void tst_moxDistributedServerFaults::cleanupTestCase()
{
    m_hub.reset();
    m_server.reset();
}

void tst_moxDistributedServerFaults::badPeer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("daemonCloses");
    QTest::addColumn<QString>("warning");
    QByteArray garbage(256 * 1024, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    QByteArray manyHeaders = "POST /data/F/-3\ncontent-size: 2\ncontent-type: t\n";
    for (int i = 0; i < 10000; ++i)
        manyHeaders += "h" + QByteArray::number(i) + ": v\n";
    manyHeaders += "\nab";

    QTest::newRow("disconnect in the header block")
        << QByteArray("POST /data/F/-3\ncontent-size: 5\ncontent-ty") << false << "";
    QTest::newRow("disconnect in the payload")
        << "POST /data/F/-3\ncontent-size: 100000\ncontent-type: t\n\n" + QByteArray(50000, 'p') << false
        << "";
    QTest::newRow("garbage") << garbage << false << "";
    QTest::newRow("1 MiB line without LF") << QByteArray(1 << 20, 'x') << true << "header line longer than";
    QTest::newRow("10000 header lines") << manyHeaders << true << "more than 64 header lines";
    QTest::newRow("content-size: 2147483647")
        << QByteArray("POST /data/F/-3\ncontent-size: 2147483647\ncontent-type: t\n\nabc") << true
        << "payload size beyond";
    QTest::newRow("size beyond 64 bits")
        << QByteArray("POST /data/F/-3\ncontent-size: 184467440737095516160\ncontent-type: t\n\nabc") << true
        << "payload size beyond";
    // A size that is not digits alone would be forwarded as a request line without its header block:
    // the receiver would read the next message's bytes as messages of their own.
    const QByteArray forged = moxDistributedData("F", -3, "forged");
    const QByteArray carrier = moxDistributedData("F", -3, "x-forwarded-for: 0\n\n" + forged);
    for (const char *size : {"-1", "+6", "", " ", "abc", "6 6", "0x6", "6:6"})
        QTest::newRow(qPrintable(QStringLiteral("content-size: '%1'").arg(QLatin1String(size))))
            << "POST /data/F/-3\ncontent-size: " + QByteArray(size) + "\n\n" + carrier << true
            << (QByteArray(size).contains(':') ? "not a size line" : "size not in digits");
    QTest::newRow("no size line") << "POST /data/F/-3\nsize 6\n\n" + carrier << true << "not a size line";
    // What the daemon adds must leave the message readable: it forwards none that would not be.
    QByteArray headers64;
    for (int i = 0; i < 64; ++i)
        headers64 += "h" + QByteArray::number(i) + ": v\n";
    const QString beyond = QStringLiteral("not forwarded: its forwarded form is beyond the readers' limits");
    QTest::newRow("64 extra headers, one more added")
        << "POST /data/F/-3\ncontent-size: 3\ncontent-type: x\n" + headers64 + "\nabc" << false << beyond;
    QTest::newRow("8192-byte header line without its blank")
        << "POST /data/F/-3\ncontent-size: 3\ncontent-type: x\nk:" + QByteArray(8192 - 3, 'v') + "\n\nabc"
        << false << beyond;
    const QByteArray longJob(8192 - int(qstrlen("POST /data//-3\n")), 'j');
    QTest::newRow("empty DATA whose request line gains its sender")
        << "POST /data/" + longJob + "/-3\ncontent-size: 0\n\n"
        << false << beyond;
}

void tst_moxDistributedServerFaults::badPeer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, daemonCloses);
    QFETCH(QString, warning);
    const int closedBefore = m_server->count("Connection closed");
    {
        moxDistributedClient peer(m_server->port());
        QVERIFY(moxDistributedRegister(peer, "F", 5));
        peer.socket.write(bytes);
        peer.socket.waitForBytesWritten(2000); // the daemon may close before taking everything
        if (daemonCloses)
            QVERIFY(peer.closedByPeer());
        else
            QTest::qWait(100);
    }
    QVERIFY(m_server->waitFor(QStringLiteral("Connection closed")));
    QTRY_VERIFY(m_server->count("Connection closed") > closedBefore);
    if (!warning.isEmpty())
        QVERIFY2(m_server->errors().contains(warning), qPrintable(m_server->errors().right(2000)));
    // Nothing reached the hub, and rank 5 is gone.
    QVERIFY(m_hub->readAll(200).isEmpty());
    moxDistributedClient second(m_server->port());
    const int missingBefore = m_server->count("No socket found for rank  5");
    second.send(moxDistributedData("F", 5, "to the closed peer"));
    QTRY_COMPARE(m_server->count("No socket found for rank  5"), missingBefore + 1);
    // A second client's exchange still works.
    second.send(moxDistributedSetRank("F", 6) + moxDistributedData("F", -3, "still served"));
    const auto message = m_hub->message();
    QCOMPARE(message->content(), QByteArray("still served"));
    second.send(moxDistributedStatusRequest());
    QCOMPARE(int(second.message()->method()), int(moxDistributedMessage::OKSTATUS));
    const qint64 grown = m_server->residentKilobytes() - m_residentAtStart;
    qInfo("resident memory grown by %lld kB%s", grown, moxDistributedSecretRun() ? " (secret)" : "");
    QVERIFY(m_residentAtStart > 0);
    QVERIFY2(grown < 32 * 1024, qPrintable(QString::number(grown) + " kB"));
}

// A rank that reads nothing: what is sent to it waits at its sender, not in the daemon, and all
// of it arrives, in order, once it reads.
void tst_moxDistributedServerFaults::slowReaderHoldsItsSender()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, moxDistributedMeasuredEnvironment()));
    moxDistributedClient hub(server.port());
    QVERIFY(moxDistributedRegister(hub, "B", -3));
    hub.send(moxDistributedData("B", -3, QByteArray(1 << 20, 'w')));
    QCOMPARE(hub.message()->size(), qint64(1 << 20));
    const qint64 residentBefore = server.residentKilobytes();
    QVERIFY(residentBefore > 0);
    const int count = 16, size = 16 * 1024 * 1024;
    std::atomic<bool> registered{false};
    std::atomic<int> written{0};
    std::thread sender([&]() {
        moxDistributedClient client(server.port());
        if (!moxDistributedRegister(client, "B", 0))
            return;
        registered = true;
        for (int i = 0; i < count && client.connected(); ++i) {
            client.socket.write(moxDistributedData("B", -3, QByteArray(size, char('a' + i))));
            while (client.socket.bytesToWrite() > 0 && client.socket.waitForBytesWritten(60000)) {
            }
            ++written;
        }
        client.socket.disconnectFromHost();
        if (client.socket.state() != QAbstractSocket::UnconnectedState)
            client.socket.waitForDisconnected(10000);
    });
    // On a failure the hub goes first, so that the daemon takes the rest and the sender ends.
    const auto joiner = qScopeGuard([&]() {
        hub.socket.abort();
        if (sender.joinable())
            sender.join();
    });
    QTRY_VERIFY_WITH_TIMEOUT(registered, 20000);
    // Time for the daemon to take what the sender offers; no event loop, so that the hub reads nothing.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const qint64 held = server.residentKilobytes() - residentBefore;
    const int taken = written;
    qInfo("resident memory grown by %lld kB while %d of %d messages were taken", held, taken, count);
    for (int i = 0; i < count; ++i) {
        const auto message = hub.message();
        QVERIFY(message->header("missing_data").isEmpty());
        QCOMPARE(message->header("x-forwarded-for"), QStringLiteral("0"));
        QCOMPARE(message->size(), qint64(size));
        QVERIFY(message->content() == QByteArray(size, char('a' + i)));
    }
    sender.join();
    QCOMPARE(written.load(), count);
    hub.socket.disconnectFromHost();
    QTRY_COMPARE(server.count("Connection closed"), 2);
    QTest::qWait(500);
    const qint64 after = server.residentKilobytes() - residentBefore;
    qInfo("resident memory grown by %lld kB after both peers closed", after);
    QVERIFY(taken < count);
    QVERIFY2(held < 32 * 1024, qPrintable(QString::number(held) + " kB"));
    QVERIFY2(after < 32 * 1024, qPrintable(QString::number(after) + " kB"));
}

void tst_moxDistributedServerFaults::heldBytesBounded_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("readerChunk");
    const QByteArray data = moxDistributedData("H", 5, QByteArray(1024, 'k'), "x");
    QTest::newRow("1 KiB DATA to a rank that reads nothing") << data << 0;
    QTest::newRow("1 KiB DATA to a rank that takes 64 KiB every 50 ms") << data << 64 * 1024;
    QTest::newRow("status requests whose replies are never read") << moxDistributedStatusRequest() << -1;
}

// What the server holds for a sender and its reader (its reader buffer, the reader's queue) stays
// bounded whatever the size of the messages; so do the replies of a peer that reads none of them.
void tst_moxDistributedServerFaults::heldBytesBounded()
{
    QFETCH(QByteArray, message);
    QFETCH(int, readerChunk);
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, moxDistributedMeasuredEnvironment()));
    std::atomic<bool> stop{false}, ready{false};
    std::atomic<qint64> offered{0}, taken{0};
    // The rank the DATA goes to, in a thread of its own so that it reads while the test waits.
    std::thread reader([&]() {
        if (readerChunk < 0) {
            ready = true;
            return;
        }
        moxDistributedClient rank(server.port());
        rank.socket.setReadBufferSize(readerChunk > 0 ? readerChunk : 4096);
        if (readerChunk == 0)
            rank.socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        if (!moxDistributedRegister(rank, "H", 5))
            return;
        ready = true;
        while (!stop) {
            if (readerChunk > 0) {
                rank.socket.waitForReadyRead(10);
                taken += rank.socket.read(readerChunk).size();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const auto joiner = qScopeGuard([&]() {
        stop = true;
        reader.join();
    });
    QTRY_VERIFY_WITH_TIMEOUT(ready, 20000);
    moxDistributedClient sender(server.port());
    if (readerChunk >= 0)
        QVERIFY(moxDistributedRegister(sender, "H", 1));
    // The sender reads nothing: neither its socket nor the system takes more than a few KiB of replies.
    sender.socket.setReadBufferSize(4096);
    sender.socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    QTest::qWait(200);
    const qint64 residentBefore = server.residentKilobytes();
    QVERIFY(residentBefore > 0);
    // As fast as the server takes it, 64 MiB at most, for 2.5 s at most.
    const QByteArray batch = message.repeated(qMax(1, (64 * 1024) / message.size()));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 2500 && offered < 64 * 1024 * 1024) {
        if (sender.socket.bytesToWrite() < 1024 * 1024) {
            sender.socket.write(batch);
            offered += batch.size();
        }
        sender.socket.waitForBytesWritten(20);
    }
    QTest::qWait(500);
    const qint64 held = server.residentKilobytes() - residentBefore;
    qInfo("%lld MiB offered in %lld ms, %lld kB taken by the reader; resident memory grown by %lld kB",
          offered.load() >> 20, timer.elapsed(), taken.load() >> 10, held);
    QVERIFY2(held < 32 * 1024, qPrintable(QString::number(held) + " kB"));
    // Another client is served meanwhile.
    moxDistributedClient other(server.port());
    other.send(moxDistributedStatusRequest());
    QCOMPARE(int(other.message()->method()), int(moxDistributedMessage::OKSTATUS));
}

// Two peers that each forward more than the bound to the other and read nothing wait on each
// other; once they are gone both give their slot back.
void tst_moxDistributedServerFaults::mutualSendersThatCloseAreReleased()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, moxDistributedMeasuredEnvironment()));
    const int pairs = 8, size = 4 * 1024 * 1024;
    const qint64 residentBefore = server.residentKilobytes();
    for (int k = 0; k < pairs; ++k) {
        const QByteArray job = "P" + QByteArray::number(k);
        moxDistributedClient a(server.port()), b(server.port());
        QVERIFY(moxDistributedRegister(a, job, 1));
        QVERIFY(moxDistributedRegister(b, job, 2));
        for (moxDistributedClient *peer : {&a, &b})
            peer->socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        a.socket.write(moxDistributedData(job, 2, QByteArray(size, 'a')));
        b.socket.write(moxDistributedData(job, 1, QByteArray(size, 'b')));
        QDeadlineTimer deadline(10000);
        while ((a.socket.bytesToWrite() > 0 || b.socket.bytesToWrite() > 0) && !deadline.hasExpired()) {
            a.socket.waitForBytesWritten(10);
            b.socket.waitForBytesWritten(10);
        }
        QCOMPARE(a.socket.bytesToWrite() + b.socket.bytesToWrite(), qint64(0));
    }
    QTRY_COMPARE_WITH_TIMEOUT(server.count("Connection closed"), 2 * pairs, 10000);
    QCOMPARE(server.count("New connection"), 2 * pairs);
    moxDistributedClient later(server.port());
    later.send(moxDistributedStatusRequest());
    QCOMPARE(int(later.message()->method()), int(moxDistributedMessage::OKSTATUS));
    QTest::qWait(500);
    const qint64 grown = server.residentKilobytes() - residentBefore;
    qInfo("resident memory grown by %lld kB once the %d pairs are gone", grown, pairs);
    QVERIFY2(grown < 32 * 1024, qPrintable(QString::number(grown) + " kB"));
}

void tst_moxDistributedServerFaults::forwardedFormReadable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("headers");
    QByteArray headers63;
    for (int i = 0; i < 63; ++i)
        headers63 += "h" + QByteArray::number(i) + ": v\n";
    QTest::newRow("63 extra headers and the sender")
        << "POST /data/F/-3\ncontent-size: 3\ncontent-type: x\n" + headers63 + "\nabc" << 64;
    QTest::newRow("8192-byte header line with its blank")
        << "POST /data/F/-3\ncontent-size: 3\ncontent-type: x\nk: " + QByteArray(8192 - 4, 'v') + "\n\nabc"
        << 2;
    QTest::newRow("the sender's own name replaced")
        << QByteArray("POST /data/F/-3\ncontent-size: 3\ncontent-type: x\nx-forwarded-for: 0\n\nabc") << 1;
}

// Up to the readers' limits what the daemon forwards reaches its receiver whole.
void tst_moxDistributedServerFaults::forwardedFormReadable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, headers);
    moxDistributedClient peer(m_server->port());
    QVERIFY(moxDistributedRegister(peer, "F", 7));
    peer.send(bytes);
    const auto message = m_hub->message();
    QCOMPARE(int(message->method()), int(moxDistributedMessage::DATA));
    QCOMPARE(message->content(), QByteArray("abc"));
    QCOMPARE(message->headers().size(), headers);
    QCOMPARE(message->header("x-forwarded-for"), QStringLiteral("7"));
    QVERIFY(m_hub->connected());
}

QTEST_GUILESS_MAIN(tst_moxDistributedServerFaults)
#include "tst_moxDistributedServerFaults.moc"
