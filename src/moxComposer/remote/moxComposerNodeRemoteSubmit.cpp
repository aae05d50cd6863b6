/*
 * Submits a job to a cluster's server and puts the resulting id on its output. run() checks the
 * cluster URL, builds a JSON description from the other inputs, connects the controller if needed
 * and submits. It then blocks in a local event loop until the answer to its own request arrives,
 * the evaluation stops, the application quits or time runs out. Answers come in on the signal's
 * thread and reach run() through a shared record under a lock. When run() fails, the job id is
 * left empty.
 */
#include "moxComposerNodeRemoteSubmit.h"
#include <moxComposer/moxComposerEvaluator>
#include "moxComposerNodeRemoteSubmit_p.h"
#include "moxComposerRemoteCalls_p.h"

#include <moxDistributed/moxDistributedController>
#include <moxDistributed/moxDistributedWaits_p.h>
#include <moxJson/moxJson>
#include <moxLog/moxLog>

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace {

// A status ahead of the answer may take 4 x 30 s, the submission itself 2 x 30 s.
const int answerWait = 200000;
// Milliseconds between two looks at the evaluator's stop flag.
const int stopPoll = 100;

// When accepted is false, jobid carries the text that run() logs as the reason for the refusal.
struct SubmissionAnswer
{
    QString jobid;
    bool accepted = false;
};

} // namespace

moxComposerNodeRemoteSubmit::moxComposerNodeRemoteSubmit() : d(new moxComposerNodeRemoteSubmitPrivate)
{
    appendReceiver(&d->receiver_cluster);
    appendReceiver(&d->receiver_nodes);
    appendReceiver(&d->receiver_cores);
    appendReceiver(&d->receiver_walltime);
    appendReceiver(&d->receiver_queuename);
    appendEmitter(&d->emitter_jobid);
    // The output is bound to the field once; from then on run() only has to change the field.
    d->emitter_jobid.setData(&d->jobid);
}

moxComposerNodeRemoteSubmit::~moxComposerNodeRemoteSubmit()
{
    delete d;
}

QString moxComposerNodeRemoteSubmit::type()
{
    return QStringLiteral("remoteSubmit");
}

QString moxComposerNodeRemoteSubmit::titleHint()
{
    return QStringLiteral("Remote Submit");
}

QString moxComposerNodeRemoteSubmit::inputLabelHint(int port)
{
    // The numbers follow the order of the appendReceiver() calls in the constructor, so both must
    // be changed together.
    switch (port) {
    case 0:
        return QStringLiteral("cluster");
    case 1:
        return QStringLiteral("nodes");
    case 2:
        return QStringLiteral("cores");
    case 3:
        return QStringLiteral("walltime");
    case 4:
        return QStringLiteral("queuename");
    default:
        return QStringLiteral("value");
    }
}

QString moxComposerNodeRemoteSubmit::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("jobid");
}

// The name becomes the start of the job's command line, ahead of the cluster URL.
void moxComposerNodeRemoteSubmit::setSlaveName(QString name)
{
    d->slave_name = name;
}

QString moxComposerNodeRemoteSubmit::slaveName() const
{
    return d->slave_name;
}

QString moxComposerNodeRemoteSubmit::jobId() const
{
    return d->jobid;
}

void moxComposerNodeRemoteSubmit::onJobQueued(const QString &job_id)
{
    QObject::disconnect(moxDistributedController::instance(), &moxDistributedController::jobQueued, this,
                        &moxComposerNodeRemoteSubmit::onJobQueued);
    // finish() clears waitLoop under the same lock, so the loop can't go away between the test and
    // the posted quit.
    QMutexLocker lock(&d->waitLock);
    d->jobid = job_id;
    if (d->waitLoop)
        QMetaObject::invokeMethod(d->waitLoop, "quit", Qt::QueuedConnection);
}

