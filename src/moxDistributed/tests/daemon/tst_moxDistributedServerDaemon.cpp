// The daemon's dispatch and routing, against the server program.

#include "../moxDistributedFakeTools.h"
#include "../moxDistributedServerFixture.h"

#include <moxJson/moxJson>

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

// Runs the server program as a child process and checks it from outside: the bytes it answers or
// forwards over TCP, the text it logs, the tools it calls and its exit code. Each test starts a
// server of its own, so no routes or jobs carry over from one test to the next. Where a test shows
// that nothing was sent, it first waits for a sign that the server has handled the message, or
// reads for a short while and expects no bytes. Functions ending in _data fill the rows that
// QtTest passes, one by one, to the test of the same name.
class tst_moxDistributedServerDaemon : public QObject
{
    Q_OBJECT

private slots:
    void managerFlags_data();
    void managerFlags();
    void statusBytes();
    void submitAndDelete();
    void qsubOutputOnTheReplyLine_data();
    void qsubOutputOnTheReplyLine();
    void secondStatusSenderIsTheController();
    void endJobBeforeAnyStatus();
    void rankZeroBeforeAnyStatus();
    void senderNamedByItsRankInTheTargetsJob_data();
    void senderNamedByItsRankInTheTargetsJob();
    void twoMessagesInOneSegment();
    void emptyDataNamesItsSender();
    void disconnectRemovesRoutes();
    void twoJobsSameRanks();
    void missingDataNotForwarded();
    void unknownData();
    void stopEndsTheServer();
    void killedServerEndsItsJobs_data();
    void killedServerEndsItsJobs();
    void signalEndsTheServer_data();
    void signalEndsTheServer();
    void optionsRefusedBeforeAnything_data();
    void optionsRefusedBeforeAnything();
    void helpPrintsTheUsage();
    void serverUnderAPathWithABlank();
    void portInUse();
    void badListenAddress();
    void withoutManagerThroughRun();
    void connectionLimit();
};

void tst_moxDistributedServerDaemon::managerFlags_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("tool");
    QTest::newRow("--ssh before --oar selects OAR") << QStringList{"--ssh", "--oar"} << "oarstat";
    QTest::newRow("--torque before --oar selects OAR") << QStringList{"--torque", "--oar"} << "oarstat";
    QTest::newRow("--ssh before --torque selects Torque") << QStringList{"--ssh", "--torque"} << "pbsnodes";
    QTest::newRow("--ssh alone is local") << QStringList{"--ssh"} << "";
}

void tst_moxDistributedServerDaemon::managerFlags()
{
    QFETCH(QStringList, flags);
    QFETCH(QString, tool);
    moxDistributedFakeTools fakes({"oarstat", "oarnodes", "pbsnodes", "qstat"});
    moxDistributedServerProcess server;
    QVERIFY(server.start(flags));
    moxDistributedClient client(server.port());
    client.send(moxDistributedStatusRequest());
    // The reply is read before the recorded calls are looked at, so the check below does not run
    // while the server is still working on the request.
    const auto reply = client.message();
    QCOMPARE(int(reply->method()), int(moxDistributedMessage::OKSTATUS));
    // Checks both directions at once: the named tool was called and the other one was not. With
    // tool "oarstat", the pass for oarstat needs a list that is not empty (false == false) and the
    // pass for pbsnodes an empty one (true == true).
    for (const QString name : {"oarstat", "pbsnodes"})
        QCOMPARE(fakes.calls(name).isEmpty(), name != tool);
    // A row without a tool expects the answer to come from the server's own host, which is then in
    // the node list.
    if (tool.isEmpty())
        QVERIFY(reply->content().contains("localhost"));
}

