/*
 * Turns requests into runs of oarsub, oardel, oarstat and oarnodes, and turns their text output
 * into a job id, a result word or the status document. Submitting checks the description first,
 * then builds one argument list and picks the id out of what oarsub printed. The status needs two
 * successful runs, jobs then nodes, whose outputs are joined on the resource id to tell which job
 * holds which core. The parsing functions run no tool themselves, and nothing is kept between
 * calls.
 */
#include "moxDistributedServerManagerOar.h"

#include "moxDistributedBatchOutput_p.h"
#include "moxDistributedJobDescription_p.h"
#include "moxDistributedTool_p.h"

#include <moxJson/moxJson>
#include <moxLog/moxLog>

#include <QMap>
#include <QRegularExpression>
#include <QVariantList>
#include <QVariantMap>

namespace {

const char submitSignature[] = "virtual QString moxDistributedServerManagerOar::submit(QString)";
const char deljobSignature[] = "virtual QString moxDistributedServerManagerOar::deljob(QString)";
const char statusSignature[] = "virtual QByteArray moxDistributedServerManagerOar::status()";

// The members of a tool's JSON object; an output that is not JSON counts as none.
QVariantMap readOutput(const QString &output)
{
    bool ok = false;
    const QVariant value = moxJson::parse(output, ok);
    if (!ok)
        moxDebug() << "Error retrieving JSON output out of oar";
    // A JSON array or a plain value also converts to an empty map, so the loops over the result
    // simply do nothing.
    return value.toMap();
}

QString jobState(const QVariantMap &job)
{
    const QString state = job.value(QStringLiteral("state")).toString();
    if (state == QLatin1String("Running"))
        return QStringLiteral("running");
    // A waiting job counts as scheduled only when its reservation member is exactly "scheduled"; a
    // missing or different value gives "queued".
    if (state == QLatin1String("Waiting"))
        return job.value(QStringLiteral("reservation")).toString() == QLatin1String("scheduled")
                   ? QStringLiteral("scheduled")
                   : QStringLiteral("queued");
    if (state == QLatin1String("Suspended"))
        return QStringLiteral("suspended");
    if (state == QLatin1String("Hold"))
        return QStringLiteral("blocked");
    if (state == QLatin1String("Finishing"))
        return QStringLiteral("exiting");
    // The comparisons are case-sensitive, and a job without a state member ends here too.
    return QStringLiteral("unknown");
}

QString nodeState(const QVariantMap &resource)
{
    const QString state = resource.value(QStringLiteral("state")).toString();
    // A missing or non-numeric available_upto converts to 0, so such a node is "absent" and not
    // "standby".
    if (state == QLatin1String("Absent"))
        return resource.value(QStringLiteral("available_upto")).toLongLong() > 0 ? QStringLiteral("standby")
                                                                                 : QStringLiteral("absent");
    if (state == QLatin1String("Dead"))
        return QStringLiteral("down");
    if (state == QLatin1String("Suspected"))
        return QStringLiteral("absent");
    if (state == QLatin1String("Alive"))
        return resource.value(QStringLiteral("jobs")).toString().isEmpty() ? QStringLiteral("free")
                                                                           : QStringLiteral("busy");
    // Unlike a job's state, an unlisted node state has no word of its own: the node keeps its
    // state member, with an empty string.
    return QString();
}

// Looks for a lower-case substring: a cputype of "xeon-a" gives cpu_model "xeon" and cpu_arch
// "x86_64", while "Xeon" or an empty text gives an empty map, without an architecture.
QVariantMap cpuProperties(const QString &cputype)
{
    QVariantMap properties;
    if (cputype.contains(QLatin1String("opteron")))
        properties.insert(QStringLiteral("cpu_model"), QStringLiteral("opteron"));
    else if (cputype.contains(QLatin1String("xeon")))
        properties.insert(QStringLiteral("cpu_model"), QStringLiteral("xeon"));
    else
        return properties;
    properties.insert(QStringLiteral("cpu_arch"), QStringLiteral("x86_64"));
    return properties;
}

} // namespace

moxDistributedServerManagerOar::moxDistributedServerManagerOar(QObject *parent)
    : moxDistributedServerManager(parent)
{
}

moxDistributedServerManagerOar::~moxDistributedServerManagerOar() = default;