// The value enters the job's command line on the server: only a scheme, a host and a port.
QString moxComposerNodeRemoteSubmit::checkClusterUrl(const QString &text)
{
    static const QRegularExpression blank(QStringLiteral("\\s"));
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.-]*$"));
    if (text.contains(blank))
        return QStringLiteral("white space in cluster URL");
    // Strict mode rejects malformed text instead of repairing it, so the URL that is checked is
    // the one that was written.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QStringLiteral("invalid cluster URL");
    if (!url.userInfo().isEmpty())
        return QStringLiteral("user info in cluster URL");
    // A trailing slash alone already counts as a path and is refused.
    if (!url.path().isEmpty())
        return QStringLiteral("path in cluster URL");
    if (url.hasQuery())
        return QStringLiteral("query in cluster URL");
    if (url.hasFragment())
        return QStringLiteral("fragment in cluster URL");
    const QString host = url.host();
    QHostAddress address;
    // An IPv6 address fails the name pattern because of its colons and is accepted through
    // QHostAddress instead.
    if (host.isEmpty() || (!hostName.match(host).hasMatch() && !address.setAddress(host)))
        return QStringLiteral("no host name or IP address in cluster URL");
    // Without a port, port() gives -1, which passes here and gets the default in run(). A bare
    // trailing colon gives -1 as well, so it is looked for in the text.
    if (url.port() == 0 || url.port() > 65535 || text.endsWith(QLatin1Char(':')))
        return QStringLiteral("port outside 1-65535 in cluster URL");
    // An empty result means that the URL is accepted.
    return QString();
}

