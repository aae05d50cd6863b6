// A server started through run(), as a caller that runs the event loop itself does.

#include <moxDistributed/moxDistributedServer>

#include <QCoreApplication>

int main(int argc, char **argv)
{
    moxDistributedServer server(argc, argv);
    if (!server.run())
        return 1;
    return server.application()->exec();
}
