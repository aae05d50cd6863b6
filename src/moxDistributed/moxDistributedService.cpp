/*
 * Runs a Qt event loop as a service that logs to stderr and syslog and stops in order on SIGTERM,
 * SIGINT or SIGHUP. The signal handler only writes to a socket pair; a notifier in the event loop
 * reads it, logs the signal and quits the loop, after which exec calls stop and restores the
 * former signal actions. The instance pointer and the pipe are shared by the whole process, so one
 * service at a time is assumed.
 */
#include "moxDistributedService.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <syslog.h>
#include <unistd.h>

namespace {

moxDistributedService *theService = nullptr;
// The self-pipe: the signal handler writes the signal number, the event loop reads it.
int signalPipe[2] = {-1, -1};
const int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int number)
{
    // write may change errno, which the interrupted code may be about to read. write itself is
    // allowed in a signal handler; logging or Qt calls are not.
    const int saved = errno;
    const char byte = char(number);
    if (::write(signalPipe[1], &byte, 1) < 0) {
        // Nothing to do in a handler; the pipe is only full when a stop is already pending.
    }
    errno = saved;
}

} // namespace

class moxDistributedServicePrivate
{
public:
    int argc = 0;
    char **argv = nullptr;
    QString name;
    QString description;
    QByteArray syslogIdent; // openlog keeps the pointer
    QCoreApplication *application = nullptr;
    QSocketNotifier *signalNotifier = nullptr;
    // One slot for each entry of stopSignals; the loops in exec count to the same 3.
    struct sigaction formerActions[3];
};

moxDistributedService::moxDistributedService(int argc, char **argv, const QString &name)
    : d(new moxDistributedServicePrivate)
{
    d->argc = argc;
    d->argv = argv;
    d->name = name;
    // QCoreApplication keeps a reference to the count: it lives in the private part.
    d->application = new QCoreApplication(d->argc, d->argv);
    d->syslogIdent = name.toLocal8Bit();
    ::openlog(d->syslogIdent.constData(), LOG_PID, LOG_DAEMON);
    theService = this;
}

moxDistributedService::~moxDistributedService()
{
    if (theService == this)
        theService = nullptr;
    // Goes before the private part, because the application refers to argc in there; closelog
    // likewise comes before the ident is freed.
    delete d->application;
    ::closelog();
    delete d;
}

QString moxDistributedService::serviceName() const
{
    return d->name;
}

QString moxDistributedService::serviceDescription() const
{
    return d->description;
}

void moxDistributedService::setServiceDescription(const QString &description)
{
    d->description = description;
}

QCoreApplication *moxDistributedService::application() const
{
    return d->application;
}

moxDistributedService *moxDistributedService::instance()
{
    return theService;
}

int moxDistributedService::argc() const
{
    return d->argc;
}

char **moxDistributedService::argv() const
{
    return d->argv;
}

void moxDistributedService::logMessage(const QString &text)
{
    // The text is passed as an argument, not as the format, so a percent sign in it is printed as
    // it is.
    const QByteArray line = text.toLocal8Bit();
    std::fprintf(stderr, "%s: %s\n", d->syslogIdent.constData(), line.constData());
    std::fflush(stderr);
    ::syslog(LOG_INFO, "%s", line.constData());
}

void moxDistributedService::start() {}

void moxDistributedService::stop() {}

int moxDistributedService::exec()
{
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and the read loop ends
    // once it is empty. If no pair can be made, the service runs with the signal actions it
    // already had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) == 0) {
        d->signalNotifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(d->signalNotifier, &QSocketNotifier::activated, this, [this]() {
            char byte = 0;
            while (::read(signalPipe[0], &byte, 1) > 0)
                logMessage(QStringLiteral("Stopping on signal %1").arg(int(byte)));
            d->application->quit();
        });
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        // Installed after the pipe and before start(), so a signal during start() waits in the
        // pipe until the loop runs.
        for (int i = 0; i < 3; ++i)
            ::sigaction(stopSignals[i], &action, &d->formerActions[i]);
    }
    start();
    const int code = d->application->exec();
    stop();
    // The former actions return before the pipe is closed; otherwise a late signal would write to
    // a closed descriptor.
    if (d->signalNotifier) {
        for (int i = 0; i < 3; ++i)
            ::sigaction(stopSignals[i], &d->formerActions[i], nullptr);
        delete d->signalNotifier;
        d->signalNotifier = nullptr;
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
    return code;
}