// Checks the framing of a status reply without the message class, so that a fault shared by the
// writer and the parser of messages cannot hide. It reads the head, then the header lines up to
// the blank line, then as many bytes as content-size announced.
void tst_moxDistributedServerDaemon::statusBytes()
{
    moxDistributedFakeTools fakes({"mpirun"});
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    QVERIFY(server.errors().contains("no shared secret set: only local peers are accepted"));
    moxDistributedClient client(server.port());
    client.send(moxDistributedStatusRequest());
    const QByteArray head = "OK /status/\ncontent-size: ";
    QByteArray bytes = client.read(head.size());
    QCOMPARE(bytes, head);
    // One byte at a time, because the length of the header is not known yet. A larger read could
    // take the start of the JSON with it, and the read of exactly size bytes below would then come
    // up short.
    while (!bytes.endsWith("\n\n"))
        bytes += client.read(1);
    // Cuts off the known head and takes the text up to the next line end. From "OK
    // /status/\ncontent-size: 512\ncontent-type: json\n\n" this leaves "512".
    const int size = bytes.mid(head.size()).split('\n').first().toInt();
    QVERIFY(bytes.endsWith("\ncontent-type: json\n\n"));
    const QByteArray status = client.read(size);
    QCOMPARE(status.size(), size);
    QVERIFY(moxJson::parse(QString::fromUtf8(status)).toMap().contains("nodes"));
    // Nothing may follow the announced bytes: a content-size that is too small, for instance one
    // counting characters instead of UTF-8 bytes, would leave a rest here.
    QVERIFY(client.readAll(200).isEmpty());
}

void tst_moxDistributedServerDaemon::submitAndDelete()
{
    moxDistributedFakeTools fakes({"mpirun"});
    // The job has to outlive the test by far: if mpirun ended by itself, the last check would pass
    // without the delete doing anything.
    fakes.setSleep("mpirun", 60);
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient client(server.port());
    const QByteArray description = R"({"application":"slave"})";
    client.send(moxDistributedMessage(moxDistributedMessage::NEWJOB, QString(), -2, description.size(),
                                      "json", description, {}));
    const auto job = client.message();
    QCOMPARE(int(job->method()), int(moxDistributedMessage::OKJOB));
    // An id that is not a number, such as ERROR, converts to 0 and fails here; the message then
    // shows the id together with the server's log.
    QVERIFY2(job->jobid().toLongLong() > 0, qPrintable(job->jobid() + server.errors()));
    // The job must be seen running before it is deleted. Otherwise "not alive" at the end could
    // just mean that it had not started yet.
    QTRY_VERIFY(fakes.anyAlive("mpirun"));
    client.send("DELETE /job/" + job->jobid().toLatin1() + "\ncontent-size: 0\n\n");
    QVERIFY(client.expect("OK /deleted/" + job->jobid().toLatin1() + "\ncontent-size: 0\n\n"));
    client.send(QByteArray("DELETE /job/424242\ncontent-size: 0\n\n"));
    QVERIFY(client.expect(QByteArray("ERROR /deleted/424242\ncontent-size: 0\n\n")));
    // Polled, since the answer to the delete may arrive before the process is gone.
    QTRY_VERIFY(!fakes.anyAlive("mpirun"));
}

// The expected id is the part of the last output line before the dot: "812.master" gives 812,
// whatever lines come before it. In the second row that part is "812 queued"; a blank would split
// the reply line, so ERROR is expected in its place.
void tst_moxDistributedServerDaemon::qsubOutputOnTheReplyLine_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("id");
    QTest::newRow("warning before the id")
        << QByteArray("qsub: warning: walltime capped\n812.master\n") << QByteArray("812");
    QTest::newRow("blank in the id") << QByteArray("812 queued.master\n") << QByteArray("ERROR");
}

void tst_moxDistributedServerDaemon::qsubOutputOnTheReplyLine()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, id);
    moxDistributedFakeTools fakes({"qsub", "pbsnodes", "qstat"});
    fakes.setOutput("qsub", output);
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--torque"}));
    moxDistributedClient client(server.port());
    const QByteArray description = R"({"script":"run.sh"})";
    client.send("PUT /job\ncontent-size: " + QByteArray::number(description.size()) +
                "\ncontent-type: json\n\n" + description);
    // One reply line, and nothing of the output after it.
    QVERIFY(client.expect("OK /job/" + id + "\ncontent-size: 0\n\n"));
    QVERIFY(client.readAll().isEmpty());
}

