// The job protocol's bytes over a loopback socket pair in this process.

#include "../moxDistributedFakeTools.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedArguments>
#include <moxDistributed/moxDistributedAuthentication_p.h>
#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedSocket>
#include <moxDistributed/moxDistributedWaits_p.h>

#include <QTcpServer>
#include <QtTest>

#include <chrono>
#include <memory>
#include <sys/socket.h>
#include <thread>

namespace {

using Headers = QHash<QString, QString>;

// Accepts one connection as a protocol socket.
class PairServer : public QTcpServer
{
public:
    // Null until a connection has come in. The server is the parent and deletes the socket, so
    // users must not delete it.
    moxDistributedSocket *accepted = nullptr;

protected:
    // Replaces Qt's own handling, which would create a plain QTcpSocket. The socket is not added
    // to the pending connections, so it is reached through accepted and not through
    // nextPendingConnection().
    void incomingConnection(qintptr descriptor) override
    {
        accepted = new moxDistributedSocket(this);
        accepted->setSocketDescriptor(descriptor);
    }
};

// A connected pair on 127.0.0.1: writer (a protocol socket) and reader.
struct Pair
{
    // The order matters. Port 0 lets the system choose a free port, which serverPort() knows only
    // after listen(). The system completes the connection while it is still waiting to be
    // accepted, so one thread can first wait on the writer and then on the server. Only that
    // second wait fills accepted. Results are not checked here; without a connection the reader
    // stays null.
    Pair()
    {
        server.listen(QHostAddress::LocalHost, 0);
        writer.connectToHost(QHostAddress::LocalHost, server.serverPort());
        writer.waitForConnected(5000);
        server.waitForNewConnection(5000);
        reader = server.accepted;
    }
    // Sends raw bytes and waits for them to leave.
    void send(const QByteArray &bytes)
    {
        writer.write(bytes);
        // One wait may write only a part, so this repeats until the buffer is empty. A failed or
        // timed out wait ends the loop as well.
        while (writer.bytesToWrite() > 0 && writer.waitForBytesWritten(5000)) {
        }
    }
    // The caller takes ownership of the parsed message. Parsing blocks this thread, so the bytes
    // must have been sent before or must come from another thread, as with SlowWriter.
    std::unique_ptr<moxDistributedMessage> parse()
    {
        return std::unique_ptr<moxDistributedMessage>(reader->parseRequest());
    }
    // What the reader receives within a short wait.
    QByteArray received()
    {
        QByteArray bytes;
        // Ends only after 200 ms without new data. Bytes sent beyond the expected ones are
        // therefore collected too and make an exact comparison fail.
        while (reader->waitForReadyRead(200))
            bytes += reader->readAll();
        return bytes;
    }

    // Declared first and so destroyed last: the writer goes before the server, and the server then
    // deletes the reader, its child.
    PairServer server;
    moxDistributedSocket writer;
    moxDistributedSocket *reader = nullptr;
};

// Writes pieces from another thread, with pauses between them, while this thread parses.
class SlowWriter
{
public:
    // The lambda copies the descriptor and the pieces, so the thread does not depend on the
    // constructor's arguments. It uses the system's send() on the descriptor because a Qt socket
    // object may only be used from its own thread.
    SlowWriter(qintptr descriptor, QList<QByteArray> pieces, int pauseMs)
        : m_thread([descriptor, pieces, pauseMs]() {
              for (const QByteArray &piece : pieces) {
                  // The pause comes before each piece, the first included. MSG_NOSIGNAL below
                  // turns a connection closed by the peer into an error result; otherwise SIGPIPE
                  // would end the test process.
                  std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
                  ::send(int(descriptor), piece.constData(), size_t(piece.size()), MSG_NOSIGNAL);
              }
          })
    {
    }
    // Leaving the scope waits until all pieces are written. Destroying a running std::thread
    // without join would terminate the program. The Pair that owns the descriptor must outlive
    // this object.
    ~SlowWriter() { m_thread.join(); }

private:
    std::thread m_thread;
};

// QHash has no fixed order, so the keys are sorted to get comparable text. Capitals sort before
// small letters: Tag 3 and b 2 give "Tag=3;b=2", and no headers give empty text.
QString headersText(const Headers &headers)
{
    QStringList keys = headers.keys();
    keys.sort();
    QStringList parts;
    for (const QString &key : keys)
        parts << key + QLatin1Char('=') + headers.value(key);
    return parts.join(QLatin1Char(';'));
}

} // namespace

