// The shared-secret handshake between the server program and its clients.

#include "../moxDistributedFakeTools.h"
#include "../moxDistributedServerFixture.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedAuthenticate>
#include <moxDistributed/moxDistributedAuthentication_p.h>
#include <moxDistributed/moxDistributedWaits_p.h>

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// The server's own configuration directory, so that its secret can differ from the client's.
QProcessEnvironment serverEnvironment(const QString &configDirectory)
{
    // Starts from this process's environment, so that PATH and the rest stay as they are and just
    // the configuration directory differs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", configDirectory);
    return environment;
}

QString clientConfig()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

// Reads the challenge and answers it with the MAC of the secret; the client nonce into *clientNonce.
QByteArray answerChallenge(moxDistributedClient &client, const QByteArray &secret, QString *serverNonce,
                           QString *clientNonce)
{
    const auto challenge = client.message();
    // On any other message the result is empty and both nonces are left untouched.
    if (challenge->method() != moxDistributedMessage::AUTHCHALLENGE)
        return QByteArray();
    *serverNonce = challenge->jobid();
    *clientNonce = moxDistributedAuthentication::nonce();
    // The MAC covers the role "client" and both nonces, which ties the answer to the challenge of
    // this connection. The client nonce travels in clear after the MAC, because the server needs
    // it to compute the same value. The bytes are returned so that a test can send them again.
    const QByteArray bytes = "AUTH /response/" +
                             moxDistributedAuthentication::mac(secret, "client", *serverNonce, *clientNonce) +
                             "/" + clientNonce->toLatin1() + "\ncontent-size: 0\n\n";
    client.send(bytes);
    return bytes;
}

} // namespace

// The server is a separate process that reads its secret from m_serverConfig, while the client
// code runs in this process and reads from its own XDG_CONFIG_HOME. A test therefore gives the
// sides equal, different or missing secrets by the files it writes before starting the server.
// Both places are empty of secrets when a test begins.
class tst_moxDistributedServerAuthentication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rightSecret();
    void wrongSecret();
    void statusWithoutResponse();
    void payloadBeforeAuthentication();
    void responseReplayed();
    void listenerWithoutTheSecret();
    void controllerHostSecret();
    void secretFileOthersCanRead();
    void clientSecretFileOthersCanRead();
    void serverWithoutSecret();
    void secretByDefault();
    void secretReadAsWritten_data();
    void secretReadAsWritten();
    void secretFileRefused_data();
    void secretFileRefused();
    void shortSecretWarned();
    void clientWithSecretAgainstServerWithout();
    void waitingForAuthenticationBounded();

private:
    // Replaced in init(), so a secret or link written by one test is gone in the next.
    std::unique_ptr<QTemporaryDir> m_serverConfig;
};

void tst_moxDistributedServerAuthentication::init()
{
    m_serverConfig.reset(new QTemporaryDir);
    QFile::remove(clientConfig() + "/orvane/mox-secret.ini");
    // Keeps tests that run into a timeout short. The scale is global to the process, so cleanup()
    // sets it back to 1.0.
    moxDistributedWaits::setTestScale(0.2);
}

void tst_moxDistributedServerAuthentication::cleanup()
{
    moxDistributedWaits::setTestScale(1.0);
}

void tst_moxDistributedServerAuthentication::rightSecret()
{
    moxDistributedWriteSecret(m_serverConfig->path(), "s3cret");
    moxDistributedWriteSecret(clientConfig(), "s3cret");
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    QVERIFY(!server.errors().contains("no shared secret set"));
    moxDistributedClient client(server.port());
    // The handshake comes before the first request: a server with a secret closes a connection
    // that asks for anything earlier.
    QVERIFY(moxDistributedAuthenticate(&client.socket));
    client.send(moxDistributedStatusRequest());
    QCOMPARE(int(client.message()->method()), int(moxDistributedMessage::OKSTATUS));
    // The server's log must not reveal the secret, even after a successful handshake.
    QVERIFY(!server.errors().contains(QLatin1String("s3cret")));
}

