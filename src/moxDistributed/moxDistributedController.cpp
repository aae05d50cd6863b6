/*
 * Keeps one socket per job server, filed under the server's URL string, and turns replies into
 * signals and a model of nodes and jobs. deploy() can start a server over ssh; connect() then
 * authenticates, registers the socket and asks for the status. read() takes whole messages off a
 * socket and passes them to handle(), which updates the job maps, the pending submissions and the
 * model. Messages for a job find their socket through its id, so they can be sent only after the
 * server has accepted the job.
 */
#include "moxDistributedController.h"
#include "moxDistributedController_p.h"

#include "moxDistributedAuthenticate.h"
#include "moxDistributedCore.h"
#include "moxDistributedCpu.h"
#include "moxDistributedGpu.h"
#include "moxDistributedJob.h"
#include "moxDistributedMessage.h"
#include "moxDistributedNode.h"
#include "moxDistributedSocket.h"
#include "moxDistributedSocketErrors_p.h"
#include "moxDistributedSocket_p.h"
#include "moxDistributedWaits_p.h"

#include <moxCore/moxAbstractData>
#include <moxJson/moxJson>
#include <moxLog/moxLog>

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

#include <memory>

namespace {

// Most CPUs, GPUs and cores of one node that a status document may give, and of all its nodes
// together: the model holds an object for each.
const qint64 maximumPerNode = 65536;
// This is 1048576 objects, as much as sixteen nodes at the full per-node bound.
const qint64 maximumPerDocument = 1 << 20;
// Zero or less leaves the built-in document bound in force.
qint64 testPerDocument = 0;
constexpr int connectWait = 30000;
// ssh to start, then the server's listening line.
constexpr int sshStart = 5000;
constexpr int serverListening = 5000;
// Servers asked to quit at the application's end, before they are killed.
constexpr int serverTerminate = 5000;
// deploy() looks for this text in the server's output, so it must stay equal to what the server
// prints.
const char listeningLine[] = "Server daemon listening on port";
const char readSignature[] = "void moxDistributedController::read()";

QAtomicInteger<quint64> lastRequest(0);

// The atomic increment gives different numbers to submissions from different threads. The first is
// 1, which leaves 0 for an answer that no submission was waiting for.
quint64 nextRequest()
{
    return ++lastRequest;
}

// Host and suffix are joined into one key: host node1 with _server_forward reads
// distributed/node1_server_forward. A missing key gives an empty string.
QString settingsValue(const QString &host, const char *suffix)
{
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    settings.beginGroup(QStringLiteral("distributed"));
    return settings.value(host + QLatin1String(suffix)).toString();
}

bool forwarding(const QString &host)
{
    return settingsValue(host, "_server_forward") == QLatin1String("true");
}

// A host name or an IP literal, never something ssh could read as an option.
bool acceptableHost(const QString &host)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.-]*$"));
    if (name.match(host).hasMatch())
        return true;
    // The pattern allows no colon, so an IPv6 literal such as ::1 is accepted by this second test.
    QHostAddress address;
    return !host.isEmpty() && address.setAddress(host);
}

// The word as the remote shell reads it: single-quoted when it holds other characters than these.
QString shellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    // Within single quotes a shell gives no character a meaning except the quote itself, so each
    // one closes the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'. An
    // empty word becomes two quotes and still counts as an argument.
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A refused submission comes back with one of these words in the job id's place. The comparison is
// exact, and any other word is taken as a real id.
bool failureWord(const QString &id)
{
    return id.isEmpty() || id == QLatin1String("ERROR") || id == QLatin1String("error");
}
} // namespace

// ---------------------------------------------------------------------------------------------------

qint64 moxDistributedStatusBound()
{
    return testPerDocument > 0 ? testPerDocument : maximumPerDocument;
}

void moxDistributedSetTestStatusBound(qint64 bound)
{
    testPerDocument = bound;
}

// Pointers handed out earlier by nodes() and jobs() dangle after this, for all servers and not
// just one.
void moxDistributedControllerPrivate::clear()
{
    for (QList<moxDistributedNode *> &list : nodes)
        qDeleteAll(list);
    for (QList<moxDistributedJob *> &list : jobs)
        qDeleteAll(list);
    nodes.clear();
    jobs.clear();
}

// Searches the map by value. A null string means the socket is not registered, which is how read()
// notices that a slot has disconnected it.
QString moxDistributedControllerPrivate::keyOf(moxDistributedSocket *socket) const
{
    for (auto it = sockets.constBegin(); it != sockets.constEnd(); ++it)
        if (it.value() == socket)
            return it.key();
    return QString();
}

