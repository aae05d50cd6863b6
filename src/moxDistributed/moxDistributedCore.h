#ifndef MOXDISTRIBUTEDCORE_H
#define MOXDISTRIBUTEDCORE_H

// One core of a CPU in the resource model, pointing at the job that runs on it (never owned).

#include <QObject>

class moxDistributedCpu;
class moxDistributedJob;
class moxDistributedCorePrivate;

class moxDistributedCore : public QObject
{
    Q_OBJECT

public:
    // Does not add itself to the CPU.
    moxDistributedCore(moxDistributedCpu *cpu, qint64 id);
    ~moxDistributedCore() override;

    qint64 id() const;
    // The occupying job; null when the core is free.
    moxDistributedJob *job() const;
    void setJob(moxDistributedJob *job);
    // Frees the core; the job is not deleted.
    void delJob();

private:
    Q_DISABLE_COPY(moxDistributedCore)
    moxDistributedCorePrivate *d;
};

#endif
