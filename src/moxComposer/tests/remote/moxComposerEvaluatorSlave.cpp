// moxComposerEvaluatorSlave <server url>: the slave evaluator of the tests. It connects to the
// server, registers as rank 0 of its job and, for each run of the remote node, reads the
// composition message ("xml", or "not-modified" for the one it holds), hands the remote node its
// slave, a single-rank communicator and the job, and evaluates the composition. It ends when its
// socket closes. With MOX_COMPOSER_SLAVE_LOG set, its log goes to that path + "." + job id.

#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxDistributed/moxDistributedCommunicatorTcp>
#include <moxDistributed/moxDistributedMessage>
#include <moxDistributed/moxDistributedSlave>
#include <moxDistributed/moxDistributedSocket>
#include <moxDistributed/moxDistributedSocket_p.h>
#include <moxLog/moxLog>

#include <QApplication>
#include <QCryptographicHash>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

// The communicator among the job's ranks: this process alone.
class SingleRank : public moxDistributedCommunicator
{
public:
    // Rank 0 of 1 tells the remote node that no other process shares its work.
    int rank() override { return 0; }
    int size() override { return 1; }
};

// One composition as read, with the digest of its text.
struct Composition
{
    // The scene is tied to its graph before anything is read into either.
    Composition() { scene.setGraph(&graph); }
    // The body runs before the members are destroyed, so the graph is cleared while the scene and
    // the factory still exist.
    ~Composition() { graph.clear(); }
    moxComposerFactory factory;
    moxComposerGraph graph;
    moxComposerScene scene;
    // Points to a node of this composition and is not deleted through this pointer; it must not be
    // used after the composition is replaced.
    moxComposerNodeRemote *remote = nullptr;
    QByteArray digest;
};

} // namespace

class moxComposerEvaluatorSlave : public moxDistributedSlave
{
public:
    int exec() override
    {
        moxDistributedSocket *socket = communicator()->socket();
        moxDistributedSocketPrivate *p = moxDistributedSocketPrivate::get(socket);
        const QString job = jobId();
        for (;;) {
            // The socket state is looked at only when no message came, so messages that are still
            // delivered after the socket closed are handled before the loop ends.
            std::unique_ptr<moxDistributedMessage> message = p->waitMessage(socket, 1000);
            if (!message) {
                if (socket->state() != QAbstractSocket::ConnectedState)
                    break;
                continue;
            }
            const QString type = message->type();
            // Only a DATA message for this job, with the expected forwarding header and one of the
            // two types, starts a run; others are logged and dropped.
            if (message->method() != moxDistributedMessage::DATA || message->jobid() != job ||
                message->header(QStringLiteral("x-forwarded-for")) != QLatin1String("-3") ||
                (type != QLatin1String("xml") && type != QLatin1String("not-modified"))) {
                moxWarn().noquote() << "slave: message dropped while waiting for a composition:"
                                    << message->req().trimmed() << type;
                continue;
            }
            if (type == QLatin1String("xml")) {
                // The new composition is built aside, and the held one is replaced only once the
                // text has given a remote node.
                auto next = std::make_unique<Composition>();
                // The digest is taken over the raw bytes as received and kept in binary form,
                // because the content of a later "not-modified" is compared with it byte for byte;
                // the hex form is only for the log.
                next->digest = QCryptographicHash::hash(message->content(), QCryptographicHash::Md5);
                moxComposerReader reader;
                reader.setFactory(&next->factory);
                reader.setScene(&next->scene);
                reader.setGraph(&next->graph);
                const QString text = QString::fromUtf8(message->content());
                // A failed read gives an empty list, so it ends in the same error branch as a
                // composition without nodes.
                const QList<moxComposerSceneNode *> nodes = reader.readString(text, false, false)
                                                                ? next->scene.root()->nodes()
                                                                : QList<moxComposerSceneNode *>();
                // Only the first node of the root is looked at; if it is of another type, the cast
                // gives null and the run is skipped.
                next->remote = nodes.isEmpty()
                                   ? nullptr
                                   : dynamic_cast<moxComposerNodeRemote *>(nodes.first()->wrapee());
                if (!next->remote) {
                    moxError().noquote() << "slave: composition without a remote node, run skipped";
                    // With nothing held, each later "not-modified" is refused until a readable
                    // "xml" arrives.
                    m_composition.reset();
                    continue;
                }
                moxInfo().noquote() << "slave: composition read" << next->digest.toHex();
                m_composition = std::move(next);
            } else if (!m_composition || m_composition->digest != message->content()) {
                // Reached when nothing is held or when the digests differ, so a run never uses
                // content other than what the message names.
                moxError().noquote()
                    << "slave: not-modified for a composition this slave does not hold, run skipped";
                continue;
            } else {
                moxInfo().noquote() << "slave: composition reused" << m_composition->digest.toHex();
            }
            // These are set before every run, for a reused composition as well as for a new one.
            m_composition->remote->setSlave(this);
            m_composition->remote->setCommunicator(&m_ranks);
            m_composition->remote->setJob(job);
            // The evaluator is new for each run, while the graph stays in the held composition and
            // serves the next one.
            moxComposerEvaluator evaluator;
            evaluator.setNotify(false);
            evaluator.setGraph(&m_composition->graph);
            evaluator.run(false);
            moxInfo().noquote() << "slave: run done";
        }
        moxInfo().noquote() << "slave: socket closed, ending";
        return 0;
    }

private:
    // Declared before the composition, so it is destroyed after it: the remote node keeps a
    // pointer to this object.
    SingleRank m_ranks;
    std::unique_ptr<Composition> m_composition;
};

int main(int argc, char **argv)
{
    // Qt reads this variable when the application object is constructed, so it is set first. A
    // value given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The count is checked after QApplication has taken its own options out of argc and argv, so
    // one argument must remain. Wrong usage exits with 2, a failed connection with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: moxComposerEvaluatorSlave <server url>\n");
        return 2;
    }
    moxComposerReader::setHeadless(true);
    const QString log = qEnvironmentVariable("MOX_COMPOSER_SLAVE_LOG");
    if (!log.isEmpty()) {
        moxLogger::instance()->setLevel(moxLog::Debug);
        // The job id comes from a static call, so it is known before the slave exists: a path
        // "/tmp/slave" and job 4711 log to "/tmp/slave.4711".
        moxLogger::instance()->attachFile(log + QLatin1Char('.') + moxDistributedSlave::jobId());
    }
    const QUrl server(QString::fromLocal8Bit(argv[1]));
    moxComposerEvaluatorSlave slave;
    slave.connect(server);
    if (!slave.isConnected())
        return 1;
    moxDistributedMessage rank(moxDistributedMessage::SETRANK, moxDistributedSlave::jobId(), 0, 0,
                               QStringLiteral("json"), QByteArray(), {});
    // The rank is announced and flushed before the slave starts to wait for compositions.
    slave.communicator()->socket()->sendRequest(&rank);
    slave.communicator()->flush();
    const int result = slave.run();
    slave.communicator()->flush();
    slave.disconnect(server);
    return result;
}