// Sends a message without a body, for requests that the method and the job id express completely.
void moxDistributedControllerPrivate::sendControl(moxDistributedSocket *socket, int method,
                                                  const QString &jobid)
{
    moxDistributedMessage message(moxDistributedMessage::Method(method), jobid, -2, 0, QStringLiteral("json"),
                                  QByteArray(), {});
    socket->sendRequest(&message);
}

void moxDistributedControllerPrivate::read_status(const QByteArray &bytes, moxDistributedSocket *socket)
{
    // The old model is dropped here and not in refresh(), so it stays readable until the new
    // status arrives. Without the flag, the document's entries are added to those already held.
    if (refreshing) {
        clear();
        refreshing = false;
    }
    // A document that is not a JSON object gives an empty map, and the loops below then add
    // nothing.
    const QVariantMap document = moxJson::parse(QString::fromUtf8(bytes)).toMap();
    const QString key = keyOf(socket);
    // Cores are read before the jobs they name exist, so they are collected here by job id and
    // linked in the job loop.
    QHash<QString, QList<moxDistributedCore *>> coresOfJob;

    // This creates the server's list if needed. The reference holds because no entry is added to
    // or removed from the outer hash during the loop; clear() must therefore run before it.
    QList<moxDistributedNode *> &nodeList = nodes[key];
    qint64 objects = 0; // CPUs, GPUs and cores read so far from this document
    for (const QVariant &entry : document.value(QStringLiteral("nodes")).toList()) {
        const QVariantMap map = entry.toMap();
        QVariantList cores = map.value(QStringLiteral("cores")).toList();
        const QVariantMap properties = map.value(QStringLiteral("properties")).toMap();
        const QString state = map.value(QStringLiteral("state")).toString();

        moxDistributedNode *node = new moxDistributedNode;
        node->setName(map.value(QStringLiteral("name")).toString());
        // Counts beyond the bound are refused: the model would hold an object for each.
        auto count = [&](const char *what, qint64 value) {
            if (value <= maximumPerNode)
                return int(value);
            moxWarn() << "node" << node->name() << ":" << value << what << ", more than" << maximumPerNode
                      << ": none read";
            return 0;
        };
        int cpus = count("cpus", map.value(QStringLiteral("cpus")).toLongLong());
        int gpus = count("gpus", map.value(QStringLiteral("gpus")).toLongLong());
        // A list beyond the bound is dropped whole, not cut to the bound.
        if (count("cores", cores.size()) == 0)
            cores.clear();
        // cpus, gpus and cores are each at most 65536 here: the sum cannot overflow.
        const qint64 wanted = qint64(cpus) + gpus + (cpus > 0 ? cores.size() : 0);
        // With 1048570 objects read, a node of 4 cpus and 8 cores wants 12 more, passes 1048576
        // and is kept without hardware. A smaller node later in the document can still fit.
        if (objects + wanted > moxDistributedStatusBound()) {
            moxWarn() << "node" << node->name() << ":" << wanted << "cpus, gpus and cores beyond"
                      << moxDistributedStatusBound() << "in the document : none read";
            cpus = gpus = 0;
            cores.clear();
        }
        // Summed again because the counts may just have been zeroed. Cores count only beside cpus,
        // since without a cpu no core object is made.
        objects += cpus + gpus + (cpus > 0 ? cores.size() : 0);
        // A state not listed here leaves the node as it was constructed.
        if (state == QLatin1String("free"))
            node->setState(moxDistributedNode::Free);
        else if (state == QLatin1String("busy"))
            node->setState(moxDistributedNode::Busy);
        else if (state == QLatin1String("down"))
            node->setState(moxDistributedNode::Down);
        else if (state == QLatin1String("standby"))
            node->setState(moxDistributedNode::StandBy);
        else if (state == QLatin1String("absent"))
            node->setState(moxDistributedNode::Absent);

        // The presence of the key decides, whatever its value. With several brands present the
        // last test wins, so ibm goes before hp and hp before dell.
        if (properties.contains(QStringLiteral("dell")))
            node->setBrand(moxDistributedNode::Dell);
        if (properties.contains(QStringLiteral("hp")))
            node->setBrand(moxDistributedNode::Hp);
        if (properties.contains(QStringLiteral("ibm")))
            node->setBrand(moxDistributedNode::Ibm);

        const QString myrinet = properties.value(QStringLiteral("myrinet")).toString();
        const QString infiniband = properties.value(QStringLiteral("infiniband")).toString();
        const QString ethernet = properties.value(QStringLiteral("ethernet")).toString();
        // The first match wins: Myrinet, then InfiniBand, then Ethernet. A node with DDR
        // InfiniBand and 10G Ethernet becomes Infiniband20G, and one with no known value becomes
        // Ethernet1G.
        if (myrinet == QLatin1String("10G"))
            node->setNetwork(moxDistributedNode::Myrinet10G);
        else if (infiniband == QLatin1String("QDR"))
            node->setNetwork(moxDistributedNode::Infiniband40G);
        else if (infiniband == QLatin1String("DDR"))
            node->setNetwork(moxDistributedNode::Infiniband20G);
        else if (infiniband == QLatin1String("SDR"))
            node->setNetwork(moxDistributedNode::Infiniband10G);
        else if (ethernet == QLatin1String("10G"))
            node->setNetwork(moxDistributedNode::Ethernet10G);
        else
            node->setNetwork(moxDistributedNode::Ethernet1G);

        const QString gpuModel = properties.value(QStringLiteral("gpu_model")).toString();
        const QString gpuArch = properties.value(QStringLiteral("gpu_arch")).toString();
        // The document describes the GPUs once per node, so all of them get the same model and
        // architecture. Unknown names leave the constructed values.
        for (int i = 0; i < gpus; ++i) {
            moxDistributedGpu *gpu = new moxDistributedGpu(node);
            if (gpuModel == QLatin1String("T10"))
                gpu->setModel(moxDistributedGpu::T10);
            else if (gpuModel == QLatin1String("C2050"))
                gpu->setModel(moxDistributedGpu::C2050);
            else if (gpuModel == QLatin1String("C2070"))
                gpu->setModel(moxDistributedGpu::C2070);
            // The nvidia names must match exactly, while amd may stand anywhere in the text.
            if (gpuArch == QLatin1String("nvidia-1.0"))
                gpu->setArchitecture(moxDistributedGpu::Nvidia_1_0);
            else if (gpuArch == QLatin1String("nvidia-1.3"))
                gpu->setArchitecture(moxDistributedGpu::Nvidia_1_3);
            else if (gpuArch == QLatin1String("nvidia-2.0"))
                gpu->setArchitecture(moxDistributedGpu::Nvidia_2_0);
            else if (gpuArch.contains(QLatin1String("amd")))
                gpu->setArchitecture(moxDistributedGpu::Amd);
            *node << gpu;
        }

        if (cpus > 0) {
            // Integer division keeps the core index below in range: 10 cores on 4 cpus give 2
            // each, so k reaches 7 at most. With fewer cores than cpus it is 0 and no core is
            // read.
            const int cardinality = cores.size() / cpus;
            const bool x86 = properties.value(QStringLiteral("cpu_arch")).toString() == QLatin1String("x86");
            const QString cpuModel = properties.value(QStringLiteral("cpu_model")).toString();
            for (int j = 0; j < cpus; ++j) {
                moxDistributedCpu *cpu = new moxDistributedCpu(node);
                cpu->setCardinality(cardinality);
                // Anything but exactly x86, including a missing property, counts as x86_64.
                cpu->setArchitecture(x86 ? moxDistributedCpu::x86 : moxDistributedCpu::x86_64);
                if (cpuModel.contains(QLatin1String("opteron")))
                    cpu->setModel(moxDistributedCpu::Opteron);
                else if (cpuModel.contains(QLatin1String("xeon")))
                    cpu->setModel(moxDistributedCpu::Xeon);
                // Each cpu takes the next run of cores: with a cardinality of 4, cpu 1 takes
                // indexes 4 to 7.
                for (int k = j * cardinality; k < (j + 1) * cardinality; ++k) {
                    const QVariantMap element = cores.at(k).toMap();
                    moxDistributedCore *core =
                        new moxDistributedCore(cpu, element.value(QStringLiteral("id")).toLongLong());
                    *cpu << core;
                    if (element.contains(QStringLiteral("job")))
                        coresOfJob[element.value(QStringLiteral("job")).toString()] << core;
                }
                *node << cpu;
            }
        }
        nodeList << node;
        moxTrace() << "Found node" << node->name() << "with" << node->cpus().size() << "cpus";
    }

    QList<moxDistributedJob *> &jobList = jobs[key];
    for (const QVariant &entry : document.value(QStringLiteral("jobs")).toList()) {
        const QVariantMap map = entry.toMap();
        moxDistributedJob *job = new moxDistributedJob;
        job->setId(map.value(QStringLiteral("id")).toString());
        job->setState(map.value(QStringLiteral("state")).toString());
        job->setUsername(map.value(QStringLiteral("username")).toString());
        job->setName(map.value(QStringLiteral("name")).toString());
        job->setWalltime(map.value(QStringLiteral("walltime")).toString());
        job->setQueue(map.value(QStringLiteral("queue")).toString());
        // The times are multiplied as 64-bit values: 1700000000 becomes 1700000000000, which would
        // not fit in 32 bits.
        job->setQtime(map.value(QStringLiteral("queue_time")).toLongLong() * 1000);
        job->setStime(map.value(QStringLiteral("start_time")).toLongLong() * 1000);
        // Resources given as anything but a string, such as a nested object, are stored as an
        // empty string.
        const QVariant resources = map.value(QStringLiteral("resources"));
        job->setResources(resources.type() == QVariant::String ? resources.toString() : QString());
        // Ids are compared as strings. A job without cores gets an empty list here, and a core
        // naming a job absent from the document is not linked.
        for (moxDistributedCore *core : coresOfJob.value(job->Id()))
            core->setJob(job);
        jobList << job;
        moxTrace() << "Found job " << job->Id() << "from " << job->Username() << " in queue " << job->Queue();
    }
}

