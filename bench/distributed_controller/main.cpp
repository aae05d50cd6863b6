// Reads cluster status documents of growing size into the controller's model through a socket on
// 127.0.0.1 and prints the time from the first byte written to the status signal.
// Usage: distributed_controller_bench [cores per node]

#include <moxDistributed/moxDistributedController>
#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedNode>
#include <moxJson/moxJson>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

// Builds the status as JSON with numbers written as strings. Core k names job k % 4, so each job a
// core refers to is one of the four listed below; with 32 cores, each job holds 8 cores on every
// node.
QByteArray statusDocument(int nodes, int coresPerNode)
{
    QVariantList list;
    for (int n = 0; n < nodes; ++n) {
        QVariantList cores;
        for (int k = 0; k < coresPerNode; ++k)
            cores << QVariantMap{{"id", QString::number(k)}, {"job", QString::number(k % 4)}};
        list << QVariantMap{{"name", QString("node%1").arg(n)},
                            {"state", "free"},
                            {"cpus", "2"},
                            {"gpus", "0"},
                            {"cores", cores},
                            {"properties", QVariantMap{{"xeon", ""}}}};
    }
    QVariantList jobs;
    for (int j = 0; j < 4; ++j)
        jobs << QVariantMap{{"id", QString::number(j)}, {"state", "running"}, {"username", "bench"}};
    return moxJson::serialize(QVariantMap{{"version", "1.0"}, {"nodes", list}, {"jobs", jobs}});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // atoi gives 0 for text that is not a number, and qMax raises that to one core.
    const int coresPerNode = argc > 1 ? qMax(1, atoi(argv[1])) : 32;
    QTcpServer server;
    // Port 0 lets the system pick a free port, which the URL below then takes from serverPort().
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    const QUrl url(QStringLiteral("mox://127.0.0.1:%1").arg(server.serverPort()));
    moxDistributedController controller;
    if (!controller.connect(url) || !server.waitForNewConnection(10000)) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    QTcpSocket *peer = server.nextPendingConnection();
    std::printf("%8s %8s %12s %10s\n", "nodes", "cores", "bytes", "ms");
    for (int nodes : {100, 500, 1000, 2000, 4000}) {
        const QByteArray document = statusDocument(nodes, coresPerNode);
        // content-size counts the bytes of the document alone; the empty line separates the
        // headers from it.
        const QByteArray message = "OK /status/\ncontent-size: " + QByteArray::number(document.size()) +
                                   "\ncontent-type: json\n\n" + document;
        QEventLoop loop;
        // The loop is connected before anything is written, so the signal cannot be missed. Each
        // size has its own loop, and its connections end with it.
        QObject::connect(&controller, &moxDistributedController::status, &loop, &QEventLoop::quit);
        // Ends the wait after two minutes if no status arrives; the row then shows about 120000
        // ms.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        peer->write(message);
        loop.exec();
        const qint64 elapsed = timer.elapsed();
        // Read after the elapsed time is taken, so the lookup is not part of the figure.
        const int read = controller.nodes(url.toString()).size();
        std::printf("%8d %8d %12d %10lld%s\n", nodes, nodes * coresPerNode, int(document.size()), elapsed,
                    read == nodes ? "" : "  (node count differs)");
        controller.refresh(url);
        // Discards what has arrived from the controller; the bench does not interpret its
        // requests.
        peer->readAll();
    }
    return 0;
}
