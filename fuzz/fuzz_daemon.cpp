// The server daemon's handling of framed messages (moxDistributedServerDaemon, in this process, on
// loopback, without a secret and without a manager). The input after the first byte is cut at each
// separator line "\n\xff\xff\n" into the streams of up to three peers (the n-th stream is peer n
// modulo three's); the first byte seeds the sizes of the pieces, which the peers write in turns.
// Every byte a peer receives reads as whole messages within the readers' limits (what the daemon
// forwards is readable by every peer), and once the peers are gone a new client is still served (its
// status request answered), so that no input takes the daemon down or keeps its slots.

#include "fuzzCommon.h"

#include <moxDistributed/moxDistributedServerDaemon>
#include <moxDistributed/moxDistributedSocket_p.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QTcpSocket>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QByteArray separator("\n\xff\xff\n", 4);
const QByteArray statusRequest = "GET /status\ncontent-size: 0\n\n";
const QByteArray statusReply = "OK /status/\ncontent-size: 0\n\n";

struct Peer
{
    std::unique_ptr<QTcpSocket> socket;
    QByteArray received;
};

// Runs the event loop until nothing more arrives for a few rounds, at most the time given.
void settle(std::vector<Peer> &peers, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    int quiet = 0;
    while (quiet < 4 && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        bool moved = false;
        for (Peer &peer : peers) {
            const QByteArray bytes = peer.socket->readAll();
            peer.received += bytes;
            moved = moved || !bytes.isEmpty() || peer.socket->bytesToWrite() > 0;
        }
        quiet = moved ? 0 : quiet + 1;
        QThread::msleep(1);
    }
}

// Every byte received reads as whole messages within the limits; a last one may still be arriving.
void checkReadable(const QByteArray &bytes)
{
    moxDistributedMessageReader reader;
    reader.append(bytes);
    for (;;) {
        std::unique_ptr<moxDistributedMessage> message;
        QString why;
        const moxDistributedMessageReader::Result result = reader.next(&message, &why);
        FUZZ_CHECK(result != moxDistributedMessageReader::Refused);
        if (result == moxDistributedMessageReader::Incomplete)
            return;
    }
}

std::unique_ptr<QTcpSocket> connected(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    FUZZ_CHECK(socket->waitForConnected(5000));
    return socket;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    static int argc = 1;
    static char name[] = "fuzz_daemon";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv); // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray stream(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    auto daemon =
        std::make_unique<moxDistributedServerDaemon>(0, nullptr, QHostAddress(QHostAddress::LocalHost));
    FUZZ_CHECK(daemon->isListening());
    const quint16 port = daemon->serverPort();

    QList<QByteArray> streams;
    for (int from = 0;;) {
        const int at = stream.indexOf(separator, from);
        streams << stream.mid(from, at < 0 ? -1 : at - from);
        if (at < 0)
            break;
        from = at + separator.size();
    }
    std::vector<Peer> peers(size_t(std::min(streams.size(), 3)));
    QVector<QByteArray> pending(int(peers.size()));
    for (int i = 0; i < streams.size(); ++i)
        pending[i % pending.size()] += streams.at(i);
    for (Peer &peer : peers)
        peer.socket = connected(port);
    unsigned state = data[0] * 2654435761u + 1;
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < peers.size(); ++i) {
            QByteArray &rest = pending[int(i)];
            if (rest.isEmpty())
                continue;
            state = state * 1103515245u + 12345u;
            const int length = std::min(rest.size(), int(1 + ((state >> 16) & 0x7fff) % 97));
            peers[i].socket->write(rest.left(length));
            rest.remove(0, length);
            more = more || !rest.isEmpty();
        }
        QCoreApplication::processEvents();
    }
    settle(peers, 1000);
    for (const Peer &peer : peers)
        checkReadable(peer.received);

    for (Peer &peer : peers)
        peer.socket->abort();
    peers.clear();
    std::vector<Peer> probe(1);
    probe.front().socket = connected(port);
    probe.front().socket->write(statusRequest);
    QElapsedTimer timer;
    timer.start();
    while (probe.front().received.size() < statusReply.size() && timer.elapsed() < 5000)
        settle(probe, 100);
    FUZZ_CHECK(probe.front().received == statusReply);

    probe.clear();
    daemon.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
