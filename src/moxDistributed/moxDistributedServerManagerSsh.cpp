/*
 * Runs jobs on the server's own host. A description that passes its checks becomes a word list for
 * mpirun, started through a one-line shell step, and the process goes into a table under its pid.
 * submit fills that table, deljob takes one entry out and kills it, status lists the entries
 * beside a single node, and the destructor ends those that remain. Failures are reported as the
 * text ERROR.
 */
#include "moxDistributedServerManagerSsh.h"

#include "moxDistributedJobDescription_p.h"
#include "moxDistributedServerManagerSsh_p.h"
#include "moxDistributedTool_p.h"
#include "moxDistributedWaits_p.h"

#include <moxCore/moxCpuid>
#include <moxJson/moxJson>
#include <moxLog/moxLog>

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QVariantList>

#include <signal.h>

namespace {

const char submitSignature[] = "virtual QString moxDistributedServerManagerSsh::submit(QString)";

// Gives every rank the job id (the pid that exec keeps); the words stay positional parameters.
const char jobLauncher[] = "export MOX_JOBID=$$; exec \"$@\"";

// The program to start: a path as it is, a name through the search path; empty when not found.
QString locate(const QString &program)
{
    // A relative path with a slash, such as bin/mpirun, is taken from the working directory and
    // made absolute; a bare mpirun is searched for in PATH.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

} // namespace

QVariantMap moxDistributedLocalProperties(const QString &vendor)
{
    QVariantMap properties{{QStringLiteral("ethernet"), QStringLiteral("1G")}};
    if (vendor == QLatin1String("GenuineIntel")) {
        properties.insert(QStringLiteral("cpu_model"), QStringLiteral("xeon"));
        properties.insert(QStringLiteral("cpu_arch"), QStringLiteral("x86_64"));
    } else if (vendor == QLatin1String("AuthenticAMD")) {
        properties.insert(QStringLiteral("cpu_model"), QStringLiteral("opteron"));
        properties.insert(QStringLiteral("cpu_arch"), QStringLiteral("x86_64"));
    }
    return properties;
}

moxDistributedServerManagerSsh::moxDistributedServerManagerSsh(QObject *parent)
    : moxDistributedServerManager(parent), d(new moxDistributedServerManagerSshPrivate)
{
}

moxDistributedServerManagerSsh::~moxDistributedServerManagerSsh()
{
    // Every group gets SIGTERM before the first wait, so the jobs shut down side by side and the
    // waits overlap. killGroup then follows whether or not the wait succeeded, and precedes the
    // delete.
    for (moxDistributedProcess *process : qAsConst(d->jobs))
        process->signalGroup(SIGTERM);
    for (moxDistributedProcess *process : qAsConst(d->jobs)) {
        process->waitForFinished(moxDistributedWaits::scaled(moxDistributedWaits::jobTerminate));
        process->killGroup();
        delete process;
    }
    delete d;
}

QString moxDistributedServerManagerSsh::submit(QString job)
{
    using Description = moxDistributedJobDescription;
    // The size is checked before anything else of the description is used, and the fields before
    // their counts and words are read.
    const Description description(job);
    if (!description.acceptSize(submitSignature))
        return QStringLiteral("ERROR");
    if (description.hasScript()) {
        // A script would let any peer run programs of its choice on this host.
        moxError() << submitSignature << "a job script is not run by the local manager";
        return QStringLiteral("ERROR");
    }
    if (!description.hasApplication()) {
        moxError() << "no script and no application";
        return QStringLiteral("ERROR");
    }
    if (!description.accept(Description::Counts | Description::Application, submitSignature))
        return QStringLiteral("ERROR");

    QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
    settings.beginGroup(QStringLiteral("distributed"));
    const QString host = QHostInfo::localHostName();
    QString program = QStringLiteral("mpirun");
    const QString pathKey = host + QStringLiteral("_server_mpirun_path");
    if (settings.contains(pathKey)) {
        program = settings.value(pathKey).toString();
        moxDebug() << "found specific command for this server:" << program;
    }

    // Words only: the program's directory may hold blanks, and the application's words reach the
    // program as they are.
    QStringList arguments;
    const int nodes = description.count(QStringLiteral("nodes"));
    const int cores = description.count(QStringLiteral("cores"));
    // The cast comes before the product, which could overflow an int. 2 nodes of 8 cores give -np
    // 16; a zero count or a product of 1 adds no -np and leaves the number to mpirun.
    const qint64 n = nodes != 0 && cores != 0 ? qint64(nodes) * cores : 0;
    if (n > 1)
        arguments << QStringLiteral("-np") << QString::number(n);
    // These words must stand before the application, because mpirun hands what follows the program
    // name to that program. splitCommand keeps a quoted part as one word.
    const QString argsKey = host + QStringLiteral("_server_mpirun_args");
    if (settings.contains(argsKey))
        arguments << QProcess::splitCommand(settings.value(argsKey).toString());
    QStringList words = description.applicationWords(true);
    // The application is started from the directory of the server's own executable, not through
    // PATH. first() needs a list with at least one word.
    words.first() = QCoreApplication::applicationDirPath() + QLatin1Char('/') + words.first();
    arguments << words;

    moxDebug() << submitSignature << program << arguments;

    // Looked up here because the process started below is /bin/sh: waitForStarted would succeed
    // even if mpirun did not exist.
    const QString located = locate(program);
    if (located.isEmpty()) {
        moxError() << submitSignature << "mpirun program not found:" << program;
        return QStringLiteral("ERROR");
    }

    auto *process = new moxDistributedProcess;
    // Nobody reads a job's output: it must not pile up in a pipe.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // After -c and its script, sh becomes $0 and the located program $1, so "$@" expands to the
    // program and its arguments. exec keeps the pid, hence processId() below names mpirun itself
    // and equals MOX_JOBID.
    process->start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QLatin1String(jobLauncher),
                                                          QStringLiteral("sh"), located} +
                                                  arguments);
    if (!process->waitForStarted(moxDistributedWaits::scaled(moxDistributedWaits::jobStart))) {
        process->killGroup();
        delete process;
        return QStringLiteral("ERROR");
    }
    if (!process->guardGroup(moxDistributedWaits::scaled(moxDistributedWaits::jobTerminate)))
        moxWarn() << submitSignature << "no guard for the job: it may outlive a server that is killed";
    moxDebug() << submitSignature << "process started";
    const QString id = QString::number(process->processId());
    d->jobs.insert(id, process);
    moxDebug() << submitSignature << id;
    return id;
}