// Status requests decide which connection is the controller, and the latest one wins. The first
// sender stays connected throughout, so the change comes from the second request and not from a
// closed socket.
void tst_moxDistributedServerDaemon::secondStatusSenderIsTheController()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient first(server.port()), second(server.port()), slave(server.port());
    first.send(moxDistributedStatusRequest());
    QCOMPARE(int(first.message()->method()), int(moxDistributedMessage::OKSTATUS));
    second.send(moxDistributedStatusRequest());
    QCOMPARE(int(second.message()->method()), int(moxDistributedMessage::OKSTATUS));
    QVERIFY(moxDistributedRegister(slave, "9", 0));
    const QByteArray registration = moxDistributedSetRank("9", 0);
    // The controller gets the registration of rank 0 with its bytes unchanged.
    QVERIFY(second.expect(registration));
    slave.send(QByteArray("ENDED /job/unknown\ncontent-size: 0\n\n"));
    QVERIFY(second.expect(QByteArray("ENDED /job/unknown\ncontent-size: 0\n\n")));
    // The earlier sender has already read its status reply, so any byte here would be a message
    // still routed to it.
    QVERIFY(first.readAll(200).isEmpty());
}

// Without a status request there is no controller to pass the end of a job to. The server has to
// log the failed lookup once and go on serving, which the later registration on a second
// connection exercises.
void tst_moxDistributedServerDaemon::endJobBeforeAnyStatus()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient slave(server.port()), later(server.port());
    slave.send(QByteArray("ENDED /job/unknown\ncontent-size: 0\n\n"));
    // The text holds two blanks before -1, and the comparison needs both.
    QVERIFY(server.waitFor("No socket found for rank  -1"));
    QCOMPARE(server.count("No socket found for rank"), 1);
    // No entry for -1 was made: a registration of rank 0 is not forwarded anywhere.
    QVERIFY(moxDistributedRegister(later, "1", 0));
    QVERIFY(slave.readAll(200).isEmpty());
    QVERIFY(later.readAll(200).isEmpty());
}

// A registration of rank 0 is passed on to the controller; with no controller it must not come
// back to its sender. The route itself still has to be made, which the data sent from rank -3 to
// rank 0 proves.
void tst_moxDistributedServerDaemon::rankZeroBeforeAnyStatus()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient slave(server.port()), hub(server.port());
    QVERIFY(moxDistributedRegister(slave, "3", 0));
    QVERIFY(slave.readAll(200).isEmpty());
    QVERIFY(moxDistributedRegister(hub, "3", -3));
    hub.send(moxDistributedData("3", 0, "in"));
    // The server adds x-forwarded-for as the last header line, with the sender's rank in job 3.
    // content-size stays 2, as it counts only the payload "in".
    const QByteArray expected =
        "POST /data/3/0\ncontent-size: 2\ncontent-type: text\nx-forwarded-for: -3\n\nin";
    QVERIFY(slave.expect(expected));
}

// registration is what the sender sends first, if anything, and bytes is the data message after
// it. forwarded is exactly what the hub must receive; where it is empty the message has to be
// refused.
void tst_moxDistributedServerDaemon::senderNamedByItsRankInTheTargetsJob_data()
{
    QTest::addColumn<QByteArray>("registration");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("forwarded");
    const QByteArray withPayload = "POST /data/7/-3\ncontent-size: 3\ncontent-type: text\nTag: 4\n\nabc";
    const QByteArray empty = "POST /data/7/-3\ncontent-size: 0\n\n";
    QTest::newRow("never registered") << QByteArray() << withPayload << QByteArray();
    QTest::newRow("never registered, no content") << QByteArray() << empty << QByteArray();
    // The sender does have a rank, but in job 8, while the data is for job 7: a rank counts only
    // within the job it was registered for.
    QTest::newRow("a rank of another job") << moxDistributedSetRank("8", 0) << withPayload << QByteArray();
    QTest::newRow("rank 5 of the job")
        << moxDistributedSetRank("7", 5) << withPayload
        << QByteArray(
               "POST /data/7/-3\ncontent-size: 3\ncontent-type: text\nTag: 4\nx-forwarded-for: 5\n\nabc");
}

