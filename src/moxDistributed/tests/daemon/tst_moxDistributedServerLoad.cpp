// Many clients at once against the server program: nothing lost, nothing crossed.

#include "../moxDistributedFakeTools.h"
#include "../moxDistributedServerFixture.h"

#include <moxJson/moxJson>

#include <QRandomGenerator>
#include <QtTest>

#include <deque>
#include <vector>

namespace {

using Clients = std::vector<std::unique_ptr<moxDistributedClient>>;

// Asks for the status on the given connection, blocks until the reply is there and returns the job
// ids in the order of the "jobs" array. Duplicates stay in the list, so a caller can count how
// often an id occurs.
QStringList statusJobIds(moxDistributedClient &client)
{
    client.send(moxDistributedStatusRequest());
    const auto reply = client.message();
    QStringList ids;
    for (const QVariant &job :
         moxJson::parse(QString::fromUtf8(reply->content())).toMap().value("jobs").toList())
        ids << job.toMap().value("id").toString();
    return ids;
}

// The bytes of one sender's n-th message.
QByteArray payload(int sender, int sequence, int size)
{
    // The buffer starts uninitialised, which is harmless only because the loop below writes every
    // byte.
    QByteArray bytes(size, Qt::Uninitialized);
    // The seed depends on sender and sequence alone, so the receiving side can rebuild a payload
    // instead of storing it. A negative sender such as -3 wraps around in the unsigned cast.
    // Sender 0 with sequence 0 gives state 1, and the first byte is then 1015568748 >> 24 = 60.
    quint32 state = quint32(sender * 7919 + sequence * 104729 + 1);
    for (int i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a congruential generator repeat after
        // short periods.
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

} // namespace

class tst_moxDistributedServerLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hundredControllers();
    void ranksExchangeData();
};

void tst_moxDistributedServerLoad::initTestCase()
{
    moxDistributedPrepareSecretRun();
}

void tst_moxDistributedServerLoad::hundredControllers()
{
    // The fake mpirun has to outlive the test body. Otherwise the check at the end that none is
    // alive would pass without the deletions having stopped anything.
    moxDistributedFakeTools fakes({"mpirun"});
    fakes.setSleep("mpirun", 120);
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, moxDistributedMeasuredEnvironment()));
    QCOMPARE(server.errors().contains("no shared secret set"), !moxDistributedSecretRun());
    {
        // One complete request before the first measurement, so that what the server allocates
        // once for its first client and first status is not counted as growth.
        moxDistributedClient warm(server.port());
        statusJobIds(warm);
    }
    const qint64 residentBefore = server.residentKilobytes();
    QVERIFY(residentBefore > 0);
    Clients clients;
    for (int i = 0; i < 100; ++i) {
        clients.emplace_back(new moxDistributedClient(server.port()));
        QVERIFY(clients.back()->connected());
    }
    // The requests are queued on all sockets before the first reply is awaited. The second loop
    // then flushes and reads client by client.
    for (auto &client : clients)
        client->socket.write(moxDistributedStatusRequest());
    for (auto &client : clients) {
        client->flush();
        QCOMPARE(int(client->message()->method()), int(moxDistributedMessage::OKSTATUS));
    }
    const QByteArray job = R"({"application":"slave"})";
    // The blank line ends the header, and content-size must match the body exactly, hence the
    // computed length.
    for (auto &client : clients)
        client->socket.write("PUT /job\ncontent-size: " + QByteArray::number(job.size()) +
                             "\ncontent-type: json\n\n" + job);
    // ids[i] belongs to clients[i]. The deletions below rely on this order.
    QStringList ids;
    for (auto &client : clients) {
        client->flush();
        const auto reply = client->message();
        QCOMPARE(int(reply->method()), int(moxDistributedMessage::OKJOB));
        QVERIFY2(reply->jobid().toLongLong() > 0, qPrintable(reply->jobid()));
        ids << reply->jobid();
    }
    // A set drops duplicates, so two clients given the same id would make it smaller than 100.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 100);
    moxDistributedClient observer(server.port());
    const QStringList listed = statusJobIds(observer);
    // A count of 1 rules out both a lost job and one listed twice.
    for (const QString &id : ids)
        QCOMPARE(listed.count(id), 1);
    for (int i = 0; i < 100; ++i)
        clients[size_t(i)]->socket.write("DELETE /job/" + ids[i].toLatin1() + "\ncontent-size: 0\n\n");
    for (int i = 0; i < 100; ++i) {
        clients[size_t(i)]->flush();
        // The reply is compared byte for byte with the client's own id, so an answer meant for
        // another client fails here. The next check rejects bytes left over after it.
        QVERIFY(clients[size_t(i)]->expect("OK /deleted/" + ids[i].toLatin1() + "\ncontent-size: 0\n\n"));
        QVERIFY(clients[size_t(i)]->readAll(0).isEmpty());
    }
    const QStringList after = statusJobIds(observer);
    for (const QString &id : ids)
        QVERIFY(!after.contains(id));
    // The processes may end some time after the deletion has been answered, so their end is polled
    // for up to 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(!fakes.anyAlive("mpirun"), 20000);
    const qint64 grown = server.residentKilobytes() - residentBefore;
    qInfo("resident memory grown by %lld kB%s", grown, moxDistributedSecretRun() ? " (secret)" : "");
    QVERIFY2(grown < 32 * 1024, qPrintable(QString::number(grown) + " kB"));
}

