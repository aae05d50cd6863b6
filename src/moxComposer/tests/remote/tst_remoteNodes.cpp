// The remote nodes without a server program: identities, the composition digest, the graph's
// remote case, updateRemotes of the composer widget, the cluster URL checks, and the submit node
// against a recording peer that answers as a server daemon does.

#include "../transmitterFixtures.h"
#include "remoteFixtures.h"

#include <moxComposer/moxComposer>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerGraphNodeBegin>
#include <moxComposer/moxComposerGraphNodeEnd>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerNodeRemoteSubmit>
#include <moxComposer/moxComposerNodeString>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxDistributed/moxDistributedCommunicator>
#include <moxDistributed/moxDistributedCommunicatorTcp>
#include <moxDistributed/moxDistributedController>
#include <moxDistributed/moxDistributedSlave>
#include <moxDistributed/moxDistributedWaits_p.h>
#include <moxDistributed/tests/moxDistributedFakeTools.h>

#include <QCryptographicHash>
#include <QFuture>
#include <QSettings>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QtTest>

#include <memory>

namespace {

const QByteArray statusRequest = "GET /status\ncontent-size: 0\n\n";

// Makes a node a slave-side one by its mere presence: the tests here pass it to setSlave() and
// never connect it.
class tstSlave : public moxDistributedSlave
{
public:
    int exec() override { return 0; }
};

// A remote node with a Real inside, in a composite and in the first block of an If.
QString nestedRemotes()
{
    // The remote nodes are 2, which holds a Real, 8 in the first block of the If, and 9 inside 8.
    // remotesOf() lists them in that order, so tests use index 0 for the one with content, 1 for
    // the outer one in the If and 2 for the inner one.
    return tstComposition(
        QStringLiteral(" <node x=\"0\" y=\"0\" id=\"1\" title=\"Group\" type=\"composite\">\n"
                       "  <node x=\"0\" y=\"0\" id=\"2\" title=\"Remote\" type=\"remote\">\n"
                       "   <node x=\"0\" y=\"0\" id=\"3\" type=\"real\"/>\n"
                       "  </node>\n"
                       " </node>\n"
                       " <node x=\"400\" y=\"0\" id=\"5\" type=\"if\" w=\"204\" h=\"300\">\n"
                       "  <header x=\"0\" y=\"0\" id=\"6\" type=\"ifHeader\"/>\n"
                       "  <block x=\"0\" y=\"0\" id=\"7\" title=\"If#then\" type=\"composite\" blockid=\"0\" "
                       "w=\"100\" h=\"100\">\n"
                       "   <node x=\"0\" y=\"0\" id=\"8\" title=\"Remote\" type=\"remote\">\n"
                       "    <node x=\"0\" y=\"0\" id=\"9\" title=\"Inner\" type=\"remote\"/>\n"
                       "   </node>\n"
                       "  </block>\n"
                       "  <block x=\"0\" y=\"0\" id=\"10\" title=\"If#else\" type=\"composite\" "
                       "blockid=\"1\" w=\"100\" h=\"100\"/>\n"
                       "  <footer x=\"0\" y=\"0\" id=\"11\" type=\"ifFooter\"/>\n"
                       " </node>\n"));
}

// Every remote node of the scene with its item, depth first.
void remotesOf(moxComposerSceneNodeComposite *composite,
               QList<QPair<moxComposerSceneNodeComposite *, moxComposerNodeRemote *>> *found)
{
    for (moxComposerSceneNode *node : composite->nodes()) {
        if (auto *item = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            // An item is appended before its content is searched, so an outer remote node precedes
            // the ones inside it. The search goes on below a remote node, as they can be nested.
            if (auto *remote = dynamic_cast<moxComposerNodeRemote *>(item->wrapee()))
                found->append({item, remote});
            remotesOf(item, found);
        } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            // The bodies of a control node are reached through blocks(), not as nodes of a
            // composite. Without this branch the two remote nodes in the If would be missed.
            for (moxComposerSceneNodeComposite *block : control->blocks())
                remotesOf(block, found);
        }
    }
}

