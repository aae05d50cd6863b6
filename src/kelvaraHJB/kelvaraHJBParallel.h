#ifndef KELVARAHJBPARALLEL_H
#define KELVARAHJBPARALLEL_H

// The threads of the HJB loops: a process-wide count (QThread::idealThreadCount() until set) and a
// split of an index range into fixed consecutive parts, run on a pool of resident threads.

#include <functional>

class kelvaraHJBParallel
{
public:
    // Threads the loops use; a count below 1 restores the default.
    static int threadCount();
    static void setThreadCount(int count);

    // Number of parts forRanges splits count into: at most threadCount(), each at least
    // minimumPart long (one part when count is smaller than two of them).
    static int parts(long long count, long long minimumPart);

    // Calls work(begin, end, part) for the parts of [0, count), part p covering
    // [p * count / parts, (p + 1) * count / parts), and returns when all have run. The split depends on
    // count, minimumPart and threadCount() only. Called from inside a part, it runs the parts in turn.
    static void forRanges(long long count, long long minimumPart,
                          const std::function<void(long long begin, long long end, int part)> &work);
    // The same with the number of parts given (as parts() gave it to a caller that keeps a result per
    // part); below 1 it is 1.
    static void forParts(long long count, int parts,
                         const std::function<void(long long begin, long long end, int part)> &work);
};

#endif
