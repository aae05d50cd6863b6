// The daemon's deadlines, shortened: the daemon runs in the test process, whose wait scale makes
// its 30000 ms deadlines 600 ms; clients are sockets of the test on loopback.

#include "../moxDistributedServerFixture.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedServerDaemon>

#include <QTcpSocket>
#include <QtTest>

#include <algorithm>

namespace {

// 30000 ms become 600 ms.
constexpr double scale = 0.02;

// A socket of the test connected to the daemon, with a small receive window.
std::unique_ptr<QTcpSocket> connectTo(quint16 port)
{
    std::unique_ptr<QTcpSocket> socket(new QTcpSocket);
    socket->connectToHost(QHostAddress::LocalHost, port);
    socket->waitForConnected(10000);
    socket->setReadBufferSize(4096);
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    return socket;
}

int count(const QStringList &lines, const QString &text)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [&text](const QString &line) { return line.contains(text); }));
}

} // namespace

class tst_moxDistributedServerDeadlines : public QObject
{
    Q_OBJECT

private slots:
    void init() { moxDistributedWaits::setTestScale(scale); }
    void cleanup() { moxDistributedWaits::setTestScale(1.0); }
    void idleConnectionClosed_data();
    void idleConnectionClosed();
    void goneSenderReleasedAtTheDeadline();
};

void tst_moxDistributedServerDeadlines::idleConnectionClosed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("closedFor");
    QTest::newRow("nothing sent") << QByteArray() << "no complete message within 600 ms";
    QTest::newRow("one unknown message")
        << QByteArray("HELLO\ncontent-size: 0\n\n") << "no message for 600 ms";
    QTest::newRow("a submission, answered")
        << QByteArray("PUT /job\ncontent-size: 2\ncontent-type: json\n\n{}") << "no message for 600 ms";
    // A rank waits for its data, and a controller between its requests, as long as the job runs.
    QTest::newRow("a rank of a job") << moxDistributedSetRank("J", 0) << QString();
    QTest::newRow("a status request") << moxDistributedStatusRequest() << QString();
}

// Whatever it sent before, a connection that is neither a rank of a job nor a controller gives its
// slot back once it has been silent for the deadline (here without a secret, the open mode).
void tst_moxDistributedServerDeadlines::idleConnectionClosed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, closedFor);
    moxCoreLogCapture log(moxLog::Info);
    moxDistributedServerDaemon daemon(moxDistributedFreePort(), nullptr, QHostAddress::LocalHost);
    QVERIFY(daemon.isListening());
    const std::unique_ptr<QTcpSocket> client = connectTo(daemon.serverPort());
    QVERIFY(client->state() == QAbstractSocket::ConnectedState);
    client->write(bytes);
    if (closedFor.isEmpty()) {
        QTest::qWait(1500);
        QCOMPARE(client->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(count(log.messages(), "Connection closed"), 0);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(client->state() != QAbstractSocket::ConnectedState, 5000);
    QTRY_COMPARE(count(log.messages(), closedFor), 1);
    QCOMPARE(count(log.messages(), "Connection closed"), 1);
}

// A sender that went while held back for a reader that reads nothing gives its slot back at the
// message deadline; what it sent and the daemon did not take goes with it.
void tst_moxDistributedServerDeadlines::goneSenderReleasedAtTheDeadline()
{
    moxCoreLogCapture log(moxLog::Info);
    moxDistributedServerDaemon daemon(moxDistributedFreePort(), nullptr, QHostAddress::LocalHost);
    const std::unique_ptr<QTcpSocket> reader = connectTo(daemon.serverPort());
    const std::unique_ptr<QTcpSocket> sender = connectTo(daemon.serverPort());
    reader->write(moxDistributedSetRank("G", 5));
    sender->write(moxDistributedSetRank("G", 1) + moxDistributedData("G", 5, QByteArray(16 << 20, 'g')));
    QTRY_VERIFY_WITH_TIMEOUT(sender->bytesToWrite() == 0, 10000);
    // The first is queued for the reader beyond the bound: the second waits in the daemon.
    sender->write(moxDistributedData("G", 5, QByteArray(1024, 'h')));
    QTRY_VERIFY(sender->bytesToWrite() == 0);
    QTest::qWait(100);
    sender->abort();
    QTRY_COMPARE_WITH_TIMEOUT(
        count(log.messages(), "gone, and what it sent not taken by its reader within 600 ms"), 1, 5000);
    QTRY_COMPARE(count(log.messages(), "Connection closed"), 1);
    QCOMPARE(reader->state(), QAbstractSocket::ConnectedState);
}

QTEST_GUILESS_MAIN(tst_moxDistributedServerDeadlines)
#include "tst_moxDistributedServerDeadlines.moc"
