#ifndef MOXDISTRIBUTEDSERVERMANAGEROAR_H
#define MOXDISTRIBUTEDSERVERMANAGEROAR_H

// The batch manager of clusters scheduled by OAR: oarsub, oardel, and the status from the JSON
// output of oarstat and oarnodes. Keeps no state.

#include "moxDistributedServerManager.h"

class moxDistributedServerManagerOar : public moxDistributedServerManager
{
    Q_OBJECT

public:
    explicit moxDistributedServerManagerOar(QObject *parent = nullptr);
    ~moxDistributedServerManagerOar() override;

    // The cluster status without "version", or an empty text when a tool fails.
    QByteArray status() override;
    // The OAR job id; "error" when oarsub fails, "ERROR" for a description that cannot run.
    QString submit(QString job) override;
    QString deljob(QString jobId) override;
};

#endif