// The submit node fed by String (and Integer) nodes, read from text.
struct tstSubmit
{
    // The cluster goes into string node 1 and the submit node is node 2; further nodes passed in
    // more start at id 3, and edges links them to the ports from 1 up.
    explicit tstSubmit(const QString &cluster, const QString &more = QString(),
                       const QString &edges = QString())
    {
        QString content =
            QStringLiteral(" <node x=\"0\" y=\"0\" id=\"1\" type=\"string\"><value>%1</value></node>\n"
                           " <node x=\"200\" y=\"0\" id=\"2\" type=\"remoteSubmit\"/>\n")
                .arg(cluster) +
            more;
        // Null, not empty, leaves the cluster port without a link. An empty but non-null string
        // would still be linked and reach the node as an empty value.
        if (!cluster.isNull())
            content += tstEdge(1, 0, "output", 2, 0, "input");
        ok = files.read(tstComposition(content + edges));
        // Picks the submit node out of the scene by its type. node stays null if the text could
        // not be read, which is why most tests check ok and node first.
        for (moxComposerSceneNode *item : files.scene.root()->nodes())
            if (auto *n = dynamic_cast<moxComposerNodeRemoteSubmit *>(item->wrapee()))
                node = n;
    }
    // run() blocks until the server has answered. On a pool thread it lets the test's thread play
    // that server and serve the controller's events. The tstSubmit must outlive the future.
    QFuture<void> start()
    {
        moxComposerNodeRemoteSubmit *n = node;
        return QtConcurrent::run([n] { n->run(); });
    }
    bool ok = false;
    tstFiles files;
    moxComposerNodeRemoteSubmit *node = nullptr;
};

// Keeps the event loop turning while it waits: the controller receives the peer's answers in this
// thread, and blocking it would keep the submit node from ever seeing them. False means that the
// deadline passed first.
bool finished(QFuture<void> &future, int milliseconds = 20000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!future.isFinished() && !deadline.hasExpired())
        QTest::qWait(5);
    return future.isFinished();
}

} // namespace

// The tests share the process-wide controller but no connection: each opens its own peer, and
// cleanup() closes what was recorded in m_connected. They can therefore run singly or in another
// order.
class tst_remoteNodes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void remoteIdentity();
    void communicatorEmitter();
    void submitIdentity_data();
    void submitIdentity();
    void compositionDigestIsOfTheStableText();
    void setControllerWithoutJobWarns();
    void neitherSideLogsAndClears();
    void graphSkipsTheContentOnTheController();
    void updateRemotesBeforeRunAndContOnly_data();
    void updateRemotesBeforeRunAndContOnly();
    void clusterUrls_data();
    void clusterUrls();
    void emptyClusterClearsTheJob();
    void refusedClusterSubmitsNothing();
    void descriptions_data();
    void descriptions();
    void twoSubmitNodesGetTheirOwnIds();
    void refusalClearsTheJobAtOnce();
    void stopEndsTheSubmitWait();
    void unansweredSubmissionTimesOut();
    void notConnectedDeploysAndConnects();

private:
    // The process-wide controller connected to the peer; false when it did not connect.
    bool connectPeer(moxDistributedPeer &peer, tstWireReader &reader);
    // The URLs that cleanup() has to disconnect. Keeping them here and not in the test covers a
    // test that stops at a failed check.
    QList<QUrl> m_connected;
};

void tst_remoteNodes::init()
{
    moxDistributedWaits::setTestScale(1.0);
}

// Undoes what a test leaves in shared places: connections of the controller, the scale of the
// waits and the stored settings, so that none of them reaches the next test.
void tst_remoteNodes::cleanup()
{
    for (const QUrl &url : qAsConst(m_connected))
        moxDistributedController::instance()->disconnect(url);
    m_connected.clear();
    moxDistributedWaits::setTestScale(1.0);
    QSettings(QStringLiteral("orvane"), QStringLiteral("mox")).clear();
}

// Brings up a connection in the state a test needs: controller connected, reader attached to the
// peer's socket and the first exchange done. The peer must stay alive as long as the reader is
// used.
bool tst_remoteNodes::connectPeer(moxDistributedPeer &peer, tstWireReader &reader)
{
    const QUrl url(peer.url());
    if (!moxDistributedController::instance()->connect(url))
        return false;
    // Recorded as soon as the connection exists and before anything else can fail, so that
    // cleanup() also closes one that was never accepted.
    m_connected << url;
    if (!peer.accept())
        return false;
    reader.setSocket(peer.last());
    // The controller asks for the status first. Reading that request here means that the next
    // message a test reads is the one it caused itself.
    const tstWireMessage status = reader.next();
    // The status a server sends: no node, no job.
    peer.write(tstWire(moxDistributedMessage::OKSTATUS, QString(), -2,
                       "{\"version\":\"1.0\",\"nodes\":[],\"jobs\":[]}"));
    return status.request == "GET /status";
}

