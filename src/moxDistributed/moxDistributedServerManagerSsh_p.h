#ifndef MOXDISTRIBUTEDSERVERMANAGERSSH_P_H
#define MOXDISTRIBUTEDSERVERMANAGERSSH_P_H

#include <QMap>
#include <QString>
#include <QVariantMap>

class moxDistributedProcess;

class moxDistributedServerManagerSshPrivate
{
public:
    // Job id (decimal process id) -> the job's process, owned; ascending ids.
    QMap<QString, moxDistributedProcess *> jobs;
};

// The node properties of the local host for a processor vendor string.
QVariantMap moxDistributedLocalProperties(const QString &vendor);

#endif
