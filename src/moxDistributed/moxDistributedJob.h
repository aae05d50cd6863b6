#ifndef MOXDISTRIBUTEDJOB_H
#define MOXDISTRIBUTEDJOB_H

// One batch job in the resource model: its texts, times and state.

#include <QDateTime>
#include <QObject>
#include <QString>

class moxDistributedJobPrivate;

class moxDistributedJob : public QObject
{
    Q_OBJECT

public:
    // Compared for equality only; no flag set.
    enum State
    {
        Running = 1,
        Queued = 2,
        Suspended = 4,
        Blocked = 8,
        Ending = 22,
        Scheduled = 50,
        EndedOK = 100,
        EndedError = 296
    };

    moxDistributedJob();
    ~moxDistributedJob() override;

    QString Id() const;
    QString Name() const;
    QString Queue() const;
    QString Username() const;
    QString Script() const;
    QString Resources() const;
    QString Walltime() const;
    // Invalid until set.
    QDateTime Qtime() const;
    QDateTime Stime() const;
    State state() const;

    void setId(const QString &id);
    void setName(const QString &name);
    void setQueue(const QString &queue);
    void setUsername(const QString &username);
    void setScript(const QString &script);
    void setResources(const QString &resources);
    void setWalltime(const QString &walltime);
    // Milliseconds since the epoch (UTC); 0 changes nothing.
    void setQtime(qint64 milliseconds);
    void setStime(qint64 milliseconds);
    // From a state word ("running" or "Running", ..., "EndedOK", "EndedError"); another word changes nothing.
    void setState(const QString &word);

private:
    Q_DISABLE_COPY(moxDistributedJob)
    moxDistributedJobPrivate *d;
};

#endif