void tst_remoteNodes::remoteIdentity()
{
    moxComposerNodeRemote node;
    QCOMPARE(node.type(), QStringLiteral("remote"));
    QCOMPARE(node.titleHint(), QStringLiteral("Remote"));
    const QList<moxComposerTransmitter *> in = node.moxComposerNode::receivers();
    const QList<moxComposerTransmitter *> out = node.emitters();
    QCOMPARE(in.size(), 2);
    QCOMPARE(out.size(), 1);
    // One communicator port, input 1 and output 0.
    QCOMPARE(in.at(1), out.at(0));
    QCOMPARE(in.at(0)->dataType(), int(QMetaType::QString));
    // The port has the type of the abstract communicator and not of a concrete one, so any
    // implementation can be passed on through it.
    QCOMPARE(out.at(0)->dataType(), qMetaTypeId<moxDistributedCommunicator>());
    QCOMPARE(QString::fromLatin1(QMetaType::typeName(out.at(0)->dataType())),
             QStringLiteral("moxDistributedCommunicator"));
    QCOMPARE(node.inputLabelHint(0), QStringLiteral("jobid"));
    QCOMPARE(node.inputLabelHint(1), QStringLiteral("communicator"));
    QCOMPARE(node.outputLabelHint(0), QStringLiteral("communicator"));
    QVERIFY(!node.isSlave());
    QVERIFY(node.compositionHash().isEmpty());
    tstSlave slave;
    // The role follows the pointer alone: setting a slave makes isSlave() true, setting null makes
    // it false again, with no connection needed.
    node.setSlave(&slave);
    QVERIFY(node.isSlave());
    node.setSlave(nullptr);
    QVERIFY(!node.isSlave());
    // Both are QObjects first.
    QVERIFY(qobject_cast<moxComposerNodeRemote *>(static_cast<QObject *>(&node)));
}

void tst_remoteNodes::communicatorEmitter()
{
    moxComposerTransmitterEmitter<moxDistributedCommunicator> emitter;
    QCOMPARE(emitter.dataType(), qMetaTypeId<moxDistributedCommunicator>());
    moxDistributedCommunicatorTcp communicator;
    emitter.setData(&communicator);
    QCOMPARE(emitter.dataIdentifier(), QStringLiteral("moxDistributedCommunicator"));
    QString address;
    // The description is expected to be the address as text. Formatting it through the same stream
    // and pointer type avoids any assumption about its notation.
    QTextStream(&address) << static_cast<const void *>(&communicator);
    QCOMPARE(emitter.dataDescription(), address);
    QVERIFY(!emitter.object());
    QVERIFY(!emitter.matrix());
    // The variant must hold a pointer to the base type. value() looks for exactly that type, so a
    // variant made with the TCP class would not be found by a receiver that knows only the base.
    QCOMPARE(emitter.variant().value<moxDistributedCommunicator *>(),
             static_cast<moxDistributedCommunicator *>(&communicator));
    emitter.clearData();
    QVERIFY(!emitter.variant().isValid());
}

void tst_remoteNodes::submitIdentity_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("input");
    const char *labels[] = {"cluster", "nodes", "cores", "walltime", "queuename", "value", "value"};
    // Seven rows for five ports: 5 and 6 lie beyond the last one and must give the general label
    // "value" instead of failing.
    for (int i = 0; i < 7; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i << QString::fromLatin1(labels[i]);
}

