#include "moxDistributedTool_p.h"

#include "moxDistributedWaits_p.h"

#include <moxLog/moxLog>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

void moxDistributedProcess::setupChildProcess()
{
    ::setpgid(0, 0);
    // The child ends with its server, even one killed outright: SIGTERM, so that mpirun still ends
    // the ranks it forked. A server gone before this was set has left it to another parent already.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != m_parent)
        ::_exit(127);
}

void moxDistributedProcess::signalGroup(int signal)
{
    const qint64 pid = processId();
    if (state() != QProcess::NotRunning && pid > 0)
        ::kill(-pid_t(pid), signal);
}

void moxDistributedProcess::killGroup()
{
    signalGroup(SIGKILL);
    if (state() != QProcess::NotRunning) {
        kill();
        waitForFinished(-1);
    }
}

moxDistributedToolRun moxDistributedRunTool(const QStringList &command,
                                            const moxDistributedToolMessages &messages)
{
    moxDistributedToolRun run;
    if (command.isEmpty()) {
        moxError() << messages.launch;
        return run;
    }
    moxDistributedProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(command.first(), command.mid(1));
    if (!process.waitForStarted(moxDistributedWaits::scaled(moxDistributedWaits::toolStart))) {
        moxError() << messages.launch;
        process.killGroup();
        run.outcome = moxDistributedToolRun::NotStarted;
        return run;
    }
    if (!process.waitForFinished(moxDistributedWaits::scaled(moxDistributedWaits::toolFinish))) {
        moxError() << messages.complete;
        process.killGroup();
        run.outcome = moxDistributedToolRun::NotFinished;
        return run;
    }
    // A tool that crashed has no exit code; for submission and deletion that is no success either.
    const bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() > 0;
    if (messages.error && failed) {
        moxError() << messages.error << QString::fromUtf8(process.readAllStandardError());
        run.outcome = moxDistributedToolRun::Failed;
        return run;
    }
    run.outcome = moxDistributedToolRun::Finished;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}
