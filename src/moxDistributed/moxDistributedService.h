#ifndef MOXDISTRIBUTEDSERVICE_H
#define MOXDISTRIBUTEDSERVICE_H

// A console service in the foreground: it creates the application object, runs the start hook and
// the event loop until SIGTERM, SIGINT or SIGHUP, and logs to standard error and syslog.

#include <QObject>
#include <QString>

class QCoreApplication;
class moxDistributedServicePrivate;

class moxDistributedService : public QObject
{
    Q_OBJECT

public:
    moxDistributedService(int argc, char **argv, const QString &name);
    ~moxDistributedService() override;

    QString serviceName() const;
    QString serviceDescription() const;
    void setServiceDescription(const QString &description);

    QCoreApplication *application() const;
    // The service of this process; null before one exists.
    static moxDistributedService *instance();

    // One informational line, flushed, on standard error and in syslog.
    void logMessage(const QString &text);

    // Runs start(), then the event loop; the loop's exit code.
    int exec();

protected:
    // Called once before the event loop.
    virtual void start();
    // Called once after the event loop ended.
    virtual void stop();

    int argc() const;
    char **argv() const;

private:
    moxDistributedServicePrivate *d;
};

#endif