// Nearly all socket tests create a Pair of their own and drive one side of it: writer() compares
// the bytes sendRequest() puts on the wire, the others feed bytes and look at what parseRequest()
// returns. The scale of the waits is shared by all tests, so it is set and reset around each run.
class tst_moxDistributedProtocol : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row. The small scale
    // keeps cases in which bytes never arrive, such as shortPayload, from waiting out the full
    // time.
    void init() { moxDistributedWaits::setTestScale(0.01); }
    // Also runs after a failed test, so a test that changes the scale need not restore it.
    void cleanup() { moxDistributedWaits::setTestScale(1.0); }

    void defaultMessageIsNoMethod();
    void requestLine_data();
    void requestLine();
    void writer_data();
    void writer();
    void parser_data();
    void parser();
    void twoMessagesInOneSegment();
    void headerBlockInThreeWrites();
    void payloadInOneByteWrites();
    void shortPayload();
    void limits_data();
    void limits();
    void arguments_data();
    void arguments();
    void localPeers_data();
    void localPeers();
    void nonceAndMac();
};

// A default message must not pass for a real one: its method is outside the known ones and its
// text fields are empty.
void tst_moxDistributedProtocol::defaultMessageIsNoMethod()
{
    moxDistributedMessage message;
    QVERIFY(!moxDistributedMessage::isKnown(message.method()));
    QVERIFY(message.jobid().isEmpty() && message.type().isEmpty() && message.content().isEmpty());
    QVERIFY(message.headers().isEmpty());
}

// Methods are given as plain numbers, which pins the numbering as well as the text. The job id "x"
// and the rank -2 are fillers in rows whose request line does not use them; "GET /status" shows
// that they stay out.
void tst_moxDistributedProtocol::requestLine_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("jobid");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QString>("line");
    QTest::newRow("STATUS") << 0 << "x" << -2 << "GET /status\n";
    QTest::newRow("OKSTATUS") << 1 << "x" << -2 << "OK /status/x\n";
    QTest::newRow("NEWJOB") << 2 << "x" << -2 << "PUT /job\n";
    QTest::newRow("OKJOB") << 3 << "812" << -2 << "OK /job/812\n";
    QTest::newRow("DELJOB") << 4 << "12" << -2 << "DELETE /job/12\n";
    QTest::newRow("OKDEL") << 5 << "12" << -2 << "OK /deleted/12\n";
    QTest::newRow("ERRORDEL") << 6 << "12" << -2 << "ERROR /deleted/12\n";
    QTest::newRow("STARTJOB") << 7 << "unknown" << -2 << "STARTED /job/unknown\n";
    QTest::newRow("ENDJOB") << 8 << "unknown" << -2 << "ENDED /job/unknown\n";
    QTest::newRow("DATA to the remote node") << 9 << "7" << -3 << "POST /data/7/-3\n";
    QTest::newRow("SETRANK") << 10 << "42" << 0 << "PUT /rank/42/0\n";
    QTest::newRow("STOP") << 11 << "x" << -2 << "DELETE /\n";
    // For the two AUTH lines the job id field carries the value, and a slash inside it is copied
    // as it is.
    QTest::newRow("challenge") << 12 << "00ff" << -2 << "AUTH /challenge/00ff\n";
    QTest::newRow("response") << 13 << "ab/cd" << -2 << "AUTH /response/ab/cd\n";
    // A number outside the protocol leaves nothing but the line feed.
    QTest::newRow("unsupported") << 99 << "x" << -2 << "\n";
}