// Slots connected to the signals emitted here may disconnect the server, so the caller must check
// the socket again before using it further.
void moxDistributedControllerPrivate::handle(const QString &key, moxDistributedSocket *socket,
                                             moxDistributedMessage &message)
{
    switch (message.method()) {
    case moxDistributedMessage::OKSTATUS:
        // The model is filled before the signals, so that slots already see the new nodes and
        // jobs.
        read_status(message.content(), socket);
        emit q->status(QUrl(key));
        emit q->updated();
        break;
    case moxDistributedMessage::OKJOB: {
        QQueue<quint64> &queue = pending[socket];
        // The answer carries no request number, so it is matched to the oldest submission still
        // waiting on this socket: after requests 7 and 8, the first answer is for 7. Refusals are
        // dequeued too, otherwise later answers would go to the wrong request. It happens before
        // the signals because a slot may disconnect and remove the queue.
        const quint64 request = queue.isEmpty() ? 0 : queue.dequeue();
        const QString id = message.jobid();
        const bool accepted = !failureWord(id);
        if (accepted) {
            moxDebug() << readSignature << "New job queued: " << id;
            // Recorded before the signal, so that a slot of jobQueued can already send to the job.
            queued_jobs.insert(id, key);
            emit q->jobQueued(id);
        } else {
            moxError() << readSignature << "submission refused by" << key << ":" << id;
            emit q->submitFailed(QUrl(key), id);
        }
        // Follows jobQueued or submitFailed, and is the one signal that ties the outcome to the
        // number submit() gave out.
        emit q->submissionAnswered(request, id, accepted);
        break;
    }
    case moxDistributedMessage::ENDJOB:
        moxDebug() << "job finished: " << message.jobid();
        // From here on socket() returns null for the job and send() refuses it.
        queued_jobs.remove(message.jobid());
        running_jobs.remove(message.jobid());
        emit q->updated();
        break;
    case moxDistributedMessage::DATA:
        moxDebug() << "Result size: " << message.content().size();
        emit q->dataPosted(message.content());
        break;
    case moxDistributedMessage::SETRANK:
        moxDebug() << readSignature << "set rank received";
        // Only rank 0 announces the start, so the other ranks of a parallel job do not announce it
        // again.
        if (message.rank() != 0)
            break;
        moxDebug() << readSignature << "job started";
        // The job stays in queued_jobs as well, because that map is what finds its socket while it
        // runs.
        running_jobs.insert(message.jobid(), key);
        emit q->jobStarted(message.jobid());
        // Asks for a new status so that the model can show the started job; the answer comes later
        // as a message of its own.
        q->refresh(QUrl(key));
        break;
    default:
        moxWarn() << "unknown response from server ";
        break;
    }
}

