#ifndef MOXDISTRIBUTEDTOOL_P_H
#define MOXDISTRIBUTEDTOOL_P_H

// Runs one outside command-line tool the way every batch manager does, and the child process class
// that puts each tool or job into a process group of its own.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

// A child process that leads its own process group, so that the tool or job and whatever it forks
// end together, and that is sent SIGTERM when the process that started it ends.
class moxDistributedProcess : public QProcess
{
public:
    using QProcess::QProcess;
    // Ends the guard, if any (the group itself is left as it is).
    ~moxDistributedProcess() override;
    // Sends the signal to the whole group while the leader still runs (or is not yet reaped).
    void signalGroup(int signal);
    // Kills the group and waits for the leader.
    void killGroup();
    // Starts the group's guard: a small child of this process, outside the group, that does nothing
    // until this process ends (even killed with SIGKILL), then sends the whole group SIGTERM and
    // SIGKILL after the grace time; it ends by itself once the group is gone. Only for a running
    // leader; false when no guard could be started.
    bool guardGroup(int graceMilliseconds);

protected:
    void setupChildProcess() override;

private:
    // Kills and reaps the guard.
    void endGuard();

    // The process that starts the child, taken before the fork.
    const qint64 m_parent = QCoreApplication::applicationPid();
    qint64 m_guard = -1;
};

// The Error lines of one tool; an empty error text means a status tool, whose exit code is not looked at.
struct moxDistributedToolMessages
{
    const char *launch;
    const char *complete;
    const char *error;
};

struct moxDistributedToolRun
{
    enum Outcome
    {
        Finished,
        NotStarted,
        NotFinished,
        Failed
    };

    Outcome outcome = NotStarted;
    QString output; // all of standard output, when finished
    bool ok() const { return outcome == Finished; }
};

// Runs command[0] with the other words as its arguments (no shell): waits for the start, then for
// the end; a tool still running then is killed with its process group before this returns. With an
// error message, an exit code above 0 fails and logs that message and standard error.
moxDistributedToolRun moxDistributedRunTool(const QStringList &command,
                                            const moxDistributedToolMessages &messages);

#endif
