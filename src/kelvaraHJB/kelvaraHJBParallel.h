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
    // Calls work(p) for p = 0 .. parts - 1 on the threads and then(p) on the calling thread for each p in
    // turn, as soon as work(p) has returned: the caller's serial pass over the results runs while the
    // threads compute the parts after. On one thread, or called from inside a part, work(p) and then(p)
    // alternate. Returns when all have run; an exception of a work part reaches the caller at the end.
    static void forPartsThen(int parts, const std::function<void(int part)> &work,
                             const std::function<void(int part)> &then);

    // Fixed-partition sums, the same bits on every thread count and in every run: [0, count) is cut into
    // blocks of sumBlock entries (the last one shorter) whatever the number of threads; block(begin, end,
    // sums) runs on the threads for each block, may first write the block's own entries, and writes the
    // block's width sums into sums[0 .. width - 1], each summed in a fixed order; totals[w] is then the
    // sum of the blocks' sums w added in block order.
    static const long long sumBlock = 2048;
    static void sumByBlocks(long long count, int width,
                            const std::function<void(long long begin, long long end, double *sums)> &block,
                            double *totals);
    // The same sums with a range of whole blocks per call: range(begin, end, sums) covers the blocks of
    // [begin, end) (begin a multiple of sumBlock, end one too or count) and writes block b's sums at
    // sums[(b - begin / sumBlock) * width + w]. The blocks, their order and the totals are sumByBlocks's.
    static void sumByBlockRanges(long long count, int width,
                                 const std::function<void(long long begin, long long end, double *sums)> &range,
                                 double *totals);
    // The dot product of the n entries of x and y in a fixed order: four interleaved sums over the
    // entries 4j, 4j + 1, 4j + 2, 4j + 3, the remainder added to the first, then (s0 + s1) + (s2 + s3).
    static double blockDot(const double *x, const double *y, long long n);
    // blockDot of each block of sumBlock entries of x and y (the last one shorter) into
    // sums[b * stride]: the same bits, several blocks summed side by side.
    static void blockDots(const double *x, const double *y, long long n, double *sums, int stride);
    // The 2-norm of the count entries of x from squares, their sum of squares as the blocks above give
    // it: sqrt(squares) whenever that sum is finite. When the squares overflowed (entries of about
    // 1.3e154 / sqrt(count) and above), the norm of x scaled by a power of two near its largest
    // magnitude, times that power, as reference BLAS dnrm2 scales: finite while the norm itself is.
    static double norm(const double *x, long long count, double squares);
};

#endif