QString moxDistributedServerManagerOar::submit(QString job)
{
    using Description = moxDistributedJobDescription;
    const Description description(job);
    if (!description.acceptSize(submitSignature))
        return QStringLiteral("ERROR");
    if (!description.hasScript() && !description.hasApplication()) {
        moxError() << "no script and no application";
        return QStringLiteral("ERROR");
    }
    // Everything is checked before the first word of the command is built, so a refused
    // description never starts oarsub.
    if (!description.accept(Description::CpuModel | Description::Cluster | Description::Queue |
                                Description::Walltime | Description::Counts | Description::Application,
                            submitSignature))
        return QStringLiteral("ERROR");

    QStringList command{QStringLiteral("oarsub")};
    const QVariantMap properties = description.properties();
    // At most one -p is passed: a CPU model takes precedence, and a cluster given along with it is
    // then left out of the command.
    if (properties.contains(QStringLiteral("cpu_model")))
        command
            << QStringLiteral("-p")
            << QStringLiteral("cputype='%1'").arg(properties.value(QStringLiteral("cpu_model")).toString());
    else if (properties.contains(QStringLiteral("cluster")))
        command << QStringLiteral("-p")
                << QStringLiteral("cluster='%1'").arg(properties.value(QStringLiteral("cluster")).toString());

    // A count of 0 means that the level is left out of the request. With 2 nodes and 4 cores the
    // resource becomes "/nodes=2/core=4", with 2 nodes alone "/nodes=2"; without nodes the
    // "/core=" form is used.
    const int nodes = description.count(QStringLiteral("nodes"));
    const int cores = description.count(QStringLiteral("cores"));
    QString resource;
    if (nodes != 0 && cores != 0)
        resource = QStringLiteral("/nodes=") + description.countText(QStringLiteral("nodes")) +
                   QStringLiteral("/core=") + description.countText(QStringLiteral("cores"));
    else if (nodes != 0)
        resource = QStringLiteral("/nodes=") + description.countText(QStringLiteral("nodes"));
    else
        resource = QStringLiteral("/core=") + description.countText(QStringLiteral("cores"));
    // The walltime belongs to the same -l word as the counts, after a comma, as in
    // "/nodes=2/core=4,walltime=1:00:00", so it has to be appended before the resource joins the
    // command.
    if (description.has(QStringLiteral("walltime")))
        resource += QStringLiteral(",walltime=") + description.text(QStringLiteral("walltime"));
    command << QStringLiteral("-l") << resource;

    // A script wins when the description has both; the earlier check guarantees that otherwise
    // there is an application.
    if (description.hasScript()) {
        command << description.scriptWords();
    } else {
        // OAR runs a job's command through the shell when the job starts, long after oarsub has
        // answered: the command line itself is handed over, so that no script file is left to keep.
        command << moxDistributedJobCommand(description.applicationWords(false));
    }
    if (description.has(QStringLiteral("queue")))
        command << QStringLiteral("-q") << description.text(QStringLiteral("queue"));
    if (description.has(QStringLiteral("options")))
        command << description.optionWords();

    moxDebug() << submitSignature << command.join(QLatin1Char(' '));
    const moxDistributedToolRun run =
        moxDistributedRunTool(command, {"Unable to launch oarsub command",
                                        "Unable to completed oarsub command", "Error running oarsub :"});
    // This word is in lower case, while a refused description gives "ERROR": a caller that
    // compares exactly sees two different answers.
    if (!run.ok())
        return QStringLiteral("error");

    const QString id = moxDistributedOarJobId(run.output);
    moxDebug() << submitSignature << id;
    return id;
}

QString moxDistributedServerManagerOar::deljob(QString jobId)
{
    // The id becomes an argument of oardel, so it is checked first and a refused one runs nothing.
    if (!moxDistributedAcceptJobId(jobId, deljobSignature))
        return QStringLiteral("ERROR");
    const moxDistributedToolRun run = moxDistributedRunTool(
        {QStringLiteral("oardel"), jobId},
        {"Unable to launch oardel command", "Unable to complete oardel command", "Error running oardel :"});
    if (!run.ok())
        return QStringLiteral("ERROR");
    // What oardel printed is only logged; the answer depends on the run's success alone.
    moxDebug() << deljobSignature << run.output;
    return QStringLiteral("OK");
}

QByteArray moxDistributedServerManagerOar::status()
{
    const moxDistributedToolRun jobsRun = moxDistributedRunTool(
        {QStringLiteral("oarstat"), QStringLiteral("-fJ")},
        {"Unable to launch oarstat command", "Unable to completed oarstat command", nullptr});
    // A failed run gives an empty array instead of a partial document. An idle cluster is
    // different: its document still has a "nodes" member.
    if (!jobsRun.ok())
        return QByteArray();
    // The filter leaves out resources without a host name, since the document groups cores by
    // host.
    const moxDistributedToolRun nodesRun = moxDistributedRunTool(
        {QStringLiteral("oarnodes"), QStringLiteral("-J"), QStringLiteral("--sql"),
         QStringLiteral("host!=''")},
        {"Unable to launch oarnodes command", "Unable to completed oarnodes command", nullptr});
    if (!nodesRun.ok())
        return QByteArray();
    return moxDistributedOarStatus(jobsRun.output, nodesRun.output);
}

QString moxDistributedOarJobId(const QString &output)
{
    // The first match counts: "OAR_JOB_ID=1234" gives "1234". Output without a match gives an
    // empty string, which submit() returns as it is.
    return QRegularExpression(QStringLiteral("OAR_JOB_ID=([0-9]+)")).match(output).captured(1);
}

