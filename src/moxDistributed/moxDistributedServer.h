#ifndef MOXDISTRIBUTEDSERVER_H
#define MOXDISTRIBUTEDSERVER_H

// The server program as a foreground service: its start-up checks the command line ("-p" port,
// "--oar", "--torque" or "--ssh", "--listen" address, "--no-secret", "--help"), then creates the
// daemon and its batch manager.

#include "moxDistributedArguments.h"
#include "moxDistributedService.h"

#include <QByteArray>

class moxDistributedServerManager;
class moxDistributedServerPrivate;

class moxDistributedServer : public moxDistributedService
{
    Q_OBJECT

public:
    moxDistributedServer(int argc, char **argv);
    ~moxDistributedServer() override;

    // The start-up for a caller that runs the event loop itself; false when the daemon cannot listen.
    bool run();

    moxDistributedServerManager *manager() const;
    bool waitForConnection(int rank, int milliseconds = -1);
    QByteArray waitForData(int rank);

protected:
    void start() override;

private:
    moxDistributedServerPrivate *d;
};

#endif