void tst_remoteNodes::submitIdentity()
{
    QFETCH(int, port);
    QFETCH(QString, input);
    moxComposerNodeRemoteSubmit node;
    QCOMPARE(node.type(), QStringLiteral("remoteSubmit"));
    QCOMPARE(node.titleHint(), QStringLiteral("Remote Submit"));
    QCOMPARE(node.inputLabelHint(port), input);
    QCOMPARE(node.outputLabelHint(port), QStringLiteral("jobid"));
    const QList<int> types{int(QMetaType::QString), int(QMetaType::LongLong), int(QMetaType::LongLong),
                           int(QMetaType::QString), int(QMetaType::QString)};
    // The order of the types is the order of the ports that the composition files address by
    // number: cluster, nodes, cores, walltime, queue. Inserting one in between would shift the
    // meaning of saved edges.
    QCOMPARE(node.moxComposerNode::receivers().size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(node.moxComposerNode::receivers().at(i)->dataType(), types.at(i));
    QCOMPARE(node.emitters().size(), 1);
    QCOMPARE(node.emitters().first()->dataType(), int(QMetaType::QString));
    QCOMPARE(node.slaveName(), QStringLiteral("moxComposerEvaluatorSlave"));
    node.setSlaveName(QStringLiteral("other"));
    QCOMPARE(node.slaveName(), QStringLiteral("other"));
}

// Computes the digest a second time from the same text function and compares. The two sides of a
// connection can only agree on "not modified" if the digest belongs to exactly the bytes that were
// sent.
void tst_remoteNodes::compositionDigestIsOfTheStableText()
{
    tstFiles f;
    QVERIFY(f.read(nestedRemotes()));
    QList<QPair<moxComposerSceneNodeComposite *, moxComposerNodeRemote *>> remotes;
    remotesOf(f.scene.root(), &remotes);
    QCOMPARE(remotes.size(), 3);
    moxComposerWriter writer;
    writer.setScene(&f.scene);
    // The second argument asks for the self form, in which the item itself is the top node.
    // updateRemotesBeforeRunAndContOnly() expects the same form from the composer.
    const QDomDocument document = writer.toXML(remotes.first().first, true);
    remotes.first().second->setComposition(document);
    const QByteArray stable = moxComposerDocumentText(document).toUtf8();
    QCOMPARE(remotes.first().second->compositionHash(),
             QCryptographicHash::hash(stable, QCryptographicHash::Md5));
    QCOMPARE(remotes.first().second->compositionHash().size(), 16);
    // The self form holds the remote node alone, its content inside.
    QVERIFY(stable.contains("type=\"remote\""));
    QVERIFY(stable.contains("type=\"real\""));
    QVERIFY(!stable.contains("type=\"composite\""));
}

// The order matters: job first, then controller. The reverse gives a warning, as the node has no
// id yet when it gets the controller; after setJob() the same call is quiet.
void tst_remoteNodes::setControllerWithoutJobWarns()
{
    moxComposerNodeRemote node;
    {
        tstLogCapture log(moxLog::Trace);
        node.setController(moxDistributedController::instance());
        QVERIFY(log.messages().contains(QStringLiteral("WARN  - No job id while setting controller ! ")));
    }
    node.setJob(QStringLiteral("12"));
    // The first capture ended with its block, so the earlier warning cannot appear in this one.
    tstLogCapture log(moxLog::Trace);
    node.setController(moxDistributedController::instance());
    QVERIFY(!log.contains(QStringLiteral("No job id")));
    QCOMPARE(node.job(), QStringLiteral("12"));
}

// With neither slave nor controller, begin() and end() each report an error and return. An
// evaluation that meets such a node can go on.
void tst_remoteNodes::neitherSideLogsAndClears()
{
    moxComposerNodeRemote node;
    tstLogCapture log(moxLog::Trace);
    node.begin();
    node.end();
    QVERIFY(log.contains(
        QStringLiteral("ERROR - No communicator and no controller on remote node: can't run begin node")));
    QVERIFY(log.contains(
        QStringLiteral("ERROR - No communicator and no controller on remote node: can't run end node")));
}

void tst_remoteNodes::graphSkipsTheContentOnTheController()
{
    tstFiles f;
    QVERIFY(f.read(nestedRemotes()));
    QList<QPair<moxComposerSceneNodeComposite *, moxComposerNodeRemote *>> remotes;
    remotesOf(f.scene.root(), &remotes);
    moxComposerNodeRemote *remote = remotes.first().second;
    moxComposerGraphNodeBegin *begin = nullptr;
    moxComposerGraphNodeEnd *end = nullptr;
    // The graph keeps several nodes for one composite item; the casts pick out its Begin and its
    // End, the pair between which the content lies.
    for (moxComposerGraphNode *node : f.graph.graphNodes(remotes.first().first)) {
        if (auto *b = dynamic_cast<moxComposerGraphNodeBegin *>(node))
            begin = b;
        if (auto *e = dynamic_cast<moxComposerGraphNodeEnd *>(node))
            end = e;
    }
    QVERIFY(begin && end);
    QVERIFY(begin->remote());
    QVERIFY(end->remote());
    {
        tstLogCapture log(moxLog::Debug);
        // On the controller the content runs elsewhere, so Begin leads straight to End. Both
        // directions are checked, as a successor without the matching predecessor would leave the
        // End waiting for nodes that do not run here.
        QCOMPARE(begin->successors(), moxComposerGraphNodeList{end});
        QCOMPARE(end->predecessors(), moxComposerGraphNodeList{begin});
        QVERIFY(
            log.contains(QStringLiteral("DEBUG - we are running the begin statement of a remote node on a "
                                        "controller, successor is only the end statement")));
        QVERIFY(log.contains(QStringLiteral("DEBUG - we are running the end statement of a remote node on a "
                                            "controller, predecessor is only the begin statement")));
    }
    // On a slave the content is walked: the Real between Begin and End.
    tstSlave slave;
    // The graph is not rebuilt: the same Begin and End give other neighbours as soon as the node
    // has a slave, because they ask for its role at each call.
    remote->setSlave(&slave);
    tstLogCapture log(moxLog::Debug);
    const moxComposerGraphNodeList successors = begin->successors();
    QCOMPARE(successors.size(), 1);
    QVERIFY(successors.first() != end);
    // The path is now Begin, Real, End, with one node in between.
    QCOMPARE(successors.first()->successors(), moxComposerGraphNodeList{end});
    QVERIFY(end->predecessors() != moxComposerGraphNodeList{begin});
    QVERIFY(!log.contains(QStringLiteral("remote node on a controller")));
    // A plain composite is never a remote one.
    for (moxComposerGraphNode *node : f.graph.graphNodes(f.scene.root()->nodes().first()))
        if (auto *b = dynamic_cast<moxComposerGraphNodeBegin *>(node))
            QVERIFY(!b->remote());
}

// run and cont carry the evaluation through whole remote nodes, so their documents have to be
// current. For next and step no update is expected and the digests stay empty.
void tst_remoteNodes::updateRemotesBeforeRunAndContOnly_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("updated");
    QTest::newRow("run") << "run" << true;
    QTest::newRow("cont") << "cont" << true;
    QTest::newRow("next") << "next" << false;
    QTest::newRow("step") << "step" << false;
}

