#include "moxDistributedServer.h"

#include "moxDistributedAuthentication_p.h"
#include "moxDistributedServerDaemon.h"

#include <moxLog/moxLog>

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>

#include <malloc.h>

namespace {

void exitLater(int code)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code]() { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

} // namespace

class moxDistributedServerPrivate
{
public:
    // Creates the daemon from the command line; false (and the exit asked for) when it cannot run.
    bool createDaemon(moxDistributedServer *server, QObject *parent);
    // The manager of the first flag of "--oar", "--torque", "--ssh" present; false with none.
    bool chooseManager(moxDistributedServer *server);

    moxDistributedServerDaemon *daemon = nullptr;
};

bool moxDistributedServerPrivate::createDaemon(moxDistributedServer *server, QObject *parent)
{
    QCoreApplication *application = server->application();
    quint16 port = 9999;
    if (moxApplicationArgumentsContain(application, QStringLiteral("-p")))
        port = quint16(moxApplicationArgumentsValue(application, QStringLiteral("-p")).toInt());
    QHostAddress address(QHostAddress::AnyIPv4);
    if (moxApplicationArgumentsContain(application, QStringLiteral("--listen"))) {
        const QString text = moxApplicationArgumentsValue(application, QStringLiteral("--listen"));
        if (!address.setAddress(text)) {
            moxError() << "Not an address to listen on:" << text;
            exitLater(1);
            return false;
        }
    }
    QByteArray secret;
    // A secret by default, made on first start; the open loopback mode only when asked for.
    if (moxApplicationArgumentsContain(application, QStringLiteral("--no-secret"))) {
        moxWarn() << "started with --no-secret: no shared secret, any local user can use this server";
    } else if (moxDistributedAuthentication::readOrCreateServerSecret(&secret) !=
               moxDistributedAuthentication::Found) {
        exitLater(1);
        return false;
    }
    daemon = new moxDistributedServerDaemon(port, parent, address, secret);
    return daemon->isListening();
}

bool moxDistributedServerPrivate::chooseManager(moxDistributedServer *server)
{
    QCoreApplication *application = server->application();
    if (moxApplicationArgumentsContain(application, QStringLiteral("--oar")))
        daemon->setManager(moxDistributedServerManager::Oar);
    else if (moxApplicationArgumentsContain(application, QStringLiteral("--torque")))
        daemon->setManager(moxDistributedServerManager::Torque);
    else if (moxApplicationArgumentsContain(application, QStringLiteral("--ssh")))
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
    if (!d->createDaemon(this, application()))
        return;
    if (!d->chooseManager(this)) {
        logMessage(QStringLiteral("No manager set !"));
        // Without a manager the server can do nothing: it ends, reporting the failure.
        exitLater(1);
    }
}

bool moxDistributedServer::run()
{
    if (!d->createDaemon(this, QCoreApplication::instance()))
        return false;
    if (!d->chooseManager(this))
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
