#include "moxDistributedTool_p.h"

#include "moxDistributedWaits_p.h"

#include <moxLog/moxLog>

#include <cerrno>
#include <ctime>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool groupGone(pid_t group)
{
    return ::kill(-group, 0) != 0 && errno == ESRCH;
}

void sleepFor(long milliseconds)
{
    struct timespec wait = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

// The guard's whole life, in the forked child: only calls that are safe after a fork of a process
// with threads. Every signal stays blocked, so that the stop signals of a terminal or of a group
// reach the guard only as the wake-up it waits for.
[[noreturn]] void runGuard(pid_t group, pid_t parent, long grace, int descriptors)
{
    sigset_t all;
    ::sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    ::setpgid(0, 0);
    // The server's sockets (its listening port above all) must not outlive it in the guard.
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3u, ~0u, 0u) != 0)
#endif
        for (int fd = 3; fd < descriptors; ++fd)
            ::close(fd);
    ::prctl(PR_SET_PDEATHSIG, SIGUSR1);
    if (::getppid() == parent) {
        sigset_t wake;
        ::sigemptyset(&wake);
        ::sigaddset(&wake, SIGUSR1);
        const struct timespec second = {1, 0};
        // Once a second the guard looks whether the group is still there: a job that ended by
        // itself leaves nothing to guard, and its number may be given to another group later.
        while (::sigtimedwait(&wake, nullptr, &second) != SIGUSR1)
            if (groupGone(group))
                ::_exit(0);
    }
    ::kill(-group, SIGTERM);
    for (long waited = 0; waited < grace; waited += 50) {
        sleepFor(50);
        if (groupGone(group))
            ::_exit(0);
    }
    ::kill(-group, SIGKILL);
    ::_exit(0);
}

} // namespace

moxDistributedProcess::~moxDistributedProcess()
{
    endGuard();
}

bool moxDistributedProcess::guardGroup(int graceMilliseconds)
{
    const qint64 leader = processId();
    if (state() == QProcess::NotRunning || leader <= 0 || m_guard > 0)
        return false;
    const long limit = ::sysconf(_SC_OPEN_MAX);
    const int descriptors = limit > 0 && limit < 65536 ? int(limit) : 65536;
    const pid_t parent = ::getpid();
    const pid_t guard = ::fork();
    if (guard == 0)
        runGuard(pid_t(leader), parent, graceMilliseconds, descriptors);
    if (guard < 0)
        return false;
    m_guard = guard;
    return true;
}

void moxDistributedProcess::endGuard()
{
    if (m_guard <= 0)
        return;
    ::kill(pid_t(m_guard), SIGKILL);
    while (::waitpid(pid_t(m_guard), nullptr, 0) < 0 && errno == EINTR) {
    }
    m_guard = -1;
}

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
    endGuard();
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