// The remote node trusts the sender's name: a peer without a rank in the job gets nothing through.
void tst_moxDistributedServerDaemon::senderNamedByItsRankInTheTargetsJob()
{
    QFETCH(QByteArray, registration);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, forwarded);
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient hub(server.port()), sender(server.port());
    // The target is registered first, so a refusal can only come from the sender's side and not
    // from a missing route.
    QVERIFY(moxDistributedRegister(hub, "7", -3));
    if (!registration.isEmpty())
        sender.send(registration);
    sender.send(bytes);
    if (forwarded.isEmpty()) {
        // Waits for the log line before reading from the hub, so the silence that follows is the
        // result of a decision already taken and not of a message still on its way.
        QVERIFY(server.waitFor("not forwarded: the sender has no rank in that job"));
        QVERIFY(hub.readAll(200).isEmpty());
        // Refused, not closed: a registration later lets it through.
        sender.send(moxDistributedSetRank("7", 2) + moxDistributedData("7", -3, "now"));
        // The registration and the data went out in one write, so the server has to apply the
        // first before it routes the second. This is also the first message the hub sees, which
        // shows again that the refused one was dropped and not kept for later.
        QCOMPARE(hub.message()->header("x-forwarded-for"), QStringLiteral("2"));
    } else {
        QVERIFY(hub.expect(forwarded));
    }
}

// Covers the second way of naming a sender, used for data without content, where the rank goes
// onto the request line instead of into a header.
void tst_moxDistributedServerDaemon::emptyDataNamesItsSender()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient hub(server.port()), rank5(server.port());
    QVERIFY(moxDistributedRegister(hub, "E", -3));
    QVERIFY(moxDistributedRegister(rank5, "E", 5));
    // Without content there are no header lines: the sender follows the rank on the request line,
    // whatever the sender wrote there.
    rank5.send(QByteArray("POST /data/E/-3\ncontent-size: 0\n\n"));
    // Target rank -3, then sender rank 5, both on the request line.
    QVERIFY(hub.expect("POST /data/E/-3/5\ncontent-size: 0\n\n"));
    // Here the sender claims to be rank 0. The server has to replace the claim by the registered
    // rank, so the hub reads 5 again.
    rank5.send(QByteArray("POST /data/E/-3/0\ncontent-size: 0\n\n"));
    const auto message = hub.message();
    QCOMPARE(int(message->method()), int(moxDistributedMessage::DATA));
    QCOMPARE(int(message->rank()), -3);
    // The message class gives the sender under the same header name in both forms, so a receiver
    // need not care which one was used on the wire.
    QCOMPARE(message->header("x-forwarded-for"), QStringLiteral("5"));
}

// TCP keeps no message borders, so one read in the server can hold several messages. It has to cut
// them by content-size and handle them in order: the registration comes first, and without it the
// two data messages would be refused.
void tst_moxDistributedServerDaemon::twoMessagesInOneSegment()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient client(server.port()), hub(server.port());
    QVERIFY(moxDistributedRegister(hub, "5", -3));
    client.send(moxDistributedSetRank("5", 1) + moxDistributedData("5", -3, "one") +
                moxDistributedData("5", -3, "two"));
    const auto first = hub.message();
    const auto second = hub.message();
    QCOMPARE(first->content(), QByteArray("one"));
    QCOMPARE(second->content(), QByteArray("two"));
}

// One connection may hold several ranks, and closing it has to remove every route that leads to
// it. Both ranks are tried afterwards, so removing just one of them would be noticed.
void tst_moxDistributedServerDaemon::disconnectRemovesRoutes()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    {
        moxDistributedClient leaving(server.port());
        leaving.send(moxDistributedSetRank("1", 7) + moxDistributedSetRank("1", 8));
        // Gives the server time to read the two registrations before the end of the block closes
        // the connection.
        QTest::qWait(100);
    }
    // The data may only be sent once the server has noticed the close; before that the old routes
    // could still be there.
    QVERIFY(server.waitFor("Connection closed"));
    moxDistributedClient client(server.port());
    client.send(moxDistributedData("1", 7, "x") + moxDistributedData("1", 8, "y"));
    // Rank 8 was addressed last, so once its line is in the log the line for rank 7 must be there
    // too and can be checked without waiting.
    QVERIFY(server.waitFor("No socket found for rank  8"));
    QVERIFY(server.errors().contains("No socket found for rank  7"));
}

