#ifndef MOXDISTRIBUTEDSERVERFIXTURE_H
#define MOXDISTRIBUTEDSERVERFIXTURE_H

// Test fixture: the server program as a child process on 127.0.0.1 (a free port), its standard
// error collected; clients are sockets of this process that send and check raw bytes.

#include <moxDistributed/moxDistributedAuthenticate>
#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedSocket>
#include <moxDistributed/moxDistributedWaits_p.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTcpServer>
#include <QTest>

#include <memory>

// A port nobody listens on right now.
inline quint16 moxDistributedFreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Writes the shared secret into the secret store under the configuration directory, owner-only.
inline QString moxDistributedWriteSecret(const QString &configDirectory, const QString &secret,
                                         QFile::Permissions permissions = QFile::ReadOwner |
                                                                          QFile::WriteOwner)
{
    const QString path = configDirectory + QStringLiteral("/orvane/mox-secret.ini");
    QDir().mkpath(configDirectory + QStringLiteral("/orvane"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write("[distributed]\nserver_secret=" + secret.toUtf8() + "\n");
    file.close();
    file.setPermissions(permissions);
    return path;
}

// The environment of a server whose resident memory a test measures: the address sanitizer keeps
// freed blocks in its quarantine, which would count every payload the daemon ever relayed.
inline QProcessEnvironment
moxDistributedMeasuredEnvironment(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
{
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                           QStringLiteral("quarantine_size_mb=0"));
    return environment;
}

class moxDistributedServerProcess
{
public:
    // Starts the program with "-p <port> --listen 127.0.0.1" and the extra arguments, and waits
    // for the line that says it listens (unless waitListening is false).
    bool start(const QStringList &arguments, bool waitListening = true,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
               quint16 port = 0)
    {
        m_port = port ? port : moxDistributedFreePort();
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(m_program);
        // Where the server finds no secret the test asks for the open loopback mode, unless it
        // tests the default.
        QStringList words = arguments;
        const QString secret =
            environment.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/orvane/mox-secret.ini");
        if (m_openWithoutSecret && !QFile::exists(secret))
            words << QStringLiteral("--no-secret");
        m_process.setArguments(QStringList{"-p", QString::number(m_port), "--listen", "127.0.0.1"} + words);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        return !waitListening || waitFor(QStringLiteral("Server daemon listening on port"));
    }
    ~moxDistributedServerProcess() { stop(); }

    static QString program()
    {
        return qEnvironmentVariable("KELVARA_BUILD_DIR") + QStringLiteral("/bin/moxDistributedServer");
    }
    void setProgram(const QString &path)
    {
        m_program = path;
        m_process.setProgram(path);
    }
    // False: a server without secret file starts as the program does by default (it makes one).
    void setOpenWithoutSecret(bool open) { m_openWithoutSecret = open; }
    QProcess &process() { return m_process; }
    quint16 port() const { return m_port; }

    // Standard error so far.
    QString errors()
    {
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_errors;
    }
    bool waitFor(const QString &text, int milliseconds = 20000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!errors().contains(text)) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return errors().contains(text);
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    int count(const QString &text) { return errors().count(text); }
    bool finish(int milliseconds = 20000)
    {
        const bool done = m_process.waitForFinished(milliseconds);
        errors();
        return done;
    }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(20000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    // The program's resident memory, in kB.
    qint64 residentKilobytes() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        return -1;
    }

private:
    QProcess m_process;
    QString m_program = program();
    QString m_errors;
    quint16 m_port = 0;
    bool m_openWithoutSecret = true;
};

// True where the test's registration runs the group against a server with a shared secret: the
// test writes one into its own configuration, which the server it starts then reads as well.
inline bool moxDistributedSecretRun()
{
    return qEnvironmentVariableIsSet("MOXDISTRIBUTED_TEST_SECRET");
}

inline void moxDistributedPrepareSecretRun()
{
    if (!moxDistributedSecretRun())
        return;
    moxDistributedWriteSecret(
        qEnvironmentVariable("XDG_CONFIG_HOME"),
        QString::fromLatin1(QByteArray::number(QRandomGenerator::system()->generate64())));
    // The handshake's 5000 ms wait for the challenge, longer for the clients on a loaded machine.
    moxDistributedWaits::setTestScale(4.0);
}

// A client socket of the test on 127.0.0.1; in a secret run it proves the secret first.
class moxDistributedClient
{
public:
    explicit moxDistributedClient(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(10000);
        if (moxDistributedSecretRun() && connected())
            moxDistributedAuthenticate(&socket);
    }
    bool connected() const { return socket.state() == QAbstractSocket::ConnectedState; }

    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        flush();
    }
    void send(moxDistributedMessage message)
    {
        socket.sendRequest(&message);
        flush();
    }
    void flush()
    {
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(10000)) {
        }
    }
    // Exactly count bytes, or what came before the wait ran out.
    QByteArray read(int count, int milliseconds = 10000)
    {
        QDeadlineTimer deadline(milliseconds);
        QByteArray bytes;
        while (bytes.size() < count) {
            bytes += socket.read(count - bytes.size());
            if (bytes.size() < count &&
                !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
        return bytes;
    }
    // True when the next bytes are exactly these (printed otherwise).
    bool expect(const QByteArray &expected, int milliseconds = 10000)
    {
        const QByteArray bytes = read(expected.size(), milliseconds);
        if (bytes != expected)
            qWarning("expected %s, received %s", expected.toPercentEncoding(" /:").constData(),
                     bytes.toPercentEncoding(" /:").constData());
        return bytes == expected;
    }
    // Whatever arrives within the wait.
    QByteArray readAll(int milliseconds = 300)
    {
        QByteArray bytes = socket.readAll();
        while (socket.waitForReadyRead(milliseconds))
            bytes += socket.readAll();
        return bytes;
    }
    std::unique_ptr<moxDistributedMessage> message()
    {
        return std::unique_ptr<moxDistributedMessage>(socket.parseRequest());
    }
    // True once the daemon has closed the connection.
    bool closedByPeer(int milliseconds = 10000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            socket.readAll();
            socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        }
        return socket.state() != QAbstractSocket::ConnectedState;
    }

    moxDistributedSocket socket;
};

inline QByteArray moxDistributedStatusRequest()
{
    return QByteArrayLiteral("GET /status\ncontent-size: 0\n\n");
}

inline QByteArray moxDistributedSetRank(const QByteArray &job, int rank)
{
    return "PUT /rank/" + job + "/" + QByteArray::number(rank) + "\ncontent-size: 0\n\n";
}

inline QByteArray moxDistributedData(const QByteArray &job, int rank, const QByteArray &payload,
                                     const QByteArray &type = "text");

// Registers the client and waits until the daemon has: a DATA to itself comes back.
inline bool moxDistributedRegister(moxDistributedClient &client, const QByteArray &job, int rank)
{
    client.send(moxDistributedSetRank(job, rank) + moxDistributedData(job, rank, "registered"));
    const std::unique_ptr<moxDistributedMessage> echo = client.message();
    return echo->method() == moxDistributedMessage::DATA && echo->content() == "registered";
}

inline QByteArray moxDistributedData(const QByteArray &job, int rank, const QByteArray &payload,
                                     const QByteArray &type)
{
    return "POST /data/" + job + "/" + QByteArray::number(rank) +
           "\ncontent-size: " + QByteArray::number(payload.size()) + "\ncontent-type: " + type + "\n\n" +
           payload;
}

#endif
