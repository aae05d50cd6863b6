// The server program of the distributed layer: moxDistributedServer -p <port> --oar|--torque|--ssh
// [--listen <address>] [--no-secret], or --help. It runs in the foreground until STOP, SIGTERM, SIGINT
// or SIGHUP.

#include <moxDistributed/moxDistributedServer>

int main(int argc, char **argv)
{
    moxDistributedServer s(argc, argv);
    return s.exec();
}