void tst_moxDistributedProtocol::requestLine()
{
    QFETCH(int, method);
    QFETCH(QString, jobid);
    QFETCH(int, rank);
    QFETCH(QString, line);
    moxCoreLogCapture log(moxLog::Warn);
    const moxDistributedMessage message(moxDistributedMessage::Method(method), jobid, qint16(rank), 0,
                                        QString(), QByteArray(), {});
    QCOMPARE(message.req(), line);
    // Compares in both directions: the warning is required for 99 and forbidden for all other
    // rows.
    QCOMPARE(moxDistributedLogged(log.messages(), "WARN  - Unsupported method"), method == 99);
    if (method == 9)
        QCOMPARE(message.req().size(), 16); // 15 characters and the LF
}

// The size field decides the form. Above 0 come the size, type and header lines, a blank line and
// the payload; at 0 only the size line and the blank line; below 0 the payload directly after the
// request line.
void tst_moxDistributedProtocol::writer_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("jobid");
    QTest::addColumn<int>("rank");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<QByteArray>("bytes");

    // 12 bytes of request line, 16 of size line and 1 for the blank line make 29. The line feeds
    // are included.
    QTest::newRow("STATUS, 29 bytes") << 0 << QString() << -2 << qint64(0) << QString() << QByteArray()
                                      << Headers() << QByteArray("GET /status\ncontent-size: 0\n\n");
    QTest::newRow("OKSTATUS") << 1 << QString() << -2 << qint64(2) << "json" << QByteArray("{}") << Headers()
                              << QByteArray("OK /status/\ncontent-size: 2\ncontent-type: json\n\n{}");
    QTest::newRow("OKJOB") << 3 << "812" << -2 << qint64(0) << "json" << QByteArray() << Headers()
                           << QByteArray("OK /job/812\ncontent-size: 0\n\n");
    // The declared size counts, not the payload: "abc", its type and the Tag header are all left
    // out.
    QTest::newRow("size 0 holding a payload")
        << 9 << "7" << 1 << qint64(0) << "text" << QByteArray("abc") << Headers{{"Tag", "3"}}
        << QByteArray("POST /data/7/1\ncontent-size: 0\n\n");
    // The fixed order makes the bytes predictable although the headers come from a QHash. "Tag"
    // precedes "b" because capitals sort first. The payload holds a line feed, which counts as one
    // of its 3 bytes.
    QTest::newRow("headers in ascending key order")
        << 9 << "7" << -3 << qint64(3) << "qvariant" << QByteArray("a\nb")
        << Headers{{"x-forwarded-for", "0"}, {"missing_data", "1"}, {"Tag", "3"}, {"b", "2"}}
        << QByteArray(
               "POST /data/7/-3\ncontent-size: 3\ncontent-type: qvariant\nTag: 3\nb: 2\nmissing_data: 1\n"
               "x-forwarded-for: 0\n\na\nb");
    // With size 0 no header lines are written, so the sender would be lost. It travels as one more
    // part of the path, and the parser turns it back into the x-forwarded-for header.
    QTest::newRow("size 0 names its sender after the rank")
        << 9 << "7" << -3 << qint64(0) << QString() << QByteArray() << Headers{{"x-forwarded-for", "5"}}
        << QByteArray("POST /data/7/-3/5\ncontent-size: 0\n\n");
    QTest::newRow("empty type with a payload")
        << 9 << "7" << 0 << qint64(2) << QString() << QByteArray("ab") << Headers()
        << QByteArray("POST /data/7/0\ncontent-size: 2\n"
                      "content-type: unknown\n\nab");
    // The size line repeats what the message claims; the payload is neither padded nor the number
    // corrected.
    QTest::newRow("size above the payload")
        << 2 << QString() << -2 << qint64(5) << "json" << QByteArray("{}") << Headers()
        << QByteArray("PUT /job\ncontent-size: 5\ncontent-type: json\n\n{}");
    QTest::newRow("size below 0") << 0 << QString() << -2 << qint64(-1) << "json" << QByteArray("raw")
                                  << Headers() << QByteArray("GET /status\nraw");
    // The request line is empty, yet the size line and the blank line still follow.
    QTest::newRow("unsupported method") << 42 << QString() << -2 << qint64(0) << QString() << QByteArray()
                                        << Headers() << QByteArray("\ncontent-size: 0\n\n");
}

