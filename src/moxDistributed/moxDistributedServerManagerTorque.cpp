/*
 * Translates between job descriptions and Torque's command line tools. submit checks a
 * description, builds the words of a qsub call and cuts the job id out of the answer; deljob
 * passes an id to qdel. status runs pbsnodes and qstat through getXML and hands both documents to
 * moxDistributedTorqueStatus, which maps them to one JSON document. The parsing functions work on
 * their arguments alone, so they can be used without running a tool.
 */
#include "moxDistributedServerManagerTorque.h"

#include "moxDistributedBatchOutput_p.h"
#include "moxDistributedJobDescription_p.h"
#include "moxDistributedTool_p.h"

#include <moxJson/moxJson>
#include <moxLog/moxLog>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace {

const char submitSignature[] = "virtual QString moxDistributedServerManagerTorque::submit(QString)";
const char deljobSignature[] = "virtual QString moxDistributedServerManagerTorque::deljob(QString)";
// The most cores ("np") of one node that pbsnodes may give, and of all nodes together: the
// controller's bounds of a status document.
const int maximumCores = 65536;
// 1 << 20 is 1048576, so sixteen nodes with 65536 cores each fill a document. The 64-bit type
// matches the running core number it is compared with.
const qint64 maximumDocumentCores = 1 << 20;

// Looks at direct children only. A missing element yields a null element whose text is empty, so
// callers cannot tell absent from empty; simplified() also trims the text and folds inner line
// breaks into single blanks.
QString childText(const QDomElement &parent, const QString &name)
{
    return parent.firstChildElement(name).text().simplified();
}

// Text without the separator comes back whole: 123.server cut at the dot gives 123, and plain 123
// stays 123.
QString beforeFirst(const QString &text, QChar separator)
{
    const int at = text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

// The properties of a node and its cpus text, from pbsnodes' "properties".
void readProperties(const QString &text, QVariantMap &properties, QString &cpus)
{
    // One row: the text to look for inside a property, and the two key and value pairs it stands
    // for.
    struct Rule
    {
        const char *part;
        const char *modelKey;
        const char *model;
        const char *archKey;
        const char *arch;
    };
    static const Rule rules[] = {
        {"opteron", "cpu_model", "opteron", "cpu_arch", "x86_64"},
        {"xeon", "cpu_model", "xeon", "cpu_arch", "x86_64"},
        {"C2050", "gpu_model", "C2050", "gpu_arch", "nvidia-2.0"},
        {"C2070", "gpu_model", "C2070", "gpu_arch", "nvidia-2.0"},
        {"T10", "gpu_model", "T10", "gpu_arch", "nvidia-1.3"},
    };
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        // The first matching row wins for a part, and the break leaves only this inner loop. Later
        // parts still count: xeon,C2050 fills the cpu and the gpu keys, while xeon,opteron ends
        // with opteron because insert replaces the earlier value.
        for (const Rule &rule : rules) {
            if (part.contains(QLatin1String(rule.part))) {
                properties.insert(QLatin1String(rule.modelKey), QLatin1String(rule.model));
                properties.insert(QLatin1String(rule.archKey), QLatin1String(rule.arch));
                break;
            }
        }
        // Tested apart from the table, so it holds for a part that matched no row as well. Without
        // such a part cpus keeps the value the caller put in.
        if (part.contains(QLatin1String("dellr815")))
            cpus = QStringLiteral("4");
    }
}

QString jobState(const QString &state)
{
    // The first letter alone decides. An empty text is turned into 0, since at(0) needs a
    // character, and falls to the default together with letters not listed, such as C.
    switch (state.isEmpty() ? 0 : state.at(0).unicode()) {
    case 'E':
        return QStringLiteral("exiting");
    case 'H':
        return QStringLiteral("blocked");
    case 'Q':
        return QStringLiteral("queued");
    case 'R':
        return QStringLiteral("running");
    case 'S':
        return QStringLiteral("suspended");
    case 'W':
        return QStringLiteral("scheduled");
    default:
        return QStringLiteral("unknown");
    }
}

} // namespace

QDomDocument getXML(QString command)
{
    QDomDocument document;
    const moxDistributedToolRun run =
        moxDistributedRunTool(QProcess::splitCommand(command),
                              {"Unable to launch stat command", "Unable to completed stat command", nullptr});
    // The empty document needs no special case in the callers: a search by tag name finds nothing
    // in it, and the matching list is left out of the status.
    if (!run.ok())
        return document;
    return moxDistributedTorqueXml(run.output);
}

