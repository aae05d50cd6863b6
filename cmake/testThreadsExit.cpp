// Linked into every test program of a sanitizer build.
//
// Qt Test's watchdog is a plain QThread. Its last reference to its thread data is dropped by a
// thread-local destructor that runs after QThread::wait() has returned, so the test can reach
// LeakSanitizer's exit scan while that thread is still ending, and the scan reports the data as
// leaked. This waits, at exit and for a bounded time, until no thread named "QThread" is left.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <thread>

namespace {

bool plainQThreadRuns()
{
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return false;
    bool found = false;
    while (dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/task/%.20s/comm", entry->d_name);
        if (FILE *comm = std::fopen(path, "r")) {
            char name[32] = {};
            found = std::fgets(name, sizeof name, comm) && std::strcmp(name, "QThread\n") == 0;
            std::fclose(comm);
        }
        if (found)
            break;
    }
    closedir(tasks);
    return found;
}

void waitForPlainQThreads()
{
    // A thread still working at exit is the test's own business; 200 ms covers a thread that ends.
    for (int i = 0; i < 200 && plainQThreadRuns(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Registered after the sanitizer's own exit handler, so it runs before the leak scan.
const int registered = std::atexit(waitForPlainQThreads);

} // namespace