void tst_moxDistributedServerAuthentication::wrongSecret()
{
    moxDistributedWriteSecret(m_serverConfig->path(), "right");
    moxDistributedWriteSecret(clientConfig(), "wrong");
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    moxCoreLogCapture log(moxLog::Warn);
    moxDistributedClient client(server.port());
    QVERIFY(!moxDistributedAuthenticate(&client.socket));
    // The refusal is checked on both sides. The server's output comes through a pipe and may lag
    // behind the client's result, hence the wait.
    QVERIFY(server.waitFor("authentication failed"));
    QVERIFY(!client.connected());
}

void tst_moxDistributedServerAuthentication::statusWithoutResponse()
{
    moxDistributedWriteSecret(m_serverConfig->path(), "s");
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    moxDistributedClient client(server.port());
    // Takes the challenge out of the stream, so that the empty read below proves that the status
    // request got no answer.
    QCOMPARE(int(client.message()->method()), int(moxDistributedMessage::AUTHCHALLENGE));
    client.send(moxDistributedStatusRequest());
    QVERIFY(client.closedByPeer());
    QVERIFY(client.socket.readAll().isEmpty());
    QVERIFY(server.waitFor("message before authentication"));
}

void tst_moxDistributedServerAuthentication::payloadBeforeAuthentication()
{
    moxDistributedWriteSecret(m_serverConfig->path(), "s");
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    // One connection is opened before measuring, so that what the server allocates for its first
    // client is already in the baseline.
    moxDistributedClient warm(server.port());
    QCOMPARE(int(warm.message()->method()), int(moxDistributedMessage::AUTHCHALLENGE));
    const qint64 residentBefore = server.residentKilobytes();
    QVERIFY(residentBefore > 0);
    // Only the handshake's size-0 response is read before authentication: a larger size line
    // closes the connection at once, before its payload is taken.
    std::vector<std::unique_ptr<moxDistributedClient>> peers;
    for (int i = 0; i < 4; ++i) {
        peers.emplace_back(new moxDistributedClient(server.port()));
        // The header announces 268435000 bytes, but 16 MiB are sent by each peer. Over four peers
        // that is 64 MiB, or 65536 kB, which would show in the server's memory if it took the
        // payloads in.
        peers.back()->socket.write("GET /status\ncontent-size: 268435000\ncontent-type: t\n\n" +
                                   QByteArray(16 * 1024 * 1024, 'u'));
    }
    for (auto &peer : peers)
        QVERIFY(peer->closedByPeer());
    const qint64 grown = server.residentKilobytes() - residentBefore;
    qInfo("resident memory grown by %lld kB", grown);
    // The limit of 32768 kB is half of what the peers send, which leaves room for ordinary growth
    // and still catches buffered payloads.
    QVERIFY2(grown < 32 * 1024, qPrintable(QString::number(grown) + " kB"));
    QVERIFY2(server.waitFor("payload size beyond 0 bytes: content-size: 268435000 before authentication"),
             qPrintable(server.errors().right(2000)));
    // Four, not five: the first client has stayed silent since its challenge and is still
    // connected.
    QTRY_COMPARE(server.count("Connection closed"), 4);
    // An authenticated client still sends payloads.
    moxDistributedWriteSecret(clientConfig(), "s");
    moxDistributedClient client(server.port());
    QVERIFY(moxDistributedAuthenticate(&client.socket));
    // The rank has to be set first: it makes this client rank 0 of job A, the receiver of the
    // data, so its own 1048576 bytes come back to it.
    client.send(moxDistributedSetRank("A", 0) + moxDistributedData("A", 0, QByteArray(1 << 20, 'a')));
    QCOMPARE(client.message()->content(), QByteArray(1 << 20, 'a'));
}

void tst_moxDistributedServerAuthentication::responseReplayed()
{
    moxDistributedWriteSecret(m_serverConfig->path(), "s");
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    moxDistributedClient first(server.port());
    QString serverNonce, clientNonce;
    // Answers by hand instead of through moxDistributedAuthenticate(), because the exact bytes and
    // both nonces are needed below.
    const QByteArray response = answerChallenge(first, "s", &serverNonce, &clientNonce);
    const auto proof = first.message();
    QCOMPARE(int(proof->method()), int(moxDistributedMessage::AUTHRESPONSE));
    // The server proves the secret over the same nonces but with the role "server", so its proof
    // differs from the client's MAC and neither can stand in for the other.
    QCOMPARE(proof->jobid().toLatin1(),
             moxDistributedAuthentication::mac("s", "server", serverNonce, clientNonce));

    moxDistributedClient second(server.port());
    QCOMPARE(int(second.message()->method()), int(moxDistributedMessage::AUTHCHALLENGE));
    // The response was right for the first connection, but this one was challenged with a new
    // nonce, so the MAC no longer fits. The status request sent along with it must not be served.
    second.send(response + moxDistributedStatusRequest());
    QVERIFY(second.closedByPeer());
    QVERIFY(server.waitFor("authentication failed"));
    // The first connection is still served.
    first.send(moxDistributedStatusRequest());
    QCOMPARE(int(first.message()->method()), int(moxDistributedMessage::OKSTATUS));
}