void tst_moxDistributedProtocol::writer()
{
    QFETCH(int, method);
    QFETCH(QString, jobid);
    QFETCH(int, rank);
    QFETCH(qint64, size);
    QFETCH(QString, type);
    QFETCH(QByteArray, content);
    QFETCH(Headers, headers);
    QFETCH(QByteArray, bytes);
    moxCoreLogCapture log(moxLog::Error);
    Pair pair;
    moxDistributedMessage message(moxDistributedMessage::Method(method), jobid, qint16(rank), size, type,
                                  content, headers);
    // The return value counts all bytes of the message, including the request and header lines.
    QCOMPARE(pair.writer.sendRequest(&message), qint64(bytes.size()));
    // No event loop runs here, so bytes still in Qt's buffer leave only during these waits.
    // Without them the reader might see nothing.
    while (pair.writer.bytesToWrite() > 0 && pair.writer.waitForBytesWritten(5000)) {
    }
    QCOMPARE(pair.received(), bytes);
}

// An empty warning means that nothing at all may be logged. A rank of -2 is what a message keeps
// when its request line gives none, and a method of -1 stands for an unknown request line.
void tst_moxDistributedProtocol::parser_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("jobid");
    QTest::addColumn<int>("rank");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("headers");
    QTest::addColumn<QString>("warning");

    QTest::newRow("STATUS") << QByteArray("GET /status\ncontent-size: 0\n\n") << 0 << "" << -2 << qint64(0)
                            << "" << QByteArray() << ""
                            << "";
    // The writer puts a job id on this line, but the parser does not take it over.
    QTest::newRow("OKSTATUS drops its job id")
        << QByteArray("OK /status/anything\ncontent-size: 2\ncontent-type: json\n\n{}") << 1 << "" << -2
        << qint64(2) << "json" << QByteArray("{}") << ""
        << "";
    QTest::newRow("OKJOB job id trimmed") << QByteArray("OK /job/812 \ncontent-size: 0\n\n") << 3 << "812"
                                          << -2 << qint64(0) << "" << QByteArray() << ""
                                          << "";
    // The names of size and type are matched in any case and do not appear among the headers.
    // Other names, like Tag, keep their spelling.
    QTest::newRow("capitals in size and type, Tag kept")
        << QByteArray("POST /data/7/-3\nContent-Size: 3\nContent-Type: text\nTag: 3\n\nabc") << 9 << "7" << -3
        << qint64(3) << "text" << QByteArray("abc") << "Tag=3"
        << "";
    // The counterpart of the writer's row for size 0: the part after the rank comes back as a
    // header.
    QTest::newRow("DATA of size 0 with its sender after the rank")
        << QByteArray("POST /data/7/-3/5\ncontent-size: 0\n\n") << 9 << "7" << -3 << qint64(0) << ""
        << QByteArray() << "x-forwarded-for=5"
        << "";
    QTest::newRow("DATA without rank keeps the rank")
        << QByteArray("POST /data/7\ncontent-size: 0\n\n") << 9 << "7\n"
        << -2 << qint64(0) << "" << QByteArray() << ""
        << "";
    QTest::newRow("job id holding a slash is cut") << QByteArray("DELETE /job/a/b\ncontent-size: 0\n\n") << 4
                                                   << "a" << -2 << qint64(0) << "" << QByteArray() << ""
                                                   << "";
    QTest::newRow("DELETE /job/12") << QByteArray("DELETE /job/12\ncontent-size: 0\n\n") << 4 << "12" << -2
                                    << qint64(0) << "" << QByteArray() << ""
                                    << "";
    // "DELETE /" is also the beginning of "DELETE /job/12", so the parser has to tell the longer
    // form from the bare one.
    QTest::newRow("DELETE / is STOP") << QByteArray("DELETE /\ncontent-size: 0\n\n") << 11 << "" << -2
                                      << qint64(0) << "" << QByteArray() << ""
                                      << "";
    // Blanks around the rank are ignored: " 5 " is read as 5.
    QTest::newRow("SETRANK") << QByteArray("PUT /rank/42/ 5 \ncontent-size: 0\n\n") << 10 << "42" << 5
                             << qint64(0) << "" << QByteArray() << ""
                             << "";
    // 65535 has all 16 bits set, which is -1 as a signed 16-bit number.
    QTest::newRow("rank narrowed to 16 bits") << QByteArray("PUT /rank/1/65535\ncontent-size: 0\n\n") << 10
                                              << "1" << -1 << qint64(0) << "" << QByteArray() << ""
                                              << "";
    // The blank line stands where the type is expected. It does not end the header block: the type
    // becomes "unknown", a warning is logged, and "x: 1" is still read as a header before the next
    // blank line.
    QTest::newRow("empty type line of an old writer")
        << QByteArray("POST /data/7/0\ncontent-size: 3\n\nx: 1\n\nabc") << 9 << "7" << 0 << qint64(3)
        << "unknown" << QByteArray("abc") << "x=1"
        << "WARN  - Error: Not a content type header ! ";
    QTest::newRow("OKJOB without a job id") << QByteArray("OK /job\ncontent-size: 0\n\n") << 3 << "" << -2
                                            << qint64(0) << "" << QByteArray() << ""
                                            << "";
    QTest::newRow("SETRANK without fields") << QByteArray("PUT /rank\ncontent-size: 0\n\n") << 10 << "" << -2
                                            << qint64(0) << "" << QByteArray() << ""
                                            << "";
    // The whole line becomes a key with an empty value, which headersText writes as "nocolon=".
    QTest::newRow("header line without colon")
        << QByteArray("PUT /job\ncontent-size: 2\ncontent-type: json\nnocolon\n\n{}") << 2 << "" << -2
        << qint64(2) << "json" << QByteArray("{}") << "nocolon="
        << "";
    // Unlike the blank type line above, this gives an empty type and no warning.
    QTest::newRow("type line without colon") << QByteArray("PUT /job\ncontent-size: 2\ncontent-type\n\n{}")
                                             << 2 << "" << -2 << qint64(2) << "" << QByteArray("{}") << ""
                                             << "";
    // The size line is still read after an unknown request, so the next message can be found.
    QTest::newRow("unknown request line")
        << QByteArray("HELLO\ncontent-size: 0\n\n") << -1 << "" << -2 << qint64(0) << "" << QByteArray() << ""
        << "WARN  - void moxDistributedMessage::setMethod(QString) Unsupported method ";
    QTest::newRow("challenge") << QByteArray("AUTH /challenge/0123\ncontent-size: 0\n\n") << 12 << "0123"
                               << -2 << qint64(0) << "" << QByteArray() << ""
                               << "";
}