void moxComposerNodeRemoteSubmit::run()
{
    QString *cluster = d->receiver_cluster.isEmpty() ? nullptr : d->receiver_cluster.data();
    if (!cluster || cluster->isEmpty()) {
        moxError().noquote() << "Empty server in remote submit, can't submit job";
        d->jobid.clear();
        return;
    }
    const QString refused = checkClusterUrl(*cluster);
    if (!refused.isEmpty()) {
        moxError().noquote() << "Cluster refused by remote submit, can't submit job:" << refused << *cluster;
        d->jobid.clear();
        return;
    }
    QUrl url(*cluster);
    if (url.port() == -1) {
        moxDebug().noquote() << "setting port";
        url.setPort(moxDistributedController::defaultPort());
        moxDebug().noquote() << "new cluster url" << url.toString();
    }

    // An unconnected or null input counts as 1, so with neither cores nor nodes the job asks for
    // one of each.
    auto count = [](moxComposerTransmitterReceiver<long long> &receiver) {
        long long *value = receiver.isEmpty() ? nullptr : receiver.data();
        return QVariant(qlonglong(value ? *value : 1));
    };
    QVariantMap resources;
    resources.insert(QStringLiteral("cores"), count(d->receiver_cores));
    resources.insert(QStringLiteral("nodes"), count(d->receiver_nodes));
    QVariantMap description;
    description.insert(QStringLiteral("resources"), resources);
    QString *walltime = d->receiver_walltime.isEmpty() ? nullptr : d->receiver_walltime.data();
    description.insert(QStringLiteral("walltime"), walltime ? *walltime : QStringLiteral("00:15:00"));
    // Without a queue input the key is left out altogether, unlike walltime, which falls back to
    // "00:15:00".
    if (QString *queue = d->receiver_queuename.isEmpty() ? nullptr : d->receiver_queuename.data())
        description.insert(QStringLiteral("queue"), *queue);
    description.insert(QStringLiteral("properties"), QVariantMap());
    description.insert(QStringLiteral("application"), d->slave_name + QLatin1Char(' ') + url.toString());
    QByteArray json = moxJson::serialize(description);
    moxTrace().noquote() << " submit job with parameters: " << json;

    moxDistributedController *controller = moxDistributedController::instance();
    const bool connected =
        moxComposerOnController(controller, [controller, url] { return controller->isConnected(url); });
    if (!connected) {
        moxInfo().noquote() << QStringLiteral("Not yet connected to ") + url.toString() +
                                   QStringLiteral(",try to connect");
        // The returned true only gives the helper a result to pass back; it doesn't tell whether
        // the connection succeeded.
        moxComposerOnController(controller, [controller, url] {
            controller->deploy(url);
            controller->connect(url);
            return true;
        });
    }

    // Answers are recorded from the connection on, so that one that comes before the request number
    // is known is not missed.
    struct Answers
    {
        QMutex lock;
        QHash<quint64, SubmissionAnswer> received;
        quint64 wanted = 0;
        bool known = false;
    };
    // Shared with the handler below, which can still be running in another thread when this call
    // returns and its locals are gone.
    auto answers = std::make_shared<Answers>();
    QEventLoop loop;
    {
        QMutexLocker lock(&d->waitLock);
        d->waitLoop = &loop;
    }
    QPointer<QEventLoop> loopPointer(&loop);
    // Records answers to other submissions too, because the own request number is unknown until
    // submit() returns. Only the wanted number wakes the loop.
    const QMetaObject::Connection answered = QObject::connect(
        controller, &moxDistributedController::submissionAnswered, controller,
        [answers, loopPointer](quint64 request, QString jobid, bool accepted) {
            QMutexLocker lock(&answers->lock);
            answers->received.insert(request, SubmissionAnswer{jobid, accepted});
            if (answers->known && request == answers->wanted && loopPointer)
                QMetaObject::invokeMethod(loopPointer, "quit", Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    bool quitting = false;
    QMetaObject::Connection quit;
    if (QCoreApplication *application = QCoreApplication::instance())
        quit = QObject::connect(application, &QCoreApplication::aboutToQuit, &loop, [&loop, &quitting] {
            quitting = true;
            loop.quit();
        });
    // Has to run on each way out once waitLoop is set, before the loop goes out of scope.
    auto finish = [&] {
        QObject::disconnect(answered);
        QObject::disconnect(quit);
        QMutexLocker lock(&d->waitLock);
        d->waitLoop = nullptr;
    };

    quint64 request = 0;
    // json and request are captured by reference, which relies on the helper returning only after
    // the lambda has run.
    const bool submitted = moxComposerOnController(
        controller, [controller, url, &json, &request] { return controller->submit(url, json, &request); });
    if (!submitted) {
        finish();
        moxWarn().noquote() << "failed to submit " << url.toString();
        d->jobid.clear();
        return;
    }
    bool done = false;
    {
        // Checking and announcing the number under one lock leaves no gap: an answer that came
        // earlier is found here, and a later one sees known set and quits the loop.
        QMutexLocker lock(&answers->lock);
        answers->wanted = request;
        answers->known = true;
        done = answers->received.contains(request);
    }
    bool stopped = false;
    bool timedOut = false;
    if (!done) {
        moxComposerEvaluator *evaluator = moxComposerEvaluator::current();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (evaluator && evaluator->isStopped()) {
                stopped = true;
                loop.quit();
            }
        });
        poll.start(stopPoll);
        // Unscaled, 200 s leaves 20 s beyond the 4 x 30 + 2 x 30 = 180 s that the server's steps
        // may take.
        QTimer::singleShot(moxDistributedWaits::scaled(answerWait), &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        // A quit() called before exec() would be lost, so the flag is tested first.
        if (!quitting)
            loop.exec();
    }
    finish();
    moxTrace().noquote() << "event loop ended, job is queued";

    // Looked up again whatever ended the loop, so an answer that arrives together with a stop or a
    // time-out still counts.
    SubmissionAnswer answer;
    {
        QMutexLocker lock(&answers->lock);
        done = answers->received.contains(request);
        answer = answers->received.value(request);
    }
    // An accepted answer without an id is handled like a refusal, since nothing could be waited
    // for later.
    if (done && answer.accepted && !answer.jobid.isEmpty()) {
        d->jobid = answer.jobid;
        return;
    }
    d->jobid.clear();
    if (done)
        moxError().noquote() << "Job submission refused by" << url.toString() << ":" << answer.jobid;
    else
        moxError().noquote() << "No answer to the job submission from" << url.toString()
                             << (stopped    ? "(evaluation stopped)"
                                 : timedOut ? "(time-out)"
                                            : "(application quits)");
}