void tst_moxDistributedServerAuthentication::listenerWithoutTheSecret()
{
    moxDistributedWriteSecret(clientConfig(), "s");
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    moxDistributedClient client(listener.serverPort());
    // The listener lives in this same thread, so the connection is accepted by a blocking call and
    // not by the event loop.
    QVERIFY(listener.waitForNewConnection(5000));
    QTcpSocket *peer = listener.nextPendingConnection();
    // A listener that does not know the secret can only guess the proof.
    peer->write("AUTH /challenge/" + moxDistributedAuthentication::nonce().toLatin1() +
                "\ncontent-size: 0\n\n" + "AUTH /response/" +
                moxDistributedAuthentication::mac("guess", "server", "a", "b") + "\ncontent-size: 0\n\n");
    // Pushes the bytes out now; nothing would flush the peer's buffer while the client waits.
    peer->waitForBytesWritten(5000);
    moxCoreLogCapture log(moxLog::Warn);
    QVERIFY(!moxDistributedAuthenticate(&client.socket, "localhost"));
    QVERIFY(moxDistributedLogged(log.messages(),
                                 "WARN  - bool moxDistributedAuthenticate(moxDistributedSocket*, "
                                 "QString) the server did not prove the shared secret"));
    QVERIFY(!client.connected());
}

void tst_moxDistributedServerAuthentication::controllerHostSecret()
{
    moxDistributedWriteSecret(m_serverConfig->path(), "for this host");
    const QString file = moxDistributedWriteSecret(clientConfig(), "general");
    {
        QSettings settings(file, QSettings::IniFormat);
        // The key with the host name in front goes before the general server_secret, which stays
        // in the file with another value.
        settings.setValue("distributed/127.0.0.1_server_secret", "for this host");
    }
    // Writing through QSettings can change the file's mode, and a secret file that others may read
    // is refused.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    moxDistributedClient client(server.port());
    QVERIFY(moxDistributedAuthenticate(&client.socket, "127.0.0.1"));
    moxDistributedClient other(server.port());
    // There is no key for this host, so the client falls back to "general", which the server does
    // not share.
    QVERIFY(!moxDistributedAuthenticate(&other.socket, "elsewhere"));
}