// Works on the composer widget's own scene and graph, filled by a reader, because it is the
// widget's slots that bring the remote nodes up to date, not the nodes themselves.
void tst_remoteNodes::updateRemotesBeforeRunAndContOnly()
{
    QFETCH(QString, call);
    QFETCH(bool, updated);
    moxComposer composer;
    moxComposerReader reader;
    reader.setFactory(composer.factory());
    reader.setScene(composer.scene());
    reader.setGraph(composer.graph());
    QVERIFY(reader.readString(nestedRemotes(), false, false));
    QList<QPair<moxComposerSceneNodeComposite *, moxComposerNodeRemote *>> remotes;
    remotesOf(composer.scene()->root(), &remotes);
    QCOMPARE(remotes.size(), 3);
    // The slot is called by the name in the data row, so one test body serves the four calls.
    QMetaObject::invokeMethod(&composer, call.toLatin1().constData());
    // The evaluation runs in the global pool. It has to end before the digests are read and before
    // the composer is destroyed at the end of the function.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
    moxComposerWriter writer;
    writer.setScene(composer.scene());
    // The two outer remote nodes get their own document; the inner one travels inside its parent's.
    for (int i : {0, 1}) {
        // The expected digest is computed from the scene as it is now. It matches only if the
        // composer wrote the same self form for that item.
        const QByteArray expected = QCryptographicHash::hash(
            moxComposerDocumentText(writer.toXML(remotes.at(i).first, true)).toUtf8(),
            QCryptographicHash::Md5);
        QCOMPARE(remotes.at(i).second->compositionHash(), updated ? expected : QByteArray());
    }
    QVERIFY(remotes.at(2).second->compositionHash().isEmpty());
    // Confirms that index 2 really is the node inside index 1, on which the check for an empty
    // digest rests.
    QCOMPARE(remotes.at(2).first->parent(), remotes.at(1).first);
}

// The second column is a part of the message that is expected; empty means that the URL is
// accepted. It is matched as a substring, so the full wording may change as long as the reason is
// still named.
void tst_remoteNodes::clusterUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("error");
    QTest::newRow("host and port") << "mox://localhost:4000"
                                   << "";
    // A URL without a port is fine, as the node fills in the default one, but a colon with nothing
    // after it is refused further down.
    QTest::newRow("no port") << "mox://frontend.cluster-a.example"
                             << "";
    QTest::newRow("ipv4") << "mox://127.0.0.1:9"
                          << "";
    // The highest port that is accepted; 65536 and 0 below mark the two ends of the range.
    QTest::newRow("ipv6") << "mox://[::1]:65535"
                          << "";
    // The scheme is required but not fixed to one name: this row passes, while "localhost" without
    // any scheme is invalid.
    QTest::newRow("other scheme") << "tcp://node-1.example:1"
                                  << "";
    QTest::newRow("user") << "mox://me@localhost:4000"
                          << "user info";
    QTest::newRow("user and password") << "mox://me:pw@localhost"
                                       << "user info";
    QTest::newRow("path") << "mox://localhost:4000/x"
                          << "path";
    // A single slash already counts as a path, so the URL has to end with the host or the port.
    QTest::newRow("root path") << "mox://localhost:4000/"
                               << "path";
    QTest::newRow("query") << "mox://localhost:4000?a=b"
                           << "query";
    QTest::newRow("fragment") << "mox://localhost:4000#f"
                              << "fragment";
    // White space is refused wherever it stands: a blank here, a tab inside the host and a line
    // feed at the very end in the next rows.
    QTest::newRow("blank") << "mox://localhost:4000 ; rm -rf x"
                           << "white space";
    QTest::newRow("tab") << "mox://local\thost"
                         << "white space";
    QTest::newRow("newline") << "mox://localhost\n"
                             << "white space";
    QTest::newRow("shell host") << "mox://$(reboot):4000"
                                << "cluster URL";
    // The host can end up as an argument of ssh, see notConnectedDeploysAndConnects(), where a
    // leading dash would read as an option.
    QTest::newRow("dash host") << "mox://-oProxyCommand=x:4000"
                               << "cluster URL";
    QTest::newRow("underscore host") << "mox://a_b:4000"
                                     << "cluster URL";
    QTest::newRow("port 0") << "mox://localhost:0"
                            << "port";
    QTest::newRow("port 65536") << "mox://localhost:65536"
                                << "cluster URL";
    QTest::newRow("empty port") << "mox://localhost:"
                                << "port";
    QTest::newRow("no scheme") << "localhost"
                               << "invalid";
    QTest::newRow("empty host") << "mox://:4000"
                                << "cluster URL";
}