QDomDocument moxDistributedTorqueXml(const QString &output)
{
    QDomDocument document;
    QString message;
    // The false turns namespace processing off, so tags keep their names as written. After a parse
    // error the document is replaced, so that a partly read tree never reaches the caller.
    if (!document.setContent(output, false, &message)) {
        moxDebug() << "Error retrieving xml output out of torque " << message;
        document = QDomDocument();
    }
    return document;
}

moxDistributedServerManagerTorque::moxDistributedServerManagerTorque(QObject *parent)
    : moxDistributedServerManager(parent)
{
}

moxDistributedServerManagerTorque::~moxDistributedServerManagerTorque() = default;

QString moxDistributedServerManagerTorque::submit(QString job)
{
    using Description = moxDistributedJobDescription;
    const Description description(job);
    if (!description.acceptSize(submitSignature))
        return QStringLiteral("ERROR");
    // Unlike the local manager, this one takes a script; when a description has both, the script
    // is used and the application is not.
    if (!description.hasScript() && !description.hasApplication()) {
        moxError() << "no script and no application";
        return QStringLiteral("ERROR");
    }
    // Has to precede the building of the command, because these fields are copied into the words
    // given to qsub.
    if (!description.accept(Description::CpuModel | Description::Queue | Description::Walltime |
                                Description::Counts | Description::Application,
                            submitSignature))
        return QStringLiteral("ERROR");

    const QVariantMap properties = description.properties();
    // At most one suffix is chosen, and a cpu_model wins over the gpu properties: cpu_model xeon
    // gives :xeon even if nvidia-C2050 is present too.
    QString suffix;
    if (properties.contains(QStringLiteral("cpu_model")))
        suffix = QLatin1Char(':') + properties.value(QStringLiteral("cpu_model")).toString();
    else if (properties.contains(QStringLiteral("nvidia-C2050")))
        suffix = QStringLiteral(":C2050");
    else if (properties.contains(QStringLiteral("nvidia-C2070")))
        suffix = QStringLiteral(":C2070");
    else if (properties.contains(QStringLiteral("nvidia-T10")))
        suffix = QStringLiteral(":T10");

    QStringList command{QStringLiteral("qsub")};
    QString resource;
    // Both counts must be non-zero for a node request. 2 nodes, 8 cores and the suffix :xeon give
    // nodes=2:xeon:ppn=8.
    if (description.count(QStringLiteral("nodes")) != 0 && description.count(QStringLiteral("cores")) != 0)
        resource = QStringLiteral("nodes=") + description.countText(QStringLiteral("nodes")) + suffix +
                   QStringLiteral(":ppn=") + description.countText(QStringLiteral("cores"));
    // The leading comma continues the node request in the same word:
    // nodes=2:xeon:ppn=8,walltime=1:00:00.
    if (description.has(QStringLiteral("walltime")))
        resource += QStringLiteral(",walltime=") + description.text(QStringLiteral("walltime"));
    if (resource.startsWith(QLatin1String("nodes=")))
        command << QStringLiteral("-l");
    if (!resource.isEmpty())
        command << resource;

    // Stays empty when the description brings its own script, so the removal further down touches
    // only a file written here.
    QString script;
    if (description.hasScript()) {
        command << description.scriptWords();
    } else {
        script = moxDistributedWriteScript(description.applicationWords(false));
        if (script.isEmpty())
            return QStringLiteral("ERROR");
        command << script;
    }
    if (description.has(QStringLiteral("queue")))
        command << QStringLiteral("-q") << description.text(QStringLiteral("queue"));
    if (description.has(QStringLiteral("options")))
        command << description.optionWords();

    moxDebug() << submitSignature << command.join(QLatin1Char(' '));
    const moxDistributedToolRun run =
        moxDistributedRunTool(command, {"Unable to launch stat command", "Unable to completed stat command",
                                        "Error running qsub :"});
    // qsub keeps a copy of the script it was given: once it has answered, the file has served.
    if (!script.isEmpty())
        QFile::remove(script);
    // Tested after the removal, so a failed qsub leaves no temporary script behind either.
    if (!run.ok())
        return QStringLiteral("ERROR");
    moxDebug() << submitSignature << run.output;
    return moxDistributedTorqueJobId(run.output);
}