void tst_moxDistributedServerAuthentication::secretFileOthersCanRead()
{
    const QString file = moxDistributedWriteSecret(m_serverConfig->path(), "s",
                                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    moxDistributedServerProcess server;
    // The second argument is false in the tests where the server is expected to exit instead of
    // listening; finish() then waits for the exit.
    QVERIFY(server.start({"--ssh"}, false, serverEnvironment(m_serverConfig->path())));
    QVERIFY(server.finish());
    QCOMPARE(server.process().exitCode(), 1);
    QVERIFY(server.errors().contains("ERROR - "));
    QVERIFY2(server.errors().contains(file), qPrintable(server.errors()));
    // The refusal comes before the port is opened, so no client can reach a server whose secret
    // others can read.
    QVERIFY(!server.errors().contains("Server daemon listening"));
}

void tst_moxDistributedServerAuthentication::clientSecretFileOthersCanRead()
{
    // Being readable by the group is enough for a refusal; the server test above uses the bit for
    // others. This server has no secret, so the failure comes from the client alone.
    const QString file = moxDistributedWriteSecret(clientConfig(), "s",
                                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    moxCoreLogCapture log(moxLog::Warn);
    moxDistributedClient client(server.port());
    QVERIFY(!moxDistributedAuthenticate(&client.socket));
    QVERIFY(moxDistributedLogged(log.messages(), "ERROR - secret file \"" + file + "\""));
    QVERIFY(!client.connected());
}

void tst_moxDistributedServerAuthentication::serverWithoutSecret()
{
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    QVERIFY(server.errors().contains("no shared secret set: only local peers are accepted"));
    moxDistributedClient client(server.port());
    // No secret on either side: the protocol's own bytes, from the first byte on.
    QVERIFY(moxDistributedAuthenticate(&client.socket));
    client.send(moxDistributedStatusRequest());
    QVERIFY(client.expect("OK /status/\ncontent-size: "));
}

void tst_moxDistributedServerAuthentication::secretByDefault()
{
    // The server of this test's own user: it makes the secret where this process reads it.
    const QString file = clientConfig() + "/orvane/mox-secret.ini";
    QVERIFY(!QFile::exists(file));
    QByteArray secret;
    {
        moxDistributedServerProcess server;
        // With false the server makes a secret when it finds no file; the tests that leave this
        // out get a server that runs without one.
        server.setOpenWithoutSecret(false);
        // No environment is passed, so the server uses the configuration directory of this
        // process, where the client looks as well.
        QVERIFY(server.start({"--ssh"}));
        QVERIFY(!server.errors().contains("no shared secret set"));
        QVERIFY(QFile::exists(file));
        // Qt reports the rights of the current user beside those of the owner. They are masked
        // out, so that the comparison is about owner, group and others: read and write for the
        // owner and nothing more.
        QCOMPARE(QFileInfo(file).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(moxDistributedAuthentication::readSecret(QString(), &secret),
                 moxDistributedAuthentication::Found);
        QCOMPARE(secret.size(), 64);
        QVERIFY(!server.errors().contains(QString::fromLatin1(secret)));
        // A peer without it gets nothing but the challenge.
        moxDistributedClient stranger(server.port());
        QCOMPARE(int(stranger.message()->method()), int(moxDistributedMessage::AUTHCHALLENGE));
        stranger.send(moxDistributedStatusRequest());
        QVERIFY(stranger.closedByPeer());
        QVERIFY(stranger.socket.readAll().isEmpty());
        // A client of the same user reads it.
        moxDistributedClient client(server.port());
        QVERIFY(moxDistributedAuthenticate(&client.socket));
        client.send(moxDistributedStatusRequest());
        QCOMPARE(int(client.message()->method()), int(moxDistributedMessage::OKSTATUS));
    }
    // The next start keeps it.
    moxDistributedServerProcess again;
    again.setOpenWithoutSecret(false);
    QVERIFY(again.start({"--ssh"}));
    QByteArray kept;
    // Read again after the second start: a secret made anew would lock out clients that hold the
    // first one.
    moxDistributedAuthentication::readSecret(QString(), &kept);
    QCOMPARE(kept, secret);
    // The open mode only when asked for, with a Warn line.
    moxDistributedServerProcess open;
    QVERIFY(open.start({"--ssh", "--no-secret"}, true, serverEnvironment(m_serverConfig->path())));
    QVERIFY(open.errors().contains("WARN  - "));
    QVERIFY(open.errors().contains("started with --no-secret"));
    // The open mode must not leave a secret file behind, since the directory was empty before this
    // start.
    QVERIFY(!QFile::exists(m_serverConfig->path() + "/orvane/mox-secret.ini"));
    moxDistributedClient plain(open.port());
    plain.send(moxDistributedStatusRequest());
    QVERIFY(plain.expect("OK /status/\ncontent-size: "));
}

namespace {

// Writes the bytes as the secret file under the configuration directory, owner-only.
QString writeSecretFile(const QString &configDirectory, const QByteArray &bytes)
{
    // Called for the directory, the file and its owner-only mode; truncating below replaces the
    // content and keeps that mode.
    const QString path = moxDistributedWriteSecret(configDirectory, QString());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A missing file, a dangling link and a directory all give an empty result, so a comparison
    // before and after works for them too.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_moxDistributedServerAuthentication::secretReadAsWritten_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("secret");
    // QSettings would read the commas as a list of four values. The secret has to come back as the
    // one text that stands in the file.
    QTest::newRow("commas") << QByteArray("[distributed]\nserver_secret=correct,horse,battery,staple\n")
                            << QByteArray("correct,horse,battery,staple");
    QTest::newRow("semicolon") << QByteArray("[distributed]\nserver_secret=abc;def ghi;jkl\n")
                               << QByteArray("abc;def ghi;jkl");
    QTest::newRow("quotes are part of it") << QByteArray("[distributed]\nserver_secret=\"a,b\"-long-enough\n")
                                           << QByteArray("\"a,b\"-long-enough");
    // Blanks around the equal sign and at the line's end are dropped, with the CR, while those
    // inside the secret stay.
    QTest::newRow("blanks around, CR LF lines")
        << QByteArray("[distributed]\r\nserver_secret =  spaced out secret text \r\n")
        << QByteArray("spaced out secret text");
    // The value in [other] does not count, the line "server_secret 5f2a9c" has no equal sign and
    // is passed over, and front_server_secret is a different key. The last line is split at its
    // first equal sign, so the others belong to the secret.
    QTest::newRow("comments, a line without =, other groups")
        << QByteArray("; my keys\n[other]\nserver_secret=not this one\n[distributed]\n# from the admin\n"
                      "server_secret 5f2a9c\nfront_server_secret=of the front end\n"
                      "server_secret=the=one=after=the=first=equal\n")
        << QByteArray("the=one=after=the=first=equal");
}

void tst_moxDistributedServerAuthentication::secretReadAsWritten()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, secret);
    const QString path = writeSecretFile(m_serverConfig->path(), file);
    // The same bytes go to the client's side, so that the parser in this process and the one in
    // the server have to agree for the handshake to succeed.
    writeSecretFile(clientConfig(), file);
    QByteArray read;
    QCOMPARE(moxDistributedAuthentication::readSecret(QString(), &read), moxDistributedAuthentication::Found);
    QCOMPARE(read, secret);
    moxDistributedServerProcess server;
    server.setOpenWithoutSecret(false);
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    // The server proves the same secret, and leaves its file as it was.
    moxDistributedClient client(server.port());
    QVERIFY(moxDistributedAuthenticate(&client.socket));
    client.send(moxDistributedStatusRequest());
    QCOMPARE(int(client.message()->method()), int(moxDistributedMessage::OKSTATUS));
    QCOMPARE(contentOf(path), file);
}

void tst_moxDistributedServerAuthentication::secretFileRefused_data()
{
    // The kind selects what secretFileRefused() puts at the secret's path; the reason is the text
    // expected after that path in the error.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("host keys only") << "host keys" << "holds no server_secret";
    QTest::newRow("empty file") << "empty" << "holds no server_secret";
    QTest::newRow("symbolic link to a secret file") << "link" << "is a symbolic link";
    QTest::newRow("dangling symbolic link") << "dangling" << "is a symbolic link";
    QTest::newRow("directory") << "directory" << "is not a regular file";
}

void tst_moxDistributedServerAuthentication::secretFileRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = m_serverConfig->path() + "/orvane/mox-secret.ini";
    QDir().mkpath(m_serverConfig->path() + "/orvane");
    // Lies outside the orvane directory, so that just the link stands at the secret's path.
    const QString target = m_serverConfig->filePath("target.ini");
    // Holds a secret for the host "front" but no general one. A server that filled in its own
    // would alter a file the user keeps by hand.
    const QByteArray hostKeys = "; my cluster keys\n[distributed]\nfront_server_secret=0123456789abcdef\n";
    if (kind == "host keys")
        writeSecretFile(m_serverConfig->path(), hostKeys);
    else if (kind == "empty")
        writeSecretFile(m_serverConfig->path(), QByteArray());
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(path));
    if (kind == "link" || kind == "dangling") {
        if (kind == "link") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The target is a valid secret of 20 characters with owner-only rights, so the link
            // itself is the sole ground for refusal.
            file.write("[distributed]\nserver_secret=0123456789abcdef0123\n");
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        // For "dangling" the target was never created; the link is made all the same.
        QVERIFY(QFile::link(target, path));
    }
    const QByteArray before = contentOf(kind == "link" ? target : path);
    moxDistributedServerProcess server;
    // In this mode a missing file makes the server create one, as secretByDefault() shows. A file
    // that is there but unusable has to stop the start instead of being replaced.
    server.setOpenWithoutSecret(false);
    QVERIFY(server.start({"--ssh"}, false, serverEnvironment(m_serverConfig->path())));
    QVERIFY(server.finish());
    QCOMPARE(server.process().exitCode(), 1);
    QVERIFY(server.errors().contains("ERROR - "));
    // The message names the path of the link and not that of its target.
    QVERIFY2(server.errors().contains("secret file \"" + path + "\" " + reason), qPrintable(server.errors()));
    QVERIFY(!server.errors().contains("listening"));
    // Nothing was written: the file, the link and its target are as they were.
    QCOMPARE(QFileInfo(path).isSymLink(), kind == "link" || kind == "dangling");
    QCOMPARE(contentOf(kind == "link" ? target : path), before);
    // For the dangling link this shows that the server did not create the target by writing
    // through the link.
    QCOMPARE(QFileInfo::exists(target), kind == "link");
}