// Builds the ssh command line from the URL and the host's settings. An empty list means refusal,
// already logged, and deploy() then starts nothing.
QStringList moxDistributedControllerPrivate::deployArguments(const QUrl &server)
{
    const QString host = server.host();
    const int port = server.port();
    if (!acceptableHost(host)) {
        moxError() << "bool moxDistributedController::deploy(const QUrl&)"
                   << "refused host" << host << ": nothing started";
        return QStringList();
    }
    // QUrl gives -1 when the URL names no port, so such a URL is refused here.
    if (port < 1 || port > 65535) {
        moxError() << "bool moxDistributedController::deploy(const QUrl&)"
                   << "refused port" << port << "of" << server.toString() << ": nothing started";
        return QStringList();
    }
    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    settings.beginGroup(QStringLiteral("distributed"));
    QString path = settings.value(host + QStringLiteral("_server_path")).toString();
    // The default applies only when the key is missing. A key stored with an empty value keeps it
    // and is refused further down.
    if (!settings.contains(host + QStringLiteral("_server_path"))) {
        path = QStringLiteral("./moxDistributedServer");
        moxDebug() << "Filling in empty path in settings with default path:" << path;
    }
    const bool forward =
        settings.value(host + QStringLiteral("_server_forward")).toString() == QLatin1String("true");
    const QString type =
        settings.value(host + QStringLiteral("_server_type"), QStringLiteral("torque")).toString();
    settings.endGroup();
    // The type is appended to the remote command without quoting, so only these three words may
    // pass.
    if (type != QLatin1String("torque") && type != QLatin1String("oar") && type != QLatin1String("ssh")) {
        moxError() << "bool moxDistributedController::deploy(const QUrl&)"
                   << "refused server type" << type << "of" << host << ": nothing started";
        return QStringList();
    }
    if (path.isEmpty()) {
        moxError() << "bool moxDistributedController::deploy(const QUrl&)"
                   << "empty server path for" << host << ": nothing started";
        return QStringList();
    }
    // Giving -t twice makes ssh allocate a terminal even though it has none locally; -x turns X11
    // forwarding off.
    QStringList arguments{QStringLiteral("-t"), QStringLiteral("-t"), QStringLiteral("-x"), host};
    if (forward) {
        moxTrace() << "ssh port forwarding is set for server " << host;
        // For port 9999 this is -L 9999:localhost:9999. connect() relies on it when it goes to
        // localhost for a forwarded host.
        arguments << QStringLiteral("-L") << QStringLiteral("%1:localhost:%1").arg(port);
    }
    // ssh joins the words after the host and hands them to the remote shell, which is why the path
    // is quoted. With the defaults and port 9999 the command is ./moxDistributedServer -p 9999
    // --torque.
    arguments << shellWord(path) << QStringLiteral("-p") << QString::number(port)
              << QStringLiteral("--") + type;
    return arguments;
}