QByteArray moxDistributedOarStatus(const QString &jobsOutput, const QString &nodesOutput)
{
    QVariantMap result;

    // "/host=2/core=4" captures "2" and "4"; "/host=ALL" captures "ALL" and no cores. As the first
    // capture may be a word, both counts stay strings in the document, empty where nothing
    // matched.
    const QRegularExpression wanted(QStringLiteral("/host=(\\d+|ALL|BEST)(?:/core=)?(\\d+)?"));
    const QRegularExpression walltimePattern(QStringLiteral("walltime=(\\d+:\\d+:\\d+)"));
    QMap<QString, QString> coreJobs; // resource id -> job id
    QVariantList jobs;
    const QVariantMap jobObjects = readOutput(jobsOutput);
    // Iterating a QVariantMap yields its values in ascending key order; the keys themselves are
    // not used, and the id comes from Job_Id.
    for (const QVariant &value : jobObjects) {
        if (value.type() != QVariant::Map)
            continue; // not a job object
        const QVariantMap job = value.toMap();
        const QString id = job.value(QStringLiteral("Job_Id")).toString();
        const QVariantList assigned = job.value(QStringLiteral("assigned_resources")).toList();
        // A resource listed by two jobs keeps the one visited last. Keys are ordered as text, so
        // "10" is visited before "9".
        for (const QVariant &resource : assigned)
            coreJobs.insert(resource.toString(), id);

        const QString wantedResources = job.value(QStringLiteral("wanted_resources")).toString();
        const QRegularExpressionMatch counts = wanted.match(wantedResources);
        QString walltime = walltimePattern.match(wantedResources).captured(1);
        // The pattern needs all three fields, as in "2:00:00"; otherwise the job's own walltime
        // member is taken over in whatever form it has.
        if (walltime.isEmpty()) {
            walltime = job.value(QStringLiteral("walltime")).toString();
            moxDebug() << statusSignature << "can't find walltime from wanted resources! " << walltime;
        }
        jobs << QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("username"), job.value(QStringLiteral("job_user")).toString()},
            {QStringLiteral("queue"), job.value(QStringLiteral("queue")).toString()},
            {QStringLiteral("queue_time"), job.value(QStringLiteral("submissionTime")).toString()},
            {QStringLiteral("start_time"), job.value(QStringLiteral("scheduledStart")).toString()},
            {QStringLiteral("walltime"), walltime},
            {QStringLiteral("resources"), QVariantMap{{QStringLiteral("nodes"), counts.captured(1)},
                                                      {QStringLiteral("cores"), counts.captured(2)}}},
            {QStringLiteral("state"), jobState(job)},
        };
    }
    // Without jobs the member is left out altogether, whereas "nodes" is written even when its
    // list is empty.
    if (!jobs.isEmpty())
        result.insert(QStringLiteral("jobs"), jobs);

    // Gathers one host while its resources are read; cores and cpucore stay outside the object
    // until the core count is final.
    struct Node
    {
        QVariantMap object;
        QVariantList cores;
        QVariant cpucore;
    };
    QMap<QString, Node> nodes; // ascending host name
    const QVariantMap resources = readOutput(nodesOutput);
    for (const QVariant &value : resources) {
        if (value.type() != QVariant::Map)
            continue; // not a resource object
        const QVariantMap resource = value.toMap();
        const QString host = resource.value(QStringLiteral("host")).toString();
        // The id keeps the type it had in the JSON, but the lookup below uses its text because
        // coreJobs is keyed by strings. A core that no job holds gets no "job" member.
        QVariantMap core{{QStringLiteral("id"), resource.value(QStringLiteral("resource_id"))}};
        const QString job = coreJobs.value(resource.value(QStringLiteral("resource_id")).toString());
        if (!job.isEmpty())
            core.insert(QStringLiteral("job"), job);

        auto existing = nodes.find(host);
        // A further resource of a known host adds only its core: the name, properties, state and
        // cpucore are those of the host's first resource in key order.
        if (existing != nodes.end()) {
            existing->cores << core;
            continue;
        }
        Node node;
        node.object.insert(QStringLiteral("name"), resource.value(QStringLiteral("host")));
        node.object.insert(QStringLiteral("properties"),
                           cpuProperties(resource.value(QStringLiteral("cputype")).toString()));
        node.object.insert(QStringLiteral("state"), nodeState(resource));
        node.cores << core;
        node.cpucore = resource.value(QStringLiteral("cpucore"));
        nodes.insert(host, node);
    }

    QVariantList nodeList;
    for (Node &node : nodes) {
        bool ok = false;
        // The division is between integers: 8 cores at 4 per CPU give 2, and 6 cores give 1. A
        // missing cpucore fails the conversion, so 8 cores then give 8.
        const int perCpu = node.cpucore.toString().toInt(&ok);
        // Without a usable core count per CPU, every core counts as one CPU.
        const int cpus = ok && perCpu > 0 ? node.cores.size() / perCpu : node.cores.size();
        node.object.insert(QStringLiteral("cores"), node.cores);
        node.object.insert(QStringLiteral("cpus"), cpus);
        nodeList << node.object;
    }
    result.insert(QStringLiteral("nodes"), nodeList);
    return moxJson::serialize(result);
}