void tst_moxDistributedServerAuthentication::shortSecretWarned()
{
    writeSecretFile(m_serverConfig->path(), "[distributed]\nserver_secret=a\n");
    moxDistributedServerProcess server;
    server.setOpenWithoutSecret(false);
    // A secret of 1 character is below the 16 asked for, but it draws a warning and the server
    // still starts.
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    QVERIFY(server.errors().contains("WARN  - "));
    QVERIFY2(server.errors().contains("secret file \"" + m_serverConfig->path() + "/orvane/mox-secret.ini\" : "
                                      "the secret has 1 characters, fewer than 16 are easy to guess"),
             qPrintable(server.errors()));
}

void tst_moxDistributedServerAuthentication::clientWithSecretAgainstServerWithout()
{
    moxDistributedWriteSecret(clientConfig(), "s");
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    moxCoreLogCapture log(moxLog::Warn);
    moxDistributedClient client(server.port());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!moxDistributedAuthenticate(&client.socket));
    // A server without a secret sends no challenge, so the client gives up after its full, scaled
    // wait. The 50 ms allow for timers that fire a little early.
    QVERIFY(timer.elapsed() >= moxDistributedWaits::scaled(moxDistributedWaits::authChallenge) - 50);
    QVERIFY(moxDistributedLogged(log.messages(),
                                 "WARN  - bool moxDistributedAuthenticate(moxDistributedSocket*, "
                                 "QString) no authentication challenge from the server"));
}

