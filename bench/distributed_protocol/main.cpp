// Times DATA round trips of the job protocol: the bench is the hub (rank -3), a thread echoes at
// rank 0. Three ways: through the server program, over a direct socket pair with the same framing,
// and as a plain socket copy of the payload bytes without framing.
// Usage: distributed_protocol_bench [<server program>]  (default: ../bin/moxDistributedServer)

#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedSocket>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Size
{
    int bytes;
    int rounds;
    const char *label;
};

// The echo thread and main both walk this table in order, and the exchange carries no end mark, so
// both sides must use the same sizes and rounds. The summary in main also relies on the first
// entry being 16 B and the fifth 16 MiB.
const Size sizes[] = {{16, 4000, "16 B"},
                      {1024, 4000, "1 KiB"},
                      {64 * 1024, 1000, "64 KiB"},
                      {1024 * 1024, 100, "1 MiB"},
                      {16 * 1024 * 1024, 12, "16 MiB"}};

enum class Mode
{
    Daemon,
    Direct,
    Plain
};

// No event loop runs while the round trips are timed, so written bytes could stay in Qt's buffer.
// This pushes them out and gives up when a wait fails or lasts 30 s.
void drain(QTcpSocket &socket)
{
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(30000)) {
    }
}

// Collects count bytes however the stream splits them. On a timeout or a closed connection it
// returns the shorter array, which measure detects by its size.
QByteArray readExactly(QTcpSocket &socket, qint64 count)
{
    QByteArray bytes;
    bytes.reserve(int(count));
    while (bytes.size() < count) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(30000))
            break;
        // Only what is there: read(n) would set n bytes aside each time.
        bytes += socket.read(std::min(count - bytes.size(), socket.bytesAvailable()));
    }
    return bytes;
}

// The echo at rank 0: connects (to the daemon, or to the bench's own listener) and sends every DATA
// back to rank -3, or every plain block back as it is.
void echo(quint16 port, Mode mode, std::atomic<bool> *ready)
{
    // Created inside the thread that uses it, as a Qt socket must be used from the thread it
    // belongs to.
    moxDistributedSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return;
    if (mode == Mode::Daemon) {
        socket.write("PUT /rank/bench/0\ncontent-size: 0\n\n");
        drain(socket);
    }
    *ready = true;
    for (const Size &size : sizes) {
        // The extra pass answers the warm-up round of measure. Without it the two sides would be
        // one message apart from the next size on.
        for (int i = 0; i < size.rounds + 1; ++i) {
            if (mode == Mode::Plain) {
                socket.write(readExactly(socket, size.bytes));
                drain(socket);
                continue;
            }
            std::unique_ptr<moxDistributedMessage> message(socket.parseRequest());
            if (message->method() != moxDistributedMessage::DATA)
                return;
            moxDistributedMessage back(moxDistributedMessage::DATA, QStringLiteral("bench"), -3,
                                       message->size(), message->type(), message->content(), {});
            socket.sendRequest(&back);
            drain(socket);
        }
    }
}

// median and p99 are milliseconds per round trip. ok turns false at the first reply of the wrong
// size and stays false.
struct Figures
{
    double median = 0, p99 = 0, perSecond = 0, megabytesPerSecond = 0;
    bool ok = true;
};

Figures measure(QTcpSocket &hub, Mode mode, const Size &size)
{
    const QByteArray payload(size.bytes, 'p');
    moxDistributedMessage message(moxDistributedMessage::DATA, QStringLiteral("bench"), 0, payload.size(),
                                  QStringLiteral("bytes"), payload, {});
    // The plain way needs only the QTcpSocket interface; the other two use this pointer for
    // framing, so hub must then be a moxDistributedSocket.
    auto *protocol = qobject_cast<moxDistributedSocket *>(&hub);
    std::vector<double> times;
    QElapsedTimer total;
    Figures figures;
    for (int i = 0; i < size.rounds + 1; ++i) {
        if (i == 1)
            total.start(); // the first round warms up
        QElapsedTimer timer;
        timer.start();
        if (mode == Mode::Plain) {
            // The sides take turns: the echo reads the whole block before it writes, and the hub
            // sends everything before it reads. Two full socket buffers therefore never wait for
            // each other.
            hub.write(payload);
            drain(hub);
            figures.ok = figures.ok && readExactly(hub, size.bytes).size() == size.bytes;
        } else {
            protocol->sendRequest(&message);
            drain(hub);
            std::unique_ptr<moxDistributedMessage> reply(protocol->parseRequest());
            figures.ok = figures.ok && reply->content().size() == size.bytes;
        }
        if (i > 0)
            times.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double seconds = total.nsecsElapsed() / 1e9;
    // The median and the 99th percentile are picked by position, so the times must be in ascending
    // order.
    std::sort(times.begin(), times.end());
    figures.median = times[times.size() / 2];
    // With 12 rounds, 12 * 0.99 = 11.88 gives index 11, the slowest round; with 4000 it is index
    // 3960. The min keeps the index inside the vector.
    figures.p99 = times[std::min(times.size() - 1, size_t(double(times.size()) * 0.99))];
    // Uses the whole span after the warm-up, not the sum of the single times. For example, 100
    // rounds of 1 MiB in 2 s give 50 messages and 52.4 MB (10^6 bytes) per second.
    figures.perSecond = size.rounds / seconds;
    // Payload bytes carried each way per second.
    figures.megabytesPerSecond = double(size.bytes) * size.rounds / seconds / 1e6;
    return figures;
}

void report(const char *way, const Size &size, const Figures &figures)
{
    std::printf("%-8s %-7s %10.3f %10.3f %12.0f %10.1f%s\n", way, size.label, figures.median, figures.p99,
                figures.perSecond, figures.megabytesPerSecond, figures.ok ? "" : "  (bytes lost!)");
    std::fflush(stdout);
}

// Accepts the echo's connection as a protocol socket.
class Listener : public QTcpServer
{
public:
    // Null until a connection arrives. The Listener is its parent and deletes it, so main must
    // not.
    moxDistributedSocket *accepted = nullptr;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The socket is not added to the pending connections, so nextPendingConnection() would not
        // return it; main takes it from accepted.
        accepted = new moxDistributedSocket(this);
        accepted->setSocketDescriptor(descriptor);
    }
};