void tst_moxDistributedProtocol::parser()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, method);
    QFETCH(QString, jobid);
    QFETCH(int, rank);
    QFETCH(qint64, size);
    QFETCH(QString, type);
    QFETCH(QByteArray, content);
    QFETCH(QString, headers);
    QFETCH(QString, warning);
    moxCoreLogCapture log(moxLog::Warn);
    Pair pair;
    // A second message follows in the same write. If the parser took a byte too many or too few
    // from the first, the checks on the second at the end would fail.
    pair.send(bytes + "GET /status\ncontent-size: 0\n\n");
    const std::unique_ptr<moxDistributedMessage> message = pair.parse();
    QCOMPARE(int(message->method()), method);
    QCOMPARE(message->jobid(), jobid);
    QCOMPARE(int(message->rank()), rank);
    QCOMPARE(message->size(), size);
    QCOMPARE(message->type(), type);
    QCOMPARE(message->content(), content);
    QCOMPARE(headersText(message->headers()), headers);
    // An unexpected message is printed with the failure, because a bare false would not show what
    // was logged.
    if (warning.isEmpty())
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.messages().join('\n')));
    else
        QVERIFY(moxDistributedLogged(log.messages(), warning));
    // The stream stays in step: the message after it is read whole.
    const std::unique_ptr<moxDistributedMessage> next = pair.parse();
    QCOMPARE(int(next->method()), 0);
    QCOMPARE(next->size(), qint64(0));
}