// Peers that never prove the secret hold few slots: at most 64 wait at once, and of one address
// those beyond 8 that have waited a second are closed; a client with the secret is served meanwhile.
void tst_moxDistributedServerAuthentication::waitingForAuthenticationBounded()
{
    moxDistributedWriteSecret(m_serverConfig->path(), "s");
    moxDistributedWriteSecret(clientConfig(), "s");
    moxDistributedServerProcess server;
    QVERIFY(server.start({"--ssh"}, true, serverEnvironment(m_serverConfig->path())));
    std::vector<std::unique_ptr<QTcpSocket>> waiting;
    // All 80 come from the loopback address, so they exceed both the 64 that may wait in total and
    // the 8 for one address.
    for (int i = 0; i < 80; ++i) {
        waiting.emplace_back(new QTcpSocket);
        waiting.back()->connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(waiting.back()->waitForConnected(10000));
    }
    // Counts anew at each call. The sockets learn of a close while the event loop runs, which the
    // polling below does between its tries.
    const auto open = [&waiting]() {
        return std::count_if(waiting.begin(), waiting.end(), [](const std::unique_ptr<QTcpSocket> &socket) {
            return socket->state() == QAbstractSocket::ConnectedState;
        });
    };
    // The cast gives the expected value the type that count_if returns, since QCOMPARE wants both
    // sides of one type.
    QTRY_COMPARE_WITH_TIMEOUT(open(), std::ptrdiff_t(8), 10000);
    QVERIFY(server.errors().contains("more than 8 connections of the address waiting for authentication"));
    // Eight peers of the same address are still waiting, so this client is one too many, yet it
    // proves the secret well within the second it is granted.
    moxDistributedClient client(server.port());
    QVERIFY(moxDistributedAuthenticate(&client.socket));
    client.send(moxDistributedStatusRequest());
    QCOMPARE(int(client.message()->method()), int(moxDistributedMessage::OKSTATUS));
}

QTEST_GUILESS_MAIN(tst_moxDistributedServerAuthentication)
#include "tst_moxDistributedServerAuthentication.moc"