void tst_remoteNodes::clusterUrls()
{
    QFETCH(QString, url);
    QFETCH(QString, error);
    const QString found = moxComposerNodeRemoteSubmit::checkClusterUrl(url);
    if (error.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.contains(error), qPrintable(found));
}

// Without a cluster the node has nowhere to send the job: it logs an error, leaves the job id
// empty and returns, which is why run() can be called here in the test's own thread.
void tst_remoteNodes::emptyClusterClearsTheJob()
{
    // The braces are needed: with round brackets this line would declare a function. The null
    // string leaves the cluster port unlinked.
    tstSubmit s{QString()};
    QVERIFY(s.ok && s.node);
    tstLogCapture log(moxLog::Trace);
    s.node->run();
    QVERIFY(
        log.messages().contains(QStringLiteral("ERROR - Empty server in remote submit, can't submit job ")));
    QVERIFY(s.node->jobId().isEmpty());
}

void tst_remoteNodes::refusedClusterSubmitsNothing()
{
    moxDistributedPeer peer;
    tstWireReader reader;
    QVERIFY(connectPeer(peer, reader));
    // Host and port are those of the connected peer and only the user part is wrong. A submission
    // that ignored the check would therefore arrive at this peer, and the empty reader at the end
    // shows that none did.
    tstSubmit s(QStringLiteral("mox://me@127.0.0.1:%1").arg(peer.port()));
    QVERIFY(s.ok && s.node);
    tstLogCapture log(moxLog::Trace);
    s.node->run();
    QVERIFY(log.contains(QStringLiteral("ERROR - Cluster refused by remote submit")));
    QVERIFY(s.node->jobId().isEmpty());
    QVERIFY(reader.all().isEmpty());
}

// The first row shows the defaults: one node, one core, fifteen minutes, and no queue key at all.
// The second feeds the four optional ports 1 to 4. The marker %1 stands for the peer's URL, whose
// port is not known until the test runs.
void tst_remoteNodes::descriptions_data()
{
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("edges");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("cluster alone")
        << QString() << QString()
        << QByteArray("{\"application\":\"moxComposerEvaluatorSlave %1\",\"properties\":{},"
                      "\"resources\":{\"cores\":1,\"nodes\":1},\"walltime\":\"00:15:00\"}");
    // The edges end at ports 1 to 4 in turn, so 2 becomes the nodes, 4 the cores, 01:30:00 the
    // walltime and "short" the queue. The two integers differ, which would reveal swapped ports.
    QTest::newRow("every port")
        << QStringLiteral(" <node x=\"0\" y=\"0\" id=\"3\" type=\"integer\"><value>2</value></node>\n"
                          " <node x=\"0\" y=\"0\" id=\"4\" type=\"integer\"><value>4</value></node>\n"
                          " <node x=\"0\" y=\"0\" id=\"5\" type=\"string\"><value>01:30:00</value></node>\n"
                          " <node x=\"0\" y=\"0\" id=\"6\" type=\"string\"><value>short</value></node>\n")
        << tstEdge(3, 0, "output", 2, 1, "input") + tstEdge(4, 0, "output", 2, 2, "input") +
               tstEdge(5, 0, "output", 2, 3, "input") + tstEdge(6, 0, "output", 2, 4, "input")
        << QByteArray(
               "{\"application\":\"moxComposerEvaluatorSlave %1\",\"properties\":{},\"queue\":\"short\","
               "\"resources\":{\"cores\":4,\"nodes\":2},\"walltime\":\"01:30:00\"}");
}

