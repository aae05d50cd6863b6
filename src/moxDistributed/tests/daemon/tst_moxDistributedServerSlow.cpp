// The daemon's 30000 ms deadlines, waited out against the server program.

#include "../moxDistributedServerFixture.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_moxDistributedServerSlow : public QObject
{
    Q_OBJECT

private slots:
    void stallMidPayload();
    void noAuthenticationResponse();
    void silentConnectionsLeaveTheirSlots();
};

// The staller announces 1000000 bytes, sends 400000 and goes silent. The server has to drop it
// without passing on a partial message and without holding up the others.
void tst_moxDistributedServerSlow::stallMidPayload()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient hub(server.port()), staller(server.port());
    QVERIFY(moxDistributedRegister(hub, "S", -3));
    QVERIFY(moxDistributedRegister(staller, "S", 5));
    const qint64 residentBefore = server.residentKilobytes();
    staller.send("POST /data/S/-3\ncontent-size: 1000000\ncontent-type: t\n\n" + QByteArray(400000, 's'));
    QElapsedTimer timer;
    timer.start();
    // Meanwhile other clients are served.
    moxDistributedClient other(server.port());
    other.send(moxDistributedSetRank("S", 6) + moxDistributedData("S", -3, "served"));
    QCOMPARE(hub.message()->content(), QByteArray("served"));
    QVERIFY(staller.closedByPeer(45000));
    // The timer starts only after the send, when the server's own clock may already be running, so
    // one second less than the deadline is accepted. The 45000 ms above leave room for a slow
    // machine.
    QVERIFY(timer.elapsed() >= 29000);
    QVERIFY(server.waitFor("message incomplete after 30000 ms"));
    QVERIFY(hub.readAll(200).isEmpty());
    // Rank 5 must have lost its registration together with its connection, so data for it finds no
    // socket.
    other.send(moxDistributedData("S", 5, "to the closed peer"));
    QVERIFY(server.waitFor("No socket found for rank  5"));
    QVERIFY(server.residentKilobytes() - residentBefore < 32 * 1024);
}

void tst_moxDistributedServerSlow::noAuthenticationResponse()
{
    QTemporaryDir config;
    // The secret has to be in place before the server starts, because the server is pointed to it
    // through XDG_CONFIG_HOME.
    moxDistributedWriteSecret(config.path(), "s");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, environment));
    moxDistributedClient client(server.port());
    // The challenge comes without the client having sent anything. From here on the client stays
    // silent on purpose.
    QCOMPARE(int(client.message()->method()), int(moxDistributedMessage::AUTHCHALLENGE));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(client.closedByPeer(45000));
    QVERIFY(timer.elapsed() >= 29000);
    QVERIFY(server.waitFor("no authentication within 30000 ms"));
}

void tst_moxDistributedServerSlow::silentConnectionsLeaveTheirSlots()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    std::vector<std::unique_ptr<moxDistributedClient>> silent;
    for (int i = 0; i < 256; ++i) {
        silent.emplace_back(new moxDistributedClient(server.port()));
        QVERIFY(silent.back()->connected());
    }
    // A client can count as connected before the server has accepted it. Waiting for 256 log lines
    // makes sure that the slots are taken before one more client tries.
    QTRY_COMPARE(server.count("New connection"), 256);
    QElapsedTimer timer;
    timer.start();
    moxDistributedClient refused(server.port());
    QVERIFY(refused.closedByPeer());
    // The slots free up only through the deadline, as none of these clients sends or closes
    // anything.
    for (auto &client : silent)
        QVERIFY(client->closedByPeer(45000));
    QVERIFY(timer.elapsed() >= 29000);
    QVERIFY(server.waitFor("no complete message within 30000 ms"));
    // A served request after the mass closing shows that the slots can be used again.
    moxDistributedClient later(server.port());
    later.send(moxDistributedStatusRequest());
    QCOMPARE(int(later.message()->method()), int(moxDistributedMessage::OKSTATUS));
}

QTEST_GUILESS_MAIN(tst_moxDistributedServerSlow)
#include "tst_moxDistributedServerSlow.moc"