// ---------------------------------------------------------------------------------------------------

moxDistributedController::moxDistributedController(QObject *parent)
    : QObject(parent), d(new moxDistributedControllerPrivate(this))
{
}

// Sockets and ssh processes are created with this controller as parent, so QObject deletes them;
// the model has no such owner and is cleared by hand.
moxDistributedController::~moxDistributedController()
{
    d->clear();
    delete d;
}

moxDistributedController *moxDistributedController::instance()
{
    // Thread-safe first creation; the controller and its sockets belong to the application's thread.
    static moxDistributedController *const controller = [] {
        moxDistributedController *created = new moxDistributedController;
        QCoreApplication *application = QCoreApplication::instance();
        // The first call may come from a worker thread. Moving the object lets its slots run in
        // the application's event loop, and it has to be done here, in the thread that created it.
        // Without an application it stays in the calling thread.
        if (application && created->thread() != application->thread())
            created->moveToThread(application->thread());
        return created;
    }();
    return controller;
}

quint16 moxDistributedController::defaultPort()
{
    QByteArray name = qgetenv("USERNAME");
    if (name.isEmpty())
        name = qgetenv("USER");
    if (name.isEmpty())
        return 9999;
    // The checksum gives the same port for the same user name on any machine, and usually
    // different ports to different users.
    quint16 port = qChecksum(name.constData(), uint(name.size()));
    // Ports up to 1023 are moved out of the privileged range: 80 becomes 1104, and the lowest
    // result is 1024.
    if (port <= 1023)
        port += 1024;
    moxInfo() << "default port is" << port;
    return port;
}