// Ranks repeat between jobs, so a route is found by job and rank together. Jobs A and B both have
// ranks -3 and 0 here: a table keyed by rank alone would send the data of A to the peers of B,
// which registered last.
void tst_moxDistributedServerDaemon::twoJobsSameRanks()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient hubA(server.port()), rankA(server.port()), hubB(server.port()), rankB(server.port());
    QVERIFY(moxDistributedRegister(hubA, "A", -3));
    QVERIFY(moxDistributedRegister(rankA, "A", 0));
    QVERIFY(moxDistributedRegister(hubB, "B", -3));
    QVERIFY(moxDistributedRegister(rankB, "B", 0));
    QTest::qWait(100);
    hubA.send(moxDistributedData("A", 0, "input of A"));
    rankA.send(moxDistributedData("A", -3, "result of A"));
    QCOMPARE(rankA.message()->content(), QByteArray("input of A"));
    QCOMPARE(hubA.message()->content(), QByteArray("result of A"));
    QVERIFY(rankB.readAll(200).isEmpty());
    QVERIFY(hubB.readAll(200).isEmpty());
    // The same path in job B, to show that its silence before was not due to missing routes.
    rankB.send(moxDistributedData("B", -3, "result of B"));
    QCOMPARE(hubB.message()->content(), QByteArray("result of B"));
    QVERIFY(hubA.readAll(200).isEmpty());
}

void tst_moxDistributedServerDaemon::missingDataNotForwarded()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient client(server.port()), hub(server.port());
    QVERIFY(moxDistributedRegister(hub, "1", -3));
    client.send(QByteArray("POST /data/1/-3\ncontent-size: 2\ncontent-type: t\nmissing_data: 5\n\nab"));
    QVERIFY(server.waitFor("not forwarded"));
    QVERIFY(hub.readAll(200).isEmpty());
}

// Messages that parse but that the server has no use for must be skipped without losing the place
// in the stream. The status request sent after them on the same connection is answered only if
// both were cut off correctly.
void tst_moxDistributedServerDaemon::unknownData()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient client(server.port());
    client.send(QByteArray("OK /job/1\ncontent-size: 0\n\nSTARTED /job/unknown\ncontent-size: 0\n\n"));
    client.send(moxDistributedStatusRequest());
    QCOMPARE(int(client.message()->method()), int(moxDistributedMessage::OKSTATUS));
    // One log line for each of the two messages. It is polled, as the log reaches the test by
    // another way than the reply and may come later.
    QTRY_COMPARE(server.count("Unknown data"), 2);
}

// A DELETE with no job in its path stops the server itself. It ends with exit code 0, and the
// sender gets no reply, only the close.
void tst_moxDistributedServerDaemon::stopEndsTheServer()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient client(server.port());
    client.send(QByteArray("DELETE /\ncontent-size: 0\n\n"));
    QVERIFY(server.finish());
    QCOMPARE(server.process().exitCode(), 0);
    QVERIFY(client.readAll(100).isEmpty());
}

void tst_moxDistributedServerDaemon::killedServerEndsItsJobs_data()
{
    // The job's program as the fake mpirun execs it; a child it starts writes its pid to "child".
    QTest::addColumn<QByteArray>("program");
    QTest::newRow("one process") << QByteArray("exec sleep 120\n");
    // The signal ends the shell, but its sleep is a process of its own and would live on if only
    // the job's pid were signalled.
    QTest::newRow("a child that SIGTERM does not reach")
        << QByteArray("sleep 120 &\necho $! > \"$(dirname \"$0\")/child\"\nwait\n");
    // A signal ignored by the shell stays ignored in the sleep it starts, so SIGTERM ends neither
    // of them and only SIGKILL does. The endless loop keeps the shell alive even after its child
    // is gone.
    QTest::newRow("a job that ignores SIGTERM, and its child")
        << QByteArray("trap '' TERM\nsleep 120 &\necho $! > \"$(dirname \"$0\")/child\"\n"
                      "while :; do wait; done\n");
}