// Registers a hub as rank -3 and 100 ranks under job "J", sends data both ways and checks content,
// sender and order per sender.
void tst_moxDistributedServerLoad::ranksExchangeData()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, moxDistributedMeasuredEnvironment()));
    moxDistributedClient hub(server.port());
    QVERIFY(moxDistributedRegister(hub, "J", -3));
    const qint64 residentBefore = server.residentKilobytes();
    QVERIFY(residentBefore > 0);
    Clients ranks;
    for (int rank = 0; rank < 100; ++rank) {
        ranks.emplace_back(new moxDistributedClient(server.port()));
        QVERIFY(moxDistributedRegister(*ranks.back(), "J", rank));
    }
    QTest::qWait(200);
    // A fixed seed repeats the same sizes in each run. A draw of 0.5 gives 2^10 = 1024 bytes, so
    // about half of the payloads stay below 1 KiB.
    QRandomGenerator random(38);
    // One queue per rank of the payloads still on their way to the hub. Messages of different
    // ranks may overtake each other, those of one rank may not.
    std::vector<std::deque<QByteArray>> expected(100);
    std::vector<int> sent(100, 0);
    qint64 bytes = 0;
    // 99 rounds from the ranks to the hub, one round from the hub to every rank: 10000 messages.
    for (int round = 0; round < 99; ++round) {
        for (int rank = 0; rank < 100; ++rank) {
            // Sizes spread evenly over the binary orders of magnitude, up to 1 MiB.
            const int size = int(std::pow(2.0, random.generateDouble() * 20.0));
            const QByteArray data = payload(rank, sent[size_t(rank)]++, size);
            expected[size_t(rank)].push_back(data);
            bytes += size;
            ranks[size_t(rank)]->socket.write(moxDistributedData("J", -3, data, "bytes"));
        }
        for (auto &rank : ranks)
            rank->flush();
        // Reading as many messages as the round has sent empties the server before the next round
        // begins.
        for (int i = 0; i < 100; ++i) {
            const auto message = hub.message();
            QCOMPARE(int(message->method()), int(moxDistributedMessage::DATA));
            QVERIFY(message->header("missing_data").isEmpty());
            const int from = message->header("x-forwarded-for").toInt();
            QVERIFY(from >= 0 && from < 100);
            // Needed before front(), which is undefined on an empty deque. It also catches a
            // message delivered twice.
            QVERIFY(!expected[size_t(from)].empty());
            QCOMPARE(message->content(), expected[size_t(from)].front());
            expected[size_t(from)].pop_front();
        }
    }
    // The sizes run from 1 byte for rank 0 to 99001 for rank 99 and all differ, so a message to
    // the wrong rank already fails by its length.
    for (int rank = 0; rank < 100; ++rank)
        hub.socket.write(moxDistributedData("J", rank, payload(-3, rank, rank * 1000 + 1)));
    hub.flush();
    for (int rank = 0; rank < 100; ++rank) {
        const auto message = ranks[size_t(rank)]->message();
        QCOMPARE(message->content(), payload(-3, rank, rank * 1000 + 1));
        QCOMPARE(message->header("x-forwarded-for"), QStringLiteral("-3"));
    }
    for (const auto &queue : expected)
        QVERIFY(queue.empty());
    QVERIFY(hub.readAll(200).isEmpty());
    // The byte total covers only the direction from the ranks to the hub. It is far above the 32
    // MiB limit, so a server that kept the payloads would exceed it.
    const qint64 grown = server.residentKilobytes() - residentBefore;
    qInfo("%lld payload bytes through the daemon, resident memory grown by %lld kB%s", bytes, grown,
          moxDistributedSecretRun() ? " (secret)" : "");
    QVERIFY2(grown < 32 * 1024, qPrintable(QString::number(grown) + " kB"));
}

QTEST_GUILESS_MAIN(tst_moxDistributedServerLoad)
#include "tst_moxDistributedServerLoad.moc"