QString moxDistributedServerManagerSsh::deljob(QString jobId)
{
    // take() removes the entry as it returns it, so the destructor cannot meet a deleted process;
    // an unknown id gives null.
    moxDistributedProcess *process = d->jobs.take(jobId);
    if (!process) {
        moxError() << "Unknown job to delete" << jobId;
        return QStringLiteral("ERROR");
    }
    process->killGroup();
    process->close();
    delete process;
    return QStringLiteral("OK");
}

QByteArray moxDistributedServerManagerSsh::status()
{
    // One entry for each logical processor, numbered from 0: 8 threads give ids 0 to 7.
    QVariantList cores;
    const int threads = QThread::idealThreadCount();
    for (int i = 0; i < threads; ++i)
        cores << QVariantMap{{QStringLiteral("id"), i}};

    const QVariantMap node{
        {QStringLiteral("name"), QStringLiteral("localhost")},
        {QStringLiteral("state"), QStringLiteral("free")},
        {QStringLiteral("cpus"), QStringLiteral("1")},
        {QStringLiteral("cores"), cores},
        {QStringLiteral("cores_busy"), QStringLiteral("0")},
        {QStringLiteral("gpus"), QStringLiteral("0")},
        {QStringLiteral("gpus_busy"), 0},
        {QStringLiteral("properties"), moxDistributedLocalProperties(moxCpuid().vendor())},
    };

    QVariantList jobs;
    // The map orders its keys as text, so job 1000 is listed before job 999.
    for (auto it = d->jobs.constBegin(); it != d->jobs.constEnd(); ++it) {
        jobs << QVariantMap{
            {QStringLiteral("id"), it.key()},
            {QStringLiteral("username"), QStringLiteral("me")},
            {QStringLiteral("queue"), QStringLiteral("default")},
            {QStringLiteral("queue_time"), QString()},
            {QStringLiteral("start_time"), QString()},
            {QStringLiteral("walltime"), QStringLiteral("12:0:0")},
            {QStringLiteral("state"), QStringLiteral("running")},
        };
    }

    // Both lists are present even when there are no jobs, unlike the Torque status, which leaves
    // out an empty one.
    const QVariantMap result{
        {QStringLiteral("version"), protocol()},
        {QStringLiteral("nodes"), QVariantList{node}},
        {QStringLiteral("jobs"), jobs},
    };
    return moxJson::serialize(result);
}
