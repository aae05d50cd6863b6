#ifndef MOXDISTRIBUTEDSERVERMANAGERSSH_H
#define MOXDISTRIBUTEDSERVERMANAGERSSH_H

// The local batch manager of a single host without a batch system: a job is an mpirun process
// started by the server itself, its id the process id; the host is the node "localhost".

#include "moxDistributedServerManager.h"

class moxDistributedServerManagerSshPrivate;

class moxDistributedServerManagerSsh : public moxDistributedServerManager
{
    Q_OBJECT

public:
    explicit moxDistributedServerManagerSsh(QObject *parent = nullptr);
    // Terminates the jobs that still run.
    ~moxDistributedServerManagerSsh() override;

    // Never fails: the node "localhost" and every job of the table, listed as running.
    QByteArray status() override;
    // The process id of the new mpirun, or "ERROR".
    QString submit(QString job) override;
    // Kills the job's processes and forgets it; "ERROR" for an id not in the table.
    QString deljob(QString jobId) override;

private:
    moxDistributedServerManagerSshPrivate *d;
};

#endif
