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
    warm.send(moxDistributedData("F", -3, QByteArray(1 << 20, 'w')));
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
    second.send(moxDistributedData("F", -3, "still served"));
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

QTEST_GUILESS_MAIN(tst_moxDistributedServerFaults)
#include "tst_moxDistributedServerFaults.moc"