// The server is killed outright and its jobs still have to end. The local job id is a process id
// here, which lets the test follow the job, and the child it may start, after the server is gone.
void tst_moxDistributedServerDaemon::killedServerEndsItsJobs()
{
    QFETCH(QByteArray, program);
    QTemporaryDir programs;
    QFile sleeper(programs.filePath("sleeper"));
    QVERIFY(sleeper.open(QIODevice::WriteOnly));
    sleeper.write("#!/bin/sh\n" + program);
    sleeper.close();
    sleeper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    moxDistributedFakeTools fakes({"mpirun"});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FAKE_PROGRAM_DIR", programs.path());
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, environment));
    moxDistributedClient client(server.port());
    const QByteArray description = R"({"application":"sleeper"})";
    client.send("PUT /job\ncontent-size: " + QByteArray::number(description.size()) +
                "\ncontent-type: json\n\n" + description);
    const auto reply = client.message();
    QCOMPARE(int(reply->method()), int(moxDistributedMessage::OKJOB));
    const qint64 job = reply->jobid().toLongLong();
    // This check has to stay ahead of the guard below: kill() with a negated 0 would address the
    // test's own process group.
    QVERIFY2(job > 0, qPrintable(reply->jobid()));
    // The guard holds this by reference, because the child's pid becomes known only after the
    // guard is set up. It stays 0 in the row without a child.
    qint64 child = 0;
    // Whatever happens, no sleeper outlives the test.
    const auto reap = qScopeGuard([job, &child]() {
        ::kill(-pid_t(job), SIGKILL);
        // Needed for the rows and early failures where no child is known: kill(0, SIGKILL) would
        // hit the test and its whole process group.
        if (child > 0)
            ::kill(pid_t(child), SIGKILL);
    });
    QTRY_VERIFY(!fakes.pids("mpirun").isEmpty());
    QVERIFY(moxDistributedFakeTools::alive(job));
    if (program.contains("child")) {
        // Gives 0 as long as the file is missing or still empty, so the caller can simply poll
        // until a pid appears.
        const auto written = [&programs]() {
            QFile file(programs.filePath("child"));
            return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
        };
        // The assignment is part of the polled expression, so child takes the value of the latest
        // try and holds the pid once the check passes.
        QTRY_VERIFY((child = written()) > 0);
        QVERIFY(moxDistributedFakeTools::alive(child));
    }
    // On Unix this sends SIGKILL, which a process cannot catch: no handler or destructor of the
    // server runs, so the clean-up of the jobs cannot depend on them.
    server.process().kill();
    QVERIFY(server.finish());
    // Waits up to 10 s instead of the 5 s default, as a job that ignores SIGTERM takes longer to
    // end.
    QTRY_VERIFY_WITH_TIMEOUT(!moxDistributedFakeTools::alive(job), 10000);
    if (child)
        QTRY_VERIFY_WITH_TIMEOUT(!moxDistributedFakeTools::alive(child), 10000);
}

void tst_moxDistributedServerDaemon::signalEndsTheServer_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP, the end of the ssh session") << int(SIGHUP);
}

// In contrast to the killed server, these signals can be caught: the server logs the signal, ends
// its jobs and leaves with code 0.
void tst_moxDistributedServerDaemon::signalEndsTheServer()
{
    QFETCH(int, number);
    moxDistributedFakeTools fakes({"mpirun"});
    fakes.setSleep("mpirun", 60);
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient client(server.port());
    const QByteArray description = R"({"application":"slave"})";
    client.send(moxDistributedMessage(moxDistributedMessage::NEWJOB, QString(), -2, description.size(),
                                      "json", description, {}));
    QCOMPARE(int(client.message()->method()), int(moxDistributedMessage::OKJOB));
    // The job must be running before the signal is sent, or its absence at the end would prove
    // nothing.
    QTRY_VERIFY(fakes.anyAlive("mpirun"));
    ::kill(pid_t(server.process().processId()), number);
    QVERIFY(server.finish());
    // A signal left to its default action would end the process as well, but QProcess would then
    // report CrashExit.
    QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.process().exitCode(), 0);
    QVERIFY(server.errors().contains(QStringLiteral("Stopping on signal %1").arg(number)));
    // The jobs of the local manager end with it.
    QTRY_VERIFY_WITH_TIMEOUT(!fakes.anyAlive("mpirun"), 10000);
}

