#include "moxDistributedServer.h"

#include "moxDistributedAuthentication_p.h"
#include "moxDistributedServerDaemon.h"

#include <moxLog/moxLog>

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

namespace {

const char usage[] =
    "usage: moxDistributedServer -p <port> --oar|--torque|--ssh [--listen <address>] [--no-secret]\n"
    "  -p <port>            the port to listen on, 1 to 65535 (default 9999)\n"
    "  --oar, --torque, --ssh\n"
    "                       the batch manager (the first of them in this order)\n"
    "  --listen <address>   the address to listen on (default all IPv4 addresses)\n"
    "  --no-secret          no shared secret: only loopback peers are accepted\n"
    "  --help               this text\n";

void exitLater(int code)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code]() { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

// The command line, read whole before anything is created, opened or listened on.
struct moxDistributedServerOptions
{
    quint16 port = 9999;
    QHostAddress address = QHostAddress(QHostAddress::AnyIPv4);
    bool noSecret = false;
    bool help = false;
    bool oar = false, torque = false, ssh = false;
    QString error; // what is wrong with the command line; empty when nothing is

    bool hasManager() const { return oar || torque || ssh; }

    explicit moxDistributedServerOptions(const QStringList &arguments)
    {
        for (int i = 1; i < arguments.size() && error.isEmpty(); ++i) {
            const QString &word = arguments.at(i);
            const bool valued = word == QLatin1String("-p") || word == QLatin1String("--listen");
            if (valued && i + 1 >= arguments.size()) {
                error = QStringLiteral("No value after %1").arg(word);
            } else if (word == QLatin1String("-p")) {
                readPort(arguments.at(++i));
            } else if (word == QLatin1String("--listen")) {
                const QString text = arguments.at(++i);
                if (!address.setAddress(text))
                    error = QStringLiteral("Not an address to listen on: %1").arg(text);
            } else if (word == QLatin1String("--oar")) {
                oar = true;
            } else if (word == QLatin1String("--torque")) {
                torque = true;
            } else if (word == QLatin1String("--ssh")) {
                ssh = true;
            } else if (word == QLatin1String("--no-secret")) {
                noSecret = true;
            } else if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
                help = true;
            } else {
                error = QStringLiteral("Unknown option %1").arg(word);
            }
        }
    }

    // Decimal digits only, 1 to 65535: a number the port cannot hold is never cut down to one.
    void readPort(const QString &text)
    {
        const bool digits = !text.isEmpty() && text.size() <= 5 &&
                            std::all_of(text.begin(), text.end(), [](QChar c) {
                                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                            });
        const int value = digits ? text.toInt() : 0;
        if (value < 1 || value > 65535)
            error = QStringLiteral("Not a port (1 to 65535): %1").arg(text);
        else
            port = quint16(value);
    }
};

// The command line's fault and the usage text on standard error.
void printUsage(const QString &error)
{
    if (!error.isEmpty())
        std::fprintf(stderr, "moxDistributedServer: %s\n", error.toLocal8Bit().constData());
    std::fputs(usage, error.isEmpty() ? stdout : stderr);
    std::fflush(error.isEmpty() ? stdout : stderr);
}

} // namespace

class moxDistributedServerPrivate
{
public:
    // Creates the daemon from the checked options; false (and the exit asked for) when it cannot run.
    bool createDaemon(const moxDistributedServerOptions &options, QObject *parent);
    // The manager of the first flag of "--oar", "--torque", "--ssh" given; false with none.
    bool chooseManager(const moxDistributedServerOptions &options);

    moxDistributedServerDaemon *daemon = nullptr;
};

bool moxDistributedServerPrivate::createDaemon(const moxDistributedServerOptions &options, QObject *parent)
{
    QByteArray secret;
    // A secret by default, made on first start; the open loopback mode only when asked for.
    if (options.noSecret) {
        moxWarn() << "started with --no-secret: no shared secret, any local user can use this server";
    } else if (moxDistributedAuthentication::readOrCreateServerSecret(&secret) !=
               moxDistributedAuthentication::Found) {
        exitLater(1);
        return false;
    }
    daemon = new moxDistributedServerDaemon(options.port, parent, options.address, secret);
    return daemon->isListening();
}

bool moxDistributedServerPrivate::chooseManager(const moxDistributedServerOptions &options)
{
    if (options.oar)
        daemon->setManager(moxDistributedServerManager::Oar);
    else if (options.torque)
        daemon->setManager(moxDistributedServerManager::Torque);
    else if (options.ssh)
        daemon->setManager(moxDistributedServerManager::Ssh);
    else
        return false;
    return true;
}

moxDistributedServer::moxDistributedServer(int argc, char **argv)
    : moxDistributedService(argc, argv, QStringLiteral("moxDistributedServer")),
      d(new moxDistributedServerPrivate)
{
    setServiceDescription(QStringLiteral("moxDistributedServer"));
    moxLogger::instance()->attachConsole();
    // The daemon relays payloads of many MiB: their buffers stay on the heap (below 32 MiB), and
    // up to 64 MiB freed is kept for the next ones instead of going back to the system and being
    // faulted in again for every message.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

moxDistributedServer::~moxDistributedServer()
{
    // The daemon is a child of the application object, which the service deletes after this.
    delete d->daemon;
    moxLogger::instance()->detachConsole();
    delete d;
}

void moxDistributedServer::start()
{
    const moxDistributedServerOptions options(QCoreApplication::arguments());
    if (options.help) {
        printUsage(QString());
        exitLater(0);
        return;
    }
    if (!options.error.isEmpty()) {
        printUsage(options.error);
        exitLater(1);
        return;
    }
    if (!options.hasManager()) {
        // Without a manager the server can do nothing: it ends, reporting the failure.
        logMessage(QStringLiteral("No manager set !"));
        printUsage(QStringLiteral("No manager: --oar, --torque or --ssh"));
        exitLater(1);
        return;
    }
    if (d->createDaemon(options, application()))
        d->chooseManager(options);
}

bool moxDistributedServer::run()
{
    const moxDistributedServerOptions options(QCoreApplication::arguments());
    if (options.help || !options.error.isEmpty()) {
        printUsage(options.error);
        return false;
    }
    if (!d->createDaemon(options, QCoreApplication::instance()))
        return false;
    if (!d->chooseManager(options))
        qDebug().noquote() << "No manager set!";
    return true;
}

moxDistributedServerManager *moxDistributedServer::manager() const
{
    return d->daemon ? d->daemon->manager() : nullptr;
}

bool moxDistributedServer::waitForConnection(int rank, int milliseconds)
{
    return d->daemon && d->daemon->waitForConnection(rank, milliseconds);
}

QByteArray moxDistributedServer::waitForData(int rank)
{
    return d->daemon ? d->daemon->waitForData(rank) : QByteArray();
}
