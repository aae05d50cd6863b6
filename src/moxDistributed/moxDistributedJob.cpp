/*
 * Holds what is known of one batch job behind a private object. Most setters store their argument
 * as it is, while the two times and the state are converted from a raw form first. For those
 * three, an input that carries no information leaves the earlier value in place.
 */
#include "moxDistributedJob.h"

#include "moxDistributedJob_p.h"

moxDistributedJob::moxDistributedJob() : d(new moxDistributedJobPrivate) {}

moxDistributedJob::~moxDistributedJob()
{
    delete d;
}

QString moxDistributedJob::Id() const
{
    return d->id;
}
QString moxDistributedJob::Name() const
{
    return d->name;
}
QString moxDistributedJob::Queue() const
{
    return d->queue;
}
QString moxDistributedJob::Username() const
{
    return d->username;
}
QString moxDistributedJob::Script() const
{
    return d->script;
}
QString moxDistributedJob::Resources() const
{
    return d->resources;
}
QString moxDistributedJob::Walltime() const
{
    return d->walltime;
}
QDateTime moxDistributedJob::Qtime() const
{
    return d->qtime;
}
QDateTime moxDistributedJob::Stime() const
{
    return d->stime;
}
moxDistributedJob::State moxDistributedJob::state() const
{
    return d->state;
}

void moxDistributedJob::setId(const QString &id)
{
    d->id = id;
}
void moxDistributedJob::setName(const QString &name)
{
    d->name = name;
}
void moxDistributedJob::setQueue(const QString &queue)
{
    d->queue = queue;
}
void moxDistributedJob::setUsername(const QString &username)
{
    d->username = username;
}
void moxDistributedJob::setScript(const QString &script)
{
    d->script = script;
}
void moxDistributedJob::setResources(const QString &resources)
{
    d->resources = resources;
}
void moxDistributedJob::setWalltime(const QString &walltime)
{
    d->walltime = walltime;
}

void moxDistributedJob::setQtime(qint64 milliseconds)
{
    // A zero leaves the time invalid, or as it was set before. A value of 1000 becomes 1970-01-01
    // 00:00:01 UTC.
    if (milliseconds != 0)
        d->qtime = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

void moxDistributedJob::setStime(qint64 milliseconds)
{
    // The same rule as in setQtime: a zero does not clear an earlier time.
    if (milliseconds != 0)
        d->stime = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

void moxDistributedJob::setState(const QString &word)
{
    struct Row
    {
        const char *word;
        State state;
    };
    // The comparison is exact: "Running" and "running" match, "RUNNING" does not. Ending has no
    // row, so no word leads to it.
    static const Row rows[] = {
        {"Running", Running},     {"running", Running},     {"Blocked", Blocked},
        {"blocked", Blocked},     {"Queued", Queued},       {"queued", Queued},
        {"Suspended", Suspended}, {"suspended", Suspended}, {"Scheduled", Scheduled},
        {"scheduled", Scheduled}, {"EndedOK", EndedOK},     {"EndedError", EndedError},
    };
    // The first match ends the search. If the loop runs out, the earlier state stays, which on a
    // new job is 0.
    for (const Row &row : rows) {
        if (word == QLatin1String(row.word)) {
            d->state = row.state;
            return;
        }
    }
}