// Each row is a complete command line and a part of the message it must cause.
void tst_moxDistributedServerDaemon::optionsRefusedBeforeAnything_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("port of letters") << QStringList{"--ssh", "-p", "abc"} << "Not a port (1 to 65535): abc";
    // Cut to 16 bits this would be 92773 - 65536 = 27237, a valid port, so the range has to be
    // checked before the number is narrowed.
    QTest::newRow("port beyond 65535") << QStringList{"--ssh", "-p", "92773"}
                                       << "Not a port (1 to 65535): 92773";
    QTest::newRow("port 0") << QStringList{"--ssh", "-p", "0"} << "Not a port (1 to 65535): 0";
    QTest::newRow("signed port") << QStringList{"--ssh", "-p", "+80"} << "Not a port (1 to 65535): +80";
    // One of the two blanks after the colon belongs to the message, the other is the argument's
    // own, repeated as given.
    QTest::newRow("port with a blank") << QStringList{"--ssh", "-p", " 80"} << "Not a port (1 to 65535):  80";
    QTest::newRow("port without value") << QStringList{"--ssh", "-p"} << "No value after -p";
    QTest::newRow("unknown option") << QStringList{"--ssh", "--verbose"} << "Unknown option --verbose";
    QTest::newRow("a word that is no option") << QStringList{"--ssh", "9999"} << "Unknown option 9999";
    QTest::newRow("no manager") << QStringList{"-p", "9999"} << "No manager set !";
    QTest::newRow("nothing at all") << QStringList{} << "No manager set !";
    QTest::newRow("bad listen address") << QStringList{"--ssh", "--listen", "no.such/address"}
                                        << "Not an address to listen on: no.such/address";
}

// A refused start has to show the reason and the usage, exit with 1 and leave nothing behind.
void tst_moxDistributedServerDaemon::optionsRefusedBeforeAnything()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // A fresh configuration: a start that went further would create the secret file there.
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    moxDistributedServerProcess server;
    QProcess &process = server.process();
    // Must come before start(), as QProcess hands the environment over when it launches the
    // program.
    process.setProcessEnvironment(environment);
    process.start(moxDistributedServerProcess::program(), arguments);
    QVERIFY(server.finish());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(server.errors().contains(message), qPrintable(server.errors()));
    QVERIFY(server.errors().contains("usage: moxDistributedServer -p <port>"));
    QVERIFY(!server.errors().contains("listening"));
    QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Asking for help is no error: the usage goes to standard output with exit code 0, while a refused
// command line gets it in the error text with code 1. Neither may listen or write to the
// configuration directory.
void tst_moxDistributedServerDaemon::helpPrintsTheUsage()
{
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    moxDistributedServerProcess server;
    QProcess &process = server.process();
    process.setProcessEnvironment(environment);
    process.start(moxDistributedServerProcess::program(), {"--help"});
    QVERIFY(server.finish());
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY2(out.startsWith("usage: moxDistributedServer -p <port> --oar|--torque|--ssh"), qPrintable(out));
    QVERIFY(out.contains("--no-secret"));
    QVERIFY(!server.errors().contains("listening"));
    QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_moxDistributedServerDaemon::serverUnderAPathWithABlank()
{
    // The program's directory holds a blank: the job is still the application of that directory,
    // one word, not the path cut at the blank.
    moxDistributedFakeTools fakes({"mpirun"});
    fakes.setSleep("mpirun", 60);
    const QString root = fakes.path("my apps");
    QVERIFY(QDir().mkpath(root + "/bin"));
    QVERIFY(QFile::copy(moxDistributedServerProcess::program(), root + "/bin/moxDistributedServer"));
    // Puts a lib directory next to the copy's bin. KELVARA_BUILD_DIR has to be set for the link to
    // lead to the build's libraries.
    QVERIFY(QFile::link(qEnvironmentVariable("KELVARA_BUILD_DIR") + "/lib", root + "/lib"));
    moxDistributedServerProcess server;
    server.setProgram(root + "/bin/moxDistributedServer");
    QVERIFY(server.start({"--ssh"}));
    moxDistributedClient client(server.port());
    // The blank in the application does separate a program from its argument, unlike the blank in
    // the directory.
    const QByteArray description = R"({"application":"slave mox://h:1"})";
    client.send(moxDistributedMessage(moxDistributedMessage::NEWJOB, QString(), -2, description.size(),
                                      "json", description, {}));
    QCOMPARE(int(client.message()->method()), int(moxDistributedMessage::OKJOB));
    QTRY_COMPARE(fakes.calls("mpirun").size(), 1);
    QCOMPARE(fakes.calls("mpirun").first(), (QStringList{root + "/bin/slave", "mox://h:1"}));
}

// The holder listens on port 0, so the system picks a free port, and it keeps that port until the
// test ends. The server is sent to the same port and has to log the failure and exit with 1, not
// stay up without a socket.
void tst_moxDistributedServerDaemon::portInUse()
{
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, false, QProcessEnvironment::systemEnvironment(), holder.serverPort()));
    QVERIFY(server.finish());
    QVERIFY2(server.errors().contains("ERROR - ") && server.errors().contains("Can't listen on port"),
             qPrintable(server.errors()));
    QVERIFY(!server.errors().contains("Server daemon listening"));
    QCOMPARE(server.process().exitCode(), 1);
}