// The system chooses the port, and probe releases it on return so that the server program can be
// told to listen on it.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The hub and echo of this process use the server program's allocator settings, so that the
    // three ways differ by their path only.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    const QString program = argc > 1
                                ? QString::fromLocal8Bit(argv[1])
                                : QCoreApplication::applicationDirPath() + "/../bin/moxDistributedServer";
    // BENCH_WAY=daemon|direct|plain measures one way only (for profiling).
    const QString onlyWay = qEnvironmentVariable("BENCH_WAY");
    std::printf("%-8s %-7s %10s %10s %12s %10s\n", "way", "size", "median ms", "p99 ms", "messages/s",
                "MB/s");
    std::vector<std::vector<Figures>> all;
    // The order matters: the summary at the end takes all[0] as the daemon's row and all[2] as the
    // plain one.
    for (Mode mode : {Mode::Daemon, Mode::Direct, Mode::Plain}) {
        const char *way = mode == Mode::Daemon ? "daemon" : mode == Mode::Direct ? "direct" : "plain";
        if (!onlyWay.isEmpty() && onlyWay != QLatin1String(way))
            continue;
        QProcess server;
        Listener listener;
        quint16 port = 0;
        if (mode == Mode::Daemon) {
            port = freePort();
            server.setProcessChannelMode(QProcess::ForwardedOutputChannel);
            // waitForReadyRead watches the current read channel only, and the readiness line is
            // awaited on standard error.
            server.setReadChannel(QProcess::StandardError);
            // The open loopback mode: the round trips are timed without a handshake.
            server.start(program,
                         {"-p", QString::number(port), "--ssh", "--listen", "127.0.0.1", "--no-secret"});
            // Output is accumulated because the awaited text may arrive in pieces. The loop also
            // ends when 10 s pass without output or the program exits.
            QByteArray errors;
            while (!errors.contains("listening on port") && server.waitForReadyRead(10000))
                errors += server.readAllStandardError();
            if (!errors.contains("listening on port")) {
                std::fprintf(stderr, "the server program %s did not start\n", qPrintable(program));
                return 1;
            }
        } else {
            listener.listen(QHostAddress::LocalHost, 0);
            port = listener.serverPort();
        }
        std::atomic<bool> ready{false};
        std::thread echoThread(echo, port, mode, &ready);
        // Owns the hub socket in daemon mode only. Otherwise the listener owns it, and hub is a
        // plain pointer in both cases.
        std::unique_ptr<moxDistributedSocket> connected;
        moxDistributedSocket *hub = nullptr;
        if (mode == Mode::Daemon) {
            connected.reset(new moxDistributedSocket);
            hub = connected.get();
            hub->connectToHost(QHostAddress::LocalHost, port);
            hub->waitForConnected(10000);
            // Registers this side as rank -3 of the job, the rank to which the echo addresses its
            // replies.
            hub->write("PUT /rank/bench/-3\ncontent-size: 0\n\n");
            drain(*hub);
        } else {
            listener.waitForNewConnection(10000);
            hub = listener.accepted;
        }
        while (!ready)
            std::this_thread::yield();
        if (mode == Mode::Daemon)
            std::this_thread::sleep_for(std::chrono::milliseconds(200)); // both registrations handled
        if (!hub) {
            std::fprintf(stderr, "no connection\n");
            return 1;
        }
        std::vector<Figures> row;
        for (const Size &size : sizes) {
            row.push_back(measure(*hub, mode, size));
            report(way, size, row.back());
        }
        all.push_back(row);
        // The echo returns by itself after the last round. It must be joined before the server is
        // stopped and before ready, which it holds by pointer, goes out of scope.
        echoThread.join();
        if (mode == Mode::Daemon) {
            server.terminate();
            server.waitForFinished(10000);
        }
    }
    // With BENCH_WAY set there is at most one row, so there is nothing to compare.
    if (all.size() < 3)
        return 0;
    const double small = all[0][0].median;
    // Compares throughput at 16 MiB: 300 MB/s through the daemon against 1000 MB/s plain gives
    // 0.30, which meets the goal.
    const double ratio = all[0][4].megabytesPerSecond / all[2][4].megabytesPerSecond;
    std::printf("\ndaemon median at 16 B: %.3f ms (goal under 1 ms): %s\n", small,
                small < 1.0 ? "met" : "missed");
    std::printf("daemon at 16 MiB: %.2f of the plain copy (goal 0.25 or more): %s\n", ratio,
                ratio >= 0.25 ? "met" : "missed");
    return 0;
}