void tst_moxDistributedProtocol::twoMessagesInOneSegment()
{
    Pair pair;
    moxDistributedMessage first(moxDistributedMessage::DATA, "7", 0, 3, "text", "abc", {});
    moxDistributedMessage second(moxDistributedMessage::ENDJOB, "unknown", -2, 0, "json", QByteArray(), {});
    // "abc" and "ENDED" touch without a separator, so only the size of 3 tells where the first
    // message ends. The rest must stay available for the second parse.
    pair.send(
        "POST /data/7/0\ncontent-size: 3\ncontent-type: text\n\nabcENDED /job/unknown\ncontent-size: 0\n\n");
    const std::unique_ptr<moxDistributedMessage> a = pair.parse();
    const std::unique_ptr<moxDistributedMessage> b = pair.parse();
    QCOMPARE(a->content(), QByteArray("abc"));
    QCOMPARE(int(b->method()), int(moxDistributedMessage::ENDJOB));
    QCOMPARE(b->jobid(), QStringLiteral("unknown"));
}

// The cuts fall inside the word content-size and between Tag and its colon, so the parser has to
// put lines together from several reads.
void tst_moxDistributedProtocol::headerBlockInThreeWrites()
{
    // The pieces come 100 ms apart, and the shortened waits from init() could give up before the
    // next one.
    moxDistributedWaits::setTestScale(1.0);
    Pair pair;
    const QList<QByteArray> pieces{"POST /data/9/2\ncontent-si", "ze: 4\ncontent-type: text\nTag",
                                   ": 5\n\nwxyz"};
    std::unique_ptr<moxDistributedMessage> message;
    {
        // The block ends with the join, so the thread has finished before a failing check can
        // leave the function and destroy the pair. The message is declared outside to outlive the
        // block.
        SlowWriter writer(pair.writer.socketDescriptor(), pieces, 100);
        message = pair.parse();
    }
    QCOMPARE(int(message->method()), int(moxDistributedMessage::DATA));
    QCOMPARE(message->size(), qint64(4));
    QCOMPARE(message->type(), QStringLiteral("text"));
    QCOMPARE(message->header("Tag"), QStringLiteral("5"));
    QCOMPARE(message->content(), QByteArray("wxyz"));
}

// Sends the header block in one write and then 3000 single bytes, so the payload has to be
// gathered from many small reads.
void tst_moxDistributedProtocol::payloadInOneByteWrites()
{
    moxDistributedWaits::setTestScale(1.0);
    Pair pair;
    QByteArray payload;
    // 7 has no common factor with 256, so 256 steps in a row yield each byte value once. Zero
    // bytes and line feeds are thus part of the payload and must not end it.
    for (int i = 0; i < 3000; ++i)
        payload += char(i * 7);
    QList<QByteArray> pieces{"POST /data/1/0\ncontent-size: 3000\ncontent-type: bytes\n\n"};
    for (char byte : payload)
        pieces << QByteArray(1, byte);
    std::unique_ptr<moxDistributedMessage> message;
    {
        SlowWriter writer(pair.writer.socketDescriptor(), pieces, 0);
        message = pair.parse();
    }
    QCOMPARE(message->content(), payload);
    // This header is set when a payload stays short, as in shortPayload; here it must not appear.
    QVERIFY(message->header("missing_data").isEmpty());
}

// 100 bytes are announced and 10 sent, while the connection stays open, so the parser's own wait
// has to end the read. The message keeps the 10 bytes, its size becomes 10, and missing_data holds
// the difference, 100 - 10 = 90.
void tst_moxDistributedProtocol::shortPayload()
{
    moxCoreLogCapture log(moxLog::Warn);
    Pair pair;
    pair.send("POST /data/1/0\ncontent-size: 100\ncontent-type: text\n\n0123456789");
    const std::unique_ptr<moxDistributedMessage> message = pair.parse();
    QCOMPARE(message->content(), QByteArray("0123456789"));
    QCOMPARE(message->size(), qint64(10));
    QCOMPARE(message->header("missing_data"), QStringLiteral("90"));
    QVERIFY(moxDistributedLogged(log.messages(), "WARN  - not enough data received, only   10 out of  100"));
}