void tst_remoteNodes::descriptions()
{
    QFETCH(QString, more);
    QFETCH(QString, edges);
    QFETCH(QByteArray, json);
    moxDistributedPeer peer;
    tstWireReader reader;
    QVERIFY(connectPeer(peer, reader));
    tstSubmit s(peer.url(), more, edges);
    QVERIFY(s.ok && s.node);
    QFuture<void> future = s.start();
    const tstWireMessage job = reader.next();
    QCOMPARE(job.request, QByteArray("PUT /job"));
    QCOMPARE(job.type(), QByteArray("json"));
    // Compared byte for byte, so the keys stand in alphabetical order, as QJsonObject writes them.
    // The replacement works on a copy and leaves the fetched column as it is.
    QCOMPARE(job.content, QByteArray(json).replace("%1", peer.url().toUtf8()));
    // The worker is waiting inside run() at this point; this answer is what ends the wait and
    // supplies the id.
    peer.write(tstWire(moxDistributedMessage::OKJOB, QStringLiteral("77")));
    QVERIFY(finished(future));
    QCOMPARE(s.node->jobId(), QStringLiteral("77"));
    // The output carries the id.
    auto *out = dynamic_cast<moxComposerTransmitterEmitter<QString> *>(s.node->emitters().first());
    QVERIFY(out && out->data());
    QCOMPARE(*out->data(), QStringLiteral("77"));
}

void tst_remoteNodes::twoSubmitNodesGetTheirOwnIds()
{
    moxDistributedPeer peer;
    tstWireReader reader;
    QVERIFY(connectPeer(peer, reader));
    tstSubmit first(peer.url());
    tstSubmit second(peer.url());
    // The names travel in the application line of each request. They are the only means to tell
    // which node a request came from, as both have the same cluster and defaults.
    first.node->setSlaveName(QStringLiteral("first"));
    second.node->setSlaveName(QStringLiteral("second"));
    QFuture<void> a = first.start();
    QFuture<void> b = second.start();
    const tstWireMessage one = reader.next();
    const tstWireMessage two = reader.next();
    QVERIFY(one.complete && two.complete);
    // Answers come in the order of the requests; each node takes the answer to its own.
    peer.write(tstWire(moxDistributedMessage::OKJOB, QStringLiteral("11")) +
               tstWire(moxDistributedMessage::OKJOB, QStringLiteral("12")));
    QVERIFY(finished(a));
    QVERIFY(finished(b));
    // The two workers race, so either request may come first. If the first one read is from
    // "first", that node must hold 11 and the other 12; otherwise it is the other way round.
    const bool firstFirst = one.content.contains("\"first ");
    QCOMPARE(first.node->jobId(), QString(firstFirst ? "11" : "12"));
    QCOMPARE(second.node->jobId(), QString(firstFirst ? "12" : "11"));
}

// The first submission succeeds and leaves the id 5. Only then does an empty id after the refusal
// prove that the node cleared it and did not just fail to set one.
void tst_remoteNodes::refusalClearsTheJobAtOnce()
{
    moxDistributedPeer peer;
    tstWireReader reader;
    QVERIFY(connectPeer(peer, reader));
    tstSubmit s(peer.url());
    QFuture<void> future = s.start();
    QVERIFY(reader.next().complete);
    peer.write(tstWire(moxDistributedMessage::OKJOB, QStringLiteral("5")));
    QVERIFY(finished(future));
    QCOMPARE(s.node->jobId(), QStringLiteral("5"));

    tstLogCapture log(moxLog::Trace);
    future = s.start();
    QVERIFY(reader.next().complete);
    QElapsedTimer clock;
    clock.start();
    // A refusal has the form of a normal answer with the word ERROR in place of the id. Taken
    // literally, it would become the job id and be passed on to the remote node.
    peer.write(tstWire(moxDistributedMessage::OKJOB, QStringLiteral("ERROR")));
    QVERIFY(finished(future, 10000));
    // The wait has to end with the answer itself and not with the time-out of an unanswered
    // submission.
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(s.node->jobId().isEmpty());
    QVERIFY(log.contains(QStringLiteral("ERROR - Job submission refused by")));
}