QString moxDistributedTorqueJobId(const QString &output)
{
    // The id is on the last line; warnings may come before it. It goes back on a protocol line, so
    // one that still holds a blank or a line break is no id.
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Blank lines are passed over, so trailing ones do not hide the id. A warning line followed by
    // 123.server leaves 123.server here and 123 as the id; an array job 123[].server gives 123[].
    QString last;
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            last = line.trimmed();
    const QString id = beforeFirst(last, QLatin1Char('.'));
    // Catches a message in place of an id: a last line such as "job was rejected" has no dot, is
    // kept whole and is refused for its blanks.
    if (std::any_of(id.begin(), id.end(), [](QChar c) { return c.isSpace(); })) {
        moxError() << submitSignature << "qsub gave no job id:" << last;
        return QStringLiteral("ERROR");
    }
    return id;
}

QString moxDistributedServerManagerTorque::deljob(QString jobId)
{
    // The id comes from the caller and becomes an argument of qdel, so it is checked before the
    // tool is run.
    if (!moxDistributedAcceptJobId(jobId, deljobSignature))
        return QStringLiteral("ERROR");
    const moxDistributedToolRun run = moxDistributedRunTool(
        {QStringLiteral("qdel"), jobId},
        {"Unable to launch qdel command", "Unable to complete qdel command", "Error running qdel :"});
    if (!run.ok())
        return QStringLiteral("ERROR");
    moxDebug() << deljobSignature << run.output;
    return QStringLiteral("OK");
}

QByteArray moxDistributedServerManagerTorque::status()
{
    // Kept in a variable so that pbsnodes runs before qstat; the order in which call arguments are
    // evaluated is not fixed. The two runs are independent, and one may fail while the other still
    // fills its part.
    const QDomDocument nodeDocument = getXML(QStringLiteral("pbsnodes -x"));
    return moxDistributedTorqueStatus(protocol(), nodeDocument, getXML(QStringLiteral("qstat -x")));
}