// Refused rows must end without a known method and with the connection no longer open; the others
// sit just inside a limit or use an allowed spelling.
void tst_moxDistributedProtocol::limits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused");
    QByteArray headers64, headers65;
    // One loop builds both blocks: h0 to h63 go into each of them, h64 only into the second.
    for (int i = 0; i < 65; ++i) {
        const QByteArray line = "h" + QByteArray::number(i) + ": v\n";
        if (i < 64)
            headers64 += line;
        headers65 += line;
    }
    QTest::newRow("line without LF beyond 8 KiB") << QByteArray(9000, 'a') << true;
    // "k: " and 8189 letters make exactly 8192 bytes before the line feed, which is already
    // refused.
    QTest::newRow("header line of 8 KiB")
        << QByteArray("PUT /job\ncontent-size: 2\ncontent-type: json\nk: ") + QByteArray(8189, 'v') + "\n\n{}"
        << true;
    // The size and type lines do not count towards the 64.
    QTest::newRow("64 headers") << "PUT /job\ncontent-size: 2\ncontent-type: json\n" + headers64 + "\n{}"
                                << false;
    QTest::newRow("65 headers") << "PUT /job\ncontent-size: 2\ncontent-type: json\n" + headers65 + "\n{}"
                                << true;
    // Only one payload byte follows, so the refusal has to come from the announced size and not
    // from the amount of data.
    QTest::newRow("2147483647 bytes")
        << QByteArray("PUT /job\ncontent-size: 2147483647\ncontent-type: json\n\n{") << true;
    // A number too large for 64 bits must be refused and not wrap round to a smaller size.
    QTest::newRow("beyond 64 bits")
        << QByteArray("PUT /job\ncontent-size: 99999999999999999999999\ncontent-type: json\n\n{") << true;
    // A size is digits alone: any other size line would frame the rest of the stream its own way.
    for (const char *line : {"content-size: abc", "content-size: -1", "content-size: +2",
                             "content-size: ", "content-size", "content-size: 2:3", "size 3"})
        QTest::newRow(line) << "PUT /job\n" + QByteArray(line) + "\ncontent-type: json\n\n{}" << true;
    QTest::newRow("size without a blank")
        << QByteArray("PUT /job\ncontent-size:2\ncontent-type: json\n\n{}") << false;
    // 256 * 1024 * 1024 is 268435456, so this is the first size above that value.
    QTest::newRow("256 MiB and one") << QByteArray(
                                            "PUT /job\ncontent-size: 268435457\ncontent-type: json\n\n{")
                                     << true;
}

void tst_moxDistributedProtocol::limits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    moxCoreLogCapture log(moxLog::Warn);
    Pair pair;
    pair.send(bytes);
    const std::unique_ptr<moxDistributedMessage> message = pair.parse();
    QCOMPARE(moxDistributedMessage::isKnown(message->method()), !refused);
    // A refusal also closes the connection, because without a valid header block the start of the
    // next message is unknown.
    QCOMPARE(pair.reader->state() == QAbstractSocket::ConnectedState, !refused);
    if (refused)
        QVERIFY(moxDistributedLogged(log.messages(),
                                     "WARN  - moxDistributedMessage *moxDistributedSocket::parseRequest()"));
}

void tst_moxDistributedProtocol::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<QString>("value");
    QTest::newRow("value") << QStringList{"server", "-p", "1234", "--ssh"} << "-p" << true << "1234";
    // The key is there but has no value, and the value is empty just as for an absent key. Only
    // the contains function tells the two apart.
    QTest::newRow("key last") << QStringList{"server", "--ssh", "-p"} << "-p" << true << "";
    QTest::newRow("absent") << QStringList{"server", "--ssh"} << "-p" << false << "";
    // The first entry is skipped as the program name, even when it looks like the key.
    QTest::newRow("program name not looked at") << QStringList{"-p", "x"} << "-p" << false << "";
    QTest::newRow("case-sensitive") << QStringList{"server", "--SSH"} << "--ssh" << false << "";
    QTest::newRow("first of two") << QStringList{"server", "-p", "1", "-p", "2"} << "-p" << true << "1";
}

