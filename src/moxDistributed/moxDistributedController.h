#ifndef MOXDISTRIBUTEDCONTROLLER_H
#define MOXDISTRIBUTEDCONTROLLER_H

// The client side of the distributed layer: starts server programs over ssh, keeps one protocol
// socket per server, reads each cluster's status into the resource model, submits, kills and feeds
// jobs, and reports every change through signals. Servers are keyed by their URL's string form.

#include <QAbstractSocket>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QUrl>

class moxAbstractData;
class moxDistributedJob;
class moxDistributedMessage;
class moxDistributedNode;
class moxDistributedSocket;
class moxDistributedControllerPrivate;

class moxDistributedController : public QObject
{
    Q_OBJECT

public:
    explicit moxDistributedController(QObject *parent = nullptr);
    ~moxDistributedController() override;

    // The process-wide controller, created on the first call (from any thread) and never freed; it
    // lives in the application's thread.
    static moxDistributedController *instance();
    // This user's port: the CRC-16 of USERNAME (else USER), at least 1024; 9999 without a name.
    static quint16 defaultPort();

    bool isConnected(const QUrl &server);
    bool isDisconnected(const QUrl &server);
    // The socket of the server that queued the job; null when unknown.
    moxDistributedSocket *socket(const QString &jobid);

    QList<moxDistributedNode *> nodes();
    QList<moxDistributedNode *> nodes(const QString &cluster);
    QList<moxDistributedJob *> jobs();
    QList<moxDistributedJob *> jobs(const QString &cluster);

    bool is_running(const QString &jobid);

    // submit(server, resources) that also gives the request's number; submissionAnswered carries it.
    bool submit(const QUrl &server, QByteArray &resources, quint64 *request);

signals:
    void connected(const QUrl &server);
    void disconnected(const QUrl &server);
    void updated();
    void updated(const QUrl &server);
    void dataPosted(const QByteArray &data);
    void jobStarted(QString jobid);
    void jobQueued(QString jobid);
    void status(const QUrl &server);
    // A server answered a submission with a failure word (or no id); nothing was queued.
    void submitFailed(const QUrl &server, const QString &answer);
    // After each answer to a submission, in the order of the requests on that server.
    void submissionAnswered(quint64 request, QString jobid, bool accepted);

public slots:
    bool connect(const QUrl &server);
    void disconnect(const QUrl &server);
    bool deploy(const QUrl &server);
    void stop(const QUrl &server);
    void refresh(const QUrl &server);
    void killjob(const QUrl &server, QString jobid);
    void send(moxDistributedMessage *msg);
    void send(moxAbstractData *data, QString jobid, qint16 destrank);
    bool submit(const QUrl &server, QByteArray &resources);

protected slots:
    void read();
    void error(QAbstractSocket::SocketError error);
    void cleanup();
    void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    Q_DISABLE_COPY(moxDistributedController)
    friend class moxDistributedControllerPrivate;
    moxDistributedControllerPrivate *d;
};

#endif
