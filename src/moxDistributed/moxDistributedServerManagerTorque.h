#ifndef MOXDISTRIBUTEDSERVERMANAGERTORQUE_H
#define MOXDISTRIBUTEDSERVERMANAGERTORQUE_H

// The batch manager of clusters scheduled by Torque (PBS): qsub, qdel, and the status from the XML
// output of pbsnodes and qstat. Keeps no state.

#include "moxDistributedServerManager.h"

#include <QDomDocument>

class moxDistributedServerManagerTorque : public moxDistributedServerManager
{
    Q_OBJECT

public:
    explicit moxDistributedServerManagerTorque(QObject *parent = nullptr);
    ~moxDistributedServerManagerTorque() override;

    // Always a document with "version"; without "nodes" or "jobs" when their tool fails.
    QByteArray status() override;
    // The job id (qsub's output before its first "."), or "ERROR".
    QString submit(QString job) override;
    QString deljob(QString jobId) override;
};

// Runs a status tool (the command's words cut as a shell would, but run without one) and parses its
// standard output as XML; an empty document when the tool fails or prints no XML.
QDomDocument getXML(QString command);

#endif
