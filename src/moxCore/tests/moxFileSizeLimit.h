#ifndef MOXFILESIZELIMIT_H
#define MOXFILESIZELIMIT_H

// Runs a write in a child process whose files may not grow past a limit (RLIMIT_FSIZE, with
// SIGXFSZ ignored so that the write fails with EFBIG instead of ending the child), as a full disk
// or a quota would make it fail part-way.

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

// The child's answer: 0 when body returned false (the write was refused), 1 when it returned
// true, -1 when the child could not run or ended otherwise (within two minutes). The child has
// only the calling thread: body should not wait for other threads.
template <typename Body>
int moxRunWithFileSizeLimit(rlim_t limit, Body body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // A child that hangs (a lock another thread held at the fork) ends instead.
        alarm(120);
        rlimit r{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &r) != 0)
            _exit(3);
        _exit(body() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    return WEXITSTATUS(status);
}

#endif // MOXFILESIZELIMIT_H
