#ifndef MOXDISTRIBUTEDSLAVE_H
#define MOXDISTRIBUTEDSLAVE_H

// Base class of slave programs: connects back to the server daemon, announces the start and the end
// of its work and runs the subclass's exec() in between.

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QUrl>

class moxDistributedCommunicatorTcp;
class moxDistributedSlavePrivate;

class moxDistributedSlave : public QObject
{
    Q_OBJECT

public:
    // Creates its own communicator, a child of the slave.
    moxDistributedSlave();
    // Uses the given communicator; the slave never deletes it.
    explicit moxDistributedSlave(moxDistributedCommunicatorTcp *communicator);
    ~moxDistributedSlave() override;

    moxDistributedCommunicatorTcp *communicator() const;
    // MOX_JOBID, else PBS_JOBID up to its first ".", else OAR_JOBID, else the process id.
    static QString jobId();

    bool isConnected() const;
    bool isDisconnected() const;

signals:
    void connected(const QUrl &server);
    void disconnected(const QUrl &server);
    void started();
    void ended();

public slots:
    void connect(const QUrl &server);
    void disconnect(const QUrl &server);
    void read();
    void onStarted();
    void onEnded();
    void error(QAbstractSocket::SocketError error);

public:
    // STARTJOB, exec(), ENDJOB; exec()'s result. Without a connection: an Error line and 1.
    virtual int run();
    // The slave's work; logs that the default is in use and returns 1.
    virtual int exec() = 0;

private:
    moxDistributedSlavePrivate *d;
};

#endif
