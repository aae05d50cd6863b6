/*
 * Stores one core's number and its current job behind plain accessors; the CPU and the job are
 * only pointed at, so destroying a core leaves both untouched.
 */
#include "moxDistributedCore.h"

#include "moxDistributedCore_p.h"

moxDistributedCore::moxDistributedCore(moxDistributedCpu *cpu, qint64 id) : d(new moxDistributedCorePrivate)
{
    d->cpu = cpu;
    d->id = id;
}

moxDistributedCore::~moxDistributedCore()
{
    delete d;
}

qint64 moxDistributedCore::id() const
{
    return d->id;
}
moxDistributedJob *moxDistributedCore::job() const
{
    return d->job;
}
void moxDistributedCore::setJob(moxDistributedJob *job)
{
    d->job = job;
}
void moxDistributedCore::delJob()
{
    d->job = nullptr;
}