bool moxDistributedController::isConnected(const QUrl &server)
{
    // The key is the whole URL string, so the same host with another port or scheme is another
    // server.
    moxDistributedSocket *socket = d->sockets.value(server.toString());
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

bool moxDistributedController::isDisconnected(const QUrl &server)
{
    moxDistributedSocket *socket = d->sockets.value(server.toString());
    // An unknown server counts as disconnected. While a socket is connecting or closing, both this
    // and isConnected() are false.
    return !socket || socket->state() == QAbstractSocket::UnconnectedState;
}

moxDistributedSocket *moxDistributedController::socket(const QString &jobid)
{
    // Running jobs are found as well, since an id leaves this map only when ENDJOB arrives.
    if (!d->queued_jobs.contains(jobid))
        return nullptr;
    return d->sockets.value(d->queued_jobs.value(jobid));
}

// The controller keeps ownership of the nodes. The pointers hold until the model is next cleared,
// by a refreshed status or a disconnect.
QList<moxDistributedNode *> moxDistributedController::nodes()
{
    QList<moxDistributedNode *> result;
    for (const QList<moxDistributedNode *> &list : qAsConst(d->nodes))
        result << list;
    return result;
}

QList<moxDistributedNode *> moxDistributedController::nodes(const QString &cluster)
{
    // The cluster is the server's URL string, the key under which read_status stored the list.
    return d->nodes.value(cluster);
}

QList<moxDistributedJob *> moxDistributedController::jobs()
{
    QList<moxDistributedJob *> result;
    for (const QList<moxDistributedJob *> &list : qAsConst(d->jobs))
        result << list;
    return result;
}

QList<moxDistributedJob *> moxDistributedController::jobs(const QString &cluster)
{
    return d->jobs.value(cluster);
}

bool moxDistributedController::is_running(const QString &jobid)
{
    return d->running_jobs.contains(jobid);
}

bool moxDistributedController::connect(const QUrl &server)
{
    const QString key = server.toString();
    if (moxDistributedSocket *registered = d->sockets.value(key)) {
        if (registered->state() == QAbstractSocket::ConnectedState) {
            moxInfo() << "Already connected to server" << key;
            return true;
        }
        // A server that closed its side: forget the old socket and connect anew.
        disconnect(server);
    }
    // Tested before the cast below, which would turn a missing port, -1, into 65535.
    if (server.port() < 1 || server.port() > 65535) {
        moxError() << "Unable to connect to" << key << ": no port";
        return false;
    }
    const QString host = server.host();
    moxDistributedSocket *socket = new moxDistributedSocket(this);
    // A forwarded host is reached through the local end of the ssh tunnel; the authentication
    // below still uses the real host name.
    socket->connectToHost(forwarding(host) ? QStringLiteral("localhost") : host, quint16(server.port()),
                          QIODevice::ReadWrite);
    // Blocks the caller until the connection stands or the wait runs out. The socket is not
    // registered yet, so a failure only has to delete it.
    if (!socket->waitForConnected(moxDistributedWaits::scaled(connectWait))) {
        moxError() << "Unable to connect to" << key;
        delete socket;
        return false;
    }
    if (!moxDistributedAuthenticate(socket, host)) {
        moxError() << "Unable to connect to" << key << ": authentication failed";
        delete socket;
        return false;
    }
    // Connected only after authentication, so that read() cannot take the handshake's bytes as
    // messages.
    QObject::connect(socket, &QIODevice::readyRead, this, &moxDistributedController::read);
    QObject::connect(socket, &QAbstractSocket::errorOccurred, this, &moxDistributedController::error);
    // Registered before the signal, so that a slot of connected() can already submit jobs to this
    // server.
    d->sockets.insert(key, socket);
    emit connected(server);
    d->sendControl(socket, moxDistributedMessage::STATUS);
    // Bytes that came with the handshake are read as soon as the event loop runs.
    if (!moxDistributedSocketPrivate::get(socket)->reader.isEmpty())
        QMetaObject::invokeMethod(socket, "readyRead", Qt::QueuedConnection);
    return true;
}

void moxDistributedController::disconnect(const QUrl &server)
{
    const QString key = server.toString();
    moxDistributedSocket *socket = d->sockets.value(key);
    if (!socket) {
        moxDebug() << "disconnect: unknown server" << server;
        return;
    }
    // The signals are cut first, so closing the socket no longer reaches read() or error().
    QObject::disconnect(socket, nullptr, this, nullptr);
    socket->disconnectFromHost();
    d->sockets.remove(key);
    // Submissions still waiting are forgotten, and no submissionAnswered follows for them.
    d->pending.remove(socket);
    // This may run in a slot called from read() on the same socket, so the object must outlive the
    // current call.
    socket->deleteLater();
    // Empties the model of all servers; the others fill theirs again with their next status. Job
    // ids stay recorded, so senders must allow for a known job without a socket.
    d->clear();
    emit disconnected(server);
}

// Blocks while ssh starts and the server comes up, and returns true only once the listening line
// was seen or when a process is already recorded for this URL.
bool moxDistributedController::deploy(const QUrl &server)
{
    const QString key = server.toString();
    if (d->servers.contains(key)) {
        moxDebug() << "moxDistributedServer already started on " << server.host();
        return true;
    }
    const QStringList arguments = d->deployArguments(server);
    if (arguments.isEmpty())
        return false;
    QProcess *process = new QProcess(this);
    // With both channels merged, the listening line is found whether it comes on standard output
    // or standard error.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral("ssh"), arguments, QIODevice::ReadWrite);
    moxDebug() << "bool moxDistributedController::deploy(const QUrl&)"
               << "ssh" << arguments;
    auto fail = [process](const char *text, const QStringList &args, const QStringList &lines) {
        moxError() << text << args << lines;
        // Closing a QProcess also kills it, so no ssh is left behind after a failed start.
        process->close();
        delete process;
        return false;
    };
    if (!process->waitForStarted(sshStart))
        return fail("server not started after 5 seconds, abort  ", arguments, QStringList());

    // Until the server says it listens, while ssh still runs.
    QStringList lines;
    bool listening = false;
    QDeadlineTimer deadline(serverListening);
    while (!listening) {
        // One wait can bring several lines, so all complete ones are taken before the exit
        // conditions are tested.
        while (process->canReadLine()) {
            const QString line = QString::fromLocal8Bit(process->readLine()).trimmed();
            lines << line;
            listening = listening || line.contains(QLatin1String(listeningLine));
        }
        if (listening || deadline.hasExpired() || process->state() != QProcess::Running)
            break;
        // Waits only for what is left of the deadline, so a server that keeps printing cannot
        // extend it. The minimum of 1 ms keeps the argument positive.
        process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    if (!listening) {
        // Text without a line end, such as a prompt, was not returned by the line loop and is
        // added here for the log.
        const QByteArray rest = process->readAll();
        if (!rest.isEmpty())
            lines << QString::fromLocal8Bit(rest).trimmed();
        return fail(lines.isEmpty() ? "no output from server after 5 seconds, abort  "
                                    : "server not listening after 5 seconds, abort  ",
                    arguments, lines);
    }
    // Connected only after success, so that a failed start is cleaned up by fail alone.
    QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                     &moxDistributedController::onProcessFinished);
    // Later output is logged, never left to pile up.
    QObject::connect(process, &QProcess::readyRead, this, [process] {
        // Read outside the log statement, which evaluates nothing below the logger's level.
        while (process->canReadLine()) {
            const QString line = QString::fromLocal8Bit(process->readLine()).trimmed();
            moxDebug() << "ssh:" << line;
        }
        // Output with no line end would not be taken by the loop above; beyond 4096 bytes it is
        // read out as one piece.
        if (process->bytesAvailable() > 4096) {
            const QString rest = QString::fromLocal8Bit(process->readAll()).trimmed();
            moxDebug() << "ssh:" << rest;
        }
    });
    // The unique connection makes cleanup() run once at the end, however many servers were
    // deployed.
    if (QCoreApplication *application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, this,
                         &moxDistributedController::cleanup, Qt::UniqueConnection);
    d->servers[key] << process;
    return true;
}

void moxDistributedController::stop(const QUrl &server)
{
    moxDebug() << "Want to stop server on " << server;
    const QString key = server.toString();
    if (moxDistributedSocket *socket = d->sockets.value(key)) {
        d->sendControl(socket, moxDistributedMessage::STOP);
        // Starts writing the STOP message before the socket is given up below.
        socket->flush();
    }
    disconnect(server);
    // Only the record goes, so that deploy() can start the server again. The ssh process stays a
    // child of the controller, where cleanup() can still find it.
    d->servers.remove(key);
}

void moxDistributedController::refresh(const QUrl &server)
{
    moxDebug() << "void moxDistributedController::refresh(const QUrl&)" << server;
    moxDistributedSocket *socket = d->sockets.value(server.toString());
    if (!socket)
        return;
    // Makes the next status reply replace the model, whichever server sends it.
    d->refreshing = true;
    d->sendControl(socket, moxDistributedMessage::STATUS);
    // Emitted at once, while the model still holds the old state. The updated() without a server
    // follows when the answer has been read.
    emit updated(server);
}

void moxDistributedController::killjob(const QUrl &server, QString jobid)
{
    moxDebug() << "Want to kill job" << jobid;
    // The job maps stay as they are until the server reports ENDJOB. An unknown server is passed
    // over silently.
    if (moxDistributedSocket *socket = d->sockets.value(server.toString()))
        d->sendControl(socket, moxDistributedMessage::DELJOB, jobid);
}

void moxDistributedController::send(moxDistributedMessage *msg)
{
    if (!msg)
        return;
    if (!d->queued_jobs.contains(msg->jobid())) {
        moxWarn() << "unknown job, can't send message" << msg->jobid();
        return;
    }
    // The job may still be recorded although its server was disconnected; then there is no socket
    // and nothing is sent.
    if (moxDistributedSocket *socket = d->sockets.value(d->queued_jobs.value(msg->jobid())))
        socket->sendRequest(msg);
}

void moxDistributedController::send(moxAbstractData *data, QString jobid, qint16 destrank)
{
    if (!d->queued_jobs.contains(jobid)) {
        moxWarn() << "unknown job, can't send message" << jobid;
        return;
    }
    moxDistributedSocket *socket = d->sockets.value(d->queued_jobs.value(jobid));
    std::unique_ptr<QByteArray> bytes(data ? data->serialize() : nullptr);
    if (!bytes || bytes->isEmpty()) {
        moxFatal() << "serialization failed for jobid" << jobid;
        return;
    }
    if (!socket) {
        moxWarn() << "no connection to the server of job" << jobid << ": nothing sent";
        return;
    }
    // The message announces the size but has empty content. The bytes are written right behind it,
    // so nothing else may go to the socket between the two calls.
    moxDistributedMessage message(moxDistributedMessage::DATA, jobid, destrank, bytes->size(),
                                  data->identifier(), QByteArray(), {});
    socket->sendRequest(&message);
    socket->write(*bytes);
}

bool moxDistributedController::submit(const QUrl &server, QByteArray &resources)
{
    return submit(server, resources, nullptr);
}

// True means the request was handed to the socket, not that the server accepted it; that comes
// later through submissionAnswered with the same number.
bool moxDistributedController::submit(const QUrl &server, QByteArray &resources, quint64 *request)
{
    moxDebug() << "Want to submit jobs with resources:" << resources;
    const QString key = server.toString();
    moxDistributedSocket *socket = d->sockets.value(key);
    if (!socket) {
        moxDebug() << "Can't submit job: unknown server " << key;
        return false;
    }
    const quint64 number = nextRequest();
    // Stored before anything is sent, so the caller knows the number by the time an answer can
    // arrive.
    if (request)
        *request = number;
    moxDistributedMessage message(moxDistributedMessage::NEWJOB, QString(), -2, resources.size(),
                                  QStringLiteral("json"), resources, {});
    // Queued in sending order and before the send, because handle() pairs answers with requests by
    // position.
    d->pending[socket].enqueue(number);
    socket->sendRequest(&message);
    return true;
}

void moxDistributedController::read()
{
    // Works only as a slot, since the socket comes from sender(). The QPointer turns null if a
    // handler leads to the socket's deletion.
    QPointer<moxDistributedSocket> socket = qobject_cast<moxDistributedSocket *>(sender());
    if (!socket)
        return;
    const QString key = d->keyOf(socket);
    moxDistributedSocketPrivate *p = moxDistributedSocketPrivate::get(socket);
    // Whole messages only: a message still arriving is read on a later readyRead.
    while (socket) {
        // Repeated each round, because more bytes may have arrived while the previous message was
        // handled.
        p->pull(socket);
        std::unique_ptr<moxDistributedMessage> message;
        QString why;
        const moxDistributedMessageReader::Result result = p->reader.next(&message, &why);
        if (result == moxDistributedMessageReader::Incomplete)
            break;
        if (result == moxDistributedMessageReader::Refused) {
            moxError() << readSignature << "unreadable message from" << key << ":" << why;
            // After a refused message the start of the next one is unknown, so the buffered bytes
            // are dropped and the connection is cut. The socket stays registered until
            // disconnect() or a new connect() replaces it.
            p->reader.clear();
            socket->abort();
            break;
        }
        d->handle(key, socket, *message);
        // A slot may have disconnected the server. deleteLater can leave the socket alive though
        // unregistered, so both the pointer and the key are tested.
        if (!socket || d->keyOf(socket) != key)
            break;
    }
}

void moxDistributedController::error(QAbstractSocket::SocketError error)
{
    const QString text = moxDistributedSocketErrorText(int(error));
    // A null text marks an error that is not to be logged.
    if (!text.isNull())
        moxError() << "void moxDistributedController::error(QAbstractSocket::SocketError)"
                   << text.toUtf8().constData();
}

void moxDistributedController::cleanup()
{
    // The processes are copied to a list of their own, because waiting below can run
    // onProcessFinished, which changes the servers map.
    QList<QProcess *> all;
    for (auto it = d->servers.constBegin(); it != d->servers.constEnd(); ++it) {
        for (QProcess *process : it.value()) {
            moxDebug() << "terminating servers started on" << it.key();
            // All are asked to quit before any is waited for, so they shut down side by side.
            process->terminate();
            all << process;
        }
    }
    // Processes of servers that stop() forgot but that still run.
    for (QProcess *process : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!all.contains(process) && process->state() != QProcess::NotRunning) {
            moxDebug() << "terminating servers started on"
                       << "a stopped server";
            process->terminate();
            all << process;
        }
    }
    // One deadline covers all processes: if the first takes 4 of the 5 seconds, 1 is left for the
    // rest. Later ones still get at least 1 ms before the kill.
    QDeadlineTimer deadline(serverTerminate);
    for (QProcess *process : qAsConst(all)) {
        if (!process->waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
}

void moxDistributedController::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    moxInfo() << "void moxDistributedController::onProcessFinished(int, QProcess::ExitStatus)"
              << "remote server deployment failure" << int(exitStatus);
    QProcess *process = qobject_cast<QProcess *>(sender());
    if (!process)
        return;
    for (auto it = d->servers.begin(); it != d->servers.end();) {
        it.value().removeAll(process);
        // erase() returns the following entry, so the loop does not advance from a removed one.
        // Removing an emptied entry lets deploy() start that server again.
        it = it.value().isEmpty() ? d->servers.erase(it) : std::next(it);
    }
    // The process is still emitting its signal here, so its deletion has to wait for the event
    // loop.
    process->deleteLater();
}