// The address is refused with --no-secret on the command line too, so the check does not hang on
// the handling of the secret.
void tst_moxDistributedServerDaemon::badListenAddress()
{
    moxDistributedServerProcess server;
    QProcess &process = server.process();
    process.start(moxDistributedServerProcess::program(),
                  {"--ssh", "--listen", "no.such/address", "--no-secret"});
    QVERIFY(server.finish());
    QVERIFY(server.errors().contains("Not an address to listen on"));
    QCOMPARE(process.exitCode(), 1);
}

// Goes through the RUN_SERVER program, where a missing manager is only logged and the server still
// listens, whereas the server program itself refuses to start. Every request then needs an answer
// of its own, so that no client is left waiting.
void tst_moxDistributedServerDaemon::withoutManagerThroughRun()
{
    moxDistributedServerProcess server;
    server.setProgram(QStringLiteral(RUN_SERVER));
    const quint16 port = moxDistributedFreePort();
    server.process().start(QStringLiteral(RUN_SERVER),
                           {"-p", QString::number(port), "--listen", "127.0.0.1", "--no-secret"});
    QVERIFY(server.waitFor("No manager set!"));
    QVERIFY(server.waitFor("Server daemon listening on port"));
    moxDistributedClient client(port);
    client.send(moxDistributedStatusRequest());
    // An empty status has size 0 and no content-type line.
    QVERIFY(client.expect(QByteArray("OK /status/\ncontent-size: 0\n\n")));
    client.send(QByteArray("PUT /job\ncontent-size: 2\ncontent-type: json\n\n{}"));
    // The reply is still OK, with ERROR in place of the job id, so a client has to look at the id
    // to notice the failure.
    QVERIFY(client.expect(QByteArray("OK /job/ERROR\ncontent-size: 0\n\n")));
    client.send(QByteArray("DELETE /job/5\ncontent-size: 0\n\n"));
    QVERIFY(client.expect(QByteArray("ERROR /deleted/5\ncontent-size: 0\n\n")));
    QCOMPARE(server.process().state(), QProcess::Running);
}

// The server serves 256 connections at a time. The loop opens them with i from 0 to 255, and the
// extra one is number 257, which has to be closed while the others go on working.
void tst_moxDistributedServerDaemon::connectionLimit()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}));
    // Holds the clients until the end of the test. A client destroyed earlier would close its
    // connection and free a place, and the extra one would then be accepted.
    std::vector<std::unique_ptr<moxDistributedClient>> clients;
    for (int i = 0; i < 256; ++i)
        clients.emplace_back(new moxDistributedClient(server.port()));
    // Each of them is served.
    clients.back()->send(moxDistributedStatusRequest());
    QCOMPARE(int(clients.back()->message()->method()), int(moxDistributedMessage::OKSTATUS));
    moxDistributedClient extra(server.port());
    QVERIFY(extra.closedByPeer());
    QVERIFY(server.waitFor("connections: closed"));
    // The oldest connection is asked after the refusal, to show that the newcomer was turned away
    // and no existing client was dropped for it.
    clients.front()->send(moxDistributedStatusRequest());
    QCOMPARE(int(clients.front()->message()->method()), int(moxDistributedMessage::OKSTATUS));
}

// Builds a main() on QCoreApplication, so the tests run without a display. The moc include after
// it is needed because the Q_OBJECT class is declared in this source file; QtTest finds the test
// slots through that meta-object.
QTEST_GUILESS_MAIN(tst_moxDistributedServerDaemon)
#include "tst_moxDistributedServerDaemon.moc"
