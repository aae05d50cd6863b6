#ifndef MOXDISTRIBUTEDSERVERMANAGER_H
#define MOXDISTRIBUTEDSERVERMANAGER_H

// A batch manager: turns the server daemon's status, new-job and delete requests into runs of a
// cluster's own tools, and answers with the cluster status document, a job id or a failure word.

#include <QByteArray>
#include <QObject>
#include <QString>

class moxDistributedServerManager : public QObject
{
    Q_OBJECT

public:
    enum Type
    {
        Oar = 0,
        Torque = 1,
        Ssh = 2
    };

    explicit moxDistributedServerManager(QObject *parent = nullptr);
    ~moxDistributedServerManager() override;

    // The serialised cluster status document.
    virtual QByteArray status() = 0;
    // Submits the job description; the new job's id, or a failure word.
    virtual QString submit(QString job) = 0;
    // "OK" when the job was deleted, "ERROR" otherwise.
    virtual QString deljob(QString jobId) = 0;

    // The version of the cluster status document, "1.0".
    static QString protocol();
};

#endif