void tst_remoteNodes::stopEndsTheSubmitWait()
{
    moxDistributedPeer peer;
    tstWireReader reader;
    QVERIFY(connectPeer(peer, reader));
    tstSubmit s(peer.url());
    moxComposerEvaluator evaluator;
    evaluator.setNotify(false);
    evaluator.setGraph(&s.files.graph);
    QFuture<void> future = QtConcurrent::run([&evaluator] { evaluator.run(false); });
    // Once the request has arrived, the node has submitted and no answer will come from the peer,
    // so the stop is what ends the run.
    QVERIFY(reader.next().complete);
    tstLogCapture log(moxLog::Trace);
    evaluator.stop();
    QVERIFY(finished(future, 10000));
    QVERIFY(s.node->jobId().isEmpty());
    QVERIFY(log.contains(QStringLiteral("(evaluation stopped)")));
}

void tst_remoteNodes::unansweredSubmissionTimesOut()
{
    moxDistributedPeer peer;
    tstWireReader reader;
    QVERIFY(connectPeer(peer, reader));
    tstSubmit s(peer.url());
    // Shortened only after the connection is up, so that the handshake keeps its normal limits.
    // cleanup() restores the scale.
    moxDistributedWaits::setTestScale(0.005);
    tstLogCapture log(moxLog::Trace);
    QFuture<void> future = s.start();
    // Reads the request but leaves it without an answer, which shows that the node did submit and
    // then ran into the time-out.
    QVERIFY(reader.next().complete);
    QVERIFY(finished(future, 20000));
    QVERIFY(s.node->jobId().isEmpty());
    QVERIFY(log.contains(QStringLiteral("(time-out)")));
    // This line is logged when the wait ends for whatever reason, here after a time-out. In spite
    // of its wording it is no proof that a job was queued.
    QVERIFY(log.contains(QStringLiteral("TRACE - event loop ended, job is queued")));
}

// The full path from a bare host name: the node adds the default port, finds no connection, has
// the server started through ssh, connects and then submits. The peer plays the server that ssh
// would have started.
void tst_remoteNodes::notConnectedDeploysAndConnects()
{
    const quint16 port = moxDistributedController::defaultPort();
    moxDistributedPeer peer(port);
    // The cluster URL has no port, so the peer must sit on the default one. If another program
    // holds it, the test cannot work and is skipped, not failed.
    if (peer.port() != port)
        QSKIP("the default port is taken on this machine");
    moxDistributedFakeTools tools({}, 1.0);
    QFile::link(QStringLiteral(MOXDISTRIBUTED_FAKE_SSH), tools.bin() + "/ssh");
    // The fake ssh only prints what a started server prints.
    tools.setOutput(QStringLiteral("ssh"),
                    "Server daemon listening on port " + QByteArray::number(port) + "\n");
    const QUrl url(QStringLiteral("mox://localhost:%1").arg(port));
    // Entered by hand, as the node makes this connection itself and connectPeer() is not used.
    m_connected << url;
    tstSubmit s(QStringLiteral("mox://localhost"));
    QVERIFY(s.ok && s.node);
    tstLogCapture log(moxLog::Trace);
    QFuture<void> future = s.start();
    // Succeeds only if the controller connects of its own accord after the start, since the test
    // never calls connect().
    QVERIFY(peer.accept());
    tstWireReader reader(peer.last());
    QCOMPARE(reader.next().request, QByteArray("GET /status"));
    peer.write(tstWire(moxDistributedMessage::OKSTATUS, QString(), -2,
                       "{\"version\":\"1.0\",\"nodes\":[],\"jobs\":[]}"));
    const tstWireMessage job = reader.next();
    QCOMPARE(job.request, QByteArray("PUT /job"));
    // The application line must carry the completed URL with the port and not the text from the
    // string node, because the job's program uses it to connect back.
    QVERIFY(job.content.contains("\"application\":\"moxComposerEvaluatorSlave " + url.toString().toUtf8() +
                                 "\""));
    peer.write(tstWire(moxDistributedMessage::OKJOB, QStringLiteral("9")));
    QVERIFY(finished(future));
    QCOMPARE(s.node->jobId(), QStringLiteral("9"));
    // One call means that the server was started once, with no second attempt after the connection
    // had been made.
    QCOMPARE(tools.calls(QStringLiteral("ssh")).size(), 1);
    QVERIFY(log.contains(QStringLiteral("DEBUG - setting port")));
    QVERIFY(log.contains(QStringLiteral("DEBUG - new cluster url ") + url.toString()));
    QVERIFY(
        log.contains(QStringLiteral("INFO  - Not yet connected to ") + url.toString() + ",try to connect "));
}

QTEST_MAIN(tst_remoteNodes)
#include "tst_remoteNodes.moc"