void tst_moxDistributedProtocol::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, key);
    QFETCH(bool, contains);
    QFETCH(QString, value);
    // Owns the bytes that argv points into, so it has to live until both calls are done.
    QList<QByteArray> storage;
    QVector<char *> argv;
    for (const QString &argument : arguments)
        storage << argument.toLocal8Bit();
    // Iterates by reference so that data() points into the stored array and not into a copy that
    // would be gone after the step. No null pointer closes the list, so the count alone limits it.
    for (QByteArray &bytes : storage)
        argv << bytes.data();
    QCOMPARE(moxApplicationArgumentsContain(argv.size(), argv.data(), key), contains);
    QCOMPARE(moxApplicationArgumentsValue(argv.size(), argv.data(), key), value);
}

// Local means loopback: any 127.x.x.x address, ::1, and an IPv4 loopback address written in mapped
// IPv6 form, as dual-stack sockets report it. A private network address does not count, and the
// mapped form alone is not enough.
void tst_moxDistributedProtocol::localPeers_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("local");
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
    QTest::newRow("127.8.9.1") << "127.8.9.1" << true;
    QTest::newRow("::1") << "::1" << true;
    QTest::newRow("mapped loopback") << "::ffff:127.0.0.1" << true;
    QTest::newRow("private network") << "192.168.1.20" << false;
    QTest::newRow("mapped other") << "::ffff:10.0.0.1" << false;
    QTest::newRow("IPv6 global") << "2001:db8::1" << false;
}

void tst_moxDistributedProtocol::localPeers()
{
    QFETCH(QString, address);
    QFETCH(bool, local);
    QCOMPARE(moxDistributedAuthentication::isLocalPeer(QHostAddress(address)), local);
}

void tst_moxDistributedProtocol::nonceAndMac()
{
    const QString a = moxDistributedAuthentication::nonce();
    const QString b = moxDistributedAuthentication::nonce();
    QVERIFY(moxDistributedAuthentication::isNonce(a));
    QVERIFY(a != b);
    // Letters become capitals and each zero a G, which is no hex digit, so the altered text must
    // not pass as a nonce.
    QVERIFY(!moxDistributedAuthentication::isNonce(a.toUpper().replace('0', 'G')));
    // RFC 4231 case 2: key "Jefe".
    QCOMPARE(
        QMessageAuthenticationCode::hash("what do ya want for nothing?", "Jefe", QCryptographicHash::Sha256)
            .toHex(),
        QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    // The code covers the role, a colon and both nonces in the given order, keyed with the first
    // argument and written as hex.
    const QByteArray client = moxDistributedAuthentication::mac("s", "client", a, b);
    QCOMPARE(client, QMessageAuthenticationCode::hash("client:" + a.toLatin1() + b.toLatin1(), "s",
                                                      QCryptographicHash::Sha256)
                         .toHex());
    // The role is part of the hashed text, so over the same nonces the value of one side never
    // serves for the other.
    QVERIFY(client != moxDistributedAuthentication::mac("s", "server", a, b));
    QVERIFY(moxDistributedAuthentication::equal(client, client));
    // A SHA-256 code has 64 hex digits. Replacing the last one by "x" keeps the length and changes
    // a single character, which shows that the comparison reaches the end.
    QVERIFY(!moxDistributedAuthentication::equal(client, client.left(63) + "x"));
    // A matching beginning is not enough; the lengths must agree too.
    QVERIFY(!moxDistributedAuthentication::equal(client, client.left(10)));
}

// The sockets need an application object but no GUI. The waitFor calls drive them, so the tests do
// not depend on a running event loop.
QTEST_GUILESS_MAIN(tst_moxDistributedProtocol)
#include "tst_moxDistributedProtocol.moc"