QByteArray moxDistributedTorqueStatus(const QString &version, const QDomDocument &nodeDocument,
                                      const QDomDocument &jobDocument)
{
    QVariantMap result{{QStringLiteral("version"), version}};

    // Captures the core index, the job number and an optional array index: 0/123.server gives 0,
    // 123 and nothing, 1/123[7].server gives 1, 123 and 7. The search is not anchored, so a blank
    // left after a comma does no harm.
    const QRegularExpression jobPart(QStringLiteral("(\\d+)/(\\d+)\\[?(\\d*)\\]?\\..*"));
    // The id of the next node's first core. Ids run on through the whole document: after a node
    // with 4 cores, numbered 0 to 3, the next node starts at 4.
    qint64 coreNumber = 0;
    QVariantList nodes;
    const QDomNodeList nodeElements = nodeDocument.elementsByTagName(QStringLiteral("Node"));
    for (int n = 0; n < nodeElements.size(); ++n) {
        const QDomElement element = nodeElements.at(n).toElement();
        bool ok = false;
        int np = element.firstChildElement(QStringLiteral("np")).text().toInt(&ok);
        // A missing, unreadable or negative np counts as no cores, as np is the size of the vector
        // below. The node itself is still listed.
        if (!ok || np < 0)
            np = 0;
        // Each core becomes an entry of the document: a count no node has is not believed, and the
        // document holds no more cores than a controller reads of it.
        if (np > maximumCores) {
            moxWarn() << "node" << childText(element, QStringLiteral("name")) << ": np" << np << ", more than"
                      << maximumCores << ": no cores read";
            np = 0;
        } else if (coreNumber + np > maximumDocumentCores) {
            moxWarn() << "node" << childText(element, QStringLiteral("name")) << ": np" << np << ", beyond"
                      << maximumDocumentCores << "cores in the document : no cores read";
            // The running number does not advance for this node, so a smaller one may still fit:
            // at 1048570 a node with 8 cores would reach 1048578 and gets none, while a later one
            // with 4 is accepted.
            np = 0;
        }

        QVariantMap properties{{QStringLiteral("infiniband"), QStringLiteral("QDR")},
                               {QStringLiteral("ethernet"), QStringLiteral("1G")}};
        // The default that readProperties may replace; both network entries above are given to
        // every node alike.
        QString cpus = QStringLiteral("2");
        readProperties(childText(element, QStringLiteral("properties")), properties, cpus);

        QVector<QVariantMap> cores(np);
        for (int i = 0; i < np; ++i)
            cores[i].insert(QStringLiteral("id"), coreNumber + i);

        int busy = 0;
        const QStringList parts = childText(element, QStringLiteral("jobs")).split(QLatin1Char(','));
        // Splitting an empty text yields one empty part, which would otherwise count an idle node
        // as having one busy core.
        if (!parts.first().isEmpty()) {
            for (const QString &part : parts) {
                ++busy;
                const QRegularExpressionMatch match = jobPart.match(part);
                const int index = match.captured(1).toInt();
                // A core the node does not have is ignored; the part still counts as busy.
                if (index < 0 || index >= np)
                    continue;
                // An element of an array job is shown under the array's id: 123[7] becomes 123[],
                // the form that Job_Id takes once 123[].server is cut at its dot.
                const QString job =
                    match.captured(2) + (match.captured(3).isEmpty() ? QString() : QStringLiteral("[]"));
                cores[index].insert(QStringLiteral("job"), job);
            }
        }

        const QString stateText = childText(element, QStringLiteral("state"));
        // Down is the answer for every state text that names neither of the two below.
        // job-exclusive is tested first, so it wins if both words occur.
        QString state = QStringLiteral("down");
        if (stateText.contains(QLatin1String("job-exclusive")))
            state = QStringLiteral("busy");
        else if (stateText.contains(QLatin1String("free")))
            state = QStringLiteral("free");

        QVariantList coreList;
        for (const QVariantMap &core : qAsConst(cores))
            coreList << core;
        nodes << QVariantMap{
            {QStringLiteral("name"), childText(element, QStringLiteral("name"))},
            {QStringLiteral("cores"), coreList},
            {QStringLiteral("cpus"), cpus},
            {QStringLiteral("cores_busy"), busy},
            {QStringLiteral("gpus"), childText(element, QStringLiteral("gpus"))},
            {QStringLiteral("gpus_busy"), 0},
            {QStringLiteral("properties"), properties},
            {QStringLiteral("state"), state},
        };
        // Adds np as it stands after the limits, which keeps the ids without gaps when a node's
        // cores were dropped.
        coreNumber += np;
    }
    if (!nodes.isEmpty())
        result.insert(QStringLiteral("nodes"), nodes);

    QVariantList jobs;
    const QDomNodeList jobElements = jobDocument.elementsByTagName(QStringLiteral("Job"));
    for (int j = 0; j < jobElements.size(); ++j) {
        const QDomElement element = jobElements.at(j).toElement();
        const QDomElement resourceList = element.firstChildElement(QStringLiteral("Resource_List"));
        // For 2:xeon:ppn=8 the first part, 2, is the node count, and the text after the last = of
        // the last part, 8, is the core count. A split always yields at least one part, so first()
        // and last() are valid even without a Resource_List.
        const QStringList nodeParts =
            childText(resourceList, QStringLiteral("nodes")).split(QLatin1Char(':'));
        const QString last = nodeParts.last();
        const QString stateText = childText(element, QStringLiteral("job_state"));
        const QString state = jobState(stateText);
        // Other states report an empty start time, even if qstat gives one.
        const bool started = state == QLatin1String("exiting") || state == QLatin1String("running");
        // Server and host names are cut off: 123.server becomes 123 and user@host becomes user.
        // The times are passed on as the text qstat printed.
        jobs << QVariantMap{
            {QStringLiteral("id"),
             beforeFirst(childText(element, QStringLiteral("Job_Id")), QLatin1Char('.'))},
            {QStringLiteral("username"),
             beforeFirst(childText(element, QStringLiteral("Job_Owner")), QLatin1Char('@'))},
            {QStringLiteral("queue"), childText(element, QStringLiteral("queue"))},
            {QStringLiteral("queue_time"), childText(element, QStringLiteral("ctime"))},
            {QStringLiteral("start_time"),
             started ? childText(element, QStringLiteral("start_time")) : QString()},
            {QStringLiteral("walltime"), childText(resourceList, QStringLiteral("walltime"))},
            {QStringLiteral("resources"),
             QVariantMap{{QStringLiteral("nodes"), nodeParts.first()},
                         {QStringLiteral("cores"), last.mid(last.lastIndexOf(QLatin1Char('=')) + 1)}}},
            {QStringLiteral("state"), state},
        };
    }
    if (!jobs.isEmpty())
        result.insert(QStringLiteral("jobs"), jobs);
    return moxJson::serialize(result);
}
